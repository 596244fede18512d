// Finding a picture in a capture of the screen, for the find-and-click
// steps: where the screen shows the picture exactly, the first such place
// in scan order (topmost, then leftmost); where it shows it nowhere
// exactly, the first place in scan order at which no colour channel of any
// pixel differs from the picture by more than the tolerance.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>

#include "base/geometry.h"

namespace lingxi {

struct PictureMatch {
    Point topLeft;             // in the capture's pixels
    std::uint64_t difference;  // summed over every channel of every pixel
    friend bool operator==(const PictureMatch&, const PictureMatch&) = default;
};

// nullopt when nothing matches, or the picture is empty or larger than the
// screen, or once `stop` is requested: the search looks at it at every row
// of places and between any two places it compares, and while it prepares
// (hashing the picture) at every row of the picture, so that it ends within
// well under a millisecond of the request. `tolerance` is 0 (exact) to 255.
//
// Memory, besides the screen and the picture (neither is copied; a fourth
// byte in their pixels is passed over where they are read): a few rows of
// the screen's width, the exact search's rows of hashes when they take at most half
// what the screen's pixels take, and, once the search within a tolerance
// hands over, two blocks of the picture's height of rows of one bit a
// place in each of four directions (at most a quarter of what the screen's
// pixels take).
//
// Cost, for a screen of N places (W-w+1 by H-h+1) and a picture of P
// pixels:
// - The exact search first, at any tolerance, since an exact match is the
//   answer wherever there is one: a vectorised pass over the places,
//   sixteen at a time, testing a few probe pixels (the picture's pixels
//   whose colours are rarest on a sample of the screen, no two neighbours);
//   places that pass them all are compared row by row. About 1 to 8
//   memcpys of the screen on desktops, text, gradients and near-plain
//   screens. Once the comparisons have cost 2 pixels a place, the rest of
//   the screen is searched by rolling hashes (exact_hash_search.h): three
//   multiplications a pixel, in vector instructions, whatever the screen
//   shows. So the exact search is O(W x H + P) on any screen, and its parts
//   have a bound each, whatever the screen: the probes (at most six vector
//   tests a sixteen places), the comparisons (2 pixels a place) and the
//   hashes (about 25 to 35 memcpys of a full-HD screen), at most about 35
//   to 50 memcpys together.
// - With a tolerance and no exact match, the same pass with the probes
//   within the tolerance, joined by the last pixels at which places were
//   found beyond it; the places that pass are compared pixel by pixel up
//   to the first pixel beyond the tolerance, and the first place with none
//   is the answer. Once that has cost 2 pixels a place, places are also
//   ruled out, before any comparison, by each channel's sum over their
//   box (it cannot differ from the picture's by more than the tolerance
//   times P) and skipped when their box shows exactly the pixels of an
//   earlier place's box (the place to the left, above, or diagonally
//   above), which was passed over already (a few bit operations a place),
//   and, where the picture's opaque pixels make at most 16 rectangles, when
//   they would cover a screen pixel that no colour of the picture comes
//   within the tolerance of (off_palette_places.h: a few look-ups a place).
//   The rule needs no place's total beyond the one returned, so a screen
//   where every place is within the tolerance (noise on noise) costs one
//   place. Plain areas, stripes, checks and alternating rows cost a few
//   memcpys: their places repeat each other or miss at the same pixel.
// A panel with rows of dots, where every place comes within the tolerance
// down to its row of dots, costs about 100 to 170 memcpys so, at any
// picture size; matchTemplate of OpenCV takes about 2,000.
// The worst case within a tolerance is still every pixel at every place,
// O(N x P): a screen where no place matches, most places come within the
// tolerance on all but a few pixels, those pixels differ from place to
// place and lie near some colour of the picture, and no two boxes are alike
// (noise of nearly the tolerance's size on a picture of nearly the
// screen's colours). An exact match is never slower than linear.
std::optional<PictureMatch> FindPicture(const PixelRect& screen, const PixelRect& picture,
                                        int tolerance, const std::stop_token& stop = {});

// The same, where only the pixels that `opaque` marks count (one byte a
// pixel, top row first, 0 where the pixel is transparent and matches any
// colour; empty when every pixel counts). `difference` sums the pixels that
// count. Same rule: the first exact place, else the first within the
// tolerance, over the pixels that count. A picture with transparent pixels
// is searched without the hashes and the box sums (the transparent pixels
// would enter both): the exact search is then the search within a
// tolerance of 0, with its probes, misses and repeated boxes, and its worst
// case O(N x P) like any search within a tolerance; on desktops, text and
// plain areas it costs about what a picture without costs within one. A
// mask of the wrong size finds nothing.
std::optional<PictureMatch> FindPicture(const PixelRect& screen, const PixelRect& picture,
                                        std::span<const std::uint8_t> opaque, int tolerance,
                                        const std::stop_token& stop = {});

}  // namespace lingxi
