// BMP files for tests: 24- or 32-bit, rows bottom-up unless `topDown`, from
// pixels given as 0xAARRGGBB words, top row first (a 24-bit file leaves the
// fourth byte out).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "capture/image_bytes.h"

namespace lingxi::fakes {

// The file is 54 header bytes (14 of file header, 40 of info header), then `stride` bytes for each
// row; every byte not set below stays zero, so compression is BI_RGB and the padding at each row's
// end is zero.
inline std::string BmpFile(std::int32_t width, std::int32_t height,
                           const std::vector<std::uint32_t>& pixels, int bits = 24,
                           bool topDown = false) {
    auto put32 = [](std::string& s, std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) {
            s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    std::int64_t stride = RowStride(width, bits);
    std::string file(54 + static_cast<std::size_t>(stride * height), '\0');
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 2, static_cast<std::uint32_t>(file.size()));
    put32(file, 10, 54);
    put32(file, 14, 40);
    put32(file, 18, static_cast<std::uint32_t>(width));
    // A negative height tells a reader that the rows run top-down: height 3 with `topDown` is
    // stored as -3.
    put32(file, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    file[26] = 1;
    file[28] = static_cast<char>(bits);
    for (std::int32_t row = 0; row < height; ++row) {
        // Bottom-up files hold the last picture row first: with height 3, picture row 0 goes to
        // file row 2.
        std::int32_t fileRow = topDown ? row : height - 1 - row;
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t p = pixels[static_cast<std::size_t>(row * width + x)];
            // Each pixel takes bits / 8 bytes, so in a 24-bit row pixel 1 starts 3 bytes in.
            std::size_t at = 54 + static_cast<std::size_t>(fileRow * stride + x * bits / 8);
            // Bytes go lowest first, blue, green, red, then alpha: 0x80FF0000 gives FF as the
            // third byte and 80 as the fourth.
            file[at] = static_cast<char>(p & 0xFF);
            file[at + 1] = static_cast<char>((p >> 8) & 0xFF);
            file[at + 2] = static_cast<char>((p >> 16) & 0xFF);
            if (bits == 32) {
                file[at + 3] = static_cast<char>(p >> 24);
            }
        }
    }
    return file;
}

// `bmp` with its header's pixels-per-metre fields (across and down) set.
inline std::string WithPixelsPerMetre(std::string bmp, std::uint32_t across, std::uint32_t down) {
    for (std::size_t i = 0; i < 4; ++i) {
        bmp[38 + i] = static_cast<char>((across >> (8 * i)) & 0xFF);
        bmp[42 + i] = static_cast<char>((down >> (8 * i)) & 0xFF);
    }
    return bmp;
}

}  // namespace lingxi::fakes
