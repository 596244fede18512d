#include "capture/picture_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <stop_token>
#include <utility>
#include <vector>

#include "capture/box_bounds.h"
#include "capture/exact_hash_search.h"
#include "capture/off_palette_places.h"
#include "capture/opaque_runs.h"
#include "capture/picture_search_paths.h"
#include "capture/pixel_compare.h"
#include "capture/repeated_places.h"

namespace lingxi {
namespace {

using pixels::kColourBits;

// Places are numbered in 32 bits where they are kept (Bounded below).
constexpr std::size_t kMostScreenPixels = std::size_t{1} << 32;

bool Fits(const PixelRect& screen, const PixelRect& picture) {
    return screen.pixels.size() < kMostScreenPixels && picture.width > 0 && picture.height > 0 &&
           picture.width <= screen.width && picture.height <= screen.height &&
           picture.pixels.size() ==
               static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
}

// A place where the picture may lie is told by the index of the screen pixel
// under the picture's top-left pixel, so that scan order (topmost, then
// leftmost) is the order of the indexes.
using Place = std::size_t;

// Roughly how many pixels of the screen lie near a colour, counted on an
// even sample of the screen: exactly for tolerance 0, otherwise in bins of
// 16 levels a channel, summed so that any count takes 8 look-ups.
class ColourCensus {
public:
    // The samples lie far apart, each a page of its own on a large screen:
    // `stop` is looked at every 256 of them, and once it is requested the
    // census is left unfinished (the search then ends without using it).
    ColourCensus(const PixelRect& screen, const std::stop_token& stop)
        : exact_(kExactSlots, Entry{kEmpty, 0}),
          cumulative_(static_cast<std::size_t>(kSide) * kSide * kSide, 0) {
        const std::size_t count = screen.pixels.size();
        const std::size_t step = std::max<std::size_t>(1, count / kSamples) | 1;
        for (std::size_t i = step / 2; i < count; i += step) {
            if ((i / step) % kSamplesBetweenStops == 0 && stop.stop_requested()) {
                return;
            }
            const std::uint32_t colour = screen.pixels[i] & kColourBits;
            ++Slot(colour).count;
            ++cumulative_[Index(Bin(colour >> 16) + 1, Bin(colour >> 8) + 1, Bin(colour) + 1)];
        }
        for (int axis = 0; axis < 3; ++axis) {
            Accumulate(axis);
        }
    }

    // The sampled pixels whose every channel may lie within `tolerance` of
    // `colour`'s (whole bins, so some lie a little further).
    std::uint32_t Near(std::uint32_t colour, int tolerance) const {
        if (tolerance == 0) {
            const Entry& entry = Slot(colour);
            return entry.colour == colour ? entry.count : 0;
        }
        std::array<int, 3> low{};
        std::array<int, 3> high{};
        for (int channel = 0; channel < 3; ++channel) {
            int value = static_cast<int>((colour >> (16 - 8 * channel)) & 0xFF);
            low[channel] = Bin(static_cast<std::uint32_t>(std::max(0, value - tolerance)));
            high[channel] = Bin(static_cast<std::uint32_t>(std::min(255, value + tolerance))) + 1;
        }
        std::int64_t count = 0;
        for (int corner = 0; corner < 8; ++corner) {
            int r = corner & 1 ? low[0] : high[0];
            int g = corner & 2 ? low[1] : high[1];
            int b = corner & 4 ? low[2] : high[2];
            std::int64_t sign = std::popcount(static_cast<unsigned>(corner)) % 2 == 0 ? 1 : -1;
            count += sign * cumulative_[Index(r, g, b)];
        }
        return static_cast<std::uint32_t>(count);
    }

private:
    static constexpr std::size_t kSamples = 4096;
    static constexpr std::size_t kSamplesBetweenStops = 256;
    static constexpr std::size_t kExactSlots = 2 * kSamples;  // a power of 2, never full
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;       // no colour has a fourth byte
    static constexpr int kBins = 16;
    static constexpr std::size_t kSide = kBins + 1;  // index 0 of each axis: the empty sums

    struct Entry {
        std::uint32_t colour;
        std::uint32_t count;
    };

    // The entry of `colour`, or the empty one where it would go: open
    // addressing, probed linearly. Const: a look-up never claims the slot.
    std::size_t Find(std::uint32_t colour) const {
        std::size_t slot = (colour * 0x9E3779B1u) >> 19 & (kExactSlots - 1);
        while (exact_[slot].colour != colour && exact_[slot].colour != kEmpty) {
            slot = (slot + 1) & (kExactSlots - 1);
        }
        return slot;
    }
    Entry& Slot(std::uint32_t colour) {
        Entry& entry = exact_[Find(colour)];
        entry.colour = colour;
        return entry;
    }
    const Entry& Slot(std::uint32_t colour) const { return exact_[Find(colour)]; }

    static int Bin(std::uint32_t channel) { return static_cast<int>((channel & 0xFF) >> 4); }
    static std::size_t Index(int r, int g, int b) {
        return (static_cast<std::size_t>(r) * kSide + static_cast<std::size_t>(g)) * kSide +
               static_cast<std::size_t>(b);
    }
    void Accumulate(int axis) {
        const std::size_t step = axis == 0 ? kSide * kSide : (axis == 1 ? kSide : 1);
        for (std::size_t i = 0; i < cumulative_.size(); ++i) {
            if (i / step % kSide != 0) {
                cumulative_[i] += cumulative_[i - step];
            }
        }
    }

    std::vector<Entry> exact_;
    std::vector<std::uint32_t> cumulative_;
};

// One pixel of the picture that every place is first tested on.
struct Probe {
    pixels::NearColour near;
    std::ptrdiff_t offset;  // from the place's top-left pixel, in screen pixels
};

constexpr std::size_t kMostProbes = 6;
constexpr std::size_t kProbeCandidates = 256;
// The probes are chosen among at most this many of the picture's pixels,
// spread evenly, so that choosing them takes well under a millisecond for
// any picture.
constexpr std::size_t kMostPixelsConsidered = 1 << 14;

// The probes: the picture's pixels whose colours are rarest on the screen,
// no two of them neighbours, since neighbours tend to pass or fail together.
// Once `stop` is requested (looked at every 1024 pixels considered), the
// probes found so far.
std::vector<Probe> ChooseProbes(const ColourCensus& census, const PictureView& picture,
                                std::int32_t screenWidth, int tolerance,
                                const std::stop_token& stop) {
    // The rarest pixels, as (how often seen, index) pairs, ordered: a heap
    // of the fixed number considered, so that no picture-sized list is made.
    std::vector<std::pair<std::uint32_t, std::int32_t>> rarest;
    rarest.reserve(kProbeCandidates + 1);
    const std::size_t count = picture.Pixels();
    const std::size_t step = std::max<std::size_t>(1, count / kMostPixelsConsidered);
    for (std::size_t i = 0; i < count; i += step) {
        if ((i / step) % 1024 == 0 && stop.stop_requested()) {
            break;
        }
        if (picture.opaque != nullptr && picture.opaque[i] == 0) {
            continue;
        }
        const std::pair<std::uint32_t, std::int32_t> pixel{
            census.Near(picture.colours[i] & kColourBits, tolerance), static_cast<std::int32_t>(i)};
        if (rarest.size() == kProbeCandidates && !(pixel < rarest.front())) {
            continue;
        }
        rarest.push_back(pixel);
        std::push_heap(rarest.begin(), rarest.end());
        if (rarest.size() > kProbeCandidates) {
            std::pop_heap(rarest.begin(), rarest.end());
            rarest.pop_back();
        }
    }
    std::sort_heap(rarest.begin(), rarest.end());
    std::vector<Probe> probes;
    std::vector<std::int32_t> chosen;
    for (std::size_t k = 0; k < rarest.size() && probes.size() < kMostProbes; ++k) {
        const std::int32_t index = rarest[k].second;
        std::int32_t x = index % picture.width;
        std::int32_t y = index / picture.width;
        bool besideChosen = std::any_of(chosen.begin(), chosen.end(), [&](std::int32_t other) {
            return std::abs(other % picture.width - x) <= 1 &&
                   std::abs(other / picture.width - y) <= 1;
        });
        if (!besideChosen) {
            chosen.push_back(index);
            probes.push_back(
                {pixels::NearColour(picture.colours[static_cast<std::size_t>(index)], tolerance),
                 static_cast<std::ptrdiff_t>(y) * screenWidth + x});
        }
    }
    return probes;
}

// Appends to `found` the columns x (0 to columns-1) of row y at which every
// probe is near and, when `bounds` are given, whose bound is below `below`.
// Sixteen places at a time: on most screens the first test or two rule out
// all sixteen.
void ScreenRow(const PixelRect& screen, std::int32_t y, std::int32_t columns,
               const std::vector<Probe>& probes, const std::uint32_t* bounds, std::uint32_t below,
               std::vector<std::int32_t>& found) {
    const std::uint32_t* row = screen.pixels.data() + static_cast<std::ptrdiff_t>(y) * screen.width;
    std::int32_t x = 0;
    for (; x + 16 <= columns; x += 16) {
        unsigned near = bounds != nullptr ? pixels::Below16(bounds + x, below) : 0xFFFF;
        for (auto probe = probes.begin(); probe != probes.end() && near != 0; ++probe) {
            near &= probe->near.Sixteen(row + x + probe->offset);
        }
        for (; near != 0; near &= near - 1) {
            found.push_back(x + std::countr_zero(near));
        }
    }
    for (; x < columns; ++x) {
        if ((bounds == nullptr || bounds[x] < below) &&
            std::all_of(probes.begin(), probes.end(), [&](const Probe& probe) {
                return probe.near.One(row[x + probe.offset]);
            })) {
            found.push_back(x);
        }
    }
}

// How often a comparison of one place looks at the stop: every so many of
// the picture's rows, so that a place of a screen-sized picture ends within
// a fraction of a millisecond of the request too.
constexpr std::size_t kRowsBetweenStops = 16;

// How many of the picture's rows, from the top, the screen shows exactly at
// `place`; fewer once `stop` is requested.
std::int32_t RowsShownExactly(const PixelRect& screen, const PictureView& picture, Place place,
                              const std::stop_token& stop) {
    std::int32_t y = 0;
    while (y < picture.height &&
           (static_cast<std::size_t>(y) % kRowsBetweenStops != 0 || !stop.stop_requested()) &&
           pixels::RowEqual(
               screen.pixels.data() + place +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width),
               picture.colours + static_cast<std::ptrdiff_t>(y) * picture.width, picture.width)) {
        ++y;
    }
    return y;
}

std::optional<PictureMatch> Exactly(std::optional<Point> place) {
    if (!place) {
        return std::nullopt;
    }
    return PictureMatch{*place, 0};
}

// The first place in scan order that shows the picture exactly. The places
// that pass the probes are compared row by row, while that costs less than
// the budget; past it, from the row reached on, the hashes find the place
// in time linear in the screen. Stops, finding nothing, once `stop` is
// requested.
std::optional<PictureMatch> FindExactly(const PixelRect& screen, const PictureView& picture,
                                        const std::vector<Probe>& probes,
                                        std::size_t budgetPerPlace, const std::stop_token& stop) {
    const std::int32_t columns = screen.width - picture.width + 1;
    const std::int32_t rows = screen.height - picture.height + 1;
    const std::size_t budget =
        budgetPerPlace * static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::size_t work = 0;
    std::vector<std::int32_t> found;
    for (std::int32_t y = 0; y < rows; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        found.clear();
        ScreenRow(screen, y, columns, probes, nullptr, 0, found);
        for (std::int32_t x : found) {
            if (work >= budget) {
                return Exactly(FindExactByHashes(screen, picture, y, stop));
            }
            const Place place =
                static_cast<Place>(y) * static_cast<Place>(screen.width) + static_cast<Place>(x);
            const std::int32_t same = RowsShownExactly(screen, picture, place, stop);
            if (same == picture.height) {
                return PictureMatch{{x, y}, 0};
            }
            work += static_cast<std::size_t>(same + 1) * static_cast<std::size_t>(picture.width);
        }
    }
    return std::nullopt;
}

// The box bounds' sums need 32 bits up to this many pixels in the picture;
// larger pictures are searched without them.
constexpr std::size_t kMostBoundedPixels = 8'000'000;

// How many of the pixels at which places were last found beyond the
// tolerance are tested on every place, with the probes.
constexpr std::size_t kMostMisses = 4;

// The probes, and the pixels at which the last places compared were beyond
// the tolerance: where the screen repeats (stripes, checks, a plain area
// with the picture's one odd pixel), the places that pass the probes tend
// to miss at the same pixel, and testing it first, sixteen places at a
// time, rules them out at once.
class ProbesAndMisses {
public:
    ProbesAndMisses(std::vector<Probe> probes, const PictureView& picture, std::int32_t screenWidth,
                    int tolerance)
        : fixed_(probes.size()),
          picture_(picture),
          screenWidth_(screenWidth),
          tolerance_(tolerance),
          all_(std::move(probes)) {}

    const std::vector<Probe>& All() const { return all_; }

    // Pixel `index` of the picture was beyond the tolerance at some place.
    void Missed(std::size_t index) {
        const std::ptrdiff_t offset =
            static_cast<std::ptrdiff_t>(index / static_cast<std::size_t>(picture_.width)) *
                screenWidth_ +
            static_cast<std::ptrdiff_t>(index % static_cast<std::size_t>(picture_.width));
        const Probe miss{pixels::NearColour(picture_.colours[index], tolerance_), offset};
        if (all_.size() < fixed_ + kMostMisses) {
            all_.push_back(miss);
        } else {
            all_[fixed_ + next_] = miss;
            next_ = (next_ + 1) % kMostMisses;
        }
    }

private:
    std::size_t fixed_;
    const PictureView& picture_;
    std::int32_t screenWidth_;
    int tolerance_;
    std::vector<Probe> all_;
    std::size_t next_ = 0;  // the oldest miss, replaced by the next
};

// The index of the first pixel of the picture beyond the tolerance at
// `place`, or nullopt when every pixel that counts is within it; adds the
// pixels compared to `work`. Once `stop` is requested, the first pixel not
// yet compared counts as beyond it.
std::optional<std::size_t> FirstMiss(const PixelRect& screen, const PictureView& picture,
                                     const std::vector<OpaqueRun>& runs, Place place, int tolerance,
                                     std::size_t& work, const std::stop_token& stop) {
    const auto stride = static_cast<std::size_t>(screen.width);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const OpaqueRun& run = runs[i];
        if (i % kRowsBetweenStops == 0 && stop.stop_requested()) {
            return static_cast<std::size_t>(run.y) * static_cast<std::size_t>(picture.width) +
                   static_cast<std::size_t>(run.x);
        }
        const std::size_t from =
            static_cast<std::size_t>(run.y) * stride + static_cast<std::size_t>(run.x);
        const std::size_t index =
            static_cast<std::size_t>(run.y) * static_cast<std::size_t>(picture.width) +
            static_cast<std::size_t>(run.x);
        const std::int32_t x = pixels::FirstBeyond(screen.pixels.data() + place + from,
                                                   picture.colours + index, run.length, tolerance);
        work += static_cast<std::size_t>(std::min(x + 1, run.length));
        if (x < run.length) {
            return index + static_cast<std::size_t>(x);
        }
    }
    return std::nullopt;
}

// The summed difference, over the pixels that count, at a place where every
// one of them is within the tolerance.
std::uint64_t TotalAt(const PixelRect& screen, const PictureView& picture,
                      const std::vector<OpaqueRun>& runs, Place place) {
    const auto stride = static_cast<std::size_t>(screen.width);
    std::uint64_t total = 0;
    for (const OpaqueRun& run : runs) {
        const std::size_t from =
            static_cast<std::size_t>(run.y) * stride + static_cast<std::size_t>(run.x);
        pixels::AddRowDifference(
            screen.pixels.data() + place + from,
            picture.colours + static_cast<std::ptrdiff_t>(run.y) * picture.width + run.x,
            run.length, 255, total);
    }
    return total;
}

// The places that need no comparison once the fast path has used its
// budget: those whose box sums rule them out, those whose box repeats an
// earlier place's, and those that cover a pixel off the picture's palette.
struct Shortcuts {
    std::optional<BoxBounds> boxes;
    RepeatedPlaces repeated;
    OffPalettePlaces offPalette;
};

// The first place in scan order where every pixel is within the tolerance.
// The places that pass the probes and the last misses are compared pixel
// by pixel, first miss ending the comparison. Once that has cost more than
// the budget, the places that a channel's box sum rules out and those that
// repeat an earlier place are skipped too. Stops, finding nothing, once
// `stop` is requested.
std::optional<PictureMatch> FindFirstNear(const PixelRect& screen, const PictureView& picture,
                                          std::vector<Probe> probes, int tolerance,
                                          std::size_t budgetPerPlace, const std::stop_token& stop) {
    const std::int32_t columns = screen.width - picture.width + 1;
    const std::int32_t rows = screen.height - picture.height + 1;
    const auto stride = static_cast<Place>(screen.width);
    const std::size_t budget =
        budgetPerPlace * static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    ProbesAndMisses tests(std::move(probes), picture, screen.width, tolerance);
    const std::vector<OpaqueRun> runs = OpaqueRunsOf(picture.width, picture.height, picture.opaque);
    // Box sums would add up the transparent pixels too.
    const bool boxesBound = picture.opaque == nullptr && picture.Pixels() <= kMostBoundedPixels;
    std::optional<Shortcuts> shortcuts;
    std::size_t work = 0;
    std::vector<std::int32_t> found;
    for (std::int32_t y = 0; y < rows; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        found.clear();
        const std::uint32_t* bounds =
            shortcuts && shortcuts->boxes ? shortcuts->boxes->Of(y) : nullptr;
        ScreenRow(screen, y, columns, tests.All(), bounds, BoxBounds::kRuledOut, found);
        for (std::int32_t x : found) {
            if (!shortcuts && work >= budget) {
                shortcuts.emplace(
                    Shortcuts{{},
                              RepeatedPlaces(screen, picture.width, picture.height, stop),
                              OffPalettePlaces(screen, picture, tolerance, stop)});
                if (boxesBound) {
                    shortcuts->boxes.emplace(screen, picture, tolerance, stop);
                }
            }
            if (shortcuts) {
                if (shortcuts->offPalette.Usable() && shortcuts->offPalette.RuledOut(x, y)) {
                    continue;
                }
                shortcuts->repeated.MoveTo(y);
                if (shortcuts->repeated.Repeats(x)) {
                    continue;
                }
            }
            if (stop.stop_requested()) {
                return std::nullopt;
            }
            const Place place = static_cast<Place>(y) * stride + static_cast<Place>(x);
            const std::optional<std::size_t> miss =
                FirstMiss(screen, picture, runs, place, tolerance, work, stop);
            if (!miss) {
                return PictureMatch{{x, y}, TotalAt(screen, picture, runs, place)};
            }
            tests.Missed(*miss);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureMatch> FindPictureWithin(const PixelRect& screen, const PixelRect& picture,
                                              std::span<const std::uint8_t> opaque, int tolerance,
                                              const SearchBudget& budget,
                                              const std::stop_token& stop) {
    if (!Fits(screen, picture) || (!opaque.empty() && opaque.size() != picture.pixels.size())) {
        return std::nullopt;
    }
    const PictureView view{picture.width, picture.height, picture.pixels.data(),
                           opaque.empty() ? nullptr : opaque.data()};
    const ColourCensus census(screen, stop);
    // An exact match is the answer at any tolerance.
    const std::vector<Probe> exactProbes = ChooseProbes(census, view, screen.width, 0, stop);
    std::optional<PictureMatch> exact =
        view.opaque == nullptr
            ? FindExactly(screen, view, exactProbes, budget.exactPerPlace, stop)
            : FindFirstNear(screen, view, exactProbes, 0, budget.nearPerPlace, stop);
    if (exact || tolerance == 0 || stop.stop_requested()) {
        return exact;
    }
    return FindFirstNear(screen, view, ChooseProbes(census, view, screen.width, tolerance, stop),
                         tolerance, budget.nearPerPlace, stop);
}

std::optional<PictureMatch> FindPicture(const PixelRect& screen, const PixelRect& picture,
                                        int tolerance, const std::stop_token& stop) {
    return FindPictureWithin(screen, picture, {}, tolerance, kSearchBudget, stop);
}

std::optional<PictureMatch> FindPicture(const PixelRect& screen, const PixelRect& picture,
                                        std::span<const std::uint8_t> opaque, int tolerance,
                                        const std::stop_token& stop) {
    return FindPictureWithin(screen, picture, opaque, tolerance, kSearchBudget, stop);
}

}  // namespace lingxi
