// The window steps: bringing a window to the front, counting coordinates
// from a window's client area, and holding back input from the program's
// own windows and input that Windows would drop.
#include "runner/step_actions.h"
#include "runner/window_titles.h"

namespace lingxi {

std::optional<WindowHandle> StepActions::WindowOrWait(const Text& title) {
    std::optional<WindowHandle> window = FindNamedWindow(s_.windows, title);
    if (!window) {
        run_.ShowStatus(texts_.windowNotFound);
        run_.RepeatAfter(kLookAgainMs);
    }
    return window;
}

void StepActions::Do(const steps::ActivateWindow& step) {
    if (std::optional<WindowHandle> window = WindowOrWait(step.title)) {
        s_.windows.BringToFront(*window);
    }
}

void StepActions::Do(const steps::ContinueIfWindow& step) {
    Branch(step, step.kContinuesIfThere);
}

void StepActions::Do(const steps::ContinueIfNoWindow& step) {
    Branch(step, step.kContinuesIfThere);
}

void StepActions::Branch(const steps::WindowBranch& step, bool continuesIfThere) {
    if (FindNamedWindow(s_.windows, step.title).has_value() == continuesIfThere) {
        run_.HandOver(step.script);
    }
}

void StepActions::Do(const steps::WaitWindowClosed& step) {
    if (FindNamedWindow(s_.windows, step.title)) {
        run_.ShowStatus(texts_.windowStillThere);
        run_.RepeatAfter(kWindowClosedLookMs);
    }
}

// Windows drops the moves and the close asked of a program of higher
// rights: the run says so.
void StepActions::Do(const steps::MoveWindow& step) {
    std::optional<WindowHandle> window = WindowOrWait(step.title);
    if (window && !HigherRights(*window)) {
        s_.windows.Move(*window, step.to, step.size);
    }
}

void StepActions::Do(const steps::CloseWindow& step) {
    std::optional<WindowHandle> window = WindowOrWait(step.title);
    if (window && !HigherRights(*window)) {
        s_.windows.AskToClose(*window);
    }
}

bool StepActions::HigherRights(WindowHandle window) {
    if (!s_.windows.HasHigherRights(window)) {
        return false;
    }
    run_.ReportError(texts_.targetElevated);
    return true;
}

void StepActions::Do(const steps::WindowCoordinates& step) {
    run_.SetWindowOrigin(step.title);
}

// A minimised window's client area lies off every monitor, and so would
// every point counted from it: the step waits until the window is restored,
// as it waits for an absent one.
std::optional<Corners> StepActions::WaitForWindow(const Text& title) {
    auto waitFor = [this](const Text& status) -> std::optional<Corners> {
        run_.ShowStatus(status);
        run_.RepeatAfter(kLookAgainMs);
        return std::nullopt;
    };
    std::optional<WindowHandle> window = FindNamedWindow(s_.windows, title);
    if (window && s_.windows.IsMinimised(*window)) {
        return waitFor(texts_.windowMinimised);
    }
    std::optional<Corners> client = window ? s_.windows.ClientArea(*window) : std::nullopt;
    if (!client) {
        return waitFor(texts_.windowNotFound);
    }
    return client;
}

// A run never clicks or types into the program's own windows: a dialog's
// 确定 pressed by a run could restore a backup or delete a script unasked.
// Windows drops input sent to a program of higher rights without a word;
// the step says so instead of sending into nothing.
bool StepActions::InputHeld(WindowHandle target, const Text& waiting) {
    if (target == 0) {
        return false;
    }
    if (s_.windows.OwnProgram(target)) {
        run_.ShowStatus(waiting);
        run_.RepeatAfter(kOwnWindowLookAgainMs);
        return true;
    }
    if (!s_.windows.HasHigherRights(target)) {
        return false;
    }
    run_.ReportError(texts_.targetElevated);
    return true;
}

}  // namespace lingxi
