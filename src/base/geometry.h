// Points and rectangles of pixels on the desktop.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace lingxi {

// A pixel of the virtual desktop (or of a capture, where a comment says so).
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle of the desktop by its two corners, as a step line writes it:
// (x1, y1) the top-left pixel and (x2, y2) just past the bottom-right one.
struct Corners {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    friend bool operator==(const Corners&, const Corners&) = default;

    std::int32_t Width() const { return x2 - x1; }
    std::int32_t Height() const { return y2 - y1; }
    bool Contains(Point at) const { return at.x >= x1 && at.x < x2 && at.y >= y1 && at.y < y2; }
};

// A width and a height in pixels.
struct Extent {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

// The part of `area` inside `bounds`; nullopt when they share no pixel.
inline std::optional<Corners> Clip(const Corners& area, const Corners& bounds) {
    Corners clipped{std::max(area.x1, bounds.x1), std::max(area.y1, bounds.y1),
                    std::min(area.x2, bounds.x2), std::min(area.y2, bounds.y2)};
    if (clipped.x1 >= clipped.x2 || clipped.y1 >= clipped.y2) {
        return std::nullopt;
    }
    return clipped;
}

// A rectangle of pixels as 0x00RRGGBB words, top row first, no padding.
struct PixelRect {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace lingxi
