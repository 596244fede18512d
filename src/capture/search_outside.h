// The picture and colour searches with rectangles of the capture left out:
// the program's own windows, whose buttons a find step must never click. A
// place counts only when the picture's box shares no pixel with any of the
// rectangles; a colour only on a pixel outside them all. Otherwise the rules
// are those of FindPicture and FindColour.
//
// Cost: the plain search first; only when what it finds touches a rectangle
// are the parts around that one searched again (for a picture, the bands
// wholly left of, right of, above and below it, each copied out: at most
// twice the screen's pixels), each band in the same way for the rectangles
// that reach into it. With one rectangle that is at most five searches;
// each further rectangle that a found box touches can multiply the bands by
// four, but only within bands it lies in. For a colour, one more pass.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stop_token>

#include "capture/picture_search.h"

namespace lingxi {

// `leftOut` in the capture's pixels; an empty rectangle leaves nothing out.
using LeftOut = std::span<const Corners>;

std::optional<PictureMatch> FindPictureOutside(const PixelRect& screen, const PixelRect& picture,
                                               int tolerance, LeftOut leftOut,
                                               const std::stop_token& stop = {});

// The same for a picture with transparent pixels (`opaque` as FindPicture
// takes it).
std::optional<PictureMatch> FindPictureOutside(const PixelRect& screen, const PixelRect& picture,
                                               std::span<const std::uint8_t> opaque, int tolerance,
                                               LeftOut leftOut, const std::stop_token& stop = {});

// Any search for a box of `width` x `height` pixels, by its own rule, with
// the rectangles left out: `search` is called on the whole screen, then on
// the bands around a rectangle its answer touches, and `better` picks
// between the bands' answers as the search's rule would between two places.
struct BoxSearch {
    std::int32_t width;
    std::int32_t height;
    std::function<std::optional<PictureMatch>(const PixelRect&)> search;
    std::function<bool(const PictureMatch&, const PictureMatch&)> better;
};

std::optional<PictureMatch> SearchOutside(const PixelRect& screen, const BoxSearch& box,
                                          LeftOut leftOut, const std::stop_token& stop);

std::optional<Point> FindColourOutside(const PixelRect& screen, std::uint32_t colour, int tolerance,
                                       LeftOut leftOut);

}  // namespace lingxi
