// What the input steps do, and which action each step takes.
#include "runner/step_actions.h"

#include <type_traits>

#include "input/launch.h"

namespace lingxi {
namespace {

constexpr int kCtrl = 17;
constexpr int kKeyA = 65;
constexpr int kKeyV = 86;
constexpr int kDeleteKey = 46;
constexpr int kLeftWindowsKey = 91;
constexpr int kKeyM = 77;
// While the screen is locked, a step that needs it looks again this often.
constexpr int kLockedLookAgainMs = 500;

// The steps that neither send input nor look at the screen, and so go on
// while it is locked.
template <class T>
constexpr bool kIgnoresScreen =
    std::is_same_v<T, steps::Delay> || std::is_same_v<T, steps::StartProgram> ||
    std::is_same_v<T, steps::StartWithCommandLine> ||
    std::is_same_v<T, steps::ContinueWithScript> || std::is_same_v<T, steps::WaitLimit>;

}  // namespace

StepActions::StepActions(StepServices services, const RunnerTexts& texts, const RunEvents& events,
                         StepContext& run)
    : s_(std::move(services)), texts_(texts), events_(events), run_(run) {}

// Input sent while the screen is locked goes nowhere and a look sees the
// lock screen: such a step waits until the user's screen is back.
void StepActions::Act(const steps::Step& step) {
    std::visit(
        [this](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if (!kIgnoresScreen<T> && !s_.workstation.InputReachesUser()) {
                run_.ShowStatus(texts_.screenLocked);
                return run_.RepeatAfter(kLockedLookAgainMs);
            }
            if constexpr (requires { T::kClick; }) {
                FindAndClick(typed, T::kClick);
            } else {
                Do(typed);
            }
        },
        step);
}

void StepActions::Do(const steps::MoveMouse& step) {
    Point to = step.to;
    if (to.x < 0 || to.x > s_.desktop.GetSystemMetrics(kScreenWidthMetric) || to.y < 0 ||
        to.y > s_.desktop.GetSystemMetrics(kScreenHeightMetric)) {
        return run_.ReportError(texts_.defaultError);
    }
    s_.mouse.MoveCursorTo(to);
}

void StepActions::Do(const steps::LeftClick&) {
    Click(steps::Click::Left);
}

void StepActions::Do(const steps::RightClick&) {
    s_.mouse.ClickInOneEvent(MouseButton::Right);
}

void StepActions::Do(const steps::DoubleClick&) {
    Click(steps::Click::Double);
}

// A double click is a click, then the double click's two: three presses in
// all.
void StepActions::Click(steps::Click click) {
    switch (click) {
        case steps::Click::Left:
            return s_.mouse.PressMouseButton(MouseButton::Left, ButtonAction::Click);
        case steps::Click::Right:
            return s_.mouse.PressMouseButton(MouseButton::Right, ButtonAction::Click);
        case steps::Click::Double:
            s_.mouse.ClickInOneEvent(MouseButton::Left);
            return s_.mouse.PressMouseButton(MouseButton::Left, ButtonAction::DoubleClick);
    }
}

void StepActions::Do(const steps::TypeKeys& step) {
    s_.keyboard.TypeText(step.text, run_.StepStop());
}

void StepActions::Do(const steps::KeyChord& step) {
    s_.keyboard.TypeKeys(step.keys, run_.StepStop());
}

void StepActions::Do(const steps::SpecialKey& step) {
    s_.keyboard.PressSpecialKey(step.code, kKeyPress);
}

void StepActions::Do(const steps::SelectAll&) {
    s_.keyboard.PressKeyChord(kCtrl, kKeyA);
}

void StepActions::Do(const steps::Delete&) {
    s_.keyboard.PressKeyChord(kDeleteKey);
}

void StepActions::Do(const steps::Paste& step) {
    s_.keyboard.SetClipboardText(step.text);
    s_.keyboard.PressKeyChord(kCtrl, kKeyV);
}

// The step does not wait: the next tick comes later, once.
void StepActions::Do(const steps::Delay& step) {
    run_.NextStepAfter(step.milliseconds);
}

void StepActions::Do(const steps::ShowDesktop&) {
    s_.keyboard.PressKeyChord(kLeftWindowsKey, kKeyM);
}

void StepActions::Do(const steps::LeftRegionClick& step) {
    RegionClick(step.area, MouseButton::Left);
}

void StepActions::Do(const steps::RightRegionClick& step) {
    RegionClick(step.area, MouseButton::Right);
}

void StepActions::RegionClick(const Corners& area, MouseButton button) {
    int x = s_.random.InRange(area.x1, area.x2);
    int y = s_.random.InRange(area.y1, area.y2);
    s_.mouse.MoveCursorTo({x, y});
    s_.mouse.ClickInOneEvent(button);
}

void StepActions::Do(const steps::StartProgram& step) {
    if (!s_.files.Exists(PathFromGbk(step.path))) {
        return run_.ReportError(texts_.fileMissing);
    }
    LaunchFile(s_.desktop, step.path);
}

void StepActions::Do(const steps::StartWithCommandLine& step) {
    LaunchWithCommandLine(s_.desktop, s_.files, step.path);
}

}  // namespace lingxi
