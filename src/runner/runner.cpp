// Starting, pacing, counting and stopping a run, and running one step.
#include "runner/runner.h"

#include "input/keyboard_actions.h"
#include "runner/reachable_scripts.h"
#include "runner/side_controls.h"
#include "scripts/script_list.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace lingxi {
namespace {
constexpr std::int32_t kEndless = -1;

// The ends in the order the command line weighs them: any error is an
// error.
RunEnd Worse(RunEnd a, RunEnd b) {
    return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}
}  // namespace

// A run beside the shown one: its controls in memory, and its runner.
struct Runner::SideRun {
    SideRun(Runner& owner, int number, int timer)
        : timerIndex(timer),
          runner(
              RunControls{window, names, steps,
                          *owner.c_.sideTimers[static_cast<std::size_t>(timer)], runBox, delayBox},
              RunServices{owner.s_.dialogs,
                          owner.s_.random,
                          [this, &owner] {
                              steps.Clear();
                              if (const TextList* lines = owner.s_.storedLines(names.Selected())) {
                                  steps.AddAll(*lines);
                              }
                          },
                          {},
                          owner.s_.steps,
                          owner.s_.worker,
                          owner.s_.clock,
                          owner.s_.workstation,
                          owner.s_.record,
                          owner.s_.storedLines},
              owner.language_, owner, number) {
        names.AddAll(AllLines(owner.c_.列表框脚本名称));
    }
    int timerIndex;
    // How many calls into the runner are in progress: it is dropped only
    // when none is.
    int calls = 0;
    HiddenWindow window;
    MemoryListBox names;
    MemoryListBox steps;
    MemoryCheckBox runBox;
    MemoryCheckBox delayBox;
    Runner runner;
};

Runner::Runner(RunControls controls, RunServices services, const StepLanguage& language)
    : c_(std::move(controls)), s_(std::move(services)), language_(language) {}

Runner::Runner(RunControls controls, RunServices services, const StepLanguage& language,
               Runner& owner, int number)
    : c_(std::move(controls)),
      s_(std::move(services)),
      language_(language),
      owner_(&owner),
      number_(number) {}

Runner::~Runner() = default;

void Runner::ToggleRun(RunCause cause) {
    if (recording_) {
        c_.选择框运行.SetChecked(false);
        c_.mainWindow.SetTitle(texts_.refusedWhileRecording);
        return;
    }
    Toggle(FirstStep::Now, cause);
}

void Runner::StopIfRunning(RunCause cause) {
    if (IsRunning()) {
        ToggleRun(cause);
    }
}

void Runner::EndForClose() {
    for (const std::unique_ptr<SideRun>& side : sideRuns_) {
        side->runner.EndForClose();
    }
    if (ShownRunGoing()) {
        Note(events_.Stopped(RunCause::Close));
    }
    if (owner_ == nullptr && IsRunning()) {
        s_.workstation.KeepAwake(false);
    }
    CancelChecks();
}

void Runner::CancelChecks() {
    for (std::stop_source* checks : stepChecks_) {
        checks->request_stop();
    }
}

void Runner::StopRunControls() {
    CancelChecks();
    c_.时钟运行脚本.SetPeriod(0);
    c_.选择框运行.SetChecked(IsRunning());
    c_.列表框脚本内容.SetEnabled(true);
    KeepAwake(false);
}

void Runner::KeepAwake(bool awake) {
    // The shown run's runner keeps the machine awake for every run.
    if (owner_ == nullptr && (awake || !IsRunning())) {
        s_.workstation.KeepAwake(awake);
    }
}

void Runner::RunEnded(RunEnd end) {
    if (owner_ != nullptr) {
        return owner_->SideRunEnded(end);
    }
    worstEnd_ = Worse(worstEnd_, end);
    EndIfLastRun();
}

void Runner::SideRunEnded(RunEnd end) {
    worstEnd_ = Worse(worstEnd_, end);
    SideRunStopped();
    EndIfLastRun();
}

void Runner::SideRunStopped() {
    if (IsRunning()) {
        // The count, while runs go side by side; the shown run alone says
        // how it goes at its next step.
        if (SideRunsGoing() > 0) {
            ShowTitle(Text());
        }
        return;
    }
    // The last run has ended: the box and the title say so.
    c_.选择框运行.SetChecked(false);
    KeepAwake(false);
    c_.mainWindow.SetTitle(worstEnd_ == RunEnd::Finished  ? texts_.finishedTitle
                           : worstEnd_ == RunEnd::Stopped ? texts_.stoppedTitle
                                                          : texts_.errorTitle);
}

// A run whose error box is open has ended but is not yet told: the end
// comes once it is.
void Runner::EndIfLastRun() {
    if (IsRunning() || endsPending_ > 0) {
        return;
    }
    const RunEnd end = std::exchange(worstEnd_, RunEnd::Finished);
    if (onRunEnded_) {
        onRunEnded_(end);
    }
}

int Runner::SideRunsGoing() const {
    return static_cast<int>(std::count_if(
        sideRuns_.begin(), sideRuns_.end(),
        [](const std::unique_ptr<SideRun>& side) { return side->runner.ShownRunGoing(); }));
}

void Runner::Note(const Text& event) {
    const bool labelled = owner_ != nullptr || SideRunsGoing() > 0;
    s_.record.Add(labelled ? events_.RunLabel(number_) + event : event);
}

// With runs side by side, each step's title would hide the others': the
// title says how many are going instead.
void Runner::ShowTitle(const Text& title) {
    const int beside = SideRunsGoing();
    if (beside == 0) {
        return c_.mainWindow.SetTitle(title);
    }
    c_.mainWindow.SetTitle(texts_.RunsGoing(beside + (ShownRunGoing() ? 1 : 0)));
}

void Runner::SideTick(int index) {
    for (const std::unique_ptr<SideRun>& side : sideRuns_) {
        if (side->timerIndex == index && side->runner.ShownRunGoing()) {
            SideRun* run = side.get();  // the list may change during the tick
            ++run->calls;
            run->runner.RunTick();
            --run->calls;
            return;
        }
    }
}

void Runner::RunAlongside(const ScriptReference& script) {
    const std::optional<int> place = PlaceOf(script);
    if (!place) {
        return ReportStepError(texts_.MissingScript(script), c_.列表框脚本内容.Selected());
    }
    Runner& owner = owner_ != nullptr ? *owner_ : *this;
    if (!owner.StartSideRun(*place, values_)) {
        ReportStepError(texts_.TooManyRuns(static_cast<int>(owner.c_.sideTimers.size()) + 1),
                        c_.列表框脚本内容.Selected());
    }
}

bool Runner::StartSideRun(int place, const std::map<Text, Text>& values) {
    DropEndedSideRuns();
    for (int timer = 0; timer < static_cast<int>(c_.sideTimers.size()); ++timer) {
        const bool taken = std::any_of(
            sideRuns_.begin(), sideRuns_.end(), [timer](const std::unique_ptr<SideRun>& side) {
                return side->timerIndex == timer && side->runner.ShownRunGoing();
            });
        if (taken) {
            continue;
        }
        sideRuns_.push_back(std::make_unique<SideRun>(*this, nextNumber_++, timer));
        SideRun* run = sideRuns_.back().get();
        ++run->calls;
        run->runner.StartBeside(place, values);
        --run->calls;
        if (run->runner.ShownRunGoing()) {
            KeepAwake(true);
            c_.选择框运行.SetChecked(true);
            ShowTitle(Text());
        }
        return true;
    }
    return false;
}

void Runner::StartBeside(int place, std::map<Text, Text> values) {
    startValues_ = std::move(values);
    c_.列表框脚本名称.Select(place);
    s_.loadSelectedScript();
    Toggle(FirstStep::AtNextTick, RunCause::Alongside);
}

void Runner::DropEndedSideRuns() {
    std::erase_if(sideRuns_, [](const std::unique_ptr<SideRun>& side) {
        return side->calls == 0 && !side->runner.ShownRunGoing();
    });
}

void Runner::StopSideRuns(RunCause cause) {
    for (const std::unique_ptr<SideRun>& side : sideRuns_) {
        SideRun* run = side.get();
        ++run->calls;
        run->runner.StopIfRunning(cause);
        --run->calls;
    }
}

bool Runner::AnyStepExecuting() const {
    return stepsExecuting_ > 0 || std::any_of(sideRuns_.begin(), sideRuns_.end(),
                                              [](const std::unique_ptr<SideRun>& side) {
                                                  return side->runner.stepsExecuting_ > 0;
                                              });
}

void Runner::RunHeldActions() {
    if (owner_ != nullptr) {
        return owner_->RunHeldActions();
    }
    if (!AnyStepExecuting()) {
        for (const std::function<void()>& action : std::exchange(afterStep_, {})) {
            action();
        }
    }
}

void Runner::Toggle(FirstStep firstStep, RunCause cause) {
    // Runs beside the shown one are stopped with it, even when its own lines
    // are too few to start.
    if (IsRunning() && (ShownRunGoing() || cause != RunCause::HandOver)) {
        if (s_.switchOffCoordinates) {
            s_.switchOffCoordinates();
        }
        const bool shownWasGoing = ShownRunGoing();
        if (shownWasGoing) {
            Note(events_.Stopped(cause));
        }
        StopSideRuns(cause);
        StopRunControls();
        c_.mainWindow.SetTitle(texts_.stoppedTitle);
        if (shownWasGoing) {
            RunEnded(RunEnd::Stopped);
        }
        return;
    }
    if (c_.列表框脚本内容.Count() < 2) {
        c_.选择框运行.SetChecked(IsRunning());
        RecordStart(cause);
        Note(texts_.tooFewLines);
        Note(events_.Failed());
        s_.dialogs.ShowMessage(texts_.tooFewLines, MessageButtons::Ok, MessageOwner::None);
        RunEnded(RunEnd::Failed);
        return;
    }
    if (s_.switchOffCoordinates) {
        s_.switchOffCoordinates();
    }
    RecordStart(cause);
    // Values pass from a script to the one it continues with, and so does
    // the window a run acts on in the background. A run beside another
    // starts with a copy of the values of the run that started it.
    if (cause != RunCause::HandOver) {
        values_ = cause == RunCause::CommandLine ? commandLineValues_
                  : cause == RunCause::Alongside ? startValues_
                                                 : std::map<Text, Text>{};
        backgroundWindow_.clear();
    }
    if (owner_ == nullptr && cause != RunCause::HandOver && !IsRunning()) {
        DropEndedSideRuns();
        nextNumber_ = 2;
    }
    waitLimit_.reset();
    waiting_.reset();
    windowOrigin_.clear();
    passesDone_ = 0;
    if (!ReadHeader()) {
        return;
    }
    // A hand-over's run was checked where it started.
    if (cause != RunCause::HandOver && !EveryScriptItLeadsToIsThere()) {
        return;
    }
    KeepAwake(true);
    ShowTitle(remainingPasses_ < 0 ? texts_.endlessTitle
                                   : texts_.passesLeftTitle + ToText(remainingPasses_));
    c_.列表框脚本内容.SetEnabled(false);
    c_.选择框运行.SetChecked(true);
    // A run started by a step runs its first step at the next tick, so that
    // scripts that continue with each other cannot recurse without end.
    bool wait = c_.选择框延迟模式.IsChecked() || firstStep == FirstStep::AtNextTick;
    c_.列表框脚本内容.Select(wait ? 0 : 1);
    c_.时钟运行脚本.SetPeriod(runInterval_);
    if (!wait) {
        ExecuteOneStep();
    }
}

void Runner::RecordStart(RunCause cause) {
    // A hand-over is in the record already.
    if (cause != RunCause::HandOver) {
        int script = c_.列表框脚本名称.Selected();
        Note(events_.Started(script, c_.列表框脚本名称.ItemText(script), cause));
    }
}

bool Runner::ReadHeader() {
    ParsedHeader parsed = StepLanguage::ParseHeader(c_.列表框脚本内容.ItemText(0));
    if (parsed.fault && parsed.IsStepError()) {
        ReportStepError(texts_.Refusal(*parsed.fault), 0);
        return false;
    }
    if (parsed.fault) {
        Note(events_.StepError(0, c_.列表框脚本内容.ItemText(0), texts_.Refusal(*parsed.fault)));
        Note(events_.Failed());
        c_.选择框运行.SetChecked(IsRunning());
        s_.dialogs.ShowMessage(texts_.Refusal(*parsed.fault), MessageButtons::Ok,
                               MessageOwner::None);
        RunEnded(RunEnd::Failed);
        return false;
    }
    header_ = *parsed.header;
    runInterval_ = header_.random ? s_.random.InRange(header_.random->lower, header_.random->upper)
                                  : header_.interval;
    remainingPasses_ = header_.passes;
    return true;
}

void Runner::RunTick() {
    // A step that waits dispatches messages, run-timer ticks among them. Such
    // a tick is dropped instead of running the next step nested inside the
    // waiting one, which with short intervals would nest without bound; the
    // run goes on with the first tick after the step has returned. So is the
    // tick of a run on the screen while another run's screen step is in
    // progress: the two would fight over the pointer.
    if (stepsExecuting_ > 0 || (ScreenSteps() > 0 && TakesScreen(NextRow()))) {
        return;
    }
    if (AdvanceForTick()) {
        ExecuteOneStep();
    }
}

bool Runner::AdvanceForTick() {
    if (header_.random) {
        c_.时钟运行脚本.SetPeriod(s_.random.InRange(header_.random->lower, header_.random->upper));
    } else if (c_.时钟运行脚本.Period() != runInterval_) {
        c_.时钟运行脚本.SetPeriod(runInterval_);
    }
    ListBox& steps = c_.列表框脚本内容;
    int row = steps.Selected();
    if (row + 1 != steps.Count()) {
        steps.Select(row + 1);
        return true;
    }
    const int script = c_.列表框脚本名称.Selected();
    Note(events_.PassDone(script, c_.列表框脚本名称.ItemText(script), ++passesDone_));
    if (remainingPasses_ == kEndless) {
        steps.Select(1);
        return true;
    }
    // A negative count other than -1 counts down too, but never wraps.
    if (remainingPasses_ != std::numeric_limits<std::int32_t>::min()) {
        --remainingPasses_;
    }
    ShowTitle(texts_.passesLeftTitle + ToText(remainingPasses_));
    if (remainingPasses_ == 0) {
        c_.时钟运行脚本.SetPeriod(0);
        ShowTitle(texts_.finishedTitle);
        c_.选择框运行.SetChecked(IsRunning());
        c_.列表框脚本内容.SetEnabled(true);
        KeepAwake(false);
        Note(events_.Finished());
        RunEnded(RunEnd::Finished);
        return false;
    }
    steps.Select(1);
    return true;
}

int Runner::NextRow() const {
    const int row = c_.列表框脚本内容.Selected() + 1;
    return row < c_.列表框脚本内容.Count() ? row : 1;
}

// Only a run that another run goes beside needs to know: parsing a line
// takes a little.
bool Runner::TakesScreen(int row) const {
    if (owner_ == nullptr && sideRuns_.empty()) {
        return false;
    }
    const ParsedStep parsed = language_.ParseStep(c_.列表框脚本内容.ItemText(row));
    if (!parsed.step) {
        return false;
    }
    return std::visit(
        [this](const auto& step) {
            using T = std::decay_t<decltype(step)>;
            if constexpr (!steps::NeedsScreen<T>()) {
                return false;
            } else if constexpr (steps::ActsOnTarget<T>()) {
                return backgroundWindow_.empty();
            } else {
                return true;
            }
        },
        *parsed.step);
}

void Runner::ExecuteOneStep() {
    const int onScreen = TakesScreen(c_.列表框脚本内容.Selected()) ? 1 : 0;
    ScreenSteps() += onScreen;
    screenStepsHere_ += onScreen;
    ++stepsExecuting_;
    std::stop_source checks;
    stepChecks_.push_back(&checks);
    stepStartedAt_ = s_.clock.Milliseconds();
    stepRepeats_ = false;
    ExecuteCurrentStep();
    // A step that moved on ends its wait.
    if (!stepRepeats_) {
        waiting_.reset();
    }
    std::erase(stepChecks_, &checks);
    --stepsExecuting_;
    ScreenSteps() -= onScreen;
    screenStepsHere_ -= onScreen;
    RunHeldActions();
}

void Runner::WhenNoStep(std::function<void()> action) {
    if (!AnyStepExecuting()) {
        action();
    } else {
        afterStep_.push_back(std::move(action));
    }
}

// A step executed outside a run has a token that is never requested.
std::stop_token Runner::StepStop() {
    return stepChecks_.empty() ? std::stop_token() : stepChecks_.back()->get_token();
}

bool Runner::RunCheck(const std::function<void(const std::stop_token&)>& check) {
    const std::stop_token stop = StepStop();
    if (!stop.stop_requested()) {
        s_.worker.Run([&] { check(stop); });
    }
    return !stop.stop_requested();
}

std::optional<Text> Runner::ValueOf(const Text& name) {
    auto found = values_.find(name);
    return found == values_.end() ? std::nullopt : std::optional<Text>(found->second);
}

std::optional<Text> Runner::LineWithValues(int row) {
    const Text line =
        language_.OperandsAsReferences(c_.列表框脚本内容.ItemText(row),
                                       [this](const Text& name) { return values_.contains(name); });
    // Without a "$" there is nothing to fill in.
    if (line.find('$') == Text::npos) {
        return line;
    }
    // A value typed by 键盘按键 is text, never keys of the typing syntax.
    const ParsedStep unfilled = language_.ParseStep(line);
    const bool typing = unfilled.step && std::holds_alternative<steps::TypeKeys>(*unfilled.step);
    const steps::FilledLine filled =
        steps::FillInValues(line, [this, typing](const Text& name) -> std::optional<Text> {
            std::optional<Text> value = ValueOf(name);
            return value && typing ? BraceSyntaxCharacters(*value) : value;
        });
    if (filled.missing) {
        ReportStepError(texts_.ValueMissing(*filled.missing), row);
        return std::nullopt;
    }
    return filled.line;
}

void Runner::ExecuteCurrentStep() {
    const int row = c_.列表框脚本内容.Selected();
    const std::optional<Text> line = LineWithValues(row);
    if (!line) {
        return;
    }
    ParsedStep parsed = language_.ParseStep(*line);
    if (!parsed.fault) {
        return actions_.Act(*parsed.step);
    }
    // A refused continue step still hands over as far as it goes: the run
    // stops and the title names its script before the message shows.
    if (parsed.step) {
        if (const auto* handOver = std::get_if<steps::ContinueWithScript>(&*parsed.step)) {
            ShowHandOver(handOver->script);
        }
    }
    ReportStepError(texts_.Refusal(*parsed.fault), c_.列表框脚本内容.Selected());
}

bool Runner::EveryScriptItLeadsToIsThere() {
    const ListBox& names = c_.列表框脚本名称;
    const ReachableScripts reachable{ScriptNames(), s_.storedLines, [this](std::string_view line) {
                                         return language_.ScriptsOf(line);
                                     }};
    const int place = names.Selected();
    const std::optional<MissingScript> missing =
        reachable.FirstMissing(place, AllLines(c_.列表框脚本内容));
    if (!missing) {
        return true;
    }
    const Text message = texts_.MissingScript(missing->reference);
    if (missing->place == place) {
        ReportStepError(message, missing->row);
    } else {
        const Text& line =
            (*s_.storedLines(missing->place))[static_cast<std::size_t>(missing->row)];
        ReportStepError(
            texts_.MissingScriptIn(names.ItemText(missing->place), missing->row + 1) + message,
            missing->row, line);
    }
    return false;
}

void Runner::ReportStepError(const Text& message, int row) {
    ReportStepError(message, row, c_.列表框脚本内容.ItemText(row));
}

void Runner::ReportStepError(const Text& message, int row, const Text& line) {
    Note(events_.StepError(row, line, message));
    Note(events_.Failed());
    StopRunControls();
    ShowTitle(texts_.errorTitle);
    // The failure counts, and the box, the title and the machine's keeping
    // awake show that this run has ended, before the box: the box waits for
    // the user, and the other runs go on meanwhile.
    Runner& first = owner_ != nullptr ? *owner_ : *this;
    first.worstEnd_ = Worse(first.worstEnd_, RunEnd::Failed);
    ++first.endsPending_;
    if (owner_ != nullptr) {
        owner_->SideRunStopped();
    }
    // The box's loop lets ticks and triggers through. The guard against
    // nested ticks covers a step's own waits, not this box: a run that a
    // trigger starts behind the box must go on, and so must the other runs'
    // screen steps. Ticks inside the box nest no deeper than the boxes the
    // user has not yet closed.
    const int executing = std::exchange(stepsExecuting_, 0);
    const int onScreen = std::exchange(screenStepsHere_, 0);
    ScreenSteps() -= onScreen;
    // A run beside the shown one says which it is.
    s_.dialogs.ShowMessage(owner_ != nullptr ? events_.RunLabel(number_) + message : message,
                           MessageButtons::Ok, MessageOwner::None);
    ScreenSteps() += onScreen;
    screenStepsHere_ += onScreen;
    stepsExecuting_ += executing;
    --first.endsPending_;
    RunEnded(RunEnd::Failed);
}

void Runner::ShowHandOver(const ScriptReference& script) {
    StopRunControls();
    ShowTitle(texts_.continueTitle +
              (script.ByName() ? script.name : c_.列表框脚本名称.ItemText(script.number)));
}

// The names are read from the list at each hand-over, so a name finds its
// script wherever the list has moved it.
TextList Runner::ScriptNames() const {
    TextList names;
    for (int i = 1; i < c_.列表框脚本名称.Count(); ++i) {
        names.push_back(c_.列表框脚本名称.ItemText(i));
    }
    return names;
}

std::optional<int> Runner::PlaceOf(const ScriptReference& script) const {
    return PlaceOfScript(script, ScriptNames());
}

bool Runner::HasScript(const ScriptReference& script) {
    return PlaceOf(script).has_value();
}

void Runner::HandOver(const ScriptReference& script) {
    ShowHandOver(script);
    std::optional<int> place = PlaceOf(script);
    if (!place) {
        return ReportStepError(texts_.MissingScript(script), c_.列表框脚本内容.Selected());
    }
    Note(events_.HandedOver(*place, c_.列表框脚本名称.ItemText(*place)));
    c_.列表框脚本名称.Select(*place);
    if (s_.loadSelectedScript) {
        s_.loadSelectedScript();
    }
    Toggle(FirstStep::AtNextTick, RunCause::HandOver);
}

// The step's row runs again at the next tick, or, once the wait limit is
// reached, the run goes on as the limit says. The last look falls on the
// limit itself: the pause before it is cut short.
void Runner::RepeatAfter(int milliseconds) {
    stepRepeats_ = true;
    int row = c_.列表框脚本内容.Selected();
    if (!waiting_ || waiting_->row != row) {
        waiting_ = Waiting{row, stepStartedAt_};
    }
    if (waitLimit_) {
        std::uint64_t waited = s_.clock.Milliseconds() - waiting_->since;
        auto limit = static_cast<std::uint64_t>(waitLimit_->milliseconds);
        if (waited >= limit) {
            return WaitedTooLong();
        }
        milliseconds = static_cast<int>(std::min<std::uint64_t>(milliseconds, limit - waited));
    }
    c_.列表框脚本内容.Select(row - 1);
    c_.时钟运行脚本.SetPeriod(milliseconds);
}

void Runner::SetWaitLimit(std::int32_t milliseconds, std::optional<ScriptReference> script) {
    if (milliseconds == 0) {
        waitLimit_.reset();
    } else {
        waitLimit_ = WaitLimit{milliseconds, script};
    }
}

void Runner::WaitedTooLong() {
    int row = c_.列表框脚本内容.Selected();
    Text message = texts_.waitedPrefix + ToText(waitLimit_->milliseconds) + texts_.waitedMiddle +
                   c_.列表框脚本内容.ItemText(row);
    waiting_.reset();
    if (!waitLimit_->script) {
        return ReportStepError(message, row);
    }
    Note(message);
    HandOver(*waitLimit_->script);
}

}  // namespace lingxi
