// A picture that the find steps look for, as read from its file: its
// pixels, which of them count, and the DPI of the screen it was taken on.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace lingxi {

// The DPI of a picture whose file does not say: a screen at 100 %.
inline constexpr std::int32_t kStandardDpi = 96;

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

struct Picture {
    PixelRect pixels;
    // Empty when every pixel counts; otherwise one byte a pixel, top row
    // first, 0 where the pixel is transparent and matches any colour.
    std::vector<std::uint8_t> opaque;
    std::int32_t dpi = kStandardDpi;
};

}  // namespace lingxi
