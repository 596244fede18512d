// Finding a picture taken at another scale, once it has been resized to the
// screen's (resize_picture.h). No screen draws a control at 150 % as the
// picture of it at 100 % resized: text is drawn anew at the new size, edges
// fall elsewhere by a pixel. So the search asks for the place that differs
// least from the resized picture, and for that difference to be small on
// average, rather than for every pixel to be near.
//
// The rule, for a resized picture of w x h pixels:
// 1. Coarse. Screen and picture are cut into blocks of k x k pixels, k =
//    min(w, h) / 4 kept within 1 to 4, and each block read as one grey
//    level: the sum of R + 2G + B over its pixels divided by 4 k^2, rounded
//    down. A block of the picture counts when all its pixels are opaque.
//    Each coarse place (in blocks) gets the sum, over the picture's blocks
//    that count, of the difference of the two grey levels.
// 2. Candidates: the 16 coarse places with the smallest sums among those
//    whose sum is no larger than any of their eight neighbours' (earlier in
//    scan order first where sums are equal).
// 3. Fine. Around each candidate (X, Y), the places (x, y) with x within
//    k - 1 of k X and y within k - 1 of k Y are compared pixel by pixel: the
//    difference is the sum of the channel differences over the opaque
//    pixels.
// 4. A place matches when that difference is at most 12 + tolerance / 4 on
//    average over every channel of every opaque pixel, and smaller than
//    the difference of a plain area of any one colour from the picture.
//    The answer is the matching place with the smallest difference (the
//    first in scan order where equal), or none. A picture too small or of
//    one colour matches nowhere (telling_places_apart.h).
// Measured on the program's own buttons drawn at 96, 120 and 144 DPI, the
// right button differs by 6 to 10 on average, a button of the same size and
// colours with another word on it by 7 to 11, and nothing else comes near:
// where both are on the screen the right one is taken.
//
// Cost, for a screen of W x H pixels: one pass over the screen for the
// coarse blocks; the coarse sums, W H / k^2 places of w h / k^2 blocks each,
// sixteen blocks at a time; the fine places, 16 (2k - 1)^2 of w h pixels;
// once, a pass over the picture for its limit (telling_places_apart.h).
// For a picture of a button or an icon on a full-HD screen, a few memcpys
// of the screen. Memory: the coarse screen and the coarse sums, a byte and
// four bytes a coarse place.
#pragma once

#include <optional>
#include <stop_token>
#include <tuple>

#include "capture/picture.h"
#include "capture/picture_search.h"

namespace lingxi {

// `topLeft` is in the screen's pixels; `difference` as in step 3. nullopt
// when nothing matches, the picture is empty, larger than the screen or
// tells no places apart (telling_places_apart.h), or once `stop` is
// requested (looked at within every pass of the preparation, at every row
// of coarse places, at every fine place, and every 64 rows of opaque pixels
// within one).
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
inline constexpr std::size_t kCandidates = 16;
inline constexpr int kAverageSlack = 12;

inline std::int32_t BlockSide(std::int32_t width, std::int32_t height) {
    const std::int32_t side = std::min(width, height) / 4;
    return side < 1 ? 1 : (side > kMostBlockSide ? kMostBlockSide : side);
}

// A pixel's part of its block's grey level, before the division.
inline std::uint32_t GreyWeight(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) + 2 * ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
}

// The largest summed difference over `opaque` pixels within the average
// allowed: difference / (3 opaque) <= 12 + tolerance / 4.
inline std::uint64_t MostDifference(std::uint64_t opaque, int tolerance) {
    return static_cast<std::uint64_t>(4 * kAverageSlack + tolerance) * 3 * opaque / 4;
}
}  // namespace scaled

}  // namespace lingxi
