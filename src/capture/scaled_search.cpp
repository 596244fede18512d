#include "capture/scaled_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "capture/opaque_runs.h"
#include "capture/pixel_compare.h"
#include "capture/telling_places_apart.h"

namespace lingxi {
namespace {

using scaled::BlockSide;
using scaled::GreyWeight;

constexpr std::size_t kLane = 16;  // bytes compared at once

std::size_t RoundUpToLane(std::size_t count) {
    return (count + kLane - 1) / kLane * kLane;
}

// Grey levels averaged over blocks of side k, a byte each, rows padded
// with kLane zero bytes so that a comparison may read a lane past a row's
// last block.
struct Coarse {
    std::int32_t width = 0;   // in blocks
    std::int32_t height = 0;  // in blocks
    std::size_t stride = 0;   // bytes a row
    std::vector<std::uint8_t> levels;
};

// Adds to each block's sum the grey weights of its pixels on one row.
void AddRowToBlocks(const std::uint32_t* row, std::int32_t k, std::vector<std::uint32_t>& sums) {
    std::size_t block = 0;
#ifdef __SSE2__
    if (k == 4) {
        // Four pixels a lane: R + G + B of each, and G once more.
        const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
        const __m128i green = _mm_set1_epi32(0x0000FF00);
        for (; block < sums.size(); ++block) {
            const __m128i pixels =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * block));
            const __m128i weights =
                _mm_add_epi64(_mm_sad_epu8(_mm_and_si128(pixels, colour), _mm_setzero_si128()),
                              _mm_sad_epu8(_mm_and_si128(pixels, green), _mm_setzero_si128()));
            sums[block] +=
                static_cast<std::uint32_t>(_mm_cvtsi128_si32(weights)) +
                static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(weights, 8)));
        }
    }
#endif
    for (; block < sums.size(); ++block) {
        for (std::int32_t x = static_cast<std::int32_t>(block) * k;
             x < static_cast<std::int32_t>(block + 1) * k; ++x) {
            sums[block] += GreyWeight(row[x]);
        }
    }
}

// The pass ends early once `stop` is requested; its caller looks again.
Coarse CoarseScreen(const PixelRect& screen, std::int32_t k, const std::stop_token& stop) {
    Coarse coarse{screen.width / k, screen.height / k, 0, {}};
    coarse.stride = static_cast<std::size_t>(coarse.width) + kLane;
    coarse.levels.assign(coarse.stride * static_cast<std::size_t>(coarse.height) + kLane, 0);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(coarse.width));
    const auto divisor = static_cast<std::uint32_t>(4 * k * k);
    for (std::int32_t blockRow = 0; blockRow < coarse.height && !stop.stop_requested();
         ++blockRow) {
        std::fill(sums.begin(), sums.end(), 0);
        for (std::int32_t y = blockRow * k; y < (blockRow + 1) * k; ++y) {
            AddRowToBlocks(screen.pixels.data() +
                               static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width),
                           k, sums);
        }
        std::uint8_t* levels =
            coarse.levels.data() + static_cast<std::size_t>(blockRow) * coarse.stride;
        for (std::size_t block = 0; block < sums.size(); ++block) {
            levels[block] = static_cast<std::uint8_t>(sums[block] / divisor);
        }
    }
    return coarse;
}

// The picture's blocks, rows padded to whole lanes, with a mask that keeps
// the blocks that count (all their pixels opaque) and drops the rest and
// the padding.
struct CoarsePicture {
    Coarse grey;
    std::vector<std::uint8_t> counts;  // 0xFF or 0, as grey.levels
};

CoarsePicture CoarseOfPicture(const Picture& picture, std::int32_t k, const std::stop_token& stop) {
    const PixelRect& pixels = picture.pixels;
    CoarsePicture coarse{{pixels.width / k, pixels.height / k, 0, {}}, {}};
    coarse.grey.stride = RoundUpToLane(static_cast<std::size_t>(coarse.grey.width));
    const std::size_t size = coarse.grey.stride * static_cast<std::size_t>(coarse.grey.height);
    coarse.grey.levels.assign(size, 0);
    coarse.counts.assign(size, 0);
    for (std::int32_t by = 0; by < coarse.grey.height && !stop.stop_requested(); ++by) {
        for (std::int32_t bx = 0; bx < coarse.grey.width; ++bx) {
            std::uint32_t sum = 0;
            bool counts = true;
            for (std::int32_t y = by * k; y < (by + 1) * k; ++y) {
                for (std::int32_t x = bx * k; x < (bx + 1) * k; ++x) {
                    const std::size_t at =
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                        static_cast<std::size_t>(x);
                    sum += GreyWeight(pixels.pixels[at]);
                    counts = counts && (picture.opaque.empty() || picture.opaque[at] != 0);
                }
            }
            if (counts) {
                const std::size_t at = static_cast<std::size_t>(by) * coarse.grey.stride +
                                       static_cast<std::size_t>(bx);
                coarse.grey.levels[at] =
                    static_cast<std::uint8_t>(sum / static_cast<std::uint32_t>(4 * k * k));
                coarse.counts[at] = 0xFF;
            }
        }
    }
    return coarse;
}

// The picture's blocks as lanes of kLane bytes, each with where it lies in
// a row of the coarse screen's and whether its mask drops any byte.
struct Lane {
    std::size_t offset;  // from the place's first block, in the coarse screen
    const std::uint8_t* levels;
    const std::uint8_t* counts;
    bool masked;
};

std::vector<Lane> LanesOf(const CoarsePicture& picture, std::size_t screenStride) {
    std::vector<Lane> lanes;
    for (std::int32_t row = 0; row < picture.grey.height; ++row) {
        for (std::size_t i = 0; i < picture.grey.stride; i += kLane) {
            const std::size_t at = static_cast<std::size_t>(row) * picture.grey.stride + i;
            const std::uint8_t* counts = picture.counts.data() + at;
            const bool masked =
                std::any_of(counts, counts + kLane, [](std::uint8_t c) { return c == 0; });
            lanes.push_back({static_cast<std::size_t>(row) * screenStride + i,
                             picture.grey.levels.data() + at, counts, masked});
        }
    }
    return lanes;
}

// The summed grey difference of the picture's blocks from the screen's
// blocks from `screen` on.
std::uint32_t PlaceDifference(const std::uint8_t* screen, const std::vector<Lane>& lanes) {
#ifdef __SSE2__
    __m128i sums = _mm_setzero_si128();
    for (const Lane& lane : lanes) {
        __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(screen + lane.offset));
        if (lane.masked) {
            seen =
                _mm_and_si128(seen, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.counts)));
        }
        const __m128i wanted = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.levels));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(seen, wanted));
    }
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
#else
    std::uint32_t total = 0;
    for (const Lane& lane : lanes) {
        for (std::size_t i = 0; i < kLane; ++i) {
            const int seen = screen[lane.offset + i] & lane.counts[i];
            total += static_cast<std::uint32_t>(std::abs(seen - lane.levels[i]));
        }
    }
    return total;
#endif
}

// Step 1: the coarse sums at every coarse place, row by row; nullopt once
// `stop` is requested.
struct CoarseSums {
    std::int32_t columns;
    std::int32_t rows;
    std::vector<std::uint32_t> sums;
};

std::optional<CoarseSums> SumsAtEveryPlace(const Coarse& screen, const CoarsePicture& picture,
                                           const std::stop_token& stop) {
    CoarseSums places{
        screen.width - picture.grey.width + 1, screen.height - picture.grey.height + 1, {}};
    places.sums.resize(static_cast<std::size_t>(places.columns) *
                       static_cast<std::size_t>(places.rows));
    const std::vector<Lane> lanes = LanesOf(picture, screen.stride);
    for (std::int32_t y = 0; y < places.rows; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        std::uint32_t* out = places.sums.data() +
                             static_cast<std::size_t>(y) * static_cast<std::size_t>(places.columns);
        const std::uint8_t* row =
            screen.levels.data() + static_cast<std::size_t>(y) * screen.stride;
        for (std::int32_t x = 0; x < places.columns; ++x) {
            const std::uint32_t total = PlaceDifference(row + x, lanes);
            out[x] = total;
        }
    }
    return places;
}

// Step 2: the coarse places no worse than their neighbours, the best 16.
std::vector<Point> Candidates(const CoarseSums& places) {
    using Ranked = std::tuple<std::uint32_t, std::int32_t, std::int32_t>;  // sum, y, x
    std::vector<Ranked> best;
    const auto at = [&](std::int32_t x, std::int32_t y) {
        return places.sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(places.columns) +
                           static_cast<std::size_t>(x)];
    };
    for (std::int32_t y = 0; y < places.rows; ++y) {
        for (std::int32_t x = 0; x < places.columns; ++x) {
            const std::uint32_t sum = at(x, y);
            if (best.size() == scaled::kCandidates && !(Ranked{sum, y, x} < best.front())) {
                continue;
            }
            bool lowest = true;
            for (std::int32_t dy = -1; dy <= 1 && lowest; ++dy) {
                for (std::int32_t dx = -1; dx <= 1 && lowest; ++dx) {
                    const std::int32_t nx = x + dx;
                    const std::int32_t ny = y + dy;
                    lowest = nx < 0 || ny < 0 || nx >= places.columns || ny >= places.rows ||
                             at(nx, ny) >= sum;
                }
            }
            if (!lowest) {
                continue;
            }
            best.emplace_back(sum, y, x);
            std::push_heap(best.begin(), best.end());
            if (best.size() > scaled::kCandidates) {
                std::pop_heap(best.begin(), best.end());
                best.pop_back();
            }
        }
    }
    std::sort_heap(best.begin(), best.end());
    std::vector<Point> points;
    points.reserve(best.size());
    for (const auto& [sum, y, x] : best) {
        points.push_back({x, y});
    }
    return points;
}

// Step 3: the summed channel difference over the opaque pixels at (x, y),
// or nullopt as soon as it is past `limit` or `stop` is requested. One place
// of a picture the size of the screen is a pass over the screen, some
// milliseconds: the stop is looked at every kRunsBetweenStops runs.
constexpr std::size_t kRunsBetweenStops = 64;

std::optional<std::uint64_t> FineDifference(const PixelRect& screen, const PixelRect& picture,
                                            const std::vector<OpaqueRun>& runs, std::int32_t x,
                                            std::int32_t y, std::uint64_t limit,
                                            const std::stop_token& stop) {
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i % kRunsBetweenStops == kRunsBetweenStops - 1 && stop.stop_requested()) {
            return std::nullopt;
        }
        const OpaqueRun& run = runs[i];
        pixels::AddRowDifference(
            screen.pixels.data() +
                static_cast<std::size_t>(y + run.y) * static_cast<std::size_t>(screen.width) +
                static_cast<std::size_t>(x + run.x),
            picture.pixels.data() +
                static_cast<std::size_t>(run.y) * static_cast<std::size_t>(picture.width) +
                static_cast<std::size_t>(run.x),
            run.length, 255, total);
        if (total > limit) {
            return std::nullopt;
        }
    }
    return total;
}

}  // namespace

std::optional<PictureMatch> FindResizedPicture(const PixelRect& screen, const Picture& resized,
                                               int tolerance, const std::stop_token& stop) {
    const PixelRect& picture = resized.pixels;
    if (picture.width <= 0 || picture.height <= 0 || picture.width > screen.width ||
        picture.height > screen.height ||
        picture.pixels.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) ||
        (!resized.opaque.empty() && resized.opaque.size() != picture.pixels.size())) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> allowed = ResizedMatchLimit(resized, tolerance, stop);
    if (!allowed) {
        return std::nullopt;
    }
    const std::int32_t k = BlockSide(picture.width, picture.height);
    const Coarse coarseScreen = CoarseScreen(screen, k, stop);
    const CoarsePicture coarsePicture = CoarseOfPicture(resized, k, stop);
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    const std::optional<CoarseSums> sums = SumsAtEveryPlace(coarseScreen, coarsePicture, stop);
    if (!sums || stop.stop_requested()) {
        return std::nullopt;
    }
    const std::vector<OpaqueRun> runs = OpaqueRunsOf(
        picture.width, picture.height, resized.opaque.empty() ? nullptr : resized.opaque.data());
    std::optional<std::tuple<std::uint64_t, std::int32_t, std::int32_t>> best;  // difference, y, x
    for (const Point& candidate : Candidates(*sums)) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        const std::int32_t top = std::max(0, k * candidate.y - (k - 1));
        const std::int32_t bottom =
            std::min(screen.height - picture.height, k * candidate.y + (k - 1));
        const std::int32_t left = std::max(0, k * candidate.x - (k - 1));
        const std::int32_t right =
            std::min(screen.width - picture.width, k * candidate.x + (k - 1));
        for (std::int32_t y = top; y <= bottom; ++y) {
            for (std::int32_t x = left; x <= right; ++x) {
                if (stop.stop_requested()) {
                    return std::nullopt;
                }
                // Places past the allowed average, or past the best so far,
                // are left part way.
                const std::uint64_t limit =
                    best ? std::min(*allowed, std::get<0>(*best)) : *allowed;
                const std::optional<std::uint64_t> difference =
                    FineDifference(screen, picture, runs, x, y, limit, stop);
                if (difference && (!best || std::tuple(*difference, y, x) < *best)) {
                    best = std::tuple(*difference, y, x);
                }
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return PictureMatch{{std::get<2>(*best), std::get<1>(*best)}, std::get<0>(*best)};
}

}  // namespace lingxi
