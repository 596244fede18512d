// The steps that act on the controls of another program's window: a click,
// a text put in or read, without the pointer and without the window in
// front; and the clipboard's text read into a value.
#include "base/codepage.h"
#include "runner/control_names.h"
#include "runner/step_actions.h"

namespace lingxi {

std::optional<WindowHandle> StepActions::ControlOrWait(const Text& title, const Text& control) {
    std::optional<WindowHandle> window = WindowOrWait(title);
    if (!window) {
        return std::nullopt;
    }
    // Windows drops the messages sent to a program of higher rights.
    if (HigherRights(*window)) {
        return std::nullopt;
    }
    std::optional<WindowHandle> found = FindControl(s_.windows.ControlsOf(*window), control);
    if (!found) {
        run_.ShowStatus(texts_.controlNotFound);
        run_.RepeatAfter(kLookAgainMs);
    }
    return found;
}

void StepActions::Do(const steps::ClickControl& step) {
    if (std::optional<WindowHandle> control = ControlOrWait(step.title, step.control)) {
        s_.windows.ClickControl(*control);
    }
}

void StepActions::Do(const steps::SetControlText& step) {
    std::optional<WindowHandle> control = ControlOrWait(step.title, step.control);
    if (control &&
        !s_.windows.SetControlText(*control, GbkToUtf16(steps::ReadLineCharacters(step.text)))) {
        run_.ReportError(texts_.controlNoAnswer);
    }
}

void StepActions::Do(const steps::ReadControlText& step) {
    std::optional<WindowHandle> control = ControlOrWait(step.title, step.control);
    if (!control) {
        return;
    }
    std::optional<std::u16string> text = s_.windows.ControlText(*control);
    if (!text) {
        return run_.ReportError(texts_.controlNoAnswer);
    }
    run_.SetValue(step.name, Utf16ToGbk(*text));
}

void StepActions::Do(const steps::ReadClipboard& step) {
    run_.SetValue(step.name, Utf16ToGbk(s_.desktop.ReadClipboardText().value_or(u"")));
}

}  // namespace lingxi
