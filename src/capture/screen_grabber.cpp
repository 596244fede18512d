#include "capture/screen_grabber.h"

#include "input/pumping_delay.h"

namespace lingxi {
namespace {
constexpr int kSettleMs = 100;
}  // namespace

ImageBytes ScreenGrabber::CaptureRegion(std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height) {
    if (desktop_.OpenClipboard()) {
        desktop_.EmptyClipboard();
        desktop_.CloseClipboard();
    }
    PumpingDelay(loop_, kSettleMs);
    desktop_.CopyScreenToClipboard();
    PumpingDelay(loop_, kSettleMs);
    if (x == 0 && y == 0 && width == 0 && height == 0) {
        return ReadClipboardImage();
    }
    if (x < 0 || y < 0 || width <= 0 || height <= 0) {
        return {};
    }
    ImageBytes full = ReadClipboardImage();
    // The screenshot covers every monitor: its top-left pixel is the top
    // left of the whole desktop, which lies left of or above the primary
    // screen's origin when a monitor does.
    std::int32_t left = desktop_.GetSystemMetrics(kVirtualLeftMetric);
    std::int32_t top = desktop_.GetSystemMetrics(kVirtualTopMetric);
    return CropImage(full, x - left, y - top, width, height);
}

ImageBytes ScreenGrabber::ReadClipboardImage() {
    std::optional<BitmapRows> bitmap = desktop_.ReadClipboardBitmap();
    return bitmap ? FullScreenImage(*bitmap) : ImageBytes();
}

}  // namespace lingxi
