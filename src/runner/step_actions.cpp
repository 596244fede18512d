// What the input steps do, and which action each step takes.
#include "runner/step_actions.h"

#include <type_traits>

#include "input/launch.h"

namespace lingxi {
namespace {

constexpr int kCtrl = 17;
constexpr int kKeyA = 65;
constexpr int kDeleteKey = 46;
constexpr int kLeftWindowsKey = 91;
constexpr int kKeyM = 77;
// While the screen is locked, a step that needs it looks again this often.
constexpr int kLockedLookAgainMs = 500;

// Tells whether a step's description holds a point or an area.
struct CoordinateFinder {
    bool found = false;
    void operator()(const Point&, steps::Position) { found = true; }
    void operator()(const Corners&, steps::Area) { found = true; }
    void operator()(const auto&, const auto&) {}
};

template <class T>
concept HasFields = requires(T& step, CoordinateFinder& finder) {
    T::Describe(step, finder);
};

template <HasFields T>
bool HasCoordinates() {
    T step{};
    CoordinateFinder finder;
    T::Describe(step, finder);
    return finder.found;
}

// Moves a step's points and areas into a window's client area: they count
// from its top-left, and an area of all four 0 is the whole of it.
struct IntoWindow {
    Corners client;
    void operator()(Point& p, steps::Position) {
        p.x += client.x1;
        p.y += client.y1;
    }
    void operator()(Corners& c, steps::Area) {
        c = c == Corners{}
                ? client
                : Corners{c.x1 + client.x1, c.y1 + client.y1, c.x2 + client.x1, c.y2 + client.y1};
    }
    void operator()(auto&, const auto&) {}
};

}  // namespace

StepActions::StepActions(StepServices services, const RunnerTexts& texts, const RunEvents& events,
                         StepContext& run)
    : s_(std::move(services)), texts_(texts), events_(events), run_(run) {}

// Input sent while the screen is locked goes nowhere and a look sees the
// lock screen: such a step waits until the user's screen is back.
// A step starts on the screen; the target it found is put back when it
// returns, since a step whose box is open may have another step of the same
// run (restarted by the trigger behind the box) nested inside it.
void StepActions::Act(const steps::Step& step) {
    TargetFor scope(target_, &screenTarget_);
    std::visit(
        [this](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if (steps::NeedsScreen<T>() && !s_.workstation.InputReachesUser()) {
                run_.ShowStatus(texts_.screenLocked);
                return run_.RepeatAfter(kLockedLookAgainMs);
            }
            if constexpr (steps::ActsOnTarget<T>()) {
                if (!run_.BackgroundWindow().empty()) {
                    return ActInBackground(typed);
                }
            }
            if constexpr (HasFields<T>) {
                if (HasCoordinates<T>() && !run_.WindowOrigin().empty()) {
                    return ActInWindow(typed);
                }
            }
            Dispatch(typed);
        },
        step);
}

template <class T>
void StepActions::Dispatch(const T& step) {
    if constexpr (requires { T::kClick; }) {
        FindAndClick(step, T::kClick);
    } else {
        Do(step);
    }
}

template <class T>
void StepActions::ActInWindow(const T& step) {
    std::optional<Corners> client = WaitForWindow(run_.WindowOrigin());
    if (!client) {
        return;
    }
    T moved = step;
    T::Describe(moved, IntoWindow{*client});
    Dispatch(moved);
}

// The step's points already count from the window's client area.
template <class T>
void StepActions::ActInBackground(const T& step) {
    const std::optional<WindowHandle> window = ShownWindowOrWait(run_.BackgroundWindow(), true);
    if (!window) {
        return;
    }
    windowTarget_.Bind(*window);
    TargetFor scope(target_, &windowTarget_);
    Dispatch(step);
}

void StepActions::Do(const steps::MoveMouse& step) {
    Point to = step.to;
    if (!target_->Reaches(to)) {
        return run_.ReportError(texts_.defaultError);
    }
    target_->MoveTo(to);
}

void StepActions::Do(const steps::LeftClick&) {
    Click(steps::Click::Left);
}

void StepActions::Do(const steps::RightClick&) {
    if (!ClickHeld()) {
        target_->ClickInOneEvent(MouseButton::Right);
    }
}

void StepActions::Do(const steps::DoubleClick&) {
    Click(steps::Click::Double);
}

// A double click is a click, then the double click's two: three presses in
// all.
bool StepActions::Click(steps::Click click) {
    if (ClickHeld()) {
        return false;
    }
    switch (click) {
        case steps::Click::Left:
            target_->PressButton(MouseButton::Left, ButtonAction::Click);
            break;
        case steps::Click::Right:
            target_->PressButton(MouseButton::Right, ButtonAction::Click);
            break;
        case steps::Click::Double:
            target_->ClickInOneEvent(MouseButton::Left);
            target_->PressButton(MouseButton::Left, ButtonAction::DoubleClick);
            break;
    }
    return true;
}

void StepActions::Do(const steps::TypeKeys& step) {
    if (!KeysHeld()) {
        target_->TypeKeys(EscapeForSendKeys(steps::ReadLineCharacters(step.text)), run_.StepStop());
    }
}

void StepActions::Do(const steps::KeyChord& step) {
    if (!KeysHeld()) {
        target_->TypeKeys(step.keys, run_.StepStop());
    }
}

void StepActions::Do(const steps::SpecialKey& step) {
    if (!KeysHeld()) {
        target_->PressKey(step.code);
    }
}

void StepActions::Do(const steps::SelectAll&) {
    if (!KeysHeld()) {
        target_->PressKeyChord(kCtrl, kKeyA);
    }
}

void StepActions::Do(const steps::Delete&) {
    if (!KeysHeld()) {
        target_->PressKey(kDeleteKey);
    }
}

void StepActions::Do(const steps::Paste& step) {
    if (KeysHeld()) {
        return;
    }
    target_->Paste(steps::ReadLineCharacters(step.text), run_.StepStop());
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
    target_->MoveTo({x, y});
    // Held back from the program's own window, the step draws a new point
    // when it is tried again.
    if (!ClickHeld()) {
        target_->ClickInOneEvent(button);
    }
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
