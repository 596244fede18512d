/*
 * Drives one bound window in the background by sending its controls their own messages and reading
 * pixels from the window itself. Bind sets the window. MoveTo stores the pointer, and PressButton
 * and KeysTarget later look up the control under that stored point. TypeKeys, PressKey,
 * PressKeyChord and Paste all go through SendKeys, which uses the shared counter sinceDispatch_ to
 * pump loop_ every kMessagesPerPiece messages and to check for a stop. Bounds gives the client
 * size placed at the origin, and Picture and Dpi build on that client-relative frame.
 */
#include "runner/window_target.h"

#include "base/codepage.h"
#include "input/pumping_delay.h"
#include "input/send_keys.h"

namespace lingxi {

void WindowTarget::Bind(WindowHandle window) {
    // Binding the same window again keeps its pointer; only a different window resets the pointer
    // to a value-initialised Point.
    if (window != window_) {
        window_ = window;
        pointer_ = {};
    }
}

void WindowTarget::MoveTo(Point at) {
    pointer_ = at;
    // ChildAt gives both the control under the client point and the point in that control's own
    // coordinates; the message carries the latter.
    const TopWindows::ControlPoint under = windows_.ChildAt(window_, at);
    windows_.Deliver(under.control, kWmMouseMove, 0, PointParam(under.inControl));
}

bool WindowTarget::Reaches(Point at) {
    const Corners client = Bounds();
    // Bounds puts the client at the origin, so x2 and y2 are the width and height, and both ends
    // are taken inclusively.
    return at.x >= 0 && at.x <= client.x2 && at.y >= 0 && at.y <= client.y2;
}

void WindowTarget::PressButton(MouseButton button, ButtonAction action) {
    // Uses the stored pointer rather than a point passed in. Whether the control takes double
    // clicks is passed so that MouseMessages can shape the list for it.
    const TopWindows::ControlPoint under = windows_.ChildAt(window_, pointer_);
    for (const WindowMessage& m : MouseMessages(button, action, under.inControl,
                                                windows_.TakesDoubleClicks(under.control))) {
        windows_.Deliver(under.control, m.message, m.wParam, m.lParam);
    }
}

void WindowTarget::ClickInOneEvent(MouseButton button) {
    // Click is already a single action on the same path as any other press.
    PressButton(button, ButtonAction::Click);
}

WindowHandle WindowTarget::KeysTarget() {
    const WindowHandle focus = windows_.FocusOf(window_);
    // A focus of 0 means no control has the focus.
    return focus != 0 ? focus : windows_.ChildAt(window_, pointer_).control;
}

bool WindowTarget::SendKeys(const std::vector<WindowMessage>& messages,
                            const std::stop_token& stop) {
    // Resolved once per call, so every message of one call goes to the same control even if the
    // focus moves meanwhile.
    const WindowHandle focus = KeysTarget();
    for (const WindowMessage& m : messages) {
        // The counter survives between calls. A 4-message stroke repeated 100 times therefore
        // still pumps after messages 64, 128 and so on, not once per stroke.
        if (sinceDispatch_ >= kMessagesPerPiece) {
            sinceDispatch_ = 0;
            ProcessPendingMessages(loop_);
        }
        // Checked after pumping, so a stop raised by the pumped messages is seen before the next
        // send.
        if (stop.stop_requested()) {
            return false;
        }
        windows_.Deliver(focus, m.message, m.wParam, m.lParam);
        ++sinceDispatch_;
    }
    return true;
}

// Read a run at a time, as the screen's keys are, so that a key repeated
// 100,000 times holds one stroke's messages. A line that breaks the syntax
// types nothing.
void WindowTarget::TypeKeys(const Text& keys, const std::stop_token& stop) {
    const std::u16string line = GbkToUtf16(keys);
    if (!FollowsSendKeys(line)) {
        return;
    }
    // Resetting the counter lets each typing start with a full piece before the first pump.
    sinceDispatch_ = 0;
    SendKeysReader reader(line);
    while (std::optional<KeyRun> run = reader.Next()) {
        // Built once per run and reused count times, so a long repeat holds only one stroke's
        // messages.
        const std::vector<WindowMessage> stroke = KeyStrokeMessages(run->stroke, scanCode_);
        for (int i = 0; i < run->count; ++i) {
            // False means a stop was requested, which ends the whole line, not just the current
            // run.
            if (!SendKeys(stroke, stop)) {
                return;
            }
        }
    }
}

void WindowTarget::PressKey(int code) {
    // A default stop_token can never be stopped, so the whole chord always goes out.
    SendKeys(KeyChordMessages({code}, scanCode_), {});
}

void WindowTarget::PressKeyChord(int key1, int key2) {
    SendKeys(KeyChordMessages({key1, key2}, scanCode_), {});
}

void WindowTarget::Paste(const Text& text, const std::stop_token& stop) {
    sinceDispatch_ = 0;
    // The counter is reset so the first piece is full, as in TypeKeys.
    SendKeys(CharacterMessages(GbkToUtf16(text), scanCode_), stop);
}

Corners WindowTarget::Bounds() {
    const std::optional<Corners> client = windows_.ClientArea(window_);
    // A window with no client area yields empty Corners, which Reaches then bounds at 0.
    return client ? Corners{0, 0, client->Width(), client->Height()} : Corners{};
}

const PixelRect* WindowTarget::Capture(CaptureBuffer buffer, const Corners& area) {
    // The area is in client coordinates, and its top-left is the offset within the window's
    // pixels.
    return desktop_.CaptureWindowPixels(buffer, window_, {area.x1, area.y1}, area.Width(),
                                        area.Height());
}

// The same bytes as the screen's path gives for the same pixels: the whole
// client area in the full-screen layout, or the rectangle cut from it.
ImageBytes WindowTarget::Picture(const Corners& area) {
    const PixelRect* client = Capture(CaptureBuffer::WindowThread, Bounds());
    // A failed capture gives empty bytes.
    if (client == nullptr) {
        return {};
    }
    const ImageBytes whole = FullScreenImage(RowsOfPixels(*client));
    // Empty Corners stands for the whole client area.
    return area == Corners{} ? whole
                             : CropImage(whole, area.x1, area.y1, area.Width(), area.Height());
}

int WindowTarget::Dpi(Point at) {
    const Corners client = windows_.ClientArea(window_).value_or(Corners{});
    // Shifts the client-relative point by the client area's top-left; without a client area the
    // point is used unshifted.
    return desktop_.MonitorDpi({client.x1 + at.x, client.y1 + at.y});
}

}  // namespace lingxi
