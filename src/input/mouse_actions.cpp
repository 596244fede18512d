#include "input/mouse_actions.h"

#include "input/pumping_delay.h"
#include "ports/mouse_flags.h"

namespace lingxi {
namespace {

struct ButtonFlags {
    std::uint32_t down = 0;
    std::uint32_t up = 0;
};

ButtonFlags FlagsOf(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return {kLeftDown, kLeftUp};
        case MouseButton::Right:
            return {kRightDown, kRightUp};
        case MouseButton::Middle:
            return {kMiddleDown, kMiddleUp};
    }
    return {};
}

}  // namespace

void MouseActions::MoveCursorTo(Point point) {
    if (synthetic_ != nullptr) {
        synthetic_->MovingCursorTo(point);
    }
    desktop_.SetCursorPos(point);
}

void MouseActions::PressMouseButton(MouseButton button, ButtonAction action) {
    ButtonFlags flags = FlagsOf(button);
    auto send = [this](std::uint32_t flag) { Send(flag, 0, 0); };
    switch (action) {
        case ButtonAction::Click:
            send(flags.down);
            send(flags.up);
            break;
        case ButtonAction::DoubleClick:
            send(flags.down);
            send(flags.up);
            PumpingDelay(loop_, desktop_.GetDoubleClickTime());
            send(flags.down);
            send(flags.up);
            break;
        case ButtonAction::PressOnly:
            send(flags.down);
            break;
        case ButtonAction::ReleaseOnly:
            send(flags.up);
            break;
    }
}

void MouseActions::ClickInOneEvent(MouseButton button) {
    Point here = desktop_.GetCursorPos();
    if (button == MouseButton::Middle) {
        return;
    }
    ButtonFlags flags = FlagsOf(button);
    MoveCursorTo(here);
    Send(flags.down | flags.up, here.x, here.y);
    MoveCursorTo(here);
}

void MouseActions::Send(std::uint32_t flags, std::int32_t dx, std::int32_t dy) {
    desktop_.MouseEvent(flags, dx, dy, kOwnInputTag);
    if (synthetic_ != nullptr) {
        synthetic_->SentMouseFlags(flags);
    }
}

}  // namespace lingxi
