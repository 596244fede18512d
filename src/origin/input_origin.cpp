#include "origin/input_origin.h"

#include "origin/device_key_codes.h"
#include "origin/mouse_messages.h"

namespace lingxi {
namespace {
constexpr std::uint32_t kExtendedScanBit = 0x80;
}  // namespace

int DeviceCodeOfHookedKey(const HookedKeyEvent& event) {
    // A packet's scan code is the character it types: no key of the device.
    constexpr std::uint32_t kPacketKey = 0xE7;
    if (event.virtualKey == kPacketKey) {
        return 0;
    }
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
    if (event.message == kMouseMoveMessage) {
        own = own || synthetic_.TakeCursorEcho(event.point);
        if (corner_.OnMove(event.point, own) && onFailSafe_) {
            onFailSafe_();
        }
        return;
    }
    std::optional<MouseButtonMessage> button = ButtonOfMouseMessage(event.message);
    if (!button) {
        return;
    }
    Note(DeviceCodeOfButton(button->button), own, button->down);
    if (!own && listener_ != nullptr) {
        listener_->OnUserButton(
            {button->button, button->down, event.point, event.time, event.toOwnWindow});
    }
}

void InputOrigin::OnKey(const HookedKeyEvent& event) {
    bool own = event.extraInfo == kOwnInputTag;
    if (int code = DeviceCodeOfHookedKey(event)) {
        Note(code, own, !event.up);
    }
    if (!own && listener_ != nullptr) {
        constexpr std::uint32_t kPacketKey = 0xE7;  // VK_PACKET: its scan code is the character
        const char16_t character =
            event.virtualKey == kPacketKey ? static_cast<char16_t>(event.scanCode) : u'\0';
        listener_->OnUserKey(
            {event.virtualKey, event.up, event.time, event.toOwnWindow, character});
    }
}

void InputOrigin::Note(int code, bool own, bool down) {
    // The GUI thread reads the counts only to see whether they moved, so
    // relaxed order is enough: a note it misses now it sees at the next poll.
    (own ? own_ : user_)[code].fetch_add(1, std::memory_order_relaxed);
    latestOwn_[code].store(own, std::memory_order_relaxed);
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
