#include "origin/synthetic_input.h"

#include "origin/device_key_codes.h"
#include "ports/mouse_flags.h"

namespace lingxi {

void SyntheticInput::SentMouseFlags(std::uint32_t flags) {
    if (flags & (kLeftDown | kLeftUp)) {
        Sent(kMouseLeftCode);
    }
    if (flags & (kRightDown | kRightUp)) {
        Sent(kMouseRightCode);
    }
    if (flags & (kMiddleDown | kMiddleUp)) {
        Sent(kMouseMiddleCode);
    }
}

void SyntheticInput::SentVirtualKey(std::uint8_t virtualKey) {
    int scan = desktop_.ScanCodeOfVirtualKey(virtualKey);
    if (scan > 0 && scan < 256) {
        if (int code = DeviceKeyCodeOfScanCode(static_cast<std::uint8_t>(scan))) {
            Sent(code);
        }
    }
}

void SyntheticInput::Sent(int deviceCode) {
    sentAt_[deviceCode] = desktop_.GetTickCount();
    sent_[deviceCode] = true;
}

bool SyntheticInput::IsOwnEcho(int deviceCode) {
    if (deviceCode < 0 || deviceCode >= static_cast<int>(sent_.size()) || !sent_[deviceCode]) {
        return false;
    }
    // Unsigned difference: right across the tick count's wrap-around.
    return desktop_.GetTickCount() - sentAt_[deviceCode] <= kEchoMs;
}

namespace {
std::uint64_t Packed(Point point) {
    return (std::uint64_t{static_cast<std::uint32_t>(point.x)} << 32) |
           static_cast<std::uint32_t>(point.y);
}
}  // namespace

void SyntheticInput::MovingCursorTo(Point point) {
    cursorEcho_.store(Packed(point), std::memory_order_relaxed);
}

bool SyntheticInput::TakeCursorEcho(Point point) {
    if (cursorEcho_.load(std::memory_order_relaxed) == kNoEcho) {
        return false;  // the common case: no store on the hot path
    }
    return cursorEcho_.exchange(kNoEcho, std::memory_order_relaxed) == Packed(point);
}

}  // namespace lingxi
