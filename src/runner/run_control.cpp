// Starting, pacing, counting and stopping a run.
#include <limits>

#include "runner/runner.h"

namespace lingxi {
namespace {
constexpr std::string_view kRandomMode = "-1";
constexpr std::int32_t kEndless = -1;
}  // namespace

Runner::Runner(AppState& state, RunControls controls, RunServices services,
               const AppTexts& appTexts)
    : state_(state), c_(controls), s_(std::move(services)), appTexts_(appTexts) {}

void Runner::ToggleRun() {
    Toggle(FirstStep::Now);
}

void Runner::StopIfRunning() {
    if (c_.时钟运行脚本.IsActive()) {
        ToggleRun();
    }
}

void Runner::StopRunControls() {
    c_.时钟运行脚本.SetPeriod(0);
    c_.选择框运行.SetChecked(false);
    c_.列表框脚本内容.SetEnabled(true);
}

void Runner::Toggle(FirstStep firstStep) {
    if (c_.列表框脚本内容.Count() < 2) {
        c_.选择框运行.SetChecked(false);
        s_.dialogs.ShowMessage(texts_.tooFewLines, MessageButtons::Ok, MessageOwner::None);
        RunEnded(RunEnd::Failed);
        return;
    }
    if (c_.时钟获取坐标.IsActive()) {
        c_.时钟获取坐标.SetPeriod(0);
        c_.选择框获取坐标.SetChecked(false);
    }
    if (c_.时钟运行脚本.IsActive()) {
        StopRunControls();
        c_.mainWindow.SetTitle(appTexts_.idleTitle);
        RunEnded(RunEnd::Stopped);
        return;
    }
    if (!ReadHeader()) {
        return;
    }
    c_.mainWindow.SetTitle(state_.RemainingPasses < 0
                               ? texts_.endlessTitle
                               : texts_.passesLeftTitle + ToText(state_.RemainingPasses));
    c_.列表框脚本内容.SetEnabled(false);
    c_.选择框运行.SetChecked(true);
    // A run started by a step runs its first step at the next tick, so that
    // scripts that continue with each other cannot recurse without end.
    bool wait = c_.选择框延迟模式.IsChecked() || firstStep == FirstStep::AtNextTick;
    c_.列表框脚本内容.Select(wait ? 0 : 1);
    c_.时钟运行脚本.SetPeriod(state_.RunInterval);
    if (!wait) {
        ExecuteOneStep();
    }
}

bool Runner::ReadHeader() {
    state_.HeaderFields = Split(c_.列表框脚本内容.ItemText(0), ",");
    const Fields header(state_.HeaderFields);
    if (header.At(2) != kRandomMode) {
        state_.RunInterval = header.Number(2);
    } else if (header.Count() != 4) {
        ReportStepError(texts_.randomNeedsFour);
        return false;
    } else if (header.Number(3) >= header.Number(4)) {
        ReportStepError(texts_.randomOrder);
        return false;
    } else {
        state_.RunInterval = s_.random.InRange(header.Number(3), header.Number(4));
    }
    state_.RemainingPasses = header.Number(1);
    if (state_.RemainingPasses == 0) {
        c_.选择框运行.SetChecked(false);
        s_.dialogs.ShowMessage(texts_.zeroPasses, MessageButtons::Ok, MessageOwner::None);
        RunEnded(RunEnd::Failed);
        return false;
    }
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
    const Fields header(state_.HeaderFields);
    if (header.At(2) != kRandomMode) {
        if (c_.时钟运行脚本.Period() != state_.RunInterval) {
            c_.时钟运行脚本.SetPeriod(state_.RunInterval);
        }
    } else {
        c_.时钟运行脚本.SetPeriod(s_.random.InRange(header.Number(3), header.Number(4)));
    }
    ListBox& steps = c_.列表框脚本内容;
    int row = steps.Selected();
    if (row + 1 != steps.Count()) {
        steps.Select(row + 1);
        return true;
    }
    if (state_.RemainingPasses == kEndless) {
        steps.Select(1);
        return true;
    }
    // A negative count other than -1 counts down too, but never wraps.
    if (state_.RemainingPasses != std::numeric_limits<std::int32_t>::min()) {
        --state_.RemainingPasses;
    }
    c_.mainWindow.SetTitle(texts_.passesLeftTitle + ToText(state_.RemainingPasses));
    if (state_.RemainingPasses == 0) {
        c_.时钟运行脚本.SetPeriod(0);
        c_.mainWindow.SetTitle(texts_.finishedTitle);
        c_.选择框运行.SetChecked(false);
        c_.列表框脚本内容.SetEnabled(true);
        RunEnded(RunEnd::Finished);
        return false;
    }
    steps.Select(1);
    return true;
}

void Runner::ExecuteOneStep() {
    ++stepsExecuting_;
    ExecuteCurrentStep();
    --stepsExecuting_;
}

}  // namespace lingxi
