/*
 * CaptureRegion and CaptureWithin both put a fresh screenshot on the clipboard and then cut from
 * it, differing only in whether a rectangle running past the desktop's right or bottom edge is
 * refused. CutFromClipboard turns a desktop point into screenshot pixels by subtracting the
 * virtual desktop's left and top.
 */
#include "runner/screen_grabber.h"

#include <cstdint>

#include "input/pumping_delay.h"

namespace lingxi {
namespace {
// Waited once before and once after the screenshot, which gives the 200 ms a capture takes.
constexpr int kSettleMs = 100;
}  // namespace

ImageBytes ScreenGrabber::CaptureRegion(std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height) {
    PutScreenOnClipboard();
    return CutFromClipboard(x, y, width, height);
}

ImageBytes ScreenGrabber::CaptureWithin(std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height) {
    PutScreenOnClipboard();
    return CutFromClipboard(x, y, width, height, true);
}

void ScreenGrabber::PutScreenOnClipboard() {
    // If the clipboard cannot be opened it is left as it is, and the screenshot is still taken.
    if (desktop_.OpenClipboard()) {
        desktop_.EmptyClipboard();
        desktop_.CloseClipboard();
    }
    PumpingDelay(loop_, kSettleMs);
    desktop_.CopyScreenToClipboard();
    PumpingDelay(loop_, kSettleMs);
}

ImageBytes ScreenGrabber::CutFromClipboard(std::int32_t x, std::int32_t y, std::int32_t width,
                                           std::int32_t height, bool wholly) {
    // Checked before the size test, which would otherwise refuse the all-zero request for the
    // whole desktop.
    if (x == 0 && y == 0 && width == 0 && height == 0) {
        return ReadClipboardImage();
    }
    if (width <= 0 || height <= 0) {
        return {};
    }
    ImageBytes full = ReadClipboardImage();
    // The screenshot covers every monitor: its top-left pixel is the top
    // left of the whole desktop, which lies left of or above the primary
    // screen's origin when a monitor does.
    std::int64_t left = std::int64_t{x} - desktop_.GetSystemMetrics(kVirtualLeftMetric);
    std::int64_t top = std::int64_t{y} - desktop_.GetSystemMetrics(kVirtualTopMetric);
    if (left < 0 || top < 0) {
        return {};
    }
    // Bytes 18 and 22 are read as the full image's width and height.
    if (wholly && (left + width > LittleEndianAt(full, 18, 4) ||
                   top + height > LittleEndianAt(full, 22, 4))) {
        return {};
    }
    // The crop takes 32-bit offsets, so larger ones are refused rather than cast.
    if (left > INT32_MAX || top > INT32_MAX) {
        return {};
    }
    return CropImage(full, static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), width,
                     height);
}

ImageBytes ScreenGrabber::ReadClipboardImage() {
    std::optional<BitmapRows> bitmap = desktop_.ReadClipboardBitmap();
    return bitmap ? FullScreenImage(*bitmap) : ImageBytes();
}

}  // namespace lingxi
