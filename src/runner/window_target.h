// One window as a run's target, in the background: clicks and keys go to it
// as its own messages, and looks see the picture it draws of itself,
// so the real pointer never moves, the window in front never changes, and
// the window may be covered. Points count from its client area's top-left.
#pragma once

#include <functional>
#include <vector>

#include "input/window_messages.h"
#include "ports/event_loop.h"
#include "ports/top_windows.h"
#include "runner/run_target.h"

namespace lingxi {

class WindowTarget : public RunTarget {
public:
    WindowTarget(TopWindows& windows, Desktop& desktop, EventLoop& loop)
        : windows_(windows), desktop_(desktop), loop_(loop) {}

    // The window that the steps from now on act on. Its pointer is kept
    // from step to step; another window's starts at its client area's
    // top-left.
    void Bind(WindowHandle window);

    // The pointer is the window's own: a move is a mouse message to the
    // control under the point, and the buttons press there.
    void MoveTo(Point at) override;
    bool Reaches(Point at) override;
    void PressButton(MouseButton button, ButtonAction action) override;
    void ClickInOneEvent(MouseButton button) override;
    // Keys go to the control that has the focus in the window's thread, or,
    // when none has (a window that is not in front often has none), to the
    // control under the window's pointer, where a real click would have put
    // the focus.
    // A long line goes out a piece at a time, this program's own messages
    // dispatched between pieces so that its window answers; once `stop` is
    // requested no more are sent.
    void TypeKeys(const Text& keys, const std::stop_token& stop) override;
    void PressKey(int code) override;
    void PressKeyChord(int key1, int key2) override;
    // The text typed as characters: the clipboard is the user's and is left
    // alone.
    void Paste(const Text& text, const std::stop_token& stop) override;

    Corners Bounds() override;
    const PixelRect* Capture(CaptureBuffer buffer, const Corners& area) override;
    ImageBytes Picture(const Corners& area) override;
    int Dpi(Point at) override;
    bool ShowsOwnWindows() const override { return false; }

    // How many messages go out before this program's messages are
    // dispatched and a stop is looked for.
    static constexpr std::size_t kMessagesPerPiece = 64;

private:
    // Sends to the focused control, a piece at a time; false once stopped.
    bool SendKeys(const std::vector<WindowMessage>& messages, const std::stop_token& stop);
    WindowHandle KeysTarget();

    TopWindows& windows_;
    Desktop& desktop_;
    EventLoop& loop_;
    // A virtual key's scan code, for the key messages' lParam.
    const std::function<int(std::uint8_t)> scanCode_ = [this](std::uint8_t key) {
        return desktop_.ScanCodeOfVirtualKey(key) & 0x7F;
    };
    WindowHandle window_ = 0;
    Point pointer_;
    // Messages sent since this window's own messages were last dispatched.
    std::size_t sinceDispatch_ = 0;
};

}  // namespace lingxi
