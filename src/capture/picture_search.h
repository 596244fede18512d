// Finding a picture in a capture of the screen, for the find-and-click
// steps: the place where no colour channel of any pixel differs from the
// picture by more than the tolerance, and of those the one with the
// smallest total difference; ties go to the topmost, then the leftmost.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

#include "ports/desktop.h"

namespace lingxi {

struct PictureMatch {
    Point topLeft;             // in the capture's pixels
    std::uint64_t difference;  // summed over every channel of every pixel
    friend bool operator==(const PictureMatch&, const PictureMatch&) = default;
};

// nullopt when nothing matches, or the picture is empty or larger than the
// screen, or once `stop` is requested: the search looks at it between any
// two places it compares, so it ends within a place's comparison (a
// picture of 640 x 640 pixels: well under a millisecond). `tolerance` is 0
// (exact) to 255.
//
// Memory, besides the screen and the picture: a masked copy of the picture,
// a few rows of the screen's width, the candidate places kept for later (at
// most one for every four places, 8 bytes each: half of what the screen's
// pixels take) and, on the slow path, two blocks of the picture's height of
// rows of one bit a place in each of four directions (at most a quarter of
// what the screen's pixels take). Never more than the screen's own pixels
// in all.
//
// Cost, for a screen of N places (W-w+1 by H-h+1) and a picture of P
// pixels:
// - First the exact search, at any tolerance, since an exact match is the
//   best there is: a vectorised pass over the places, sixteen at a time,
//   testing a few probe pixels (the picture's pixels whose colours are
//   rarest on a sample of the screen, no two neighbours); places that pass
//   them all are compared row by row. About 1 to 8 memcpys of the screen on
//   desktops, text, gradients and near-plain screens.
// - With a tolerance and no exact match, the same pass with the probes
//   within the tolerance, and the places that pass are judged in scan order
//   against the best total so far. Once that has cost more than 2 pixels a
//   place, the rest are first bounded from below by the sums of each
//   channel over the picture-sized box there (a pass of a few vector steps
//   a place): a place whose bound reaches the best total is never compared.
//   Smooth screens (gradients, plain areas) give bounds close to the
//   totals, so only the places near the best are compared. On that path a
//   place whose box shows exactly the pixels of the box of the place to its
//   left, above it or diagonally above it is skipped too: it cannot beat
//   that earlier place (a few bit operations a place and row).
// The worst case is every pixel at every place, O(N x P): a screen on which
// most places are within the tolerance, their totals close to the best one
// and their boxes all different, which neither the box sums nor the repeats
// can tell apart (noise on a screen of near colours). A picture with grain
// of +-6 on a diagonal gradient, a case that was 400 memcpys, takes about
// 40 at full HD.
std::optional<PictureMatch> FindPicture(const PixelRect& screen, const PixelRect& picture,
                                        int tolerance, const std::stop_token& stop = {});

}  // namespace lingxi
