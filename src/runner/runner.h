// Plays back the script shown in the step list: starts and stops a run,
// paces it from the run timer, executes one step at a time and stops with a
// message on the first bad line.
//
// A run is in progress exactly when 时钟运行脚本 is active; the selected row
// of 列表框脚本内容 is the step to run (row 0 is the header line). Step lines
// are read from the list at every tick, so edits take effect at once; only
// the header is kept, read when the run starts.
#pragma once

#include <functional>
#include <stop_token>
#include <vector>

#include "base/random.h"
#include "capture/screen_grabber.h"
#include "input/keyboard_actions.h"
#include "input/mouse_actions.h"
#include "ports/controls.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/files.h"
#include "runner/check_worker.h"
#include "runner/runner_texts.h"
#include "steps/step_language.h"

namespace lingxi {

// How a run ended: its passes done, stopped, or failed (a step error or a
// refused start, once its message is closed).
enum class RunEnd { Finished, Stopped, Failed };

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
    // Where the screen is captured and searched.
    CheckWorker& worker;
};

class Runner {
public:
    Runner(RunControls controls, RunServices services, const StepLanguage& language);

    // Starts a run of the shown script when none is in progress, stops the
    // run otherwise. Called by 选择框运行 and the triggers. While a
    // recording is on, no run starts: the run box is unticked again and the
    // title says why.
    void ToggleRun();

    // The run timer's tick: re-pace, move to the next row, count passes and
    // run the step. A tick that falls due while a step is still executing
    // (a step that waits dispatches messages) does nothing: the run goes on
    // with the first tick after that step has returned.
    void RunTick();

    // The fail-safe: stops a run in progress exactly as unticking
    // 选择框运行 does; nothing when no run is in progress.
    void StopIfRunning();

    // The window closes: a check in progress ends at once, and the step
    // that waits for it returns without acting.
    void CancelChecks();

    // Executes the step line in the selected row of the step list.
    void ExecuteCurrentStep();

    bool IsRunning() const { return c_.时钟运行脚本.IsActive(); }

    // A recording holds every start of a run until it ends.
    void SetRecording(bool recording) { recording_ = recording; }

    // Told when a run ends.
    void SetOnRunEnded(std::function<void(RunEnd)> onRunEnded) {
        onRunEnded_ = std::move(onRunEnded);
    }

private:
    enum class FirstStep { Now, AtNextTick };

    // runner.cpp: starting, pacing, counting and stopping.
    void Toggle(FirstStep firstStep);
    bool ReadHeader();
    void StopRunControls();
    // Re-paces the timer and selects the next row; false when the run has
    // just finished.
    bool AdvanceForTick();
    // Runs the selected step, counting how many are executing.
    void ExecuteOneStep();
    // Runs `check` on the worker while the window keeps answering. false
    // when the step's checks were cancelled, before or while it ran: the
    // step then returns without acting, since whatever cancelled it has
    // already said so.
    bool RunCheck(const std::function<void(const std::stop_token&)>& check);
    // Stops the run, shows the error title and the message in a box.
    void ReportStepError(const Text& message);
    void RunEnded(RunEnd end);

    // step_actions.cpp: what each step does.
    void Act(const steps::MoveMouse& step);
    void Act(const steps::LeftClick& step);
    void Act(const steps::RightClick& step);
    void Act(const steps::DoubleClick& step);
    void Act(const steps::TypeKeys& step);
    void Act(const steps::KeyChord& step);
    void Act(const steps::SpecialKey& step);
    void Act(const steps::SelectAll& step);
    void Act(const steps::Delete& step);
    void Act(const steps::Paste& step);
    void Act(const steps::Delay& step);
    void Act(const steps::ShowDesktop& step);
    void Act(const steps::LeftRegionClick& step);
    void Act(const steps::RightRegionClick& step);
    void Act(const steps::StartProgram& step);
    void Act(const steps::StartWithCommandLine& step);
    void RegionClick(const Corners& area, MouseButton button);
    // flow_steps.cpp: the steps that steer the run.
    void Act(const steps::ContinueWithScript& step);
    void Act(const steps::PictureCondition& step);
    void Act(const steps::FindAndClick& step);
    void Act(const steps::FindAndRightClick& step);
    void Act(const steps::FindAndDoubleClick& step);
    // The continue step's first move: the run stops and the title names the
    // script it goes to, before anything is checked.
    void HandOver(const steps::ContinueWithScript& step);
    // The file in the picture folder, or nullopt once its absence is
    // reported.
    std::optional<FilePath> ExistingPicture(const Text& file);
    // Looks for the picture; when it is there, moves to its centre and
    // clicks with `click`, else the step waits and looks again.
    void FindThenClick(const steps::PictureSearch& search, const std::function<void()>& click);
    // What a look for a picture found: the step ended (an error reported,
    // or the look cancelled), nothing, or the picture's centre on the
    // desktop.
    struct PictureLook {
        bool ended = false;
        std::optional<Point> centre;
    };
    PictureLook LookForPicture(const steps::PictureSearch& search);
    // Runs the current row again after `period` ms: a picture step waiting.
    void RepeatStepAfter(int period);
    // colour_steps.cpp: the colour steps and the two branches.
    void Act(const steps::ColourCondition& step);
    void Act(const steps::FindColourAndClick& step);
    void Act(const steps::FindColourAndRightClick& step);
    void Act(const steps::FindColourAndDoubleClick& step);
    void Act(const steps::ContinueIfPicture& step);
    void Act(const steps::ContinueIfColour& step);
    // Looks for the colour; when a pixel has it, moves there and clicks with
    // `click`, else the step waits and looks again.
    void FindColourThenClick(const steps::ColourSearch& search, const std::function<void()>& click);
    // The virtual desktop's rectangle: every monitor together.
    Corners VirtualDesktop();
    // The part of a step's area on the virtual desktop; all four 0 is the
    // whole of it. nullopt once an area on no monitor is reported.
    std::optional<Corners> SearchArea(const Corners& area);
    // Captures `area` and runs `search` over its pixels, on the worker; false
    // when the step's checks were cancelled, as RunCheck.
    bool SearchScreen(const Corners& area,
                      const std::function<void(const PixelRect&, const std::stop_token&)>& search);
    // The colour of the pixel (0xRRGGBB), or nullopt once a point off the
    // desktop is reported, or (`reported` false) when it cannot be read.
    std::optional<std::uint32_t> ReadPixel(Point at, bool& reported);
    // Whether the number names a script of the name list; when not, the
    // branch is reported as the continue step reports it.
    bool NamesAScript(std::int32_t script);

    RunControls c_;
    RunServices s_;
    const StepLanguage& language_;
    RunnerTexts texts_ = RunnerTexts::Load();

    steps::HeaderLine header_;
    // The run timer's period chosen when the run started: the fixed
    // interval, or the first random draw.
    std::int32_t runInterval_ = 0;
    // Passes left; -1 is endless.
    std::int32_t remainingPasses_ = 0;
    int stepsExecuting_ = 0;
    // One per step executing, innermost last: a stop cancels their checks.
    std::vector<std::stop_source*> stepChecks_;
    bool recording_ = false;
    std::function<void(RunEnd)> onRunEnded_;
};

}  // namespace lingxi
