// The window messages by which the low-level mouse hook names its events:
// a move, or a button (0 left, 1 right, 2 middle) going down or up.
#pragma once

#include <cstdint>
#include <optional>

namespace lingxi {

inline constexpr std::uint32_t kMouseMoveMessage = 0x0200;

struct MouseButtonMessage {
    int button;  // 0 left, 1 right, 2 middle
    bool down;
};

// The button and direction of a WM_*BUTTONDOWN/UP message of the three
// buttons; nullopt for a move, the wheel and the extra buttons.
inline std::optional<MouseButtonMessage> ButtonOfMouseMessage(std::uint32_t message) {
    switch (message) {
        case 0x0201:  // WM_LBUTTONDOWN
            return MouseButtonMessage{0, true};
        case 0x0202:
            return MouseButtonMessage{0, false};
        case 0x0204:  // WM_RBUTTONDOWN
            return MouseButtonMessage{1, true};
        case 0x0205:
            return MouseButtonMessage{1, false};
        case 0x0207:  // WM_MBUTTONDOWN
            return MouseButtonMessage{2, true};
        case 0x0208:
            return MouseButtonMessage{2, false};
        default:
            return std::nullopt;
    }
}

}  // namespace lingxi
