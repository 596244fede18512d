// Plays back the script shown in the step list: starts and stops a run,
// paces it from the run timer, executes one step at a time and stops with a
// message on the first bad line.
//
// The shown run is in progress exactly when 时钟运行脚本 is active; the
// selected row of 列表框脚本内容 is the step to run (row 0 is the header
// line). Step lines are read from the list at every tick, so edits take
// effect at once; only the header is kept, read when the run starts.
//
// Runs beside it (同时运行脚本) are runners of their own over in-memory
// controls (side_controls.h), each paced by one of the spare timers, with
// its own position, header, values, window and wait limit. This runner
// owns them: a stop stops them all, the record names each run, and the end
// of the last run is the end that the command line waits for. Steps of runs
// on the screen take turns, a whole step at a time: a tick that falls due
// while another run's screen step is in progress waits for the next tick.
// Runs in the background never wait for another's screen step. Every step
// runs on the GUI thread: one that falls due while another step waits (for
// a check, between pieces of typing) runs inside that wait, which returns
// once it has.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "base/random.h"
#include "ports/clock.h"
#include "ports/controls.h"
#include "ports/dialogs.h"
#include "ports/workstation.h"
#include "runner/check_worker.h"
#include "runner/run_events.h"
#include "runner/run_record.h"
#include "runner/runner_texts.h"
#include "runner/step_actions.h"
#include "runner/step_context.h"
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
    // The spare timers that pace the runs beside the shown one, one each:
    // as many runs can go beside it.
    std::vector<Timer*> sideTimers = {};
};

// What a run needs beyond its controls: the boxes it shows, the header's
// random interval, what the steps act through, and the worker for checks.
struct RunServices {
    Dialogs& dialogs;
    RandomGenerator& random;
    // The name list's selection handler (loads the selected script's lines).
    std::function<void()> loadSelectedScript;
    // Switches the coordinate display off: a run's clicks and title are not
    // to mix with it.
    std::function<void()> switchOffCoordinates;
    StepServices steps;
    CheckWorker& worker;
    // Measures waits against the wait limit.
    Clock& clock;
    // Kept awake while a run is in progress.
    Workstation& workstation;
    // Told every start, pass, hand-over, find, error and end.
    RunRecord& record;
    // The stored lines of the script at a name-list place, or null: where a
    // run can lead is checked at its start (reachable_scripts.h).
    std::function<const TextList*(int place)> storedLines;
};

// The run's control: starting, pacing, counting passes, stopping and
// reporting. The steps' actions (step_actions.h) ask it for what concerns
// the run through its StepContext. Everything here runs on the GUI thread.
class Runner : private StepContext {
public:
    Runner(RunControls controls, RunServices services, const StepLanguage& language);
    ~Runner() override;
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Runs `action` at once when no step is in progress, otherwise once the
    // step in progress has returned. A step that waits dispatches messages:
    // a box opened by one of them (the user's menu command, say) would hold
    // the step's wait below it and stop the run until the box closed.
    void WhenNoStep(std::function<void()> action);

    // Starts a run of the shown script when none is in progress, stops the
    // run otherwise. Called by 选择框运行, the triggers and the command
    // line, which `cause` names for the record. While a recording is on, no
    // run starts: the run box is unticked again and the title says why.
    void ToggleRun(RunCause cause = RunCause::Box);

    // The run timer's tick: re-pace, move to the next row, count passes and
    // run the step. A tick that falls due while a step is still executing
    // (a step that waits dispatches messages) does nothing: the run goes on
    // with the first tick after that step has returned.
    void RunTick();

    // Stops a run in progress exactly as unticking 选择框运行 does; nothing
    // when no run is in progress. `cause`: the fail-safe corner, or a close
    // that must ask about unsaved lines first.
    void StopIfRunning(RunCause cause);

    // The window closes: a check in progress ends at once, and the step
    // that waits for it returns without acting. A run in progress ends in
    // the record.
    void EndForClose();

    // Executes the step line in the selected row of the step list.
    void ExecuteCurrentStep();

    // Whether a run is in progress: the shown one or one beside it.
    bool IsRunning() const { return ShownRunGoing() || SideRunsGoing() > 0; }

    // The tick of spare timer `index`: paces the run beside that holds it.
    void SideTick(int index);

    // A recording holds every start of a run until it ends.
    void SetRecording(bool recording) { recording_ = recording; }

    // The run's titles and messages; the editor refuses with them the
    // lines that no run would take.
    const RunnerTexts& Texts() const { return texts_; }

    // The values a run started from the command line begins with
    // ("/set 名称=值"); every other run begins with none.
    void SetCommandLineValues(std::map<Text, Text> values) {
        commandLineValues_ = std::move(values);
    }
    // Told when a run ends.
    void SetOnRunEnded(std::function<void(RunEnd)> onRunEnded) {
        onRunEnded_ = std::move(onRunEnded);
    }

private:
    enum class FirstStep { Now, AtNextTick };
    struct SideRun;
    // A run beside `owner`'s, numbered `number` in the record.
    Runner(RunControls controls, RunServices services, const StepLanguage& language, Runner& owner,
           int number);

    bool ShownRunGoing() const { return c_.时钟运行脚本.IsActive(); }
    int SideRunsGoing() const;
    // Whether a step of any run is executing.
    bool AnyStepExecuting() const;
    // Runs what WhenNoStep held, once no step of any run executes.
    void RunHeldActions();
    // Starts the script at the name-list place beside the shown run, with a
    // copy of `values`; false when every spare timer paces a run.
    bool StartSideRun(int place, const std::map<Text, Text>& values);
    // This runner as a run beside: starts at the place with the values.
    void StartBeside(int place, std::map<Text, Text> values);
    // A run beside has ended.
    void SideRunEnded(RunEnd end);
    // A run beside has stopped: the title counts the runs still going, or,
    // once none is, the box, the keeping awake and the title say so.
    void SideRunStopped();
    // Drops the runs beside that have ended and are no longer called.
    void DropEndedSideRuns();
    void StopSideRuns(RunCause cause);
    // Once no run is in progress: the end that the command line waits for,
    // the worst of the runs' ends.
    void EndIfLastRun();
    // The record's line, labelled with the run while runs go side by side.
    void Note(const Text& event);
    // The title, or, while runs go side by side, how many are going.
    void ShowTitle(const Text& title);
    // Keeps the machine awake while any run is in progress.
    void KeepAwake(bool awake);
    // The row the next tick runs.
    int NextRow() const;
    // Whether the step at `row` acts on the screen (the pointer, the keys,
    // the window in front, its pixels), so that it takes its turn with the
    // other runs' screen steps.
    bool TakesScreen(int row) const;
    // The count of steps on the screen executing, shared by every run.
    int& ScreenSteps() { return owner_ != nullptr ? owner_->screenSteps_ : screenSteps_; }

    void Toggle(FirstStep firstStep, RunCause cause);
    bool ReadHeader();
    void StopRunControls();
    void CancelChecks();
    // The run goes on as its wait limit says: with its script, or stopped
    // with the message.
    void WaitedTooLong();
    // Re-paces the timer and selects the next row; false when the run has
    // just finished.
    bool AdvanceForTick();
    // Runs the selected step, counting how many are executing.
    void ExecuteOneStep();
    // The run stops and the title names the script it goes to: a continue
    // step's first move, before anything is checked.
    void ShowHandOver(const ScriptReference& script);
    // The name-list place of the script the reference means, if any.
    std::optional<int> PlaceOf(const ScriptReference& script) const;
    // The name list's names, place 1 first (its blank first row left out).
    TextList ScriptNames() const;
    // Stops the run, shows the error title and the message in a box. `row`
    // is the step list's row at fault, for the record.
    void ReportStepError(const Text& message, int row);
    // The same for a line that may be another script's.
    void ReportStepError(const Text& message, int row, const Text& line);
    // Whether every script the run can lead to is there; otherwise says
    // which line names one that is not, and the run does not start.
    bool EveryScriptItLeadsToIsThere();
    // The record's line that a run starts, unless another script's step
    // started it.
    void RecordStart(RunCause cause);
    void RunEnded(RunEnd end);

    // What the steps ask of the run.
    void ReportError(const Text& message) override {
        ReportStepError(message, c_.列表框脚本内容.Selected());
    }
    void ShowStatus(const Text& title) override { ShowTitle(title); }
    void RepeatAfter(int milliseconds) override;
    void SetWaitLimit(std::int32_t milliseconds, std::optional<ScriptReference> script) override;
    void Record(const Text& event) override { Note(event); }
    void SetWindowOrigin(const Text& title) override {
        windowOrigin_ = title;
        backgroundWindow_.clear();
    }
    void SetBackgroundWindow(const Text& title) override {
        backgroundWindow_ = title;
        windowOrigin_.clear();
    }
    const Text& BackgroundWindow() override { return backgroundWindow_; }
    void RunAlongside(const ScriptReference& script) override;
    const Text& WindowOrigin() override { return windowOrigin_; }
    void NextStepAfter(int milliseconds) override { c_.时钟运行脚本.SetPeriod(milliseconds); }
    std::optional<Text> ValueOf(const Text& name) override;
    // The step line at `row` with the run's values filled in, or nullopt
    // once a name without a value has stopped the run.
    std::optional<Text> LineWithValues(int row);
    void SetValue(const Text& name, Text value) override { values_[name] = std::move(value); }
    bool HasScript(const ScriptReference& script) override;
    void HandOver(const ScriptReference& script) override;
    bool RunCheck(const std::function<void(const std::stop_token&)>& check) override;
    std::stop_token StepStop() override;

    RunControls c_;
    RunServices s_;
    const StepLanguage& language_;
    RunnerTexts texts_ = RunnerTexts::Load();
    RunEvents events_ = RunEvents::Load();
    StepActions actions_{s_.steps, texts_, events_, *this};

    steps::HeaderLine header_;
    // The run timer's period chosen when the run started: the fixed
    // interval, or the first random draw.
    std::int32_t runInterval_ = 0;
    // Passes left; -1 is endless.
    std::int32_t remainingPasses_ = 0;
    std::int64_t passesDone_ = 0;

    // The run's wait limit, set by a step; none at the start of a run.
    struct WaitLimit {
        std::int32_t milliseconds = 0;
        std::optional<ScriptReference> script;
    };
    std::optional<WaitLimit> waitLimit_;
    // The run's values, and those of the command line.
    std::map<Text, Text> values_;
    std::map<Text, Text> commandLineValues_;
    // The title of the window whose client area the coordinates count
    // from; empty: the desktop's.
    Text windowOrigin_;
    // The title of the window the run acts on in the background; empty: the
    // screen.
    Text backgroundWindow_;
    // The step that is waiting: its row and when it first looked.
    struct Waiting {
        int row = 0;
        std::uint64_t since = 0;
    };
    std::optional<Waiting> waiting_;
    // When the step executing now started, and whether it asked to be
    // repeated.
    std::uint64_t stepStartedAt_ = 0;
    bool stepRepeats_ = false;
    int stepsExecuting_ = 0;
    // What WhenNoStep holds until the step in progress returns.
    std::vector<std::function<void()>> afterStep_;
    // One per step executing, innermost last: a stop cancels their checks.
    std::vector<std::stop_source*> stepChecks_;
    bool recording_ = false;
    std::function<void(RunEnd)> onRunEnded_;

    // The runner whose runs this one goes beside, and this run's number in
    // the record; null and 1 for the shown run.
    Runner* owner_ = nullptr;
    int number_ = 1;
    // The values a run beside starts with.
    std::map<Text, Text> startValues_;
    // The runs beside the shown one, and the number the next one gets.
    std::vector<std::unique_ptr<SideRun>> sideRuns_;
    int nextNumber_ = 2;
    int screenSteps_ = 0;
    // This run's steps among them.
    int screenStepsHere_ = 0;
    // Runs whose error box is open: their end is counted but not yet told.
    int endsPending_ = 0;
    // The worst end among the runs since the last run began alone.
    RunEnd worstEnd_ = RunEnd::Finished;
};

}  // namespace lingxi
