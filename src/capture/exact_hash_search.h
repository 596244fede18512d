// The exact picture search in time linear in the screen, whatever it shows:
// a hash of every picture-wide stretch of every screen row, and a hash of
// every picture-high column of those, both rolled along; the pixels are
// compared only where the column's hash is the picture's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>

#include "base/geometry.h"

namespace lingxi {

// A picture as the searches read it; the fourth byte of its pixels is not looked at.
struct PictureView {
    std::int32_t width;
    std::int32_t height;
    const std::uint32_t* colours;  // width x height, top row first
    // One byte a pixel, 0 where the pixel is transparent; null when every
    // pixel counts. The hashes take only pictures without.
    const std::uint8_t* opaque = nullptr;

    std::size_t Pixels() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

// The first place in scan order, on place rows `fromRow` and below, where
// the screen shows the picture exactly; nullopt when there is none, or once
// `stop` is requested (looked at every row, and every row of the picture
// while it is hashed: well under a millisecond apart).
//
// Cost, for a screen of W x H pixels and a picture of w x h: the hashes are
// polynomials modulo 2^31 - 1 in bases drawn afresh for every search, so
// whatever the screen shows, a place that does not show the picture shares
// its hash with a chance of at most (w + h) / 2^31; such a place costs a
// comparison that ends at its first row that differs. Each screen row is
// hashed as it enters the window of h rows (one multiplication a pixel)
// and, unless the hashed rows are kept, once more as it leaves; each place
// then takes two more. Every one of these runs along a row without waiting
// on the one before, eight or so at once in vector instructions. The
// pixels are compared only at the places whose hash is the picture's. So
// O(W x H + w x h) whatever the screen shows.
// Memory: three rows of hashes of the screen's width, and the window's rows
// of hashes when they take at most half of what the screen's pixels take.
std::optional<Point> FindExactByHashes(const PixelRect& screen, const PictureView& picture,
                                       std::int32_t fromRow, const std::stop_token& stop);

}  // namespace lingxi
