// Executing one step line: the keyword, its checks and its action.
#include <algorithm>
#include <utility>

#include "input/launch.h"
#include "runner/runner.h"

namespace lingxi {
namespace {

constexpr int kLowestSpecialKey = 8;
constexpr int kHighestSpecialKey = 137;
constexpr int kCtrl = 17;
constexpr int kKeyA = 65;
constexpr int kKeyV = 86;
constexpr int kDeleteKey = 46;
constexpr int kLeftWindowsKey = 91;
constexpr int kKeyM = 77;

}  // namespace

void Runner::ReportStepError(const Text& message) {
    StopRunControls();
    c_.mainWindow.SetTitle(texts_.errorTitle);
    // The box's loop lets ticks and triggers through. The guard against
    // nested ticks covers a step's own waits, not this box: a run that a
    // trigger starts behind the box must go on. Ticks inside the box nest
    // no deeper than the boxes the user has not yet closed.
    int executing = std::exchange(stepsExecuting_, 0);
    s_.dialogs.ShowMessage(message.empty() ? texts_.defaultError : message, MessageButtons::Ok,
                           MessageOwner::None);
    stepsExecuting_ += executing;
    RunEnded(RunEnd::Failed);
}

void Runner::LeftDoubleClick() {
    s_.mouse.ClickAt(0, std::nullopt, std::nullopt, kLeftButton);
    s_.mouse.PressMouseButton(kLeftButton, kDoubleClick);
}

void Runner::ExecuteCurrentStep() {
    Text line = c_.列表框脚本内容.ItemText(c_.列表框脚本内容.Selected());
    if (line.empty()) {
        ReportStepError({});
        return;
    }
    TextList items = Split(line, ",");
    ExecuteLine(Fields(items));
}

void Runner::ExecuteLine(const Fields& fields) {
    const Text keyword = fields.At(1);
    auto known = std::find_if(texts_.keywords.begin(), texts_.keywords.end(),
                              [&](const auto& entry) { return entry.first == keyword; });
    if (known == texts_.keywords.end()) {
        ReportStepError(texts_.unknownKeyword);
        return;
    }
    switch (known->second) {
        case StepKind::MoveMouse:
            return MoveMouse(fields);
        case StepKind::LeftClick:
            return s_.mouse.PressMouseButton(kLeftButton, kClick);
        case StepKind::RightClick:
            return s_.mouse.ClickAt(0, std::nullopt, std::nullopt, kRightButton);
        case StepKind::TypeKeys:
            return s_.keyboard.TypeText(fields.At(2));
        case StepKind::KeyChord:
            return s_.keyboard.TypeKeys(fields.At(2));
        case StepKind::FindAndClick:
        case StepKind::FindAndRightClick:
        case StepKind::FindAndDoubleClick:
            return FindAndClick(fields, known->second);
        case StepKind::SpecialKey:
            return SpecialKey(fields);
        case StepKind::SelectAll:
            return s_.keyboard.PressKeyChord(kCtrl, kKeyA);
        case StepKind::Delete:
            return s_.keyboard.PressKeyChord(kDeleteKey);
        case StepKind::Paste:
            return Paste(fields);
        case StepKind::Delay:
            return Delay(fields);
        case StepKind::ShowDesktop:
            return s_.keyboard.PressKeyChord(kLeftWindowsKey, kKeyM);
        case StepKind::DoubleClick:
            return LeftDoubleClick();
        case StepKind::LeftRegionClick:
            return RegionClick(fields, kLeftButton);
        case StepKind::RightRegionClick:
            return RegionClick(fields, kRightButton);
        case StepKind::StartProgram:
            return StartProgram(fields);
        case StepKind::StartWithCommandLine:
            return StartWithCommandLine(fields);
        case StepKind::ContinueWithScript:
            return ContinueWithScript(fields);
        case StepKind::PictureCondition:
            return PictureCondition(fields);
    }
}

void Runner::MoveMouse(const Fields& fields) {
    int x = fields.Number(2);
    int y = fields.Number(3);
    if (fields.Count() < 3 || x < 0 || x > s_.desktop.GetSystemMetrics(kScreenWidthMetric) ||
        y < 0 || y > s_.desktop.GetSystemMetrics(kScreenHeightMetric)) {
        return ReportStepError({});
    }
    s_.mouse.MoveCursorTo(0, x, y);
}

void Runner::SpecialKey(const Fields& fields) {
    int code = fields.Number(2);
    if (fields.Count() < 2 || code < kLowestSpecialKey || code > kHighestSpecialKey) {
        return ReportStepError({});
    }
    s_.keyboard.PressSpecialKey(code, kKeyPress);
}

void Runner::Paste(const Fields& fields) {
    if (fields.At(2).empty()) {
        return ReportStepError({});
    }
    s_.keyboard.SetClipboardText(fields.At(2));
    s_.keyboard.PressKeyChord(kCtrl, kKeyV);
}

void Runner::Delay(const Fields& fields) {
    if (fields.Count() < 2 || fields.Number(2) <= 0) {
        return ReportStepError({});
    }
    c_.时钟运行脚本.SetPeriod(fields.Number(2));
}

void Runner::RegionClick(const Fields& fields, int button) {
    int x1 = fields.Number(2);
    int y1 = fields.Number(3);
    int x2 = fields.Number(4);
    int y2 = fields.Number(5);
    if (fields.Count() != 5 || x1 >= x2 || y1 >= y2) {
        return ReportStepError(texts_.regionError);
    }
    int x = s_.random.InRange(x1, x2);
    int y = s_.random.InRange(y1, y2);
    s_.mouse.MoveCursorTo(0, x, y);
    s_.mouse.ClickAt(0, std::nullopt, std::nullopt, button);
}

void Runner::StartProgram(const Fields& fields) {
    if (fields.Count() != 2) {
        return ReportStepError(texts_.wrongCount);
    }
    if (!s_.desktop.PathExists(PathFromGbk(fields.At(2)))) {
        return ReportStepError(texts_.fileMissing);
    }
    LaunchFile(s_.desktop, fields.At(2));
}

void Runner::StartWithCommandLine(const Fields& fields) {
    if (fields.Count() != 2) {
        return ReportStepError(texts_.wrongCount);
    }
    LaunchWithCommandLine(s_.desktop, fields.At(2));
}

}  // namespace lingxi
