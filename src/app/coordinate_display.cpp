/*
 * Drives the pointer-position display from the tick box, the timer and the two hotkeys. The timer
 * being active stands for the display being on: the key handlers and SwitchOff test it, and a key
 * that arrives while it is off is unregistered. Both copy handlers go through Copy, which changes
 * the title only when the clipboard took the text.
 */
#include "app/coordinate_display.h"

#include "base/codepage.h"
#include "runner/control_names.h"
#include "steps/step_language.h"

namespace lingxi {

void CoordinateDisplay::OnBoxClicked() {
    if (box_.IsChecked()) {
        timer_.SetPeriod(kRefreshMs);
        TakeKeys();
        return;
    }
    GiveKeysBack();
    timer_.SetPeriod(0);
    window_.SetTitle(texts_.idleTitle);
}

void CoordinateDisplay::TakeKeys() {
    bool colourKey = window_.RegisterHotKey(kColourKeyId, 0, kColourKey);
    bool windowKey = window_.RegisterHotKey(kWindowKeyId, 0, kWindowKey);
    // Both keys are registered before either result is checked; when both fail only the colour
    // key's message shows.
    if (!colourKey) {
        window_.SetTitle(texts_.colourKeyTaken);
    } else if (!windowKey) {
        window_.SetTitle(texts_.windowKeyTaken);
    }
}

void CoordinateDisplay::GiveKeysBack() {
    window_.UnregisterHotKey(kColourKeyId);
    window_.UnregisterHotKey(kWindowKeyId);
}

void CoordinateDisplay::SwitchOff() {
    if (!timer_.IsActive()) {
        return;
    }
    timer_.SetPeriod(0);
    box_.SetChecked(false);
    GiveKeysBack();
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
    Copy(text, texts_.colourCopied + text);
}

void CoordinateDisplay::OnWindowKey() {
    if (!timer_.IsActive()) {
        window_.UnregisterHotKey(kWindowKeyId);
        return;
    }
    Point at = desktop_.GetCursorPos();
    WindowHandle window = windows_.At(at);
    // Window 0, meaning none under the pointer, or no client area copies nothing.
    std::optional<Corners> client = window != 0 ? windows_.ClientArea(window) : std::nullopt;
    if (!client) {
        return;
    }
    // Counted from the client area's top-left corner: the pointer at 500,300 over a client area
    // starting at 100,50 copies "400,250".
    Text text = ToText(at.x - client->x1) + "," + ToText(at.y - client->y1);
    // The name the control steps take for the control there, when one is.
    const std::u16string control = ControlName(windows_.ControlsOf(window), windows_.ControlAt(at));
    Copy(text, texts_.colourCopied + text + texts_.windowPointOf +
                   Utf16ToGbk(windows_.TitleOf(window)) +
                   (control.empty() ? Text{} : texts_.controlOf + Utf16ToGbk(control)));
}

void CoordinateDisplay::Copy(const Text& text, const Text& said) {
    if (!desktop_.OpenClipboard()) {
        return;
    }
    desktop_.EmptyClipboard();
    bool placed = desktop_.SetClipboardText(text);
    // The clipboard is closed whether or not the text was placed.
    desktop_.CloseClipboard();
    if (placed) {
        window_.SetTitle(said);
    }
}

void CoordinateDisplay::OnTick() {
    // x and y come from two separate readings, as the title has always shown.
    std::int32_t x = desktop_.GetCursorPos().x;
    std::int32_t y = desktop_.GetCursorPos().y;
    window_.SetTitle(ToText(x) + "," + ToText(y));
}

}  // namespace lingxi
