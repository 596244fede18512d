// Points and rectangles of pixels on the desktop.
#pragma once

#include <cstdint>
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
};

// A rectangle of pixels as 0x00RRGGBB words, top row first, no padding.
struct PixelRect {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace lingxi
