// What each step does on the desktop. The steps arrive parsed, their fields
// checked; what is left to check here needs the desktop: the screen's size,
// whether a file exists.
#include "input/launch.h"
#include "runner/runner.h"

namespace lingxi {
namespace {

constexpr int kCtrl = 17;
constexpr int kKeyA = 65;
constexpr int kKeyV = 86;
constexpr int kDeleteKey = 46;
constexpr int kLeftWindowsKey = 91;
constexpr int kKeyM = 77;

}  // namespace

void Runner::Act(const steps::MoveMouse& step) {
    Point to = step.to;
    if (to.x < 0 || to.x > s_.desktop.GetSystemMetrics(kScreenWidthMetric) || to.y < 0 ||
        to.y > s_.desktop.GetSystemMetrics(kScreenHeightMetric)) {
        return ReportStepError({});
    }
    s_.mouse.MoveCursorTo(to);
}

void Runner::Act(const steps::LeftClick&) {
    s_.mouse.PressMouseButton(MouseButton::Left, ButtonAction::Click);
}

void Runner::Act(const steps::RightClick&) {
    s_.mouse.ClickInOneEvent(MouseButton::Right);
}

// A click, then the double click's two: three presses in all.
void Runner::Act(const steps::DoubleClick&) {
    s_.mouse.ClickInOneEvent(MouseButton::Left);
    s_.mouse.PressMouseButton(MouseButton::Left, ButtonAction::DoubleClick);
}

void Runner::Act(const steps::TypeKeys& step) {
    s_.keyboard.TypeText(step.text);
}

void Runner::Act(const steps::KeyChord& step) {
    s_.keyboard.TypeKeys(step.keys);
}

void Runner::Act(const steps::SpecialKey& step) {
    s_.keyboard.PressSpecialKey(step.code, kKeyPress);
}

void Runner::Act(const steps::SelectAll&) {
    s_.keyboard.PressKeyChord(kCtrl, kKeyA);
}

void Runner::Act(const steps::Delete&) {
    s_.keyboard.PressKeyChord(kDeleteKey);
}

void Runner::Act(const steps::Paste& step) {
    s_.keyboard.SetClipboardText(step.text);
    s_.keyboard.PressKeyChord(kCtrl, kKeyV);
}

// The step does not wait: the next tick comes later, once.
void Runner::Act(const steps::Delay& step) {
    c_.时钟运行脚本.SetPeriod(step.milliseconds);
}

void Runner::Act(const steps::ShowDesktop&) {
    s_.keyboard.PressKeyChord(kLeftWindowsKey, kKeyM);
}

void Runner::Act(const steps::LeftRegionClick& step) {
    RegionClick(step.area, MouseButton::Left);
}

void Runner::Act(const steps::RightRegionClick& step) {
    RegionClick(step.area, MouseButton::Right);
}

void Runner::RegionClick(const Corners& area, MouseButton button) {
    int x = s_.random.InRange(area.x1, area.x2);
    int y = s_.random.InRange(area.y1, area.y2);
    s_.mouse.MoveCursorTo({x, y});
    s_.mouse.ClickInOneEvent(button);
}

void Runner::Act(const steps::StartProgram& step) {
    if (!s_.files.Exists(PathFromGbk(step.path))) {
        return ReportStepError(texts_.fileMissing);
    }
    LaunchFile(s_.desktop, step.path);
}

void Runner::Act(const steps::StartWithCommandLine& step) {
    LaunchWithCommandLine(s_.desktop, s_.files, step.path);
}

}  // namespace lingxi
