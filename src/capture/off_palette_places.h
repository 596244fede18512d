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
// match is ever ruled out. Where the opaque pixels' colours fall in at most
// kMostGroups cubes, each cube's pixels have a palette of their own, so a
// panel with a dot of another colour still keeps its panel off the dots.
// The pixels are taken as rectangles (the runs of each row, joined down
// while they have the same columns), and a place is ruled out when one of
// its rectangles holds a pixel off its palette, read off sums over the
// screen's corners (a summed-area table).
//
// Cost: a pass over the picture for each part and one over the screen,
// then a few look-ups a rectangle at each place asked about. Memory: four
// bytes a pixel of the screen for each part. Not used (Usable false) where
// the pixels take more than kMostRectangles rectangles, or every cube is
// near the picture's colours (a large tolerance).
class OffPalettePlaces {
public:
    static constexpr std::size_t kMostRectangles = 16;
    static constexpr std::size_t kMostGroups = 3;

    // Once `stop` is requested (looked at every 16 rows) the tables are left
    // unfinished and not used, and the search that asked for them ends.
    OffPalettePlaces(const PixelRect& screen, const PictureView& picture, int tolerance,
                     const std::stop_token& stop) {
        std::vector<std::vector<std::uint8_t>> groups = GroupsOf(picture);
        std::size_t rectangles = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            Group group;
            group.near = NearCubes(picture, groups[g], tolerance);
            if (group.near.all()) {
                continue;  // nothing is off this group's palette
            }
            for (const OpaqueRun& run :
                 OpaqueRunsOf(picture.width, picture.height, groups[g].data())) {
                if (!Join(run, group.rectangles) && ++rectangles > kMostRectangles) {
                    groups_.clear();
                    return;
                }
            }
            groups_.push_back(std::move(group));
        }
        for (Group& group : groups_) {
            if (!SumOffPalette(screen, group, stop)) {
                return;
            }
        }
        complete_ = !groups_.empty();
    }

    bool Usable() const { return complete_; }

    // Whether an opaque pixel of the picture at place (x, y) lies on a
    // pixel of the screen off its group's palette.
    bool RuledOut(std::int32_t x, std::int32_t y) const {
        return std::any_of(groups_.begin(), groups_.end(), [&](const Group& group) {
            return std::any_of(
                group.rectangles.begin(), group.rectangles.end(), [&](const Rectangle& r) {
                    return Count(group, x + r.x, y + r.y, x + r.x + r.width, y + r.y + r.height) !=
                           0;
                });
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
    // Pixels of the picture whose colours lie in a few cubes, with the
    // cubes near those colours and the sums of the screen's pixels off them.
    struct Group {
        std::bitset<kCubes> near;
        std::vector<Rectangle> rectangles;
        std::vector<std::uint32_t> sums;  // (width + 1) x (height + 1)
    };

    static std::size_t CubeOf(std::uint32_t pixel) {
        return (pixel >> 19 & 31) << 10 | (pixel >> 11 & 31) << 5 | (pixel >> 3 & 31);
    }

    // The opaque pixels parted by the cube of their colour, one mask a
    // part, where they fall in at most kMostGroups cubes; else one part of
    // all of them. A pixel of a part can match only a screen pixel near
    // the part's colours, a narrower palette than the whole picture's: a
    // plain panel with a dot of the screen's dots' colour keeps the panel's
    // pixels off the dots.
    static std::vector<std::vector<std::uint8_t>> GroupsOf(const PictureView& picture) {
        const auto opaque = [&](std::size_t i) {
            return picture.opaque == nullptr || picture.opaque[i] != 0;
        };
        std::vector<std::size_t> cubes;
        for (std::size_t i = 0; i < picture.Pixels() && cubes.size() <= kMostGroups; ++i) {
            const std::size_t cube = CubeOf(picture.colours[i]);
            if (opaque(i) && std::find(cubes.begin(), cubes.end(), cube) == cubes.end()) {
                cubes.push_back(cube);
            }
        }
        if (cubes.size() > kMostGroups) {
            cubes.clear();  // one part
        }
        std::vector<std::vector<std::uint8_t>> groups(std::max<std::size_t>(cubes.size(), 1),
                                                      std::vector<std::uint8_t>(picture.Pixels()));
        for (std::size_t i = 0; i < picture.Pixels(); ++i) {
            if (!opaque(i)) {
                continue;
            }
            const auto part = static_cast<std::size_t>(
                std::find(cubes.begin(), cubes.end(), CubeOf(picture.colours[i])) - cubes.begin());
            groups[cubes.empty() ? 0 : part][i] = 1;
        }
        return groups;
    }

    // Joins the run to the rectangle it continues down, if any.
    static bool Join(const OpaqueRun& run, std::vector<Rectangle>& rectangles) {
        auto same = std::find_if(rectangles.begin(), rectangles.end(), [&](const Rectangle& r) {
            return r.x == run.x && r.width == run.length && r.y + r.height == run.y;
        });
        if (same != rectangles.end()) {
            ++same->height;
            return true;
        }
        rectangles.push_back({run.x, run.y, run.length, 1});
        return false;
    }

    // The cubes that hold a colour of the group's pixels, grown by the
    // tolerance: a channel within it of a colour lies at most
    // (tolerance + 7) / 8 cubes from the colour's.
    static std::bitset<kCubes> NearCubes(const PictureView& picture,
                                         const std::vector<std::uint8_t>& group, int tolerance) {
        std::bitset<kCubes> held;
        for (std::size_t i = 0; i < picture.Pixels(); ++i) {
            if (group[i] != 0) {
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

    // false once `stop` is requested.
    bool SumOffPalette(const PixelRect& screen, Group& group, const std::stop_token& stop) {
        width_ = static_cast<std::size_t>(screen.width) + 1;
        // Grown a row at a time: the pages of a large screen are first
        // touched row by row, between looks at the stop.
        group.sums.reserve(width_ * (static_cast<std::size_t>(screen.height) + 1));
        group.sums.resize(width_, 0);
        for (std::int32_t y = 0; y < screen.height; ++y) {
            if (y % 16 == 0 && stop.stop_requested()) {
                return false;
            }
            group.sums.resize(group.sums.size() + width_, 0);
            const std::uint32_t* row =
                screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
            const std::uint32_t* above = group.sums.data() + static_cast<std::size_t>(y) * width_;
            std::uint32_t* sums = group.sums.data() + (static_cast<std::size_t>(y) + 1) * width_;
            std::uint32_t across = 0;
            for (std::int32_t x = 0; x < screen.width; ++x) {
                across += group.near.test(CubeOf(row[x])) ? 0 : 1;
                sums[x + 1] = above[x + 1] + across;
            }
        }
        return true;
    }

    // The group's off-palette pixels in [left, right) x [top, bottom).
    std::uint32_t Count(const Group& group, std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) const {
        const auto at = [&](std::int32_t x, std::int32_t y) {
            return group.sums[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)];
        };
        return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
    }

    std::vector<Group> groups_;
    std::size_t width_ = 0;
    bool complete_ = false;  // every group's rows summed: no stop cut it short
};

}  // namespace lingxi
