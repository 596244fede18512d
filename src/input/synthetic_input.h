// Remembers the keys and buttons that the program itself has just pressed,
// so that the input device's reports of them, which arrive a moment later,
// are not taken for the user's: a script that left-clicks while the left
// button is the trigger must not stop itself.
#pragma once

#include <array>
#include <cstdint>

#include "ports/desktop.h"

namespace lingxi {

class SyntheticInput {
public:
    // How long after the program's own event of a code a report of that code
    // is taken for its echo.
    static constexpr std::uint32_t kEchoMs = 500;

    explicit SyntheticInput(Desktop& desktop) : desktop_(desktop) {}

    // A mouse_event with these flags, or a key event for this virtual key,
    // was just sent.
    void SentMouseFlags(std::uint32_t flags);
    void SentVirtualKey(std::uint8_t virtualKey);

    // Whether a report of the device code is the echo of the program's own.
    bool IsOwnEcho(int deviceCode);

private:
    void Sent(int deviceCode);

    Desktop& desktop_;
    std::array<std::uint32_t, 259> sentAt_{};
    std::array<bool, 259> sent_{};
};

}  // namespace lingxi
