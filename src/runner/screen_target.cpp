#include "runner/screen_target.h"

namespace lingxi {
namespace {
constexpr int kCtrl = 17;
constexpr int kKeyV = 86;
}  // namespace

void ScreenTarget::Paste(const Text& text, const std::stop_token&) {
    keyboard_.SetClipboardText(text);
    keyboard_.PressKeyChord(kCtrl, kKeyV);
}

bool ScreenTarget::Reaches(Point at) {
    return at.x >= 0 && at.x <= desktop_.GetSystemMetrics(kScreenWidthMetric) && at.y >= 0 &&
           at.y <= desktop_.GetSystemMetrics(kScreenHeightMetric);
}

Corners ScreenTarget::Bounds() {
    const std::int32_t left = desktop_.GetSystemMetrics(kVirtualLeftMetric);
    const std::int32_t top = desktop_.GetSystemMetrics(kVirtualTopMetric);
    return {left, top, left + desktop_.GetSystemMetrics(kVirtualWidthMetric),
            top + desktop_.GetSystemMetrics(kVirtualHeightMetric)};
}

// The screen goes onto the clipboard as a screenshot would, which takes a
// while with messages dispatched, and the rectangle is cut from it.
ImageBytes ScreenTarget::Picture(const Corners& area) {
    grabber_.PutScreenOnClipboard();
    return grabber_.CutFromClipboard(area.x1, area.y1, area.Width(), area.Height());
}

}  // namespace lingxi
