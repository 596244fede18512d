// Small screens and pictures for the searches' tests: random rectangles of
// few colours, and pieces cut out of them.
#pragma once

#include <cstdint>
#include <random>

#include "base/geometry.h"

namespace lingxi {

// Screens and pictures made of few colours, so that many places match in
// part and several match in full.
inline PixelRect RandomRect(std::mt19937& random, std::int32_t width, std::int32_t height,
                            int colours) {
    std::uniform_int_distribution<int> pick(0, colours - 1);
    PixelRect rect{width, height, {}};
    for (std::int32_t i = 0; i < width * height; ++i) {
        rect.pixels.push_back(static_cast<std::uint32_t>(pick(random)) * 0x0A0B0C);
    }
    return rect;
}

inline PixelRect Cut(const PixelRect& screen, std::int32_t x, std::int32_t y, std::int32_t w,
                     std::int32_t h) {
    PixelRect cut{w, h, {}};
    for (std::int32_t row = 0; row < h; ++row) {
        for (std::int32_t column = 0; column < w; ++column) {
            cut.pixels.push_back(
                screen.pixels[static_cast<std::size_t>((y + row) * screen.width + x + column)]);
        }
    }
    return cut;
}

}  // namespace lingxi
