// Finding a picture taken at another scale, once it has been resized to the
// screen's (resize_picture.h). No screen draws a control at 150 % as the
// picture of it at 100 % resized: text is drawn anew at the new size, edges
// fall elsewhere by a pixel. So the search asks for the place that differs
// least from the resized picture, and for that difference to be small on
// average, rather than for every pixel to be near.
//
// The rule, for a resized picture of w x h pixels with P opaque pixels:
// 1. A place's difference is the sum of the channel differences over the
//    opaque pixels, and the best place is the one of least difference (the
//    first in scan order where equal), over every place of the screen.
// 2. It matches when its difference is at most 12 + tolerance / 4 on
//    average over every channel of every opaque pixel, and smaller than the
//    difference of a plain area of any one colour from the picture
//    (telling_places_apart.h). A picture too small or of one colour matches
//    nowhere.
// 3. And when no place distinct from it (moved by half the picture's width
//    or height or more) comes within the margin of its difference: a
//    quarter of it, and 2 on average over every channel of every opaque
//    pixel. A screen that shows two places nearly alike shows no clear
//    answer, and the search finds none rather than click either.
// Measured on the program's own buttons drawn at 96, 120 and 144 DPI, the
// right button differs by 6 to 10 on average, a button of the same size and
// colours with another word on it by 7 to 11, and nothing else comes near.
//
// How it is searched, giving the answer of the rule at every place: the
// screen's k x k boxes of R + G + B, k = min(w, h) / 4 kept within 1 to 4,
// are gathered by cells of k x k places, each keeping the least and the
// largest of its boxes' sums. Over any set of pixels, a place's difference
// is at least how far the set's R + G + B sum lies from the picture's, so
// each cell has a lower bound for every place in it: over the picture's
// k x k blocks of opaque pixels, how far the block's sum lies outside the
// range of the cell's boxes under it (in bytes of 3 k^2, rounded outwards).
// The cells are taken in order of their bound, and their places compared
// pixel by pixel, until the bound passes the margin of the best place so
// far: no place left can be the best or come near it.
//
// Cost, for a screen of W x H pixels: one pass over the screen for the
// boxes; the bounds, W H / k^2 cells of w h / k^2 blocks each, sixteen
// blocks at a time; then the places of the cells that the bounds leave, k^2
// a cell, each compared up to the first pixel that puts it past the limit.
// For a button or an icon on a full-HD screen that is a few memcpys of the
// screen. A screen of many places near the picture leaves many cells: once
// the comparisons have cost kMostFineWorkPerPixel pixels a screen pixel,
// the search ends with nothing found rather than guess. Memory: the cells,
// two bytes and a bound of four a cell.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <tuple>

#include "capture/picture.h"
#include "capture/picture_search.h"

namespace lingxi {

// `topLeft` is in the screen's pixels; `difference` as in step 1. nullopt
// when nothing matches clearly, the picture is empty, larger than the
// screen or tells no places apart (telling_places_apart.h), or once `stop`
// is requested (looked at within every pass of the preparation, at every
// row of cells, at every place compared, and every 64 rows of opaque
// pixels within one).
std::optional<PictureMatch> FindResizedPicture(const PixelRect& screen, const Picture& resized,
                                               int tolerance, const std::stop_token& stop = {});

// The rule's order between two matching places: the smaller difference,
// then the first in scan order.
inline bool BetterResizedMatch(const PictureMatch& a, const PictureMatch& b) {
    return std::tuple(a.difference, a.topLeft.y, a.topLeft.x) <
           std::tuple(b.difference, b.topLeft.y, b.topLeft.x);
}

// The constants of the rule, for its plain rendering in the tests.
namespace scaled {
inline constexpr std::int32_t kMostBlockSide = 4;
inline constexpr int kAverageSlack = 12;
// A cell's bounds are kept in bytes of kBoundUnit k^2: the R + G + B sum of
// a k x k box is at most 765 k^2.
inline constexpr int kBoundUnit = 3;
// The comparisons allowed before a search gives up: so many pixels a
// pixel of the screen, and never fewer than a millisecond or two of them.
inline constexpr std::uint64_t kMostFineWorkPerPixel = 16;
inline constexpr std::uint64_t kLeastFineWork = std::uint64_t{1} << 22;
// A distinct place must differ by a tenth more than the best.
inline constexpr std::uint64_t kMarginDivisor = 10;

inline std::int32_t BlockSide(std::int32_t width, std::int32_t height) {
    const std::int32_t side = std::min(width, height) / 4;
    return side < 1 ? 1 : (side > kMostBlockSide ? kMostBlockSide : side);
}

// The largest summed difference over `opaque` pixels within the average
// allowed: difference / (3 opaque) <= 12 + tolerance / 4.
inline std::uint64_t MostDifference(std::uint64_t opaque, int tolerance) {
    return static_cast<std::uint64_t>(4 * kAverageSlack + tolerance) * 3 * opaque / 4;
}

// How much more than `difference` a distinct place must differ by for the
// best place to be a clear answer.
inline std::uint64_t Margin(std::uint64_t difference) {
    return difference / kMarginDivisor;
}

// Whether two places of a picture of `size` are two things on the screen
// rather than one seen a little to one side.
inline bool Distinct(Point a, Point b, PictureSize size) {
    const auto apart = [](std::int32_t u, std::int32_t v) { return u > v ? u - v : v - u; };
    return 2 * apart(a.x, b.x) >= size.width || 2 * apart(a.y, b.y) >= size.height;
}
}  // namespace scaled

}  // namespace lingxi
