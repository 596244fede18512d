#include "capture/colour_search.h"

#include <algorithm>
#include <cstdlib>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lingxi {
namespace {

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

Point PointAt(const PixelRect& screen, std::size_t index) {
    auto width = static_cast<std::size_t>(screen.width);
    return {static_cast<std::int32_t>(index % width), static_cast<std::int32_t>(index / width)};
}

}  // namespace

bool ColourMatches(std::uint32_t pixel, std::uint32_t colour, int tolerance) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(Channel(pixel, shift) - Channel(colour, shift)) > tolerance) {
            return false;
        }
    }
    return true;
}

std::optional<Point> FindColour(const PixelRect& screen, std::uint32_t colour, int tolerance) {
    if (screen.width <= 0 || screen.height <= 0 || tolerance < 0) {
        return std::nullopt;
    }
    const std::size_t count =
        std::min(screen.pixels.size(),
                 static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height));
    const std::uint32_t* pixels = screen.pixels.data();
    std::size_t i = 0;
#ifdef __SSE2__
    // Per byte: |pixel - colour| is the larger of the two saturated
    // differences; it is within the tolerance when max(difference, tolerance)
    // is the tolerance. The top byte's tolerance is 255, so it always passes.
    const std::uint8_t limit = static_cast<std::uint8_t>(std::min(tolerance, 255));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour & 0x00FFFFFF));
    const std::uint32_t limits =
        0xFF000000u | (std::uint32_t{limit} << 16) | (std::uint32_t{limit} << 8) | limit;
    const __m128i allowed = _mm_set1_epi32(static_cast<int>(limits));
    auto matching = [&](const std::uint32_t* at) {
        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i difference = _mm_or_si128(_mm_subs_epu8(four, wanted), _mm_subs_epu8(wanted, four));
        __m128i within = _mm_cmpeq_epi8(_mm_max_epu8(difference, allowed), allowed);
        // All four bytes of a pixel within: its 32-bit lane is all ones.
        return _mm_cmpeq_epi32(within, _mm_set1_epi32(-1));
    };
    // Sixteen pixels a round, one test of all of them: a screen without the
    // colour is read at the speed of memory.
    for (; i + 16 <= count; i += 16) {
        __m128i any =
            _mm_or_si128(_mm_or_si128(matching(pixels + i), matching(pixels + i + 4)),
                         _mm_or_si128(matching(pixels + i + 8), matching(pixels + i + 12)));
        if (_mm_movemask_epi8(any) != 0) {
            break;  // the first of these sixteen that matches is found below
        }
    }
#endif
    for (; i < count; ++i) {
        if (ColourMatches(pixels[i], colour, tolerance)) {
            return PointAt(screen, i);
        }
    }
    return std::nullopt;
}

}  // namespace lingxi
