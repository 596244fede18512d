// The colour search as plainly as it can be written: every pixel in order,
// each channel on its own. The fast search must give the same answer.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "base/geometry.h"

namespace lingxi {

inline std::optional<Point> FindColourPixelByPixel(const PixelRect& screen, std::uint32_t colour,
                                                   int tolerance) {
    for (std::int32_t y = 0; y < screen.height; ++y) {
        for (std::int32_t x = 0; x < screen.width; ++x) {
            std::uint32_t pixel = screen.pixels[static_cast<std::size_t>(y) * screen.width + x];
            int red = std::abs(static_cast<int>((pixel >> 16) & 0xFF) -
                               static_cast<int>((colour >> 16) & 0xFF));
            int green = std::abs(static_cast<int>((pixel >> 8) & 0xFF) -
                                 static_cast<int>((colour >> 8) & 0xFF));
            int blue = std::abs(static_cast<int>(pixel & 0xFF) - static_cast<int>(colour & 0xFF));
            if (red <= tolerance && green <= tolerance && blue <= tolerance) {
                return Point{x, y};
            }
        }
    }
    return std::nullopt;
}

}  // namespace lingxi
