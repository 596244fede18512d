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

void StepActions::Do(const steps::BackgroundWindow& step) {
    run_.SetBackgroundWindow(step.title);
}

void StepActions::Do(const steps::RunAlongside& step) {
    run_.RunAlongside(step.script);
}

std::optional<WindowHandle> StepActions::ShownWindowOrWait(const Text& title, bool answering) {
    auto waitFor = [this](const Text& status) -> std::optional<WindowHandle> {
        run_.ShowStatus(status);
        run_.RepeatAfter(kLookAgainMs);
        return std::nullopt;
    };
    std::optional<WindowHandle> window = FindNamedWindow(s_.windows, title);
    if (!window) {
        return waitFor(texts_.windowNotFound);
    }
    if (s_.windows.IsMinimised(*window)) {
        return waitFor(texts_.windowMinimised);
    }
    if (answering && !s_.windows.Answers(*window)) {
        return waitFor(texts_.windowNotAnswering);
    }
    if (answering && HigherRights(*window)) {
        return std::nullopt;
    }
    return window;
}

// A minimised window's client area lies off every monitor, and so would
// every point counted from it: the step waits until the window is restored,
// as it waits for an absent one.
std::optional<Corners> StepActions::WaitForWindow(const Text& title) {
    const std::optional<WindowHandle> window = ShownWindowOrWait(title, false);
    if (!window) {
        return std::nullopt;
    }
    std::optional<Corners> client = s_.windows.ClientArea(*window);
    if (!client) {
        run_.ShowStatus(texts_.windowNotFound);
        run_.RepeatAfter(kLookAgainMs);
    }
    return client;
}

// A run never clicks or types into the program's own windows: a dialog's
// 确定 pressed by a run could restore a backup or delete a script unasked.
// Windows drops input sent to a program of higher rights without a word;
// the step says so instead of sending into nothing.
bool StepActions::InputHeld(WindowHandle target, const Text& waiting) {
    // A window in the background gets its input without the pointer or the
    // window in front: the program's own windows are never in the way.
    if (target == 0 || !target_->ShowsOwnWindows()) {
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
