// The picture search's places that lie over a pixel of the screen that no
// colour of the picture comes near, once its fast path has used its budget
// (picture_search.h).
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "capture/exact_hash_search.h"
#include "capture/opaque_runs.h"

namespace lingxi {

// A pixel of the screen that is beyond the tolerance of every colour of
// the picture can lie under none of its opaque pixels at a place that
// matches. So a place whose opaque pixels cover one is passed over, before
// any comparison. A screen of the picture's own colours with a few others
// among them (a panel with dots or lines, text on a page) has most places
// ruled out so, where the comparisons would have gone far at each before
// the first pixel beyond the tolerance.
//
// The colours near the picture's are kept as cubes of 8 levels a channel:
// those that hold a colour of the picture, and those within the tolerance
// of one of them. A screen pixel in no such cube is off the palette;
// another may be off it too and is not counted, so no place that could
// match is ever ruled out. The opaque pixels are taken as rectangles (the
// runs of each row, joined down while they have the same columns), and a
// place is ruled out when one of its rectangles holds an off-palette pixel,
// read off sums over the screen's corners (a summed-area table).
//
// Cost: a pass over the picture and one over the screen, then a few
// look-ups a rectangle at each place asked about. Memory: four bytes a
// pixel of the screen. Not used (Usable false) where the opaque pixels
// take more than kMostRectangles rectangles, or every cube is near the
// picture's colours (a large tolerance).
class OffPalettePlaces {
public:
    static constexpr std::size_t kMostRectangles = 16;

    // Once `stop` is requested (looked at every 16 rows) the table is left
    // unfinished and not used, and the search that asked for it ends.
    OffPalettePlaces(const PixelRect& screen, const PictureView& picture, int tolerance,
                     const std::stop_token& stop) {
        rectangles_ = RectanglesOf(picture);
        if (rectangles_.size() > kMostRectangles) {
            rectangles_.clear();
            return;
        }
        const std::bitset<kCubes> near = NearCubes(picture, tolerance);
        if (near.all()) {
            rectangles_.clear();
            return;
        }
        SumOffPalette(screen, near, stop);
    }

    bool Usable() const { return !rectangles_.empty() && complete_; }

    // Whether an opaque pixel of the picture at place (x, y) lies on an
    // off-palette pixel of the screen.
    bool RuledOut(std::int32_t x, std::int32_t y) const {
        return std::any_of(rectangles_.begin(), rectangles_.end(), [&](const Rectangle& r) {
            return Count(x + r.x, y + r.y, x + r.x + r.width, y + r.y + r.height) != 0;
        });
    }

private:
    static constexpr std::size_t kCubes = std::size_t{32} * 32 * 32;
    struct Rectangle {
        std::int32_t x;
        std::int32_t y;
        std::int32_t width;
        std::int32_t height;
    };

    static std::size_t CubeOf(std::uint32_t pixel) {
        return (pixel >> 19 & 31) << 10 | (pixel >> 11 & 31) << 5 | (pixel >> 3 & 31);
    }

    static std::vector<Rectangle> RectanglesOf(const PictureView& picture) {
        std::vector<Rectangle> rectangles;
        for (const OpaqueRun& run : OpaqueRunsOf(picture.width, picture.height, picture.opaque)) {
            auto same = std::find_if(rectangles.begin(), rectangles.end(), [&](const Rectangle& r) {
                return r.x == run.x && r.width == run.length && r.y + r.height == run.y;
            });
            if (same != rectangles.end()) {
                ++same->height;
            } else if (rectangles.size() > kMostRectangles) {
                break;  // too many: not used
            } else {
                rectangles.push_back({run.x, run.y, run.length, 1});
            }
        }
        return rectangles;
    }

    // The cubes that hold a colour of the picture, grown by the tolerance:
    // a channel within it of a colour lies at most (tolerance + 7) / 8
    // cubes from the colour's.
    static std::bitset<kCubes> NearCubes(const PictureView& picture, int tolerance) {
        std::bitset<kCubes> held;
        for (std::size_t i = 0; i < picture.Pixels(); ++i) {
            if (picture.opaque == nullptr || picture.opaque[i] != 0) {
                held.set(CubeOf(picture.colours[i]));
            }
        }
        const int reach = (tolerance + 7) / 8;
        for (const std::size_t stride : {std::size_t{1}, std::size_t{32}, std::size_t{1024}}) {
            std::bitset<kCubes> grown = held;
            for (std::size_t cube = 0; cube < kCubes; ++cube) {
                if (!held.test(cube)) {
                    continue;
                }
                const auto along = static_cast<int>(cube / stride % 32);
                for (int step = std::max(0, along - reach); step <= std::min(31, along + reach);
                     ++step) {
                    grown.set(cube - static_cast<std::size_t>(along) * stride +
                              static_cast<std::size_t>(step) * stride);
                }
            }
            held = grown;
        }
        return held;
    }

    void SumOffPalette(const PixelRect& screen, const std::bitset<kCubes>& near,
                       const std::stop_token& stop) {
        width_ = static_cast<std::size_t>(screen.width) + 1;
        // Grown a row at a time: the pages of a large screen are first
        // touched row by row, between looks at the stop.
        sums_.reserve(width_ * (static_cast<std::size_t>(screen.height) + 1));
        sums_.resize(width_, 0);
        for (std::int32_t y = 0; y < screen.height; ++y) {
            if (y % 16 == 0 && stop.stop_requested()) {
                return;
            }
            sums_.resize(sums_.size() + width_, 0);
            const std::uint32_t* row =
                screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
            const std::uint32_t* above = sums_.data() + static_cast<std::size_t>(y) * width_;
            std::uint32_t* sums = sums_.data() + (static_cast<std::size_t>(y) + 1) * width_;
            std::uint32_t across = 0;
            for (std::int32_t x = 0; x < screen.width; ++x) {
                across += near.test(CubeOf(row[x])) ? 0 : 1;
                sums[x + 1] = above[x + 1] + across;
            }
        }
        complete_ = true;
    }

    // The off-palette pixels in [left, right) x [top, bottom).
    std::uint32_t Count(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) const {
        const auto at = [&](std::int32_t x, std::int32_t y) {
            return sums_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)];
        };
        return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
    }

    std::vector<Rectangle> rectangles_;
    std::size_t width_ = 0;
    std::vector<std::uint32_t> sums_;  // (width + 1) x (height + 1)
    bool complete_ = false;            // every row summed: no stop cut it short
};

}  // namespace lingxi
