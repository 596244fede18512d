#include "capture/scaled_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "capture/blurred.h"
#include "capture/opaque_runs.h"
#include "capture/pixel_compare.h"
#include "capture/telling_places_apart.h"

namespace lingxi {
namespace {

using scaled::BlockSide;

constexpr std::size_t kLane = 16;  // bytes compared at once

std::size_t RoundUpToLane(std::size_t count) {
    return (count + kLane - 1) / kLane * kLane;
}

std::uint32_t Grey(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
}

constexpr std::size_t kWideLane = 8;  // sums of 16 bits compared at once

// The screen's k x k boxes of R + G + B, at every pixel they may start at:
// - each sum, in k planes by the column's remainder modulo k, so that the
//   boxes under a picture's blocks at one place lie side by side;
// - gathered by cells of k x k starts: for each cell the smallest of its
//   boxes' sums divided by q rounded down, and the largest rounded up.
// Rows padded with a lane, so that a lane may be read past a row's end.
struct ScreenCells {
    std::int32_t width = 0;   // cells a row
    std::int32_t height = 0;  // rows of cells
    std::size_t stride = 0;   // bytes a row
    std::vector<std::uint8_t> lowest;
    std::vector<std::uint8_t> highest;
    std::size_t boxStride = 0;  // sums a row of a plane
    std::size_t boxRows = 0;    // rows of a plane: the tops a box may have
    std::vector<std::uint16_t> boxes;

    const std::uint16_t* BoxesFrom(std::int32_t x, std::int32_t top, std::int32_t k) const {
        const auto phase = static_cast<std::size_t>(x % k);
        return boxes.data() + (phase * boxRows + static_cast<std::size_t>(top)) * boxStride +
               static_cast<std::size_t>(x / k);
    }
};

// The sums of the k-wide boxes of one row of column sums, into the planes'
// rows `planes` and gathered by cells into `low` and `high`.
void GatherRow(const std::vector<std::uint32_t>& columns, std::int32_t k, std::uint16_t* planes,
               std::size_t planeSize, std::vector<std::uint32_t>& low,
               std::vector<std::uint32_t>& high) {
    const auto starts = static_cast<std::int32_t>(columns.size()) - k + 1;
    std::uint32_t box = 0;
    for (std::int32_t x = 0; x < k; ++x) {
        box += columns[static_cast<std::size_t>(x)];
    }
    // Cell by cell and phase by phase, so that no start is divided by k.
    std::int32_t x = 0;
    for (std::size_t cell = 0; x < starts; ++cell) {
        for (std::size_t phase = 0; phase < static_cast<std::size_t>(k) && x < starts;
             ++phase, ++x) {
            if (x > 0) {
                box += columns[static_cast<std::size_t>(x + k - 1)] -
                       columns[static_cast<std::size_t>(x - 1)];
            }
            planes[phase * planeSize + cell] = static_cast<std::uint16_t>(box);
            low[cell] = std::min(low[cell], box);
            high[cell] = std::max(high[cell], box);
        }
    }
}

// The pass ends early once `stop` is requested; its caller looks again.
ScreenCells CellsOfScreen(const PixelRect& screen, std::int32_t k, const std::stop_token& stop) {
    ScreenCells cells;
    cells.width = screen.width / k;
    cells.height = screen.height / k;
    cells.stride = static_cast<std::size_t>(cells.width) + kLane;
    const std::size_t size = cells.stride * static_cast<std::size_t>(cells.height) + kLane;
    cells.lowest.assign(size, 0);
    cells.highest.assign(size, 0);
    cells.boxStride = static_cast<std::size_t>(cells.width) + kWideLane;
    cells.boxRows = static_cast<std::size_t>(screen.height) - static_cast<std::size_t>(k) + 1;
    const std::size_t planeSize = cells.boxRows * cells.boxStride;
    cells.boxes.assign(static_cast<std::size_t>(k) * planeSize + kWideLane, 0);
    const auto width = static_cast<std::size_t>(screen.width);
    const auto q = static_cast<std::uint32_t>(scaled::kBoundUnit * k * k);
    const auto row = [&](std::int32_t y) {
        return screen.pixels.data() + static_cast<std::size_t>(y) * width;
    };
    std::vector<std::uint32_t> columns(width, 0);
    for (std::int32_t y = 0; y < k; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            columns[x] += Grey(row(y)[x]);
        }
    }
    std::vector<std::uint32_t> low(static_cast<std::size_t>(cells.width));
    std::vector<std::uint32_t> high(low.size());
    for (std::int32_t top = 0; top + k <= screen.height && !stop.stop_requested(); ++top) {
        if (top > 0) {
            const std::uint32_t* leaving = row(top - 1);
            const std::uint32_t* entering = row(top + k - 1);
            for (std::size_t x = 0; x < width; ++x) {
                columns[x] += Grey(entering[x]) - Grey(leaving[x]);
            }
        }
        if (top % k == 0) {
            std::fill(low.begin(), low.end(), std::numeric_limits<std::uint32_t>::max());
            std::fill(high.begin(), high.end(), 0);
        }
        GatherRow(columns, k, cells.boxes.data() + static_cast<std::size_t>(top) * cells.boxStride,
                  planeSize, low, high);
        if (top % k == k - 1 || top + k == screen.height) {
            const std::size_t at = static_cast<std::size_t>(top / k) * cells.stride;
            for (std::size_t cell = 0; cell < low.size(); ++cell) {
                cells.lowest[at + cell] = static_cast<std::uint8_t>(low[cell] / q);
                cells.highest[at + cell] = static_cast<std::uint8_t>((high[cell] + q - 1) / q);
            }
        }
    }
    return cells;
}

// The picture's k x k blocks of R + G + B, divided by q rounded up and
// rounded down. A block counts when all its pixels are opaque; one that
// does not, and the padding of each row to whole lanes, holds 255 and 0,
// which bound nothing.
// Beside them, the sums themselves and 0xFFFF where a block counts, 0
// where it does not, rows padded to whole lanes of kWideLane.
struct PictureBlocks {
    std::int32_t width = 0;   // blocks a row
    std::int32_t height = 0;  // rows of blocks
    std::size_t stride = 0;   // bytes a row, whole lanes
    std::vector<std::uint8_t> up;
    std::vector<std::uint8_t> down;
    std::size_t sumStride = 0;
    std::vector<std::uint16_t> sums;
    std::vector<std::uint16_t> counts;
};

PictureBlocks BlocksOfPicture(const Picture& picture, std::int32_t k, const std::stop_token& stop) {
    const PixelRect& pixels = picture.pixels;
    PictureBlocks blocks;
    blocks.width = pixels.width / k;
    blocks.height = pixels.height / k;
    blocks.stride = RoundUpToLane(static_cast<std::size_t>(blocks.width));
    const std::size_t size = blocks.stride * static_cast<std::size_t>(blocks.height);
    blocks.up.assign(size, 0xFF);
    blocks.down.assign(size, 0);
    blocks.sumStride =
        (static_cast<std::size_t>(blocks.width) + kWideLane - 1) / kWideLane * kWideLane;
    blocks.sums.assign(blocks.sumStride * static_cast<std::size_t>(blocks.height), 0);
    blocks.counts.assign(blocks.sums.size(), 0);
    const auto q = static_cast<std::uint32_t>(scaled::kBoundUnit * k * k);
    for (std::int32_t by = 0; by < blocks.height && !stop.stop_requested(); ++by) {
        for (std::int32_t bx = 0; bx < blocks.width; ++bx) {
            std::uint32_t sum = 0;
            bool counts = true;
            for (std::int32_t y = by * k; y < (by + 1) * k; ++y) {
                for (std::int32_t x = bx * k; x < (bx + 1) * k; ++x) {
                    const std::size_t at =
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                        static_cast<std::size_t>(x);
                    sum += Grey(pixels.pixels[at]);
                    counts = counts && (picture.opaque.empty() || picture.opaque[at] != 0);
                }
            }
            if (counts) {
                const std::size_t at =
                    static_cast<std::size_t>(by) * blocks.stride + static_cast<std::size_t>(bx);
                blocks.up[at] = static_cast<std::uint8_t>((sum + q - 1) / q);
                blocks.down[at] = static_cast<std::uint8_t>(sum / q);
                const std::size_t exact =
                    static_cast<std::size_t>(by) * blocks.sumStride + static_cast<std::size_t>(bx);
                blocks.sums[exact] = static_cast<std::uint16_t>(sum);
                blocks.counts[exact] = 0xFFFF;
            }
        }
    }
    return blocks;
}

// The picture's blocks as lanes of kLane bytes, each with where it lies in
// a row of the screen's cells.
struct Lane {
    std::size_t offset;  // from the place's first cell
    const std::uint8_t* up;
    const std::uint8_t* down;
};

std::vector<Lane> LanesOf(const PictureBlocks& blocks, std::size_t screenStride) {
    std::vector<Lane> lanes;
    for (std::int32_t row = 0; row < blocks.height; ++row) {
        for (std::size_t i = 0; i < blocks.stride; i += kLane) {
            const std::size_t at = static_cast<std::size_t>(row) * blocks.stride + i;
            bool boundsAny = false;
            for (std::size_t j = at; j < at + kLane; ++j) {
                boundsAny = boundsAny || blocks.up[j] != 0xFF;
            }
            if (boundsAny) {
                lanes.push_back({static_cast<std::size_t>(row) * screenStride + i,
                                 blocks.up.data() + at, blocks.down.data() + at});
            }
        }
    }
    return lanes;
}

// In units of q: how far each block's sum lies outside the range of the
// screen's box sums of the cell it falls on, summed.
std::uint32_t CellBound(const ScreenCells& screen, std::size_t first,
                        const std::vector<Lane>& lanes) {
#ifdef __SSE2__
    __m128i sums = _mm_setzero_si128();
    for (const Lane& lane : lanes) {
        const __m128i lowest = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(screen.lowest.data() + first + lane.offset));
        const __m128i highest = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(screen.highest.data() + first + lane.offset));
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.up));
        const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.down));
        const __m128i below = _mm_subs_epu8(lowest, up);     // the screen brighter throughout
        const __m128i above = _mm_subs_epu8(down, highest);  // the picture brighter
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_or_si128(below, above), _mm_setzero_si128()));
    }
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
#else
    std::uint32_t total = 0;
    for (const Lane& lane : lanes) {
        for (std::size_t i = 0; i < kLane; ++i) {
            const int lowest = screen.lowest[first + lane.offset + i];
            const int highest = screen.highest[first + lane.offset + i];
            total += static_cast<std::uint32_t>(std::max(0, lowest - lane.up[i]) +
                                                std::max(0, lane.down[i] - highest));
        }
    }
    return total;
#endif
}

// A lower bound of the difference at one place: how far each block's sum
// lies from the sum of the screen's box under it, summed.
std::uint32_t PlaceBound(const ScreenCells& screen, const PictureBlocks& picture, std::int32_t k,
                         Point place) {
    std::uint32_t total = 0;
    for (std::int32_t by = 0; by < picture.height; ++by) {
        const std::uint16_t* boxes = screen.BoxesFrom(place.x, place.y + k * by, k);
        const std::size_t first = static_cast<std::size_t>(by) * picture.sumStride;
        const std::uint16_t* sums = picture.sums.data() + first;
        const std::uint16_t* counts = picture.counts.data() + first;
        std::size_t i = 0;
#ifdef __SSE2__
        __m128i lanes = _mm_setzero_si128();
        for (; i < picture.sumStride; i += kWideLane) {
            const __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(boxes + i));
            const __m128i wanted = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i));
            const __m128i apart = _mm_and_si128(
                _mm_or_si128(_mm_subs_epu16(seen, wanted), _mm_subs_epu16(wanted, seen)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + i)));
            lanes = _mm_add_epi32(lanes, _mm_madd_epi16(apart, _mm_set1_epi16(1)));
        }
        alignas(16) std::uint32_t parts[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(parts), lanes);
        total += parts[0] + parts[1] + parts[2] + parts[3];
#endif
        for (; i < picture.sumStride; ++i) {
            total += static_cast<std::uint32_t>(std::abs(boxes[i] - sums[i])) & counts[i];
        }
    }
    return total;
}

// The cells of places, k x k places each, with a lower bound of every
// place's difference in them, in units of q; nullopt once `stop` is
// requested.
struct CellBounds {
    std::int32_t columns;
    std::int32_t rows;
    std::vector<std::uint32_t> bounds;
};

std::optional<CellBounds> BoundsOfEveryCell(const ScreenCells& screen, const PictureBlocks& picture,
                                            std::int32_t columns, std::int32_t rows,
                                            const std::stop_token& stop) {
    CellBounds cells{columns, rows, {}};
    cells.bounds.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    const std::vector<Lane> lanes = LanesOf(picture, screen.stride);
    for (std::int32_t y = 0; y < rows; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        std::uint32_t* out =
            cells.bounds.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
        const std::size_t first = static_cast<std::size_t>(y) * screen.stride;
        for (std::int32_t x = 0; x < columns; ++x) {
            out[x] = CellBound(screen, first + static_cast<std::size_t>(x), lanes);
        }
    }
    return cells;
}

// The summed channel difference over the opaque pixels at (x, y), or
// nullopt as soon as it is past `limit` or `stop` is requested; adds the
// pixels compared to `work`. One place of a picture the size of the screen
// is a pass over the screen, some milliseconds: the stop is looked at
// every kRunsBetweenStops runs.
constexpr std::size_t kRunsBetweenStops = 64;

std::optional<std::uint64_t> FineDifference(const PixelRect& screen, const PixelRect& picture,
                                            const std::vector<OpaqueRun>& runs, Point place,
                                            std::uint64_t limit, std::uint64_t& work,
                                            const std::stop_token& stop) {
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i % kRunsBetweenStops == kRunsBetweenStops - 1 && stop.stop_requested()) {
            return std::nullopt;
        }
        const OpaqueRun& run = runs[i];
        pixels::AddRowDifference(
            screen.pixels.data() +
                static_cast<std::size_t>(place.y + run.y) * static_cast<std::size_t>(screen.width) +
                static_cast<std::size_t>(place.x + run.x),
            picture.pixels.data() +
                static_cast<std::size_t>(run.y) * static_cast<std::size_t>(picture.width) +
                static_cast<std::size_t>(run.x),
            run.length, 255, total);
        work += static_cast<std::uint64_t>(run.length);
        if (total > limit) {
            return std::nullopt;
        }
    }
    return total;
}

bool Fits(const PixelRect& screen, const Picture& resized) {
    const PixelRect& picture = resized.pixels;
    return picture.width > 0 && picture.height > 0 && picture.width <= screen.width &&
           picture.height <= screen.height &&
           picture.pixels.size() ==
               static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) &&
           (resized.opaque.empty() || resized.opaque.size() == picture.pixels.size());
}

// The places compared so far whose difference may still matter: the best,
// and those within the margin of what the best may be.
class Contenders {
public:
    Contenders(std::uint64_t allowed, PictureSize size) : allowed_(allowed), size_(size) {}

    // The largest difference that can still matter: a place beyond it can
    // be neither the best nor too near it.
    std::uint64_t Limit() const {
        const std::uint64_t best = best_ ? std::min(allowed_, best_->difference) : allowed_;
        return best + scaled::Margin(best);
    }

    void Add(const PictureMatch& place) {
        near_.push_back(place);
        if (!best_ || BetterResizedMatch(place, *best_)) {
            best_ = place;
        }
    }

    // The best place, when it is within the limit and no distinct place
    // comes within the margin of it.
    std::optional<PictureMatch> Answer() const {
        if (!best_ || best_->difference > allowed_) {
            return std::nullopt;
        }
        const std::uint64_t rival = best_->difference + scaled::Margin(best_->difference);
        for (const PictureMatch& other : near_) {
            if (other.difference < rival &&
                scaled::Distinct(other.topLeft, best_->topLeft, size_)) {
                return std::nullopt;
            }
        }
        return best_;
    }

private:
    std::uint64_t allowed_;
    PictureSize size_;
    std::optional<PictureMatch> best_;
    std::vector<PictureMatch> near_;
};

}  // namespace

std::optional<PictureMatch> FindResizedPicture(const PixelRect& shown, const Picture& taken,
                                               int tolerance, const std::stop_token& stop) {
    if (!Fits(shown, taken)) {
        return std::nullopt;
    }
    const Picture resized = BlurredInside(taken, stop);
    const PixelRect screen = Blurred(shown, stop);
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    const PixelRect& picture = resized.pixels;
    const std::optional<std::uint64_t> allowed = ResizedMatchLimit(resized, tolerance, stop);
    if (!allowed) {
        return std::nullopt;
    }
    const std::int32_t k = BlockSide(picture.width, picture.height);
    const ScreenCells screenCells = CellsOfScreen(screen, k, stop);
    const PictureBlocks blocks = BlocksOfPicture(resized, k, stop);
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    const std::int32_t lastX = screen.width - picture.width;
    const std::int32_t lastY = screen.height - picture.height;
    const std::optional<CellBounds> cells =
        BoundsOfEveryCell(screenCells, blocks, lastX / k + 1, lastY / k + 1, stop);
    if (!cells) {
        return std::nullopt;
    }
    const std::vector<OpaqueRun> runs = OpaqueRunsOf(
        picture.width, picture.height, resized.opaque.empty() ? nullptr : resized.opaque.data());
    Contenders contenders(*allowed, {picture.width, picture.height});
    // The cells that may hold a place that matters, the lowest bound first.
    const std::uint64_t q = std::uint64_t{scaled::kBoundUnit} * static_cast<std::uint64_t>(k * k);
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    for (std::size_t cell = 0; cell < cells->bounds.size(); ++cell) {
        const std::uint64_t bound = q * cells->bounds[cell];
        if (bound <= contenders.Limit()) {
            order.emplace_back(bound, cell);
        }
    }
    std::sort(order.begin(), order.end());
    const std::uint64_t mostWork =
        std::max(scaled::kLeastFineWork,
                 scaled::kMostFineWorkPerPixel * static_cast<std::uint64_t>(screen.pixels.size()));
    std::uint64_t work = 0;
    for (const auto& [bound, cell] : order) {
        if (bound > contenders.Limit()) {
            break;
        }
        const auto cellX =
            static_cast<std::int32_t>(cell % static_cast<std::size_t>(cells->columns));
        const auto cellY =
            static_cast<std::int32_t>(cell / static_cast<std::size_t>(cells->columns));
        for (std::int32_t y = k * cellY; y < k * (cellY + 1) && y <= lastY; ++y) {
            for (std::int32_t x = k * cellX; x < k * (cellX + 1) && x <= lastX; ++x) {
                if (stop.stop_requested() || work > mostWork) {
                    return std::nullopt;
                }
                work += static_cast<std::uint64_t>(blocks.width * blocks.height);
                if (PlaceBound(screenCells, blocks, k, {x, y}) > contenders.Limit()) {
                    continue;
                }
                const std::optional<std::uint64_t> difference =
                    FineDifference(screen, picture, runs, {x, y}, contenders.Limit(), work, stop);
                if (difference) {
                    contenders.Add({{x, y}, *difference});
                }
            }
        }
    }
    return contenders.Answer();
}

}  // namespace lingxi
