// Starting, pacing, counting and stopping a run, and running one step.
#include "runner/runner.h"

#include "input/keyboard_actions.h"
#include "runner/reachable_scripts.h"
#include "scripts/script_list.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace lingxi {
namespace {
constexpr std::int32_t kEndless = -1;
}  // namespace

Runner::Runner(RunControls controls, RunServices services, const StepLanguage& language)
    : c_(controls), s_(std::move(services)), language_(language) {}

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
    if (IsRunning()) {
        s_.record.Add(events_.Stopped(RunCause::Close));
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
    c_.选择框运行.SetChecked(false);
    c_.列表框脚本内容.SetEnabled(true);
    s_.workstation.KeepAwake(false);
}

void Runner::RunEnded(RunEnd end) {
    if (onRunEnded_) {
        onRunEnded_(end);
    }
}

void Runner::Toggle(FirstStep firstStep, RunCause cause) {
    if (c_.列表框脚本内容.Count() < 2) {
        c_.选择框运行.SetChecked(false);
        RecordStart(cause);
        s_.record.Add(texts_.tooFewLines);
        s_.record.Add(events_.Failed());
        s_.dialogs.ShowMessage(texts_.tooFewLines, MessageButtons::Ok, MessageOwner::None);
        RunEnded(RunEnd::Failed);
        return;
    }
    if (s_.switchOffCoordinates) {
        s_.switchOffCoordinates();
    }
    if (IsRunning()) {
        StopRunControls();
        c_.mainWindow.SetTitle(texts_.stoppedTitle);
        s_.record.Add(events_.Stopped(cause));
        RunEnded(RunEnd::Stopped);
        return;
    }
    RecordStart(cause);
    // Values pass from a script to the one it continues with.
    if (cause != RunCause::HandOver) {
        values_ = cause == RunCause::CommandLine ? commandLineValues_ : std::map<Text, Text>{};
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
    s_.workstation.KeepAwake(true);
    c_.mainWindow.SetTitle(remainingPasses_ < 0
                               ? texts_.endlessTitle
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
        s_.record.Add(events_.Started(script, c_.列表框脚本名称.ItemText(script), cause));
    }
}

bool Runner::ReadHeader() {
    ParsedHeader parsed = StepLanguage::ParseHeader(c_.列表框脚本内容.ItemText(0));
    if (parsed.fault && parsed.IsStepError()) {
        ReportStepError(texts_.Refusal(*parsed.fault), 0);
        return false;
    }
    if (parsed.fault) {
        s_.record.Add(
            events_.StepError(0, c_.列表框脚本内容.ItemText(0), texts_.Refusal(*parsed.fault)));
        s_.record.Add(events_.Failed());
        c_.选择框运行.SetChecked(false);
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
    // run goes on with the first tick after the step has returned.
    if (stepsExecuting_ > 0) {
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
    s_.record.Add(events_.PassDone(script, c_.列表框脚本名称.ItemText(script), ++passesDone_));
    if (remainingPasses_ == kEndless) {
        steps.Select(1);
        return true;
    }
    // A negative count other than -1 counts down too, but never wraps.
    if (remainingPasses_ != std::numeric_limits<std::int32_t>::min()) {
        --remainingPasses_;
    }
    c_.mainWindow.SetTitle(texts_.passesLeftTitle + ToText(remainingPasses_));
    if (remainingPasses_ == 0) {
        c_.时钟运行脚本.SetPeriod(0);
        c_.mainWindow.SetTitle(texts_.finishedTitle);
        c_.选择框运行.SetChecked(false);
        c_.列表框脚本内容.SetEnabled(true);
        s_.workstation.KeepAwake(false);
        s_.record.Add(events_.Finished());
        RunEnded(RunEnd::Finished);
        return false;
    }
    steps.Select(1);
    return true;
}

void Runner::ExecuteOneStep() {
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
    if (stepsExecuting_ == 0) {
        for (const std::function<void()>& action : std::exchange(afterStep_, {})) {
            action();
        }
    }
}

void Runner::WhenNoStep(std::function<void()> action) {
    if (stepsExecuting_ == 0) {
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
    s_.record.Add(events_.StepError(row, line, message));
    s_.record.Add(events_.Failed());
    StopRunControls();
    c_.mainWindow.SetTitle(texts_.errorTitle);
    // The box's loop lets ticks and triggers through. The guard against
    // nested ticks covers a step's own waits, not this box: a run that a
    // trigger starts behind the box must go on. Ticks inside the box nest
    // no deeper than the boxes the user has not yet closed.
    int executing = std::exchange(stepsExecuting_, 0);
    s_.dialogs.ShowMessage(message, MessageButtons::Ok, MessageOwner::None);
    stepsExecuting_ += executing;
    RunEnded(RunEnd::Failed);
}

void Runner::ShowHandOver(const ScriptReference& script) {
    StopRunControls();
    c_.mainWindow.SetTitle(
        texts_.continueTitle +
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
    s_.record.Add(events_.HandedOver(*place, c_.列表框脚本名称.ItemText(*place)));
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
    s_.record.Add(message);
    HandOver(*waitLimit_->script);
}

}  // namespace lingxi
