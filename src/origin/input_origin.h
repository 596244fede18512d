// The one sink of the low-level hooks. Every event is classified once: the
// program's own (marked with kOwnInputTag, or the echo of a pointer position
// the program set) or the user's. Only the mark decides: input that other
// software injects (remote control, on-screen keyboards) is the user's.
//
// From that it keeps, for the triggers' edge judges, how many transitions of
// each key and button either side made (nothing typed is kept); it watches
// the user's moves for the fail-safe corner; and it passes the user's button
// and key events on to a listener (the recorder's tap).
//
// The hooks thread writes, the GUI thread reads: the counts are atomic.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "origin/device_key_codes.h"
#include "origin/fail_safe_corner.h"
#include "origin/synthetic_input.h"
#include "ports/input_hooks.h"

namespace lingxi {

// How many transitions (down or up) of one code each side has made.
struct TransitionCounts {
    std::uint32_t user = 0;
    std::uint32_t own = 0;
};

// The device code of a hooked key event, from its scan code, or from its
// virtual key's when the sender gave none; 0 for a key without a code.
int DeviceCodeOfHookedKey(const HookedKeyEvent& event);

// A button of the user's going down or up.
struct UserButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = false;
    Point point;  // physical screen pixels
    std::uint32_t time = 0;
    bool toOwnWindow = false;  // the window under the point is the program's
};

// A key of the user's going down or up.
struct UserKeyEvent {
    std::uint32_t virtualKey = 0;
    bool up = false;
    std::uint32_t time = 0;
    bool toOwnWindow = false;  // the window in front is the program's
    // The character a VK_PACKET event types (an input method or an
    // on-screen keyboard sends text this way); 0 for any other key.
    char16_t character = 0;
};

// Told of the user's buttons and keys, on the hooks thread: it must return
// at once.
class UserInputListener {
public:
    virtual ~UserInputListener() = default;
    virtual void OnUserButton(const UserButtonEvent& event) = 0;
    virtual void OnUserKey(const UserKeyEvent& event) = 0;
};

class InputOrigin : public HookSink {
public:
    static constexpr int kCodes = kDeviceCodeCount;

    // `onFailSafe` runs on the hooks thread when the user enters the
    // fail-safe corner; it should only post a note to the GUI thread.
    InputOrigin(SyntheticInput& synthetic, std::function<void()> onFailSafe,
                UserInputListener* listener = nullptr)
        : synthetic_(synthetic), onFailSafe_(std::move(onFailSafe)), listener_(listener) {}

    void OnMouse(const HookedMouseEvent& event) override;
    void OnKey(const HookedKeyEvent& event) override;

    TransitionCounts Counts(int code) const;
    // Whether the latest transition noted for the code was the program's.
    bool LatestWasOwn(int code) const;
    // Whether the user's own latest transition of the code put it down.
    bool UserHolds(int code) const;

private:
    void Note(int code, bool own, bool down);

    SyntheticInput& synthetic_;
    std::function<void()> onFailSafe_;
    UserInputListener* listener_;
    FailSafeCorner corner_;
    std::array<std::atomic<std::uint32_t>, kCodes> user_{};
    std::array<std::atomic<std::uint32_t>, kCodes> own_{};
    std::array<std::atomic<bool>, kCodes> latestOwn_{};
    std::array<std::atomic<bool>, kCodes> userHolds_{};
};

}  // namespace lingxi
