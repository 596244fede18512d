#include "capture/blurred.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lingxi {
namespace {

// Four sums a pixel, one for each of its bytes (blue, green, red and the
// fourth, which is dropped at the end).
constexpr std::size_t kLanes = 4;

// (sum + 4) / 9 for every sum of nine bytes: sum x 7282 / 2^16 rounds down
// to the same for any x up to 2303, so that it takes a multiplication.
constexpr std::uint32_t kNinth = 7282;

std::uint32_t Byte(std::uint32_t pixel, std::size_t lane) {
    return (pixel >> (8 * lane)) & 0xFF;
}

// The sums of each byte over the three pixels centred on each of a row's.
void SumAcross(const std::uint32_t* row, std::int32_t width, std::uint16_t* sums) {
    const auto one = [&](std::int32_t x) {
        const std::uint32_t left = row[std::max(x - 1, 0)];
        const std::uint32_t middle = row[x];
        const std::uint32_t right = row[std::min(x + 1, width - 1)];
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            sums[kLanes * static_cast<std::size_t>(x) + lane] = static_cast<std::uint16_t>(
                Byte(left, lane) + Byte(middle, lane) + Byte(right, lane));
        }
    };
    one(0);
    std::int32_t x = 1;
#ifdef __SSE2__
    // Four pixels at a time, while the pixel after the fourth is in the row.
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 < width; x += 4) {
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x - 1));
        const __m128i middle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 1));
        const __m128i low = _mm_add_epi16(
            _mm_add_epi16(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(middle, zero)),
            _mm_unpacklo_epi8(right, zero));
        const __m128i high = _mm_add_epi16(
            _mm_add_epi16(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(middle, zero)),
            _mm_unpackhi_epi8(right, zero));
        auto* out = reinterpret_cast<__m128i*>(sums + kLanes * static_cast<std::size_t>(x));
        _mm_storeu_si128(out, low);
        _mm_storeu_si128(out + 1, high);
    }
#endif
    for (; x < width; ++x) {
        one(x);
    }
}

// One softened row from the sums across of the rows above, at and below it.
void SumDown(const std::uint16_t* above, const std::uint16_t* middle, const std::uint16_t* below,
             std::size_t count, std::uint32_t* out) {
    std::size_t i = 0;
#ifdef __SSE2__
    // Four pixels, sixteen sums, at a time.
    const __m128i four = _mm_set1_epi16(4);
    const __m128i ninth = _mm_set1_epi16(static_cast<short>(kNinth));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const auto part = [&](std::size_t at) {
        const auto load = [at](const std::uint16_t* sums) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + at));
        };
        const __m128i sum = _mm_add_epi16(
            _mm_add_epi16(_mm_add_epi16(load(above), load(middle)), load(below)), four);
        return _mm_mulhi_epu16(sum, ninth);
    };
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_and_si128(_mm_packus_epi16(part(i), part(i + 8)), colour);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i / kLanes), bytes);
    }
#endif
    for (; i < count; i += kLanes) {
        std::uint32_t colour = 0;
        for (std::size_t lane = 0; lane < 3; ++lane) {
            const std::uint32_t sum = above[i + lane] + middle[i + lane] + below[i + lane];
            colour |= (sum + 4) * kNinth >> 16 << (8 * lane);
        }
        out[i / kLanes] = colour;
    }
}

}  // namespace

PixelRect Blurred(const PixelRect& pixels, const std::stop_token& stop) {
    const std::int32_t width = pixels.width;
    const std::int32_t height = pixels.height;
    if (width <= 0 || height <= 0) {
        return {};
    }
    const auto rowSums = static_cast<std::size_t>(width) * kLanes;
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
        blurred.pixels.resize(blurred.pixels.size() + static_cast<std::size_t>(width));
        SumDown(
            sumsOf(std::max(y - 1, 0)), sumsOf(y), sumsOf(std::min(y + 1, height - 1)), rowSums,
            blurred.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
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
