// Where each key's and button's latest transitions came from, as the
// low-level hooks see them: the program's own (marked with kOwnInputTag) or
// anyone else's. Only the mark decides: input that other software injects
// (remote control, on-screen keyboards) is the user's. Nothing typed is
// kept, only how many transitions of each code came from either side.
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

class InputOrigin : public HookSink {
public:
    static constexpr int kCodes = kDeviceCodeCount;

    // `onFailSafe` runs on the hooks thread when the user enters the
    // fail-safe corner; it should only post a note to the GUI thread.
    InputOrigin(SyntheticInput& synthetic, std::function<void()> onFailSafe)
        : synthetic_(synthetic), onFailSafe_(std::move(onFailSafe)) {}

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
    FailSafeCorner corner_;
    std::array<std::atomic<std::uint32_t>, kCodes> user_{};
    std::array<std::atomic<std::uint32_t>, kCodes> own_{};
    std::array<std::atomic<bool>, kCodes> latestOwn_{};
    std::array<std::atomic<bool>, kCodes> userHolds_{};
};

}  // namespace lingxi
