// The picture search as plainly as it can be written: every pixel that
// counts at every place, in scan order, once for an exact match and once
// within the tolerance. The fast search must give the same answer; the unit tests and the
// fuzzer hold it to that.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "capture/picture_search.h"

namespace lingxi {

// The summed difference at (x, y), or nullopt when a channel of a pixel
// differs by more than the tolerance; only the pixels that `opaque` marks
// count, or all when it is empty.
inline std::optional<std::uint64_t> DifferenceAt(const PixelRect& screen, const PixelRect& picture,
                                                 std::int32_t x, std::int32_t y, int tolerance,
                                                 std::span<const std::uint8_t> opaque = {}) {
    std::uint64_t total = 0;
    bool matches = true;
    for (std::int32_t py = 0; py < picture.height; ++py) {
        for (std::int32_t px = 0; px < picture.width; ++px) {
            if (!opaque.empty() && opaque[static_cast<std::size_t>(py * picture.width + px)] == 0) {
                continue;
            }
            std::uint32_t a =
                screen.pixels[static_cast<std::size_t>(y + py) * screen.width + x + px];
            std::uint32_t b = picture.pixels[static_cast<std::size_t>(py) * picture.width + px];
            for (int shift : {0, 8, 16}) {
                int channel = std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                       static_cast<int>((b >> shift) & 0xFF));
                matches = matches && channel <= tolerance;
                total += static_cast<std::uint64_t>(channel);
            }
        }
    }
    return matches ? std::optional(total) : std::nullopt;
}

// The first place in scan order that `matches`, with its difference.
template <class Matches>
std::optional<PictureMatch> FirstPlace(const PixelRect& screen, const PixelRect& picture,
                                       Matches matches) {
    for (std::int32_t y = 0; y + picture.height <= screen.height; ++y) {
        for (std::int32_t x = 0; x + picture.width <= screen.width; ++x) {
            if (std::optional<std::uint64_t> total = matches(x, y)) {
                return PictureMatch{{x, y}, *total};
            }
        }
    }
    return std::nullopt;
}

// The first exact place, else the first place within the tolerance.
inline std::optional<PictureMatch> FindPictureAtEveryPlace(
    const PixelRect& screen, const PixelRect& picture, int tolerance,
    std::span<const std::uint8_t> opaque = {}) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width > screen.width ||
        picture.height > screen.height) {
        return std::nullopt;
    }
    auto within = [&](int allowed) {
        return [&, allowed](std::int32_t x, std::int32_t y) {
            return DifferenceAt(screen, picture, x, y, allowed, opaque);
        };
    };
    if (auto exact = FirstPlace(screen, picture, within(0))) {
        return exact;
    }
    return FirstPlace(screen, picture, within(tolerance));
}

}  // namespace lingxi
