#include "capture/picture_search.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lingxi {
namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

// The largest difference of the three channels, and their sum.
struct PixelDifference {
    int largest;
    int total;
};

PixelDifference Compare(std::uint32_t a, std::uint32_t b) {
    int blue = std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF));
    int green = std::abs(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF));
    int red = std::abs(static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF));
    return {std::max({blue, green, red}), blue + green + red};
}

bool Fits(const PixelRect& screen, const PixelRect& picture) {
    return picture.width > 0 && picture.height > 0 && picture.width <= screen.width &&
           picture.height <= screen.height;
}

// One pixel of the picture, where it lies at a place of the screen.
struct CheckedPixel {
    std::uint32_t colour;
    std::ptrdiff_t screenOffset;  // from the place's top-left pixel
};

// The picture's pixels, rarest colour first: a place that does not match is
// then nearly always told by its first pixel or two.
std::vector<CheckedPixel> CheckOrder(const PixelRect& picture, std::int32_t screenWidth) {
    std::unordered_map<std::uint32_t, int> counts;
    for (std::uint32_t colour : picture.pixels) {
        ++counts[colour & kColourBits];
    }
    std::vector<int> rarity(picture.pixels.size());
    std::vector<std::int32_t> indexes(picture.pixels.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        rarity[i] = counts[picture.pixels[i] & kColourBits];
        indexes[i] = static_cast<std::int32_t>(i);
    }
    std::stable_sort(indexes.begin(), indexes.end(),
                     [&](std::int32_t a, std::int32_t b) { return rarity[a] < rarity[b]; });
    std::vector<CheckedPixel> order;
    order.reserve(indexes.size());
    for (std::int32_t index : indexes) {
        std::int32_t x = index % picture.width;
        std::int32_t y = index / picture.width;
        order.push_back({picture.pixels[index] & kColourBits,
                         static_cast<std::ptrdiff_t>(y) * screenWidth + x});
    }
    return order;
}

// How many of the rarest pixels the vectorised pass checks at every place:
// together they rule out nearly every place of a screen on which each of
// their colours is common.
constexpr std::size_t kScreenedPixels = 4;

// Appends to `candidates` the places x (0 to places-1) of row `y` at which
// each of the `screened` pixels is within the tolerance of the screen.
void CollectCandidates(const PixelRect& screen, std::int32_t y,
                       const std::vector<CheckedPixel>& screened, std::int32_t places,
                       int tolerance, std::vector<std::int32_t>& candidates) {
    const std::uint32_t* place =
        screen.pixels.data() + static_cast<std::ptrdiff_t>(y) * screen.width;
    std::int32_t x = 0;
#ifdef __SSE2__
    const __m128i allowed = _mm_set1_epi8(static_cast<char>(tolerance));
    const __m128i channels = _mm_set1_epi32(static_cast<int>(kColourBits));
    const __m128i zero = _mm_setzero_si128();
    __m128i wanted[kScreenedPixels];
    for (std::size_t i = 0; i < screened.size(); ++i) {
        wanted[i] = _mm_set1_epi32(static_cast<int>(screened[i].colour));
    }
    for (; x + 4 <= places; x += 4) {
        int within = 0xF;
        for (std::size_t i = 0; i < screened.size() && within != 0; ++i) {
            __m128i seen = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                             place + x + screened[i].screenOffset)),
                                         channels);
            __m128i equal;
            if (tolerance == 0) {
                equal = _mm_cmpeq_epi32(seen, wanted[i]);
            } else {
                __m128i apart =
                    _mm_or_si128(_mm_subs_epu8(seen, wanted[i]), _mm_subs_epu8(wanted[i], seen));
                equal = _mm_cmpeq_epi32(_mm_subs_epu8(apart, allowed), zero);
            }
            within &= _mm_movemask_ps(_mm_castsi128_ps(equal));
        }
        for (int lane = 0; within != 0; ++lane, within >>= 1) {
            if (within & 1) {
                candidates.push_back(x + lane);
            }
        }
    }
#endif
    for (; x < places; ++x) {
        bool near = true;
        for (const CheckedPixel& pixel : screened) {
            near =
                near && Compare(place[x + pixel.screenOffset], pixel.colour).largest <= tolerance;
        }
        if (near) {
            candidates.push_back(x);
        }
    }
}

}  // namespace

std::optional<PictureMatch> FindPicture(const PixelRect& screen, const PixelRect& picture,
                                        int tolerance) {
    if (!Fits(screen, picture)) {
        return std::nullopt;
    }
    const std::vector<CheckedPixel> order = CheckOrder(picture, screen.width);
    const std::vector<CheckedPixel> screened(
        order.begin(),
        order.begin() + static_cast<std::ptrdiff_t>(std::min(kScreenedPixels, order.size())));
    const std::int32_t places = screen.width - picture.width + 1;
    std::optional<PictureMatch> best;
    std::vector<std::int32_t> candidates;
    for (std::int32_t y = 0; y + picture.height <= screen.height; ++y) {
        candidates.clear();
        CollectCandidates(screen, y, screened, places, tolerance, candidates);
        for (std::int32_t x : candidates) {
            const std::uint32_t* place =
                screen.pixels.data() + static_cast<std::ptrdiff_t>(y) * screen.width + x;
            // A later place wins only with a smaller total: it loses ties.
            std::uint64_t limit =
                best ? best->difference : std::numeric_limits<std::uint64_t>::max();
            std::uint64_t total = 0;
            bool matches = true;
            for (const CheckedPixel& pixel : order) {
                PixelDifference difference = Compare(place[pixel.screenOffset], pixel.colour);
                total += static_cast<std::uint64_t>(difference.total);
                if (difference.largest > tolerance || total >= limit) {
                    matches = false;
                    break;
                }
            }
            if (matches) {
                best = PictureMatch{{x, y}, total};
                if (total == 0) {
                    return best;  // nothing later can beat an exact match
                }
            }
        }
    }
    return best;
}

}  // namespace lingxi
