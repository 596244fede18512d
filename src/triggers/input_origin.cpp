/*
 * Sorts hooked mouse and keyboard events by origin. Each button or key event becomes a device
 * code, and Note counts it as the program's (when extraInfo carries kOwnInputTag) or as the
 * user's. Note also records which origin came last and whether the user holds the code. Mouse
 * moves are not noted; they feed corner_, whose OnMove result fires onFailSafe_. The per-code
 * atomics written here are read through Counts, UserHolds and LatestWasOwn.
 */
#include "triggers/input_origin.h"

#include "triggers/device_key_codes.h"

namespace lingxi {
namespace {
constexpr std::uint32_t kMouseMove = 0x0200;
constexpr std::uint32_t kLeftButtonDown = 0x0201;
constexpr std::uint32_t kLeftButtonUp = 0x0202;
constexpr std::uint32_t kRightButtonDown = 0x0204;
constexpr std::uint32_t kRightButtonUp = 0x0205;
constexpr std::uint32_t kMiddleButtonDown = 0x0207;
constexpr std::uint32_t kMiddleButtonUp = 0x0208;
constexpr std::uint32_t kExtendedScanBit = 0x80;
}  // namespace

int DeviceCodeOfMouseMessage(std::uint32_t message) {
    switch (message) {
        case kLeftButtonDown:
        case kLeftButtonUp:
            return kMouseLeftCode;
        case kRightButtonDown:
        case kRightButtonUp:
            return kMouseRightCode;
        case kMiddleButtonDown:
        case kMiddleButtonUp:
            return kMouseMiddleCode;
        default:
            // Any other message, moves included, gives 0, which OnMouse takes as no button.
            return 0;
    }
}

int DeviceCodeOfHookedKey(const HookedKeyEvent& event) {
    // Only the low 7 bits of the scan code are kept, and the extended flag adds kExtendedScanBit:
    // scan 0x1D, extended, gives 0x9D. A zero scan code falls back to the low byte of
    // scanCodeOfVirtualKey.
    std::uint32_t scan = event.scanCode & 0x7F;
    if (scan != 0) {
        scan |= event.extended ? kExtendedScanBit : 0;
    } else {
        scan = static_cast<std::uint32_t>(event.scanCodeOfVirtualKey) & 0xFF;
    }
    return DeviceKeyCodeOfScanCode(static_cast<std::uint8_t>(scan));
}

void InputOrigin::OnMouse(const HookedMouseEvent& event) {
    bool own = event.extraInfo == kOwnInputTag;
    if (event.message == kMouseMove) {
        // A move counts as the program's when it is tagged, or when synthetic_ takes it as the
        // echo of a cursor move.
        own = own || synthetic_.TakeCursorEcho(event.point);
        if (corner_.OnMove(event.point, own) && onFailSafe_) {
            onFailSafe_();
        }
        return;
    }
    if (int code = DeviceCodeOfMouseMessage(event.message)) {
        bool down = event.message == kLeftButtonDown || event.message == kRightButtonDown ||
                    event.message == kMiddleButtonDown;
        Note(code, own, down);
    }
}

void InputOrigin::OnKey(const HookedKeyEvent& event) {
    if (int code = DeviceCodeOfHookedKey(event)) {
        Note(code, event.extraInfo == kOwnInputTag, !event.up);
    }
}

void InputOrigin::Note(int code, bool own, bool down) {
    // The GUI thread reads the counts only to see whether they moved, so
    // relaxed order is enough: a note it misses now it sees at the next poll.
    (own ? own_ : user_)[code].fetch_add(1, std::memory_order_relaxed);
    // Overwritten at every note, so this tells only the origin of the code's latest transition.
    latestOwn_[code].store(own, std::memory_order_relaxed);
    // Only the user's transitions change userHolds_, so a press the program makes never makes the
    // user seem to hold the code.
    if (!own) {
        userHolds_[code].store(down, std::memory_order_relaxed);
    }
}

TransitionCounts InputOrigin::Counts(int code) const {
    return {user_[code].load(std::memory_order_relaxed),
            own_[code].load(std::memory_order_relaxed)};
}

bool InputOrigin::UserHolds(int code) const {
    return userHolds_[code].load(std::memory_order_relaxed);
}

bool InputOrigin::LatestWasOwn(int code) const {
    return latestOwn_[code].load(std::memory_order_relaxed);
}

}  // namespace lingxi
