// Finding a colour in a capture of the screen, for the colour steps: the
// first pixel, row by row from the top and each row from the left, whose
// red, green and blue each differ from the colour by at most the tolerance.
#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"

namespace lingxi {

// Whether `pixel` (0x..RRGGBB; the top byte is ignored) is within
// `tolerance` (0 to 255) of `colour` (0xRRGGBB) in each channel.
bool ColourMatches(std::uint32_t pixel, std::uint32_t colour, int tolerance);

// The first matching pixel in the capture's own pixels, or nullopt when
// there is none. One pass over the pixels, four at a time where the
// processor has SSE2; it stops at the first match.
std::optional<Point> FindColour(const PixelRect& screen, std::uint32_t colour, int tolerance);

}  // namespace lingxi
