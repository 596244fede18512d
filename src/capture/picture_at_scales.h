// The sizes a picture is looked for at: its own first, and where it is not
// there and the screen's DPI is not the picture's, resized to the screen's,
// as long as the resized picture still tells places apart. Where the pixels
// come from (a file, a window's own picture) is the caller's: this rule only
// asks for the picture at each size when it needs it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "base/geometry.h"
#include "capture/picture.h"
#include "capture/search_outside.h"

namespace lingxi {

// The picture's size at the screen's DPI, when that differs from its own
// and resized it can still tell places apart; otherwise it is looked for
// at its own size alone.
std::optional<PictureSize> SizeAtScreenDpi(const PictureSize& own, std::int32_t pictureDpi,
                                           std::int32_t screenDpi);

// Whether the picture can lie within `area` at a size it is looked for at.
bool FitsAtSomeScale(const PictureSize& own, std::int32_t pictureDpi, std::int32_t screenDpi,
                     const PictureSize& area);

// A picture as its header describes it, and its pixels at each size on
// demand: null when they cannot be had (a read that failed, a stop).
struct PictureAtScales {
    PictureSize ownSize;
    std::int32_t dpi = kStandardDpi;
    std::function<std::shared_ptr<const Picture>()> own;
    std::function<std::shared_ptr<const Picture>()> atScreenDpi;
};

// The centre of the picture on `screen`, outside the rectangles left out,
// at its own size, else at the screen's DPI; nothing when neither is there.
std::optional<Point> FindAtOwnSizeThenScreenDpi(const PixelRect& screen, std::int32_t screenDpi,
                                                const PictureAtScales& picture, int tolerance,
                                                LeftOut leftOut, const std::stop_token& stop);

}  // namespace lingxi
