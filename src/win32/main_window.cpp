#include "win32/main_window.h"

#include <commctrl.h>

#include <memory>

#include "app/app_texts.h"
#include "app/coordinate_display.h"
#include "app/main_window_setup.h"
#include "base/random.h"
#include "capture/region_screenshot.h"
#include "capture/screen_grabber.h"
#include "input/keyboard_actions.h"
#include "input/mouse_actions.h"
#include "origin/edge_origin.h"
#include "origin/input_origin.h"
#include "recorder/recording_session.h"
#include "runner/runner.h"
#include "scripts/library_texts.h"
#include "scripts/script_editor.h"
#include "scripts/script_list.h"
#include "scripts/script_store.h"
#include "settings/settings_file.h"
#include "settings/settings_texts.h"
#include "triggers/input_device.h"
#include "triggers/trigger_selection.h"
#include "win32/hotkey_window.h"
#include "win32/key_code_window.h"
#include "win32/ui_font.h"
#include "win32/wide.h"
#include "win32/win32_controls.h"
#include "win32/win32_desktop.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_direct_input.h"
#include "win32/win32_event_loop.h"
#include "win32/win32_files.h"
#include "win32/win32_input_hooks.h"
#include "win32/window_class.h"

namespace lingxi::win32 {
namespace {

constexpr wchar_t kClassName[] = L"LingxiMainWindow";

enum ControlId : WORD {
    k标签1 = 1001,
    k列表框脚本名称,
    k按钮选择脚本上移,
    k按钮选择脚本下移,
    k按钮选择脚本删除,
    k按钮说明,
    k选择框运行,
    k选择框获取坐标,
    k选择框延迟模式,
    k按钮热键管理,
    k组合框选择热键,
    k标签2,
    k列表框脚本内容,
    k按钮脚本上移,
    k按钮脚本下移,
    k按钮删除,
    k按钮保存,
    k组合框增加脚本,
    k按钮增加脚本,
    k按钮区域截图,
    k编辑框1,
    k编辑框2,
    k编辑框3,
    k编辑框4,
    k选择框录制,
};

enum TimerId : UINT_PTR { k时钟获取坐标 = 1, k时钟运行脚本 = 2, k输入设备1 = 3 };

// Posted by the hooks thread when the user pushes the mouse into the
// fail-safe corner.
constexpr UINT kFailSafeMessage = WM_APP + 1;
// Posted at creation: the command line is carried out once the window shows.
constexpr UINT kCommandLineMessage = WM_APP + 2;

enum class Kind { Label, List, Button, Check, DropList, DropEdit, NumberEdit };

struct ControlPlace {
    ControlId id;
    Kind kind;
    const wchar_t* text;
    int left, top, width, height;  // client pixels at 96 DPI
};

// The layout of the main window at 96 DPI.
constexpr int kWindowLeft = 50;
constexpr int kWindowTop = 50;
constexpr int kWindowWidth = 322;
constexpr int kWindowHeight = 525;
constexpr int kDropDownHeight = 220;  // a combo box's height with its list open
constexpr int kNumberBoxLength = 4;

constexpr ControlPlace kControls[] = {
    {k标签1, Kind::Label, L"选择脚本", 23, 11, 60, 20},
    {k列表框脚本名称, Kind::List, L"", 88, 8, 216, 260},
    {k按钮选择脚本上移, Kind::Button, L"上移", 8, 37, 75, 20},
    {k按钮选择脚本下移, Kind::Button, L"下移", 8, 63, 75, 20},
    {k按钮选择脚本删除, Kind::Button, L"删除", 8, 89, 75, 20},
    {k按钮说明, Kind::Button, L"键代码参考", 8, 115, 75, 20},
    {k选择框运行, Kind::Check, L"运    行", 8, 142, 72, 20},
    {k选择框获取坐标, Kind::Check, L"获取坐标", 8, 169, 72, 20},
    {k选择框延迟模式, Kind::Check, L"延迟模式", 8, 186, 72, 20},
    {k选择框录制, Kind::Check, L"录    制", 8, 203, 72, 20},
    {k按钮热键管理, Kind::Button, L"添加热键", 8, 224, 75, 20},
    {k组合框选择热键, Kind::DropList, L"", 8, 247, 75, 20},
    {k标签2, Kind::Label, L"脚本内容", 23, 273, 60, 20},
    {k列表框脚本内容, Kind::List, L"", 88, 273, 216, 162},
    {k按钮脚本上移, Kind::Button, L"脚本上移", 8, 311, 75, 20},
    {k按钮脚本下移, Kind::Button, L"脚本下移", 8, 336, 75, 20},
    {k按钮删除, Kind::Button, L"删除脚本", 8, 362, 75, 20},
    {k按钮保存, Kind::Button, L"保存/更新", 8, 387, 75, 20},
    {k组合框增加脚本, Kind::DropEdit, L"", 88, 440, 216, 20},
    {k按钮增加脚本, Kind::Button, L"增加脚本", 8, 441, 75, 20},
    {k按钮区域截图, Kind::Button, L"区域截图", 8, 474, 75, 20},
    {k编辑框1, Kind::NumberEdit, L"", 88, 472, 48, 20},
    {k编辑框2, Kind::NumberEdit, L"", 144, 472, 48, 20},
    {k编辑框3, Kind::NumberEdit, L"", 200, 472, 48, 20},
    {k编辑框4, Kind::NumberEdit, L"", 256, 472, 48, 20},
};

// The window class and styles that make each kind of control.
struct KindStyle {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

KindStyle StyleOf(Kind kind) {
    switch (kind) {
        case Kind::Label:
            return {WC_STATICW, SS_LEFT, 0};
        case Kind::List:
            return {WC_LISTBOXW,
                    WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_HSCROLL,
                    WS_EX_CLIENTEDGE};
        case Kind::Button:
            return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0};
        case Kind::Check:
            return {WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, 0};
        case Kind::DropList:
            return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
        case Kind::DropEdit:
            return {WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0};
        case Kind::NumberEdit:
            return {WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    }
    return {WC_STATICW, 0, 0};
}

// Refuses the characters that the region boxes do not take.
LRESULT CALLBACK NumberBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    if (message == WM_CHAR && !AcceptsTypedInNumberBox(static_cast<char16_t>(wParam))) {
        MessageBeep(MB_OK);
        return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Everything the window owns, made when it is created.
struct MainWindow {
    MainWindow(HWND window, AppState& state, const FilePath& runDirectory, WindowCount& windows)
        : window(window),
          state(state),
          windows(windows),
          runDirectory(runDirectory),
          settings(files, SettingsFilePath(runDirectory, keys)),
          title(window),
          dialogs(window),
          runTimer(window, k时钟运行脚本),
          coordinateTimer(window, k时钟获取坐标) {}

    HWND Control(ControlId id) const { return GetDlgItem(window, id); }

    HWND window;
    AppState& state;
    WindowCount& windows;
    AppTexts texts = AppTexts::Load();
    SettingsTexts keys = SettingsTexts::Load();
    LibraryTexts libraryTexts = LibraryTexts::Load();
    FilePath runDirectory;
    Win32Files files;
    Win32Desktop desktop;
    Win32EventLoop loop;
    SyntheticInput synthetic{desktop};
    RandomGenerator random;
    SettingsFile settings;
    Win32Window title;
    Win32Dialogs dialogs;
    Win32Timer runTimer;
    Win32Timer coordinateTimer;
    HFONT font = nullptr;
    std::unique_ptr<Win32ListBox> 列表框脚本名称;
    std::unique_ptr<Win32ListBox> 列表框脚本内容;
    std::unique_ptr<Win32ComboBox> 组合框选择热键;
    std::unique_ptr<Win32ComboBox> 组合框增加脚本;
    std::unique_ptr<Win32CheckBox> 选择框运行;
    std::unique_ptr<Win32CheckBox> 选择框获取坐标;
    std::unique_ptr<Win32CheckBox> 选择框延迟模式;
    std::unique_ptr<Win32CheckBox> 选择框录制;
    std::unique_ptr<ScriptStore> store;
    std::unique_ptr<ScriptList> list;
    std::unique_ptr<ScriptEditor> editor;
    std::unique_ptr<MouseActions> mouse;
    std::unique_ptr<KeyboardActions> keyboard;
    std::unique_ptr<Runner> runner;
    std::unique_ptr<CoordinateDisplay> coordinates;
    CaptureTexts captureTexts = CaptureTexts::Load();
    std::unique_ptr<ScreenGrabber> grabber;
    std::unique_ptr<Win32EditBox> 编辑框1;
    std::unique_ptr<Win32EditBox> 编辑框2;
    std::unique_ptr<Win32EditBox> 编辑框3;
    std::unique_ptr<Win32EditBox> 编辑框4;
    std::unique_ptr<RegionScreenshot> regionScreenshot;
    Win32DirectInput system;
    std::unique_ptr<Win32Timer> pollTimer;
    std::unique_ptr<InputDevice> 输入设备1;
    std::unique_ptr<TriggerSelection> triggers;
    std::unique_ptr<HotkeyWindowContext> hotkeyContext;
    std::unique_ptr<InputOrigin> origin;
    std::unique_ptr<EdgeOriginJudge> judge;
    std::unique_ptr<RecordingTap> tap;
    std::unique_ptr<RecordingSession> recording;
    std::unique_ptr<CommandLineRun> commandLineRun;
    // Declared last so that it goes first: no hook reaches `origin` after.
    Win32InputHooks hooks;
    // Handlers of this window now on the stack: a close that arrives inside
    // one (a step that waits dispatches messages) frees nothing until the
    // outermost has returned.
    int handlersRunning = 0;
    bool destroyed = false;
};

struct CreateParams {
    AppState* state;
    const FilePath* runDirectory;
    WindowCount* windows;
    const CommandLine* commandLine;
};

// Places the controls and sets their font for `dpi`: at creation and when the
// window moves to a monitor of another DPI.
void LayOut(MainWindow& main, UINT dpi) {
    HFONT font = CreateUiFont(dpi);
    for (const ControlPlace& place : kControls) {
        bool dropDown = place.kind == Kind::DropList || place.kind == Kind::DropEdit;
        HWND control = main.Control(place.id);
        SetWindowPos(control, nullptr, Scale(place.left, dpi), Scale(place.top, dpi),
                     Scale(place.width, dpi), Scale(dropDown ? kDropDownHeight : place.height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (dropDown) {
            // The closed box keeps the designed height, scaled.
            SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                         Scale(place.height, dpi) - 6);
        }
    }
    if (main.font != nullptr) {
        DeleteObject(main.font);
    }
    main.font = font;
}

void CreateControls(MainWindow& main) {
    for (const ControlPlace& place : kControls) {
        KindStyle style = StyleOf(place.kind);
        HWND control = CreateWindowExW(style.extendedStyle, style.className, place.text,
                                       WS_CHILD | WS_VISIBLE | style.style, 0, 0, 0, 0, main.window,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(place.id)),
                                       GetModuleHandleW(nullptr), nullptr);
        if (place.kind == Kind::NumberEdit) {
            SendMessageW(control, EM_SETLIMITTEXT, kNumberBoxLength, 0);
            SetWindowSubclass(control, NumberBoxProc, 0, 0);
        }
    }
    LayOut(main, GetDpiForWindow(main.window));
    main.列表框脚本名称 = std::make_unique<Win32ListBox>(main.Control(k列表框脚本名称));
    main.列表框脚本内容 = std::make_unique<Win32ListBox>(main.Control(k列表框脚本内容));
    main.组合框选择热键 = std::make_unique<Win32ComboBox>(main.Control(k组合框选择热键));
    main.组合框增加脚本 = std::make_unique<Win32ComboBox>(main.Control(k组合框增加脚本));
    main.选择框运行 = std::make_unique<Win32CheckBox>(main.Control(k选择框运行));
    main.选择框获取坐标 = std::make_unique<Win32CheckBox>(main.Control(k选择框获取坐标));
    main.选择框延迟模式 = std::make_unique<Win32CheckBox>(main.Control(k选择框延迟模式));
    main.选择框录制 = std::make_unique<Win32CheckBox>(main.Control(k选择框录制));
    main.编辑框1 = std::make_unique<Win32EditBox>(main.Control(k编辑框1));
    main.编辑框2 = std::make_unique<Win32EditBox>(main.Control(k编辑框2));
    main.编辑框3 = std::make_unique<Win32EditBox>(main.Control(k编辑框3));
    main.编辑框4 = std::make_unique<Win32EditBox>(main.Control(k编辑框4));
    for (const Text& item : TriggerItems()) {
        main.组合框选择热键->Add(item);
    }
    for (const Text& item : ScriptEditor::Templates()) {
        main.组合框增加脚本->Add(item);
    }
}

void CreateHandlers(MainWindow& main) {
    main.store = std::make_unique<ScriptStore>(main.settings, main.keys.scriptsKey,
                                               main.state.ScriptTable, *main.列表框脚本名称);
    main.list =
        std::make_unique<ScriptList>(main.state.ScriptTable, *main.store, *main.列表框脚本名称,
                                     *main.列表框脚本内容, main.dialogs, main.libraryTexts);
    main.editor = std::make_unique<ScriptEditor>(
        main.state.ScriptTable, *main.store, *main.列表框脚本名称, *main.列表框脚本内容,
        *main.组合框增加脚本, main.dialogs, main.libraryTexts);
    main.mouse = std::make_unique<MouseActions>(main.desktop, main.loop, &main.synthetic);
    main.keyboard = std::make_unique<KeyboardActions>(main.desktop, main.loop, &main.synthetic);
    main.grabber = std::make_unique<ScreenGrabber>(main.desktop, main.loop);
    ScriptList* list = main.list.get();
    main.runner = std::make_unique<Runner>(
        main.state,
        RunControls{main.title, *main.列表框脚本名称, *main.列表框脚本内容, main.runTimer,
                    *main.选择框运行, *main.选择框延迟模式, main.coordinateTimer,
                    *main.选择框获取坐标},
        RunServices{main.desktop, main.dialogs, main.random, *main.mouse, *main.keyboard,
                    [list] { list->OnSelectionChanged(); }, *main.grabber, main.files,
                    PictureFolder(main.runDirectory, main.captureTexts)},
        main.texts);
    main.regionScreenshot = std::make_unique<RegionScreenshot>(
        RegionBoxes{*main.编辑框1, *main.编辑框2, *main.编辑框3, *main.编辑框4}, main.title,
        main.dialogs, *main.grabber, main.files, main.runDirectory, main.captureTexts);
    main.coordinates = std::make_unique<CoordinateDisplay>(
        *main.选择框获取坐标, main.coordinateTimer, main.title, main.desktop, main.texts);
    main.pollTimer = std::make_unique<Win32Timer>(main.window, k输入设备1);
    main.输入设备1 = std::make_unique<InputDevice>(main.system, *main.pollTimer);
    MainWindow* owner = &main;
    main.triggers = std::make_unique<TriggerSelection>(
        main.state, main.settings, main.keys, *main.组合框选择热键, *main.输入设备1,
        [owner] { ShowHotkeyWindow(owner->window, *owner->hotkeyContext); },
        [owner] { owner->recording->ToggleRun(); });
    main.hotkeyContext = std::make_unique<HotkeyWindowContext>(
        HotkeyWindowContext{main.state, main.settings, main.keys, *main.triggers, main.dialogs});
    TriggerSelection* triggers = main.triggers.get();
    main.输入设备1->onMouseButton = [triggers](int code, KeyState state) {
        triggers->OnMouseButton(code, state);
    };
    main.输入设备1->onKey = [triggers](int code, KeyState state) { triggers->OnKey(code, state); };
    HWND window = main.window;
    main.origin = std::make_unique<InputOrigin>(
        main.synthetic, [window] { PostMessageW(window, kFailSafeMessage, 0, 0); });
    main.tap = std::make_unique<RecordingTap>(*main.origin);
    main.recording = std::make_unique<RecordingSession>(
        RecordingControls{*main.选择框录制, *main.选择框运行, *main.列表框脚本内容, main.title,
                          main.runTimer},
        *main.tap, main.desktop, [runner = main.runner.get()] { runner->ToggleRun(); });
    main.judge = InstallHooksForJudge(main.hooks, *main.tap, *main.origin, main.synthetic);
    main.输入设备1->SetOriginJudge(main.judge.get());
}

void CreateCommandLineRun(MainWindow& main, const CommandLine& commandLine) {
    MainWindow* owner = &main;
    main.commandLineRun = std::make_unique<CommandLineRun>(
        commandLine, *main.列表框脚本名称, main.dialogs,
        CommandLineRun::Actions{[owner] { owner->list->OnSelectionChanged(); },
                                [owner] { owner->recording->ToggleRun(); },
                                [owner](int exitCode) {
                                    owner->windows.EndWith(exitCode);
                                    PostMessageW(owner->window, WM_CLOSE, 0, 0);
                                }});
    CommandLineRun* run = main.commandLineRun.get();
    main.runner->SetOnRunEnded([run](RunEnd end) { run->OnRunEnded(end); });
    PostMessageW(main.window, kCommandLineMessage, 0, 0);
}

void OnCreate(HWND window, const CreateParams& params) {
    auto* main = new MainWindow(window, *params.state, *params.runDirectory, *params.windows);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main));
    main->windows.Opened();
    CreateControls(*main);
    CreateHandlers(*main);
    OnMainWindowCreated(main->title, main->texts, *main->store, *main->triggers);
    CreateCommandLineRun(*main, *params.commandLine);
}

void OnCommand(MainWindow& main, WORD id, WORD code) {
    switch (id) {
        case k列表框脚本名称:
            if (code == LBN_SELCHANGE) {
                main.list->OnSelectionChanged();
            } else if (code == LBN_DBLCLK) {
                main.list->OnDoubleClick();
            }
            return;
        case k列表框脚本内容:
            if (code == LBN_DBLCLK) {
                main.editor->EditLine();
            }
            return;
        case k组合框选择热键:
            if (code == CBN_SELCHANGE) {
                main.triggers->ApplyTrigger();
            }
            return;
        default:
            break;
    }
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
        case k按钮选择脚本上移:
            return main.list->MoveUp();
        case k按钮选择脚本下移:
            return main.list->MoveDown();
        case k按钮选择脚本删除:
            return main.list->Delete();
        case k按钮说明:
            return OpenKeyCodeWindow(main.windows);
        case k选择框运行:
            return main.recording->ToggleRun();
        case k选择框录制:
            return main.recording->OnBoxClicked();
        case k选择框获取坐标:
            return main.coordinates->OnBoxClicked();
        case k按钮脚本上移:
            return main.editor->MoveLineUp();
        case k按钮脚本下移:
            return main.editor->MoveLineDown();
        case k按钮删除:
            return main.editor->DeleteLine();
        case k按钮保存:
            return main.editor->Save();
        case k按钮增加脚本:
            return main.editor->AddLine();
        case k按钮区域截图:
            return main.regionScreenshot->OnClick();
        case k按钮热键管理:
            return ShowHotkeyWindow(main.window, *main.hotkeyContext);
        default:
            return;
    }
}

LRESULT HandleMessage(MainWindow& main, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(main, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == k时钟运行脚本) {
                main.runner->RunTick();
            } else if (wParam == k时钟获取坐标) {
                main.coordinates->OnTick();
            } else if (wParam == k输入设备1) {
                main.输入设备1->Tick();
            }
            return 0;
        case kFailSafeMessage:
            main.runner->StopIfRunning();
            return 0;
        case kCommandLineMessage:
            main.commandLineRun->Start();
            return 0;
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(main.window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            LayOut(main, HIWORD(wParam));
            return 0;
        }
        case WM_NCDESTROY:
            SetWindowLongPtrW(main.window, GWLP_USERDATA, 0);
            main.hooks.Uninstall();
            main.destroyed = true;
            break;
        default:
            break;
    }
    return DefWindowProcW(main.window, message, wParam, lParam);
}

// Frees the window's objects once no handler of it is left on the stack.
void FreeWhenIdle(MainWindow* main) {
    if (main->handlersRunning > 0 || !main->destroyed) {
        return;
    }
    DeleteObject(main->font);
    WindowCount& windows = main->windows;
    delete main;
    windows.Closed();
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* main = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        OnCreate(window, *static_cast<CreateParams*>(create->lpCreateParams));
        return 0;
    }
    if (main == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    ++main->handlersRunning;
    LRESULT result = HandleMessage(*main, message, wParam, lParam);
    --main->handlersRunning;
    FreeWhenIdle(main);
    return result;
}

}  // namespace

HWND OpenMainWindow(HINSTANCE instance, AppState& state, const FilePath& runDirectory,
                    WindowCount& windows, const CommandLine& commandLine) {
    RegisterWindowClass(instance, kClassName, WindowProc);

    UINT dpi = GetDpiForSystem();
    CreateParams params{&state, &runDirectory, &windows, &commandLine};
    HWND window =
        CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        Scale(kWindowLeft, dpi), Scale(kWindowTop, dpi), Scale(kWindowWidth, dpi),
                        Scale(kWindowHeight, dpi), nullptr, nullptr, instance, &params);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    return window;
}

}  // namespace lingxi::win32
