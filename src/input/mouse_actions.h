// The mouse primitives of the steps: they move the system pointer and press
// its buttons, so the events reach whatever window is under the pointer.
// Nothing is checked or reported.
#pragma once

#include "base/mouse_button.h"
#include "origin/synthetic_input.h"
#include "ports/desktop.h"
#include "ports/event_loop.h"

namespace lingxi {

enum class ButtonAction { Click, DoubleClick, PressOnly, ReleaseOnly };

class MouseActions {
public:
    // `synthetic`, when given, learns of every event sent.
    MouseActions(Desktop& desktop, EventLoop& loop, SyntheticInput* synthetic = nullptr)
        : desktop_(desktop), loop_(loop), synthetic_(synthetic) {}

    // Moves the pointer to the screen point.
    void MoveCursorTo(Point point);

    // Sends the button's events for the action: down and up for a click;
    // down, up, a pumping pause of the double-click time, down, up for a
    // double click; down or up alone.
    void PressMouseButton(MouseButton button, ButtonAction action);

    // One event carrying both the press and the release of the left or right
    // button where the pointer is, which is set again before and after it;
    // the middle button sends nothing.
    void ClickInOneEvent(MouseButton button);

private:
    void Send(std::uint32_t flags, std::int32_t dx, std::int32_t dy);

    Desktop& desktop_;
    EventLoop& loop_;
    SyntheticInput* synthetic_;
};

}  // namespace lingxi
