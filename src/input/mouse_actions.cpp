#include "input/mouse_actions.h"

#include "input/pumping_delay.h"
#include "ports/mouse_flags.h"

namespace lingxi {
namespace {

struct ButtonFlags {
    std::uint32_t down = 0;
    std::uint32_t up = 0;
};

std::optional<ButtonFlags> FlagsOf(int button) {
    switch (button) {
        case 0:
        case kLeftButton:
            return ButtonFlags{kLeftDown, kLeftUp};
        case kRightButton:
            return ButtonFlags{kRightDown, kRightUp};
        case kMiddleButton:
            return ButtonFlags{kMiddleDown, kMiddleUp};
        default:
            return std::nullopt;
    }
}

}  // namespace

void MouseActions::MoveCursorTo(WindowHandle window, int x, int y) {
    Point origin;
    if (window != 0) {
        origin = desktop_.ClientToScreen(window, origin);
    }
    Point target{origin.x + x, origin.y + y};
    if (synthetic_ != nullptr) {
        synthetic_->MovingCursorTo(target);
    }
    desktop_.SetCursorPos(target);
}

void MouseActions::PressMouseButton(int button, int action) {
    std::optional<ButtonFlags> flags = FlagsOf(button);
    if (!flags) {
        return;
    }
    auto send = [this](std::uint32_t flag) { Send(flag, 0, 0); };
    switch (action) {
        case 0:
        case kClick:
            send(flags->down);
            send(flags->up);
            break;
        case kDoubleClick:
            send(flags->down);
            send(flags->up);
            PumpingDelay(loop_, desktop_.GetDoubleClickTime());
            send(flags->down);
            send(flags->up);
            break;
        case kPressOnly:
            send(flags->down);
            break;
        case kReleaseOnly:
            send(flags->up);
            break;
        default:
            break;
    }
}

void MouseActions::ClickAt(WindowHandle window, std::optional<int> x, std::optional<int> y,
                           int button) {
    Point saved = GetCursorPoint();
    std::uint32_t flags = 0;
    if (button == 0 || button == kLeftButton) {
        flags = kLeftDown | kLeftUp;
    } else if (button == kRightButton) {
        flags = kRightDown | kRightUp;
    } else {
        return;
    }
    int clickX = x.value_or(saved.x);
    int clickY = y.value_or(saved.y);
    MoveCursorTo(window, clickX, clickY);
    Send(flags, clickX, clickY);
    MoveCursorTo(0, saved.x, saved.y);
}

void MouseActions::Send(std::uint32_t flags, std::int32_t dx, std::int32_t dy) {
    desktop_.MouseEvent(flags, dx, dy, kOwnInputTag);
    if (synthetic_ != nullptr) {
        synthetic_->SentMouseFlags(flags);
    }
}

}  // namespace lingxi
