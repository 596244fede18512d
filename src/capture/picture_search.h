// Finding a picture in a capture of the screen, for the find-and-click
// steps: the place where no colour channel of any pixel differs from the
// picture by more than the tolerance, and of those the one with the
// smallest total difference; ties go to the topmost, then the leftmost.
#pragma once

#include <cstdint>
#include <optional>

#include "ports/desktop.h"

namespace lingxi {

struct PictureMatch {
    Point topLeft;             // in the capture's pixels
    std::uint64_t difference;  // summed over every channel of every pixel
    friend bool operator==(const PictureMatch&, const PictureMatch&) = default;
};

// nullopt when nothing matches, or the picture is empty or larger than the
// screen. `tolerance` is 0 (exact) to 255.
//
// Cost: one vectorised pass over the screen for the picture's rarest colour,
// then, for each place that shows it, the picture's pixels rarest first
// until one is out of tolerance or the total passes the best so far. The
// worst case is every pixel at every place, O((W-w+1)(H-h+1)wh), reached
// only when most places agree with the picture in all but its last-checked
// pixels: a screen of near copies of the picture.
std::optional<PictureMatch> FindPicture(const PixelRect& screen, const PixelRect& picture,
                                        int tolerance);

}  // namespace lingxi
