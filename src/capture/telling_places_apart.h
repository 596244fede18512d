// Whether a picture resized to another scale can still tell one place on a
// screen from another, and how far a place may then differ from it and be
// taken for it (scaled_search.h).
//
// The search at another scale forgives a small difference on average,
// since a screen draws a control anew at its scale rather than resizing
// it. What it must not forgive is a picture that would be taken anywhere:
// - one shrunk so far that its opaque pixels span fewer than 4 on a side,
//   or number fewer than 16. Across a control at least its border on each
//   side and one pixel of what lies between must survive (three pixels),
//   and one more for an edge that the screen draws a pixel elsewhere; with
//   less, what is left is a few colours side by side, which any line of
//   text on a screen shows somewhere. A picture of mostly transparent
//   pixels keeps fewer opaque ones still once shrunk (a new pixel is
//   transparent when less than half of it was opaque), and one with none
//   left would match every place at no difference at all;
// - one that a plain area would match. A plain area is the commonest thing
//   on a screen (a background, a black screen, an empty document): where
//   the picture's difference from one colour is within the average
//   forgiven, a plain area of that colour matches as well as the picture's
//   own place could. So a place matches only when it differs from the
//   picture by less than the plainest area could; a picture of one colour
//   matches nowhere.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

#include "capture/picture.h"

namespace lingxi {

namespace scaled {
inline constexpr std::int32_t kLeastSide = 4;
inline constexpr std::uint64_t kLeastOpaque = 16;
// A pass over a picture the size of the screen takes milliseconds: the
// stop is looked at every this many pixels, well under one.
inline constexpr std::size_t kPixelsBetweenStops = std::size_t{1} << 16;
}  // namespace scaled

// Whether a picture of this size, every pixel opaque, spans enough pixels
// on each side; a picture that does not is not resized to be searched.
bool SidesTellPlacesApart(const PictureSize& size);

// The summed channel difference, over the picture's opaque pixels, from
// the one colour nearest to all of them: what a plain area of that colour
// differs from it by. Each channel's nearest value is the median of that
// channel over the opaque pixels. 0, as for a plain picture, once `stop`
// is requested (looked at every kPixelsBetweenStops pixels).
std::uint64_t DifferenceFromPlain(const Picture& picture, const std::stop_token& stop = {});

// The largest summed difference of a place that matches the resized
// picture at `tolerance`: within the average that the rule forgives
// (scaled::MostDifference) and below DifferenceFromPlain. nullopt when
// the picture tells no places apart (too few pixels, or one colour), or
// once `stop` is requested.
std::optional<std::uint64_t> ResizedMatchLimit(const Picture& resized, int tolerance,
                                               const std::stop_token& stop = {});

}  // namespace lingxi
