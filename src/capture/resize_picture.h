// A picture resized by a ratio, as a screen at another scale would draw it
// most nearly: each pixel of the new picture is the average of the area of
// the old one that it covers, each old pixel weighed by how much of it lies
// inside. Transparent pixels stay out of the averages; a new pixel is
// transparent when less than half of its area is opaque.
#pragma once

#include <stop_token>

#include "capture/picture.h"

namespace lingxi {

// The new size is the old one times `ratio`, rounded, at least 1 by 1. The
// DPI becomes the old one times the ratio, rounded. An empty picture once
// `stop` is requested (looked at every row).
Picture ResizePicture(const Picture& picture, double ratio, const std::stop_token& stop = {});

// The size ResizePicture gives.
PictureSize ResizedSize(const PictureSize& size, double ratio);

}  // namespace lingxi
