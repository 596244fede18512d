#include "capture/blurred.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lingxi {
namespace {

// The sums of each channel over the three pixels centred on each of a
// row's, three numbers a pixel (blue, green, red).
void SumAcross(const std::uint32_t* row, std::int32_t width, std::uint16_t* sums) {
    for (std::int32_t x = 0; x < width; ++x) {
        const std::uint32_t left = row[std::max(x - 1, 0)];
        const std::uint32_t middle = row[x];
        const std::uint32_t right = row[std::min(x + 1, width - 1)];
        for (int channel = 0; channel < 3; ++channel) {
            const int shift = 8 * channel;
            sums[3 * x + channel] = static_cast<std::uint16_t>(
                ((left >> shift) & 0xFF) + ((middle >> shift) & 0xFF) + ((right >> shift) & 0xFF));
        }
    }
}

}  // namespace

PixelRect Blurred(const PixelRect& pixels, const std::stop_token& stop) {
    const std::int32_t width = pixels.width;
    const std::int32_t height = pixels.height;
    if (width <= 0 || height <= 0) {
        return {};
    }
    const auto rowSums = static_cast<std::size_t>(width) * 3;
    // The sums across of rows y - 1, y and y + 1, by y modulo 3.
    std::vector<std::uint16_t> across(3 * rowSums);
    const auto row = [&](std::int32_t y) {
        return pixels.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };
    const auto sumsOf = [&](std::int32_t y) {
        return across.data() + static_cast<std::size_t>(y % 3) * rowSums;
    };
    // The rows are added one at a time: the pages of a large picture are
    // first touched row by row, between looks at the stop.
    PixelRect blurred{width, height, {}};
    blurred.pixels.reserve(pixels.pixels.size());
    SumAcross(row(0), width, sumsOf(0));
    for (std::int32_t y = 0; y < height; ++y) {
        if (stop.stop_requested()) {
            return {};
        }
        if (y + 1 < height) {
            SumAcross(row(y + 1), width, sumsOf(y + 1));  // in the place of row y - 2's
        }
        const std::uint16_t* above = sumsOf(std::max(y - 1, 0));
        const std::uint16_t* middle = sumsOf(y);
        const std::uint16_t* below = sumsOf(std::min(y + 1, height - 1));
        blurred.pixels.resize(blurred.pixels.size() + static_cast<std::size_t>(width));
        std::uint32_t* out =
            blurred.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (std::size_t i = 0; i < rowSums; i += 3) {
            std::uint32_t colour = 0;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                const std::uint32_t sum =
                    above[i + channel] + middle[i + channel] + below[i + channel];
                colour |= (sum + 4) / 9 << (8 * channel);
            }
            out[i / 3] = colour;
        }
    }
    return blurred;
}

Picture BlurredInside(const Picture& picture, const std::stop_token& stop) {
    const std::int32_t width = picture.pixels.width;
    const std::int32_t height = picture.pixels.height;
    Picture blurred{Blurred(picture.pixels, stop), {}, picture.dpi};
    if (blurred.pixels.pixels.empty()) {
        return blurred;
    }
    const auto counts = [&](std::int32_t x, std::int32_t y) {
        return picture.opaque.empty() ||
               picture.opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)] != 0;
    };
    blurred.opaque.reserve(picture.pixels.pixels.size());
    blurred.opaque.resize(static_cast<std::size_t>(width), 0);  // the top row
    for (std::int32_t y = 1; y + 1 < height; ++y) {
        if (stop.stop_requested()) {
            return {{}, {}, picture.dpi};
        }
        blurred.opaque.resize(blurred.opaque.size() + static_cast<std::size_t>(width), 0);
        for (std::int32_t x = 1; x + 1 < width; ++x) {
            bool all = true;
            for (std::int32_t dy = -1; dy <= 1 && all; ++dy) {
                for (std::int32_t dx = -1; dx <= 1 && all; ++dx) {
                    all = counts(x + dx, y + dy);
                }
            }
            blurred.opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)] = all ? 1 : 0;
        }
    }
    blurred.opaque.resize(picture.pixels.pixels.size(), 0);  // the bottom row
    return blurred;
}

}  // namespace lingxi
