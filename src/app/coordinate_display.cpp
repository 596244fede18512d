#include "app/coordinate_display.h"

#include "steps/step_language.h"

namespace lingxi {

void CoordinateDisplay::OnBoxClicked() {
    if (box_.IsChecked()) {
        timer_.SetPeriod(kRefreshMs);
        if (!window_.RegisterHotKey(kColourKeyId, 0, kColourKey)) {
            window_.SetTitle(texts_.colourKeyTaken);
        }
        return;
    }
    window_.UnregisterHotKey(kColourKeyId);
    timer_.SetPeriod(0);
    window_.SetTitle(texts_.idleTitle);
}

void CoordinateDisplay::SwitchOff() {
    if (!timer_.IsActive()) {
        return;
    }
    timer_.SetPeriod(0);
    box_.SetChecked(false);
    window_.UnregisterHotKey(kColourKeyId);
}

void CoordinateDisplay::OnColourKey() {
    if (!timer_.IsActive()) {
        window_.UnregisterHotKey(kColourKeyId);
        return;
    }
    Point at = desktop_.GetCursorPos();
    const PixelRect* pixel = desktop_.CaptureScreenPixels(CaptureBuffer::WindowThread, at, 1, 1);
    if (pixel == nullptr || pixel->pixels.empty()) {
        return;
    }
    Text text =
        ToText(at.x) + "," + ToText(at.y) + "," + ColourDigits(pixel->pixels.front() & 0x00FFFFFF);
    if (!desktop_.OpenClipboard()) {
        return;
    }
    desktop_.EmptyClipboard();
    bool placed = desktop_.SetClipboardText(text);
    desktop_.CloseClipboard();
    if (placed) {
        window_.SetTitle(texts_.colourCopied + text);
    }
}

void CoordinateDisplay::OnTick() {
    // x and y come from two separate readings, as the title has always shown.
    std::int32_t x = desktop_.GetCursorPos().x;
    std::int32_t y = desktop_.GetCursorPos().y;
    window_.SetTitle(ToText(x) + "," + ToText(y));
}

}  // namespace lingxi
