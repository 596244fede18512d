// The screen as a run's target: the real pointer and keyboard, and the
// desktop's pixels.
#pragma once

#include "input/keyboard_actions.h"
#include "input/mouse_actions.h"
#include "runner/run_target.h"
#include "runner/screen_grabber.h"

namespace lingxi {

// A run's target that acts on the real desktop.
class ScreenTarget : public RunTarget {
public:
    ScreenTarget(Desktop& desktop, MouseActions& mouse, KeyboardActions& keyboard,
                 ScreenGrabber& grabber)
        : desktop_(desktop), mouse_(mouse), keyboard_(keyboard), grabber_(grabber) {}

    void MoveTo(Point at) override { mouse_.MoveCursorTo(at); }
    bool Reaches(Point at) override;
    void PressButton(MouseButton button, ButtonAction action) override {
        mouse_.PressMouseButton(button, action);
    }
    void ClickInOneEvent(MouseButton button) override { mouse_.ClickInOneEvent(button); }
    void TypeKeys(const Text& keys, const std::stop_token& stop) override {
        keyboard_.TypeKeys(keys, stop);
    }
    // A single press of one key code.
    void PressKey(int code) override { keyboard_.PressSpecialKey(code, kKeyPress); }
    void PressKeyChord(int key1, int key2) override { keyboard_.PressKeyChord(key1, key2); }
    // Through the clipboard and Ctrl+V, as the user pastes.
    void Paste(const Text& text, const std::stop_token& stop) override;

    Corners Bounds() override;
    // Reads the rectangle straight into the named buffer, with no clipboard and no pause, unlike
    // Picture.
    const PixelRect* Capture(CaptureBuffer buffer, const Corners& area) override {
        return desktop_.CaptureScreenPixels(buffer, {area.x1, area.y1}, area.Width(),
                                            area.Height());
    }
    // Goes through the grabber's clipboard screenshot, so it takes at least 200 ms with messages
    // dispatched.
    ImageBytes Picture(const Corners& area) override;
    int Dpi(Point at) override { return desktop_.MonitorDpi(at); }
    // Makes a look check whether a found point lies on one of the program's own windows.
    bool ShowsOwnWindows() const override { return true; }

private:
    // Held by reference: each of these must outlive the target.
    Desktop& desktop_;
    MouseActions& mouse_;
    KeyboardActions& keyboard_;
    ScreenGrabber& grabber_;
};

}  // namespace lingxi
