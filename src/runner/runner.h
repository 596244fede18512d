// Plays back the script shown in the step list: starts and stops a run,
// paces it from the run timer, executes one step line at a time and stops
// with a message on the first bad line.
//
// A run is in progress exactly when 时钟运行脚本 is active; the selected row
// of 列表框脚本内容 is the step to run (row 0 is the header line). Step lines
// are read from the list at every tick, so edits take effect at once; only
// the header is kept, in AppState::HeaderFields.
#pragma once

#include <functional>

#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/command_line.h"
#include "base/random.h"
#include "capture/screen_grabber.h"
#include "input/keyboard_actions.h"
#include "input/mouse_actions.h"
#include "ports/controls.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/files.h"
#include "runner/fields.h"
#include "runner/runner_texts.h"

namespace lingxi {

// The main window's controls that a run reads and writes.
struct RunControls {
    Window& mainWindow;
    ListBox& 列表框脚本名称;
    ListBox& 列表框脚本内容;
    Timer& 时钟运行脚本;
    CheckBox& 选择框运行;
    CheckBox& 选择框延迟模式;
    Timer& 时钟获取坐标;
    CheckBox& 选择框获取坐标;
};

// What the steps act through.
struct RunServices {
    Desktop& desktop;
    Dialogs& dialogs;
    RandomGenerator& random;
    MouseActions& mouse;
    KeyboardActions& keyboard;
    // The name list's selection handler (loads the selected script's lines).
    std::function<void()> loadSelectedScript;
    ScreenGrabber& screen;
    Files& files;
    // Where the saved pictures are: the run directory and "截图".
    FilePath pictureFolder;
};

class Runner {
public:
    Runner(AppState& state, RunControls controls, RunServices services, const AppTexts& appTexts);

    // Starts a run of the shown script when none is in progress, stops the
    // run otherwise. Called by 选择框运行, the triggers and the continue step.
    void ToggleRun();

    // The run timer's tick: re-pace, move to the next row, count passes and
    // run the step. A tick that falls due while a step is still executing
    // (a step that waits dispatches messages) does nothing: the run goes on
    // with the first tick after that step has returned.
    void RunTick();

    // Executes the step line in the selected row of the step list.
    void ExecuteCurrentStep();

    // Stops the run, shows the error title and the message (a default text
    // when empty) in a message box.
    void ReportStepError(const Text& message);

    // The fail-safe: stops a run in progress exactly as unticking
    // 选择框运行 does; nothing when no run is in progress.
    void StopIfRunning();

    // Told when a run ends: its passes done, stopped, or failed (a step
    // error or a refused start, once its message is closed).
    void SetOnRunEnded(std::function<void(RunEnd)> onRunEnded) {
        onRunEnded_ = std::move(onRunEnded);
    }

private:
    enum class FirstStep { Now, AtNextTick };

    void Toggle(FirstStep firstStep);
    bool ReadHeader();
    void StopRunControls();
    // Re-paces the timer and selects the next row; false when the run has
    // just finished.
    bool AdvanceForTick();
    // Runs the selected step, counting how many are executing.
    void ExecuteOneStep();

    void ExecuteLine(const Fields& fields);
    void MoveMouse(const Fields& fields);
    // What 鼠标左键双击 does: a click, then the double click's two.
    void LeftDoubleClick();
    void SpecialKey(const Fields& fields);
    void Paste(const Fields& fields);
    void Delay(const Fields& fields);
    void RegionClick(const Fields& fields, int button);
    void StartProgram(const Fields& fields);
    void StartWithCommandLine(const Fields& fields);
    void ContinueWithScript(const Fields& fields);
    // The picture of a step's sixth field in the picture folder, or nullopt
    // once its absence is reported.
    std::optional<FilePath> ExistingPicture(const Fields& fields);
    void PictureCondition(const Fields& fields);
    void FindAndClick(const Fields& fields, StepKind kind);
    // Runs the current row again after `period` ms: a picture step waiting.
    void RepeatStepAfter(int period);

    AppState& state_;
    RunControls c_;
    RunServices s_;
    const AppTexts& appTexts_;
    RunnerTexts texts_ = RunnerTexts::Load();
    void RunEnded(RunEnd end) {
        if (onRunEnded_) {
            onRunEnded_(end);
        }
    }

    int stepsExecuting_ = 0;
    std::function<void(RunEnd)> onRunEnded_;
};

}  // namespace lingxi
