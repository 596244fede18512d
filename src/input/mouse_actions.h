// The mouse primitives of the steps: they move the system pointer and press
// its buttons, so the events reach whatever window is under the pointer.
// Nothing is checked or reported.
#pragma once

#include <optional>

#include "origin/synthetic_input.h"
#include "ports/desktop.h"
#include "ports/event_loop.h"

namespace lingxi {

enum MouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 3 };             // 0 is left
enum ButtonAction { kClick = 1, kDoubleClick = 2, kPressOnly = 3, kReleaseOnly = 4 };  // 0 is click

class MouseActions {
public:
    // `synthetic`, when given, learns of every event sent.
    MouseActions(Desktop& desktop, EventLoop& loop, SyntheticInput* synthetic = nullptr)
        : desktop_(desktop), loop_(loop), synthetic_(synthetic) {}

    // Moves the pointer to (x, y): screen coordinates without a window,
    // otherwise counted from the top left of the window's client area.
    void MoveCursorTo(WindowHandle window, int x, int y);

    // Sends the button's events for the action: down and up for a click;
    // down, up, a pumping pause of the double-click time, down, up for a
    // double click; down or up alone. Unknown codes send nothing.
    void PressMouseButton(int button, int action);

    // One event carrying both the press and the release of the left or right
    // button (0 is left) at (x, y), a missing coordinate being the pointer's;
    // the pointer is then put back where it was.
    void ClickAt(WindowHandle window, std::optional<int> x, std::optional<int> y, int button);

    Point GetCursorPoint() { return desktop_.GetCursorPos(); }

private:
    void Send(std::uint32_t flags, std::int32_t dx, std::int32_t dy);

    Desktop& desktop_;
    EventLoop& loop_;
    SyntheticInput* synthetic_;
};

}  // namespace lingxi
