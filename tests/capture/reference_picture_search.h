// The picture search as plainly as it can be written: every pixel at every
// place. The fast search must give the same answer; the unit tests and the
// fuzzer hold it to that.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "capture/picture_search.h"

namespace lingxi {

inline std::optional<PictureMatch> FindPictureAtEveryPlace(const PixelRect& screen,
                                                           const PixelRect& picture,
                                                           int tolerance) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width > screen.width ||
        picture.height > screen.height) {
        return std::nullopt;
    }
    std::optional<PictureMatch> best;
    for (std::int32_t y = 0; y + picture.height <= screen.height; ++y) {
        for (std::int32_t x = 0; x + picture.width <= screen.width; ++x) {
            std::uint64_t total = 0;
            bool matches = true;
            for (std::int32_t py = 0; py < picture.height; ++py) {
                for (std::int32_t px = 0; px < picture.width; ++px) {
                    std::uint32_t a =
                        screen.pixels[static_cast<std::size_t>(y + py) * screen.width + x + px];
                    std::uint32_t b =
                        picture.pixels[static_cast<std::size_t>(py) * picture.width + px];
                    for (int shift : {0, 8, 16}) {
                        int channel = std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                               static_cast<int>((b >> shift) & 0xFF));
                        matches = matches && channel <= tolerance;
                        total += static_cast<std::uint64_t>(channel);
                    }
                }
            }
            if (matches && (!best || total < best->difference)) {
                best = PictureMatch{{x, y}, total};
            }
        }
    }
    return best;
}

}  // namespace lingxi
