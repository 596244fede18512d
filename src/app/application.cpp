/*
 * Builds every core object in member-declaration order and wires them together with lambdas that
 * capture this, so a lambda may name a member built later but is only called once construction has
 * ended. The constructor then gives the runner its command-line values, clears leftover temporary
 * files unless another copy holds the folder, connects the input device and the run's end, and
 * installs the hooks last. Closing and changing the shown script both pass through LetEditsGo.
 * WithNameList keeps shownScript_, the script whose unsaved lines that question is about.
 */
#include "app/application.h"

#include "settings/whole_file.h"

namespace lingxi {
namespace {

// Platform holds references, so this copies each reference as given, except the dialogs. Those
// become dialogs_, and every member built from p_ shows its boxes through the run-record-backed
// dialogs.
Platform WithDialogs(const Platform& platform, Dialogs& dialogs) {
    return {platform.files, platform.desktop,      platform.loop,
            dialogs,        platform.inputDevices, platform.hooks,
            platform.clock, platform.workstation,  platform.windows};
}

}  // namespace

// Members are built in declaration order, not in this list's order; p_ needs dialogs_, which needs
// record_, and record_ must come before all of them.
Application::Application(MainControls controls, Platform platform, WindowRequests requests,
                         FilePath runDirectory, CommandLine commandLine, bool otherCopyHoldsFolder)
    : c_(std::move(controls)),
      record_(platform.files, platform.clock, runDirectory),
      dialogs_(platform.dialogs, record_, commandLine.unattended),
      p_(WithDialogs(platform, dialogs_)),
      requests_(std::move(requests)),
      runDirectory_(std::move(runDirectory)),
      files_(p_.files, p_.loop),
      backups_(files_, BackupFolder(runDirectory_, keys_), p_.clock),
      synthetic_(p_.desktop),
      settings_(files_, SettingsFilePath(runDirectory_, keys_)),
      store_(settings_, keys_.scriptsKey),
      list_(store_, c_.列表框脚本名称, c_.列表框脚本内容, p_.dialogs, libraryTexts_,
            [this](std::string_view line) { return language_.ScriptsOf(line); }),
      editor_(
          store_, c_.列表框脚本名称, c_.列表框脚本内容, c_.组合框增加脚本, p_.dialogs,
          libraryTexts_,
          [this](std::string_view line) -> std::optional<Text> {
              // The line the editor adds is refused in the runner's own words: nullopt when the
              // language accepts it, otherwise the runner's text for the fault.
              std::optional<StepFault> fault = language_.RefusedWhenAdded(line);
              if (!fault) {
                  return std::nullopt;
              }
              return runner_.Texts().Refusal(*fault);
          },
          [this](int row, std::string_view line) { return RunRefusal(row, line); }),
      restore_(settings_, backups_, files_, store_, c_.列表框脚本名称, c_.列表框脚本内容,
               p_.dialogs, libraryTexts_),
      mouse_(p_.desktop, p_.loop, &synthetic_),
      keyboard_(p_.desktop, p_.loop, &synthetic_),
      grabber_(p_.desktop, p_.loop),
      worker_(p_.loop),
      runner_(RunControls{c_.mainWindow, c_.列表框脚本名称, c_.列表框脚本内容, c_.时钟运行脚本,
                          c_.选择框运行, c_.选择框延迟模式, c_.sideRunTimers},
              RunServices{p_.dialogs, random_,
                          [this] { WithNameList([this] { list_.OnSelectionChanged(); }); },
                          [this] { coordinates_.SwitchOff(); },
                          StepServices{p_.desktop, random_, mouse_, keyboard_, grabber_, files_,
                                       p_.files, PictureFolder(runDirectory_, captureTexts_),
                                       p_.workstation, p_.windows, p_.loop},
                          worker_, p_.clock, p_.workstation, record_,
                          [this](int place) {
                              // The runner's lookup of a script by place gets nullptr for a place
                              // the store does not hold, rather than a record that is not there.
                              return store_.IsStored(place) ? &store_.At(place).lines : nullptr;
                          }},
              language_),
      regionScreenshot_(RegionBoxes{c_.编辑框1, c_.编辑框2, c_.编辑框3, c_.编辑框4}, c_.mainWindow,
                        p_.dialogs, grabber_, files_, runDirectory_, captureTexts_),
      sharing_(SharingServices{
          store_, c_.列表框脚本名称, c_.列表框脚本内容, c_.mainWindow, p_.desktop, files_,
          p_.dialogs, runDirectory_, PictureFolder(runDirectory_, captureTexts_), libraryTexts_,
          [this](int row, std::string_view line) { return RunRefusal(row, line); },
          [this](std::string_view line) { return language_.PicturesOf(line); },
          [this] { return LetEditsGo(); }}),
      coordinates_(c_.选择框获取坐标, c_.时钟获取坐标, c_.mainWindow, p_.desktop, p_.windows,
                   texts_),
      输入设备1_(p_.inputDevices, c_.时钟输入设备1),
      triggers_(
          settings_, keys_, c_.组合框选择热键, 输入设备1_, [this] { requests_.openHotkeyWindow(); },
          [this] { runner_.ToggleRun(RunCause::Trigger); }),
      origin_(synthetic_, requests_.noteFailSafe, &tap_),
      recording_(RecordingControls{c_.选择框录制, c_.列表框脚本内容, c_.mainWindow}, tap_,
                 p_.desktop, runner_, language_),
      commandLineRun_(
          std::move(commandLine), c_.列表框脚本名称, p_.dialogs, record_,
          CommandLineRun::Actions{[this] { WithNameList([this] { list_.OnSelectionChanged(); }); },
                                  [this] { runner_.ToggleRun(RunCause::CommandLine); },
                                  [this](int exitCode) {
                                      // Set before asking to exit: exitProgram closes the main
                                      // window, and with exiting_ set, that close passes
                                      // LetEditsGo without the save question.
                                      exiting_ = true;
                                      requests_.exitProgram(exitCode);
                                  }}) {
    // The runner has the command line's values before OnShown can start the command-line run.
    runner_.SetCommandLineValues(commandLineRun_.Values());
    // With another copy in the folder, its temporary files are not leftovers, so none are removed.
    if (otherCopyHoldsFolder) {
        settings_.LeaveToOtherCopy();
    } else {
        RemoveLeftoverTemporaryFiles(p_.files, runDirectory_);
        RemoveLeftoverTemporaryFiles(p_.files, PictureFolder(runDirectory_, captureTexts_));
        RemoveLeftoverTemporaryFiles(p_.files, backups_.Folder());
    }
    settings_.KeepBackups(backups_, [this] { c_.mainWindow.SetTitle(keys_.backupFailedTitle); });
    // Both kinds of input from the main window's device go to the trigger selection, which decides
    // whether they fire the trigger.
    输入设备1_.onMouseButton = [this](int code, KeyState state) {
        triggers_.OnMouseButton(code, state);
    };
    输入设备1_.onKey = [this](int code, KeyState state) { triggers_.OnKey(code, state); };
    runner_.SetOnRunEnded([this](RunEnd end) { commandLineRun_.OnRunEnded(end); });
    // judge_ owns the judge; the input device is given only its raw pointer.
    judge_ = InstallHooksForJudge(p_.hooks, origin_, synthetic_);
    输入设备1_.SetOriginJudge(judge_.get());
}

Application::~Application() {
    // The hooks thread reaches the origin and the tap: it ends before they go.
    p_.hooks.Uninstall();
}

void Application::OnCreated() {
    for (const Text& item : TriggerItems()) {
        c_.组合框选择热键.Add(item);
    }
    for (const Text& item : language_.Templates()) {
        c_.组合框增加脚本.Add(item);
    }
    c_.mainWindow.SetTitle(texts_.startTitle);
    c_.mainWindow.SetLeft(0);
    WriteResult loaded = ReloadAndList(store_, c_.列表框脚本名称);
    WriteResult trigger = triggers_.RestoreAtStart();
    // A file that could not be read refuses the trigger's write too: one
    // message says it.
    SayIfNotStored(IsStored(loaded) ? trigger : loaded, p_.dialogs, keys_);
}

void Application::On列表框脚本名称Selected() {
    // Read before LetEditsGo, because that call's save may select the shown script again.
    int chosen = c_.列表框脚本名称.Selected();
    if (!LetEditsGo()) {
        c_.列表框脚本名称.Select(shownScript_);
        return;
    }
    // A save may have listed the names anew.
    c_.列表框脚本名称.Select(chosen);
    WithNameList([this] { list_.OnSelectionChanged(); });
}

bool Application::OnCloseRequested() {
    // A close arriving while the save question shows is refused; the first request's answer
    // decides.
    if (askingToClose_) {
        return false;
    }
    // A running script makes LetEditsGo return true without asking, so the run stops first for the
    // question to come. Exiting or a command-line run that ends the program never asks, so their
    // runs are left alone.
    if (!exiting_ && !commandLineRun_.EndsWithTheRun() && list_.ShowsUnsavedEdits(shownScript_)) {
        runner_.StopIfRunning(RunCause::Close);
    }
    askingToClose_ = true;
    bool closing = LetEditsGo();
    askingToClose_ = false;
    if (closing) {
        runner_.EndForClose();
    }
    return closing;
}

bool Application::LetEditsGo() {
    if (runner_.IsRunning() || recording_.IsRecording() || exiting_ ||
        commandLineRun_.EndsWithTheRun() || !list_.ShowsUnsavedEdits(shownScript_)) {
        return true;
    }
    MessageAnswer answer = p_.dialogs.ShowMessage(libraryTexts_.unsavedQuestion,
                                                  MessageButtons::YesNoCancel, MessageOwner::None);
    // No discards the edits; Cancel, or any other answer, keeps the user where they are.
    if (answer == MessageAnswer::No) {
        return true;
    }
    if (answer != MessageAnswer::Yes) {
        return false;
    }
    // The selection may already point at the newly chosen script. Save works on the selected one,
    // so the shown script is selected again first.
    c_.列表框脚本名称.Select(shownScript_);
    WithNameList([this] { editor_.Save(); });
    // A save that did not store the lines, for example a refused line, leaves the edits unsaved
    // and so returns false.
    return !list_.ShowsUnsavedEdits(shownScript_);
}

void Application::OnOpenRunRecord() {
    // Opening is always given an existing file, even before any run has written the record.
    record_.MakeIfMissing();
    p_.desktop.ShellExecute(record_.Path(), runDirectory_);
}

void Application::RestoreBackup() {
    // A copy that leaves the folder to another shows the OtherCopy message and never lists the
    // backups.
    if (settings_.LeftToOtherCopy()) {
        SayIfNotStored(WriteResult::OtherCopy, p_.dialogs, keys_);
        return;
    }
    std::optional<Backup> chosen = restore_.Choose();
    if (!chosen) {
        return;
    }
    // The names a run continues with are about to change under it.
    runner_.StopIfRunning(RunCause::Restore);
    // Saving unsaved lines keeps a backup, which may remove the oldest: the
    // chosen one stays until it is restored.
    HeldBackup held(backups_, chosen->path);
    // If the user stays, the run has already been stopped, and the held backup is let go on
    // return.
    if (!LetEditsGo()) {
        return;
    }
    bool restored = false;
    WithNameList([&] { restored = restore_.Restore(*chosen); });
    // The title changes only when the restore succeeded; otherwise the title is left as it was.
    if (restored) {
        c_.mainWindow.SetTitle(texts_.restoredTitle + BackupTimeText(chosen->time));
    }
}

std::optional<Text> Application::RunRefusal(int row, std::string_view line) const {
    // Row 0 is the header, checked by the static header parser. Other rows go through
    // FaultBeforeValues. Either fault is worded by the runner's texts, so the editor and the
    // sharing boxes use a run's own wording.
    if (row == 0) {
        ParsedHeader header = StepLanguage::ParseHeader(line);
        return header.fault ? std::optional<Text>(runner_.Texts().Refusal(*header.fault))
                            : std::nullopt;
    }
    std::optional<StepFault> fault = language_.FaultBeforeValues(line);
    return fault ? std::optional<Text>(runner_.Texts().Refusal(*fault)) : std::nullopt;
}

void Application::OnShown() {
    // The command line runs only once the window shows, after OnCreated has listed the scripts and
    // restored the trigger.
    commandLineRun_.Start();
}

std::unique_ptr<HotkeyManager> Application::NewHotkeyManager(HotkeyControls controls,
                                                             TriggerDevice& device,
                                                             std::function<void()> closeWindow) {
    // The hotkey window's manager shares settings_, keys_ and triggers_ with the main window, so
    // its writes go to the same settings file. The caller owns the returned manager.
    return std::make_unique<HotkeyManager>(settings_, keys_, controls, device, p_.dialogs,
                                           triggers_, std::move(closeWindow));
}

}  // namespace lingxi
