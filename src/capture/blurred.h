// Screens and pictures softened for the search at another scale
// (scaled_search.h): each pixel becomes the average of the 3 x 3 pixels
// around it, each channel rounded to the nearest level, the pixels of the
// edge standing in for those beyond it. A screen that scales a window
// stretches its pixels by a method of its own, and a program drawing
// anew puts an edge a pixel elsewhere; both change single pixels along
// every edge, which softening spreads thin, while what tells one control
// from another (a word, a mark) spans several pixels and stays.
#pragma once

#include <stop_token>

#include "capture/picture.h"

namespace lingxi {

// Empty once `stop` is requested (looked at every row).
PixelRect Blurred(const PixelRect& pixels, const std::stop_token& stop = {});

// The picture softened, where only the pixels whose 3 x 3 pixels around
// them all lie in the picture and are opaque count: at the others the
// screen's softened pixels mix in what lies around the picture's place.
// Pixels empty once `stop` is requested.
Picture BlurredInside(const Picture& picture, const std::stop_token& stop = {});

}  // namespace lingxi
