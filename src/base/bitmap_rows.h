// A bitmap as the clipboard gives it: the shape the desktop hands over and
// the picture code turns into a BMP's bytes.
#pragma once

#include <cstdint>
#include <string>

namespace lingxi {

// A bitmap's size and its 24-bit rows, bottom row first, each padded to a
// multiple of 4 bytes.
struct BitmapRows {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string rows;
};

}  // namespace lingxi
