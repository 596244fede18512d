// The application: owns every core object and wires them together, answers
// the main window's controls and timers, and carries out the command line.
// The window layer only makes the controls, hands them in as ports and
// calls the member named after each control's event.
//
// Every object is a plain member, declared in the order in which each needs
// the ones before it. The hooks are installed last, when everything they
// reach exists, and removed first.
#pragma once

#include <functional>
#include <memory>

#include "app/app_texts.h"
#include "app/command_line.h"
#include "app/coordinate_display.h"
#include "app/pumping_files.h"
#include "app/region_screenshot.h"
#include "app/script_sharing.h"
#include "app/unattended_dialogs.h"
#include "base/random.h"
#include "input/keyboard_actions.h"
#include "input/mouse_actions.h"
#include "origin/edge_origin.h"
#include "origin/input_origin.h"
#include "origin/synthetic_input.h"
#include "ports/clock.h"
#include "ports/controls.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/event_loop.h"
#include "ports/files.h"
#include "ports/input_devices.h"
#include "ports/input_hooks.h"
#include "ports/top_windows.h"
#include "ports/workstation.h"
#include "recorder/recording_session.h"
#include "recorder/recording_tap.h"
#include "runner/runner.h"
#include "runner/screen_grabber.h"
#include "scripts/backup_restore.h"
#include "scripts/library_texts.h"
#include "scripts/script_editor.h"
#include "scripts/script_list.h"
#include "scripts/script_store.h"
#include "settings/settings_file.h"
#include "settings/settings_texts.h"
#include "steps/step_language.h"
#include "triggers/hotkey_manager.h"
#include "triggers/input_device.h"
#include "triggers/trigger_selection.h"

namespace lingxi {

// The main window's controls and timers.
struct MainControls {
    Window& mainWindow;
    ListBox& 列表框脚本名称;
    ListBox& 列表框脚本内容;
    ComboBox& 组合框选择热键;
    ComboBox& 组合框增加脚本;
    CheckBox& 选择框运行;
    CheckBox& 选择框获取坐标;
    CheckBox& 选择框延迟模式;
    CheckBox& 选择框录制;
    EditBox& 编辑框1;
    EditBox& 编辑框2;
    EditBox& 编辑框3;
    EditBox& 编辑框4;
    Timer& 时钟运行脚本;
    Timer& 时钟获取坐标;
    Timer& 时钟输入设备1;  // the poll timer of the main window's input device
    // The timers that pace the runs beside the shown one (同时运行脚本).
    std::vector<Timer*> sideRunTimers = {};
};

// The platform's services.
struct Platform {
    Files& files;
    Desktop& desktop;
    EventLoop& loop;
    Dialogs& dialogs;
    InputDevices& inputDevices;
    InputHooks& hooks;
    Clock& clock;
    Workstation& workstation;
    TopWindows& windows;
};

// What the application asks of the window layer.
struct WindowRequests {
    // Shows the hotkey window modally; returns when it has closed.
    std::function<void()> openHotkeyWindow;
    // Opens the key-code window, or brings the open one to the front.
    std::function<void()> openKeyCodeWindow;
    // Runs on the hooks thread when the user enters the fail-safe corner:
    // it should only post a note that brings OnFailSafe to the GUI thread.
    std::function<void()> noteFailSafe;
    // Closes the main window and ends the program with the exit code.
    std::function<void(int exitCode)> exitProgram;
};

class Application {
public:
    // `otherCopyHoldsFolder`: another copy of the program runs in the run
    // directory and keeps its settings file; this one stores nothing.
    Application(MainControls controls, Platform platform, WindowRequests requests,
                FilePath runDirectory, CommandLine commandLine, bool otherCopyHoldsFolder = false);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Once the controls exist: the first title, the window moved to the left
    // edge, the template and trigger items, the stored scripts listed, the
    // trigger restored and applied. A settings file that could not be read
    // or written is said once.
    void OnCreated();
    // Once the window shows: carries out the command line.
    void OnShown();

    // A request to close the main window, or the end of the Windows session:
    // false when the user chose to stay (the save question's Cancel, or a
    // save that did not happen). With unsaved lines a run stops first, so
    // that the question is about lines that stay as they are; a close that
    // comes while the question shows waits for its answer. When it closes,
    // a check in progress ends at once.
    bool OnCloseRequested();

    // 列表框脚本名称: a selection asks first when the step list holds edits
    // that are not stored, and goes back when the user stays.
    void On列表框脚本名称Selected();
    void On列表框脚本名称DoubleClicked() {
        WithNameList([this] { list_.OnDoubleClick(); });
    }
    void On按钮选择脚本上移() {
        WithNameList([this] { list_.MoveUp(); });
    }
    void On按钮选择脚本下移() {
        WithNameList([this] { list_.MoveDown(); });
    }
    void On按钮选择脚本删除() {
        WithNameList([this] { list_.Delete(); });
    }
    // 列表框脚本内容 and its buttons
    void On列表框脚本内容DoubleClicked() { editor_.EditLine(); }
    void On按钮脚本上移() { editor_.MoveLineUp(); }
    void On按钮脚本下移() { editor_.MoveLineDown(); }
    void On按钮删除() { editor_.DeleteLine(); }
    void On按钮保存() {
        WithNameList([this] { editor_.Save(); });
    }
    void On按钮增加脚本() { editor_.AddLine(); }
    // The whole-script editor, from the system menu or the step list's
    // menu; not while a run or a recording uses the lines.
    void OnEditWholeScript() {
        WhenListsAreFree([this] { editor_.EditWhole(); });
    }
    // Check boxes, whose state has already changed when this is called
    void On选择框运行() { runner_.ToggleRun(RunCause::Box); }
    void On选择框录制() { recording_.OnBoxClicked(); }
    void On选择框获取坐标() { coordinates_.OnBoxClicked(); }
    // The system menu's "恢复备份...": the list of backups; the one chosen
    // becomes the settings file, after a run in progress is stopped and
    // the step list's unsaved edits are asked about. A copy that leaves the
    // folder to another says so instead.
    void On恢复备份() {
        runner_.WhenNoStep([this] { RestoreBackup(); });
    }
    // Passing scripts between users. Copying and exporting read the stored
    // script only; pasting and importing add one, so not while a run or a
    // recording uses the lists.
    void OnCopyScript() { sharing_.CopyScript(); }
    void OnExportScript() { sharing_.Export(); }
    void OnPasteScript() {
        WhenListsAreFree([this] { sharing_.PasteAsNew(); });
    }
    void OnImportScript() {
        WhenListsAreFree([this] { sharing_.Import(); });
    }
    // The texts of the main window, for the items the window layer adds.
    const AppTexts& Texts() const { return texts_; }

    // The rest
    void On组合框选择热键Selected() { SayIfNotStored(triggers_.ApplyTrigger(), p_.dialogs, keys_); }
    void On按钮区域截图() { regionScreenshot_.OnClick(); }
    void On按钮热键管理() { requests_.openHotkeyWindow(); }
    void On按钮说明() { requests_.openKeyCodeWindow(); }

    // Timers
    void On时钟运行脚本() { runner_.RunTick(); }
    void OnSideRunTimer(int index) { runner_.SideTick(index); }
    void On时钟获取坐标() { coordinates_.OnTick(); }
    void On时钟输入设备1() { 输入设备1_.Tick(); }
    // A hotkey of the main window was pressed.
    void OnHotKey(int id) {
        if (id == CoordinateDisplay::kColourKeyId) {
            coordinates_.OnColourKey();
        } else if (id == CoordinateDisplay::kWindowKeyId) {
            coordinates_.OnWindowKey();
        }
    }

    // The note of the fail-safe corner, on the GUI thread.
    void OnFailSafe() { runner_.StopIfRunning(RunCause::Corner); }

    // The system menu's 打开运行记录: the record in the program that opens
    // text files, made empty first when no run has written it yet.
    void OnOpenRunRecord();

    // The hotkey window's manager, over that window's own controls and
    // input device.
    std::unique_ptr<HotkeyManager> NewHotkeyManager(HotkeyControls controls, TriggerDevice& device,
                                                    std::function<void()> closeWindow);

private:
    // Runs a change of the name list and notes which script the step list
    // shows afterwards.
    template <class Change>
    void WithNameList(Change change) {
        change();
        shownScript_ = c_.列表框脚本名称.Selected();
    }
    // Runs a change of the name list once no step waits, unless a run or a
    // recording uses the lists.
    template <class Change>
    void WhenListsAreFree(Change change) {
        runner_.WhenNoStep([this, change] {
            if (!runner_.IsRunning() && !recording_.IsRecording()) {
                WithNameList(change);
            }
        });
    }
    // Whether the step list's edits may go: nothing unsaved, or a run, a
    // recording or a command-line run that ends the program, which never
    // ask; otherwise the save question, whose Yes saves as 保存/更新 does.
    bool LetEditsGo();
    // The list of backups, and the restore of the one chosen.
    void RestoreBackup();
    // The message with which a run would refuse the line at `row` (row 0:
    // the header), or nullopt.
    std::optional<Text> RunRefusal(int row, std::string_view line) const;

    MainControls c_;
    // Before the platform's other users: the run record and the boxes that,
    // in a run that nobody watches, write to it instead of waiting for OK.
    RunRecord record_;
    UnattendedDialogs dialogs_;
    Platform p_;  // the platform given, its boxes through dialogs_
    WindowRequests requests_;
    AppTexts texts_ = AppTexts::Load();
    SettingsTexts keys_ = SettingsTexts::Load();
    LibraryTexts libraryTexts_ = LibraryTexts::Load();
    CaptureTexts captureTexts_ = CaptureTexts::Load();
    StepLanguage language_ = StepLanguage::Load();
    FilePath runDirectory_;
    PumpingFiles files_;
    Backups backups_;
    SyntheticInput synthetic_;
    RandomGenerator random_;
    SettingsFile settings_;
    ScriptStore store_;
    ScriptList list_;
    ScriptEditor editor_;
    BackupRestore restore_;
    MouseActions mouse_;
    KeyboardActions keyboard_;
    ScreenGrabber grabber_;
    CheckWorker worker_;
    Runner runner_;
    RegionScreenshot regionScreenshot_;
    ScriptSharing sharing_;
    CoordinateDisplay coordinates_;
    InputDevice 输入设备1_;
    TriggerSelection triggers_;
    RecordingTap tap_;
    InputOrigin origin_;
    RecordingSession recording_;
    CommandLineRun commandLineRun_;
    // Made when the hooks are installed: the hooks' judge, or the time
    // window when they cannot be.
    std::unique_ptr<EdgeOriginJudge> judge_;
    // The name-list index whose lines the step list shows.
    int shownScript_ = -1;
    // The program is ending at the command line's word.
    bool exiting_ = false;
    bool askingToClose_ = false;  // the question of a close shows
};

}  // namespace lingxi
