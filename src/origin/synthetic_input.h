// The program's own input. Every event it synthesizes carries kOwnInputTag,
// by which the low-level hooks tell it from the user's. Besides, this
// remembers what the tag cannot mark: the pointer positions it sets (which
// some systems report to the hooks as an unmarked move), and, for when the
// hooks could not be installed, the time at which it last sent each key and
// button, so that the input device's reports of them, which arrive a moment
// later, are not taken for the user's.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "origin/device_key_codes.h"
#include "ports/desktop.h"

namespace lingxi {

// The dwExtraInfo of every mouse and key event the program sends.
inline constexpr std::uintptr_t kOwnInputTag = 0x4C58'4B53;

class SyntheticInput {
public:
    // How long after the program's own event of a code a report of that code
    // is taken for its echo, when there are no hooks to ask.
    static constexpr std::uint32_t kEchoMs = 500;

    explicit SyntheticInput(Desktop& desktop) : desktop_(desktop) {}

    // A mouse_event with these flags, or a key event for this virtual key,
    // was just sent.
    void SentMouseFlags(std::uint32_t flags);
    void SentVirtualKey(std::uint8_t virtualKey);

    // Whether a report of the device code is the echo of the program's own,
    // by the time window.
    bool IsOwnEcho(int deviceCode);

    // The program is about to put the pointer at `point`.
    void MovingCursorTo(Point point);
    // Whether an unmarked move to `point` is the echo of that: true only for
    // the first unmarked move after it, and only at exactly that point. Any
    // thread; cheap enough for every move of the desktop.
    bool TakeCursorEcho(Point point);

private:
    void Sent(int deviceCode);

    Desktop& desktop_;
    std::array<std::uint32_t, kDeviceCodeCount> sentAt_{};
    std::array<bool, kDeviceCodeCount> sent_{};
    // The packed point the program last set, or kNoEcho once it is taken.
    static constexpr std::uint64_t kNoEcho = ~std::uint64_t{0};
    std::atomic<std::uint64_t> cursorEcho_{kNoEcho};
};

}  // namespace lingxi
