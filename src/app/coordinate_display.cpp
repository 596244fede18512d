#include "app/coordinate_display.h"

namespace lingxi {

void CoordinateDisplay::OnBoxClicked() {
    if (box_.IsChecked()) {
        timer_.SetPeriod(kRefreshMs);
        return;
    }
    timer_.SetPeriod(0);
    window_.SetTitle(texts_.idleTitle);
}

void CoordinateDisplay::OnTick() {
    // x and y come from two separate readings, as the title has always shown.
    std::int32_t x = desktop_.GetCursorPos().x;
    std::int32_t y = desktop_.GetCursorPos().y;
    window_.SetTitle(ToText(x) + "," + ToText(y));
}

}  // namespace lingxi
