// The pixel comparisons that the picture search repeats millions of times,
// four pixels at a time where SSE2 is there (every x86-64 processor), one at
// a time otherwise. Pixels are 0x??RRGGBB words: the fourth byte is not a
// colour, on the screen or in a picture, and is never compared.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lingxi::pixels {

inline constexpr std::uint32_t kColourBits = 0x00FFFFFF;

// The three channel differences of two pixels: the largest and their sum.
struct ChannelDifference {
    int largest;
    int total;
};

inline ChannelDifference Compare(std::uint32_t a, std::uint32_t b) {
    int blue = std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF));
    int green = std::abs(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF));
    int red = std::abs(static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF));
    return {std::max({blue, green, red}), blue + green + red};
}

// Whether screen pixels lie within a tolerance of one colour on every
// channel (tolerance 0: are that colour).
class NearColour {
public:
    NearColour(std::uint32_t colour, int tolerance)
        : colour_(colour & kColourBits), tolerance_(tolerance) {
#ifdef __SSE2__
        wanted_ = _mm_set1_epi32(static_cast<int>(colour_));
        allowed_ = _mm_set1_epi8(static_cast<char>(tolerance));
#endif
    }

    bool One(std::uint32_t pixel) const {
        return Compare(pixel, colour_).largest <= tolerance_;
    }

    // Bit i set when pixels[i] is near, for i = 0 to 3.
    unsigned Four(const std::uint32_t* pixels) const {
#ifdef __SSE2__
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(Near4(pixels))));
#else
        unsigned near = 0;
        for (unsigned i = 0; i < 4; ++i) {
            near |= One(pixels[i]) ? 1u << i : 0u;
        }
        return near;
#endif
    }

    // Bit i set when pixels[i] is near, for i = 0 to 15.
    unsigned Sixteen(const std::uint32_t* pixels) const {
#ifdef __SSE2__
        __m128i low = _mm_packs_epi32(Near4(pixels), Near4(pixels + 4));
        __m128i high = _mm_packs_epi32(Near4(pixels + 8), Near4(pixels + 12));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
#else
        unsigned near = 0;
        for (unsigned i = 0; i < 16; i += 4) {
            near |= Four(pixels + i) << i;
        }
        return near;
#endif
    }

private:
#ifdef __SSE2__
    // All ones in the lanes of the pixels that are near.
    __m128i Near4(const std::uint32_t* pixels) const {
        __m128i seen = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)),
                                     _mm_set1_epi32(static_cast<int>(kColourBits)));
        if (tolerance_ == 0) {
            return _mm_cmpeq_epi32(seen, wanted_);
        }
        __m128i apart = _mm_or_si128(_mm_subs_epu8(seen, wanted_), _mm_subs_epu8(wanted_, seen));
        return _mm_cmpeq_epi32(_mm_subs_epu8(apart, allowed_), _mm_setzero_si128());
    }
#endif

    std::uint32_t colour_;
    int tolerance_;
#ifdef __SSE2__
    __m128i wanted_;
    __m128i allowed_;
#endif
};

// Bit i set when values[i] < limit, for i = 0 to 15.
inline unsigned Below16(const std::uint32_t* values, std::uint32_t limit) {
#ifdef __SSE2__
    // Unsigned order by way of signed: both sides with the top bit flipped.
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i most = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(limit)), flip);
    __m128i below[4];
    for (int i = 0; i < 4; ++i) {
        __m128i value =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + std::ptrdiff_t{4} * i));
        below[i] = _mm_cmplt_epi32(_mm_xor_si128(value, flip), most);
    }
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm_packs_epi32(below[0], below[1]), _mm_packs_epi32(below[2], below[3]))));
#else
    unsigned below = 0;
    for (unsigned i = 0; i < 16; ++i) {
        below |= values[i] < limit ? 1u << i : 0u;
    }
    return below;
#endif
}

// For each of three rows of values: running[i] = values[0] + ... +
// values[i], for i below count, modulo 2^32. The three together, so that
// their chains of additions overlap.
inline void RunningSums(const std::uint32_t* const values[3], std::size_t count,
                        std::uint32_t* const running[3]) {
    std::size_t i = 0;
    std::uint32_t sums[3] = {0, 0, 0};
#ifdef __SSE2__
    __m128i carried[3] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    for (; i + 4 <= count; i += 4) {
        for (int row = 0; row < 3; ++row) {
            __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values[row] + i));
            four = _mm_add_epi32(four, _mm_slli_si128(four, 4));
            four = _mm_add_epi32(four, _mm_slli_si128(four, 8));
            four = _mm_add_epi32(four, carried[row]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(running[row] + i), four);
            carried[row] = _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 3, 3, 3));
        }
    }
    for (int row = 0; row < 3; ++row) {
        sums[row] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(carried[row]));
    }
#endif
    for (; i < count; ++i) {
        for (int row = 0; row < 3; ++row) {
            sums[row] += values[row][i];
            running[row][i] = sums[row];
        }
    }
}

// Whether `count` screen pixels show exactly the picture's colours.
inline bool RowEqual(const std::uint32_t* screen, const std::uint32_t* picture,
                     std::int32_t count) {
    std::int32_t i = 0;
#ifdef __SSE2__
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourBits));
    for (; i + 4 <= count; i += 4) {
        __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(screen + i));
        __m128i wanted = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
        __m128i apart = _mm_and_si128(_mm_xor_si128(seen, wanted), colourBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(apart, _mm_setzero_si128())) != 0xFFFF) {
            return false;
        }
    }
#endif
    for (; i < count; ++i) {
        if (((screen[i] ^ picture[i]) & kColourBits) != 0) {
            return false;
        }
    }
    return true;
}

// Bit i set when pixels a[i] and b[i] have the same colour, for i = 0 to
// 63; the fourth byte of either is not looked at.
inline std::uint64_t SameColour64(const std::uint32_t* a, const std::uint32_t* b) {
    std::uint64_t same = 0;
#ifdef __SSE2__
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourBits));
    for (unsigned i = 0; i < 64; i += 4) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i equal =
            _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(x, y), colourBits), _mm_setzero_si128());
        same |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(equal))) << i;
    }
#else
    for (unsigned i = 0; i < 64; ++i) {
        same |= ((a[i] ^ b[i]) & kColourBits) == 0 ? std::uint64_t{1} << i : 0;
    }
#endif
    return same;
}

// Adds to `total` the channel differences of `count` screen pixels from the
// picture's; false when a channel differs by more than the tolerance (then
// `total` is left part way).
inline bool AddRowDifference(const std::uint32_t* screen, const std::uint32_t* picture,
                             std::int32_t count, int tolerance, std::uint64_t& total) {
    std::int32_t i = 0;
#ifdef __SSE2__
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourBits));
    const __m128i allowed = _mm_set1_epi8(static_cast<char>(tolerance));
    __m128i sums = _mm_setzero_si128();
    __m128i over = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(screen + i));
        __m128i wanted = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
        __m128i apart = _mm_and_si128(
            _mm_or_si128(_mm_subs_epu8(seen, wanted), _mm_subs_epu8(wanted, seen)), colourBits);
        over = _mm_or_si128(over, _mm_subs_epu8(apart, allowed));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(apart, _mm_setzero_si128()));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) != 0xFFFF) {
        return false;
    }
    alignas(16) std::uint64_t halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), sums);
    total += halves[0] + halves[1];
#endif
    for (; i < count; ++i) {
        ChannelDifference difference = Compare(screen[i], picture[i]);
        if (difference.largest > tolerance) {
            return false;
        }
        total += static_cast<std::uint64_t>(difference.total);
    }
    return true;
}

// The index of the first of `count` screen pixels with a channel that
// differs from the picture's by more than the tolerance; `count` when none.
inline std::int32_t FirstBeyond(const std::uint32_t* screen, const std::uint32_t* picture,
                                std::int32_t count, int tolerance) {
    std::int32_t i = 0;
#ifdef __SSE2__
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourBits));
    const __m128i allowed = _mm_set1_epi8(static_cast<char>(tolerance));
    for (; i + 4 <= count; i += 4) {
        __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(screen + i));
        __m128i wanted = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
        __m128i apart = _mm_and_si128(
            _mm_or_si128(_mm_subs_epu8(seen, wanted), _mm_subs_epu8(wanted, seen)), colourBits);
        __m128i over = _mm_cmpeq_epi8(_mm_subs_epu8(apart, allowed), _mm_setzero_si128());
        const unsigned within = static_cast<unsigned>(_mm_movemask_epi8(over));
        if (within != 0xFFFF) {
            return i + std::countr_one(within) / 4;
        }
    }
#endif
    for (; i < count; ++i) {
        if (Compare(screen[i], picture[i]).largest > tolerance) {
            return i;
        }
    }
    return count;
}

}  // namespace lingxi::pixels
