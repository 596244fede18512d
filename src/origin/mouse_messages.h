// The window messages by which the low-level mouse hook names its events:
// a move, or a button going down or up.
#pragma once

#include <cstdint>
#include <optional>

#include "base/mouse_button.h"

namespace lingxi {

inline constexpr std::uint32_t kMouseMoveMessage = 0x0200;

struct MouseButtonMessage {
    MouseButton button;
    bool down;
};

// The button and direction of a WM_*BUTTONDOWN/UP message of the three
// buttons; nullopt for a move, the wheel and the extra buttons.
inline std::optional<MouseButtonMessage> ButtonOfMouseMessage(std::uint32_t message) {
    switch (message) {
        case 0x0201:  // WM_LBUTTONDOWN
            return MouseButtonMessage{MouseButton::Left, true};
        case 0x0202:
            return MouseButtonMessage{MouseButton::Left, false};
        case 0x0204:  // WM_RBUTTONDOWN
            return MouseButtonMessage{MouseButton::Right, true};
        case 0x0205:
            return MouseButtonMessage{MouseButton::Right, false};
        case 0x0207:  // WM_MBUTTONDOWN
            return MouseButtonMessage{MouseButton::Middle, true};
        case 0x0208:
            return MouseButtonMessage{MouseButton::Middle, false};
        default:
            return std::nullopt;
    }
}

}  // namespace lingxi
