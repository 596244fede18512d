/*
 * Looks for a picture on the screen at its own size and then, if the screen's DPI differs, at the
 * size resized to that DPI, giving the centre of the first match. Sizes come from the header's
 * size and DPI alone. Each size's pixels are asked of the PictureAtScales callbacks only once that
 * size fits the screen. The own size is searched with the transparency mask through
 * FindPictureOutside; the resized one goes through SearchOutside with a BoxSearch built on
 * FindResizedPicture and BetterResizedMatch.
 */
#include "capture/picture_at_scales.h"

#include "capture/resize_picture.h"
#include "capture/scaled_search.h"
#include "capture/telling_places_apart.h"

namespace lingxi {
namespace {

bool FitsIn(const PictureSize& size, std::int32_t width, std::int32_t height) {
    return size.width <= width && size.height <= height;
}

// Halves round down: top-left (10, 20) of a 5 x 4 box gives (12, 22).
Point CentreOf(Point topLeft, const PixelRect& box) {
    return {topLeft.x + box.width / 2, topLeft.y + box.height / 2};
}

std::optional<Point> FindAtOwnSize(const PixelRect& screen, const Picture& picture, int tolerance,
                                   LeftOut leftOut, const std::stop_token& stop) {
    const PixelRect& pixels = picture.pixels;
    // A picture larger than the screen has no place on it, so no search is run.
    if (pixels.width > screen.width || pixels.height > screen.height) {
        return std::nullopt;
    }
    std::optional<PictureMatch> match =
        FindPictureOutside(screen, pixels, picture.opaque, tolerance, leftOut, stop);
    if (!match) {
        return std::nullopt;
    }
    return CentreOf(match->topLeft, pixels);
}

std::optional<Point> FindResized(const PixelRect& screen, const Picture& resized, int tolerance,
                                 LeftOut leftOut, const std::stop_token& stop) {
    const BoxSearch search{
        resized.pixels.width, resized.pixels.height,
        [&](const PixelRect& part) { return FindResizedPicture(part, resized, tolerance, stop); },
        BetterResizedMatch};
    std::optional<PictureMatch> match = SearchOutside(screen, search, leftOut, stop);
    if (!match) {
        return std::nullopt;
    }
    return CentreOf(match->topLeft, resized.pixels);
}

}  // namespace

std::optional<PictureSize> SizeAtScreenDpi(const PictureSize& own, std::int32_t pictureDpi,
                                           std::int32_t screenDpi) {
    // Equal DPIs leave the own size as the only one.
    if (pictureDpi == screenDpi) {
        return std::nullopt;
    }
    // The scale is screen DPI over picture DPI: a 96-DPI picture on a 144-DPI screen is scaled by
    // 1.5.
    const PictureSize size = ResizedSize(own, static_cast<double>(screenDpi) / pictureDpi);
    if (!SidesTellPlacesApart(size)) {
        return std::nullopt;
    }
    return size;
}

bool FitsAtSomeScale(const PictureSize& own, std::int32_t pictureDpi, std::int32_t screenDpi,
                     const PictureSize& area) {
    const std::optional<PictureSize> resized = SizeAtScreenDpi(own, pictureDpi, screenDpi);
    return FitsIn(own, area.width, area.height) ||
           (resized && FitsIn(*resized, area.width, area.height));
}

std::optional<Point> FindAtOwnSizeThenScreenDpi(const PixelRect& screen, std::int32_t screenDpi,
                                                const PictureAtScales& picture, int tolerance,
                                                LeftOut leftOut, const std::stop_token& stop) {
    // The own pixels are asked for only when the header's size fits.
    if (FitsIn(picture.ownSize, screen.width, screen.height)) {
        std::shared_ptr<const Picture> own = picture.own();
        // If the own pixels cannot be had, the search ends here and the resized size is never
        // tried.
        if (!own) {
            return std::nullopt;
        }
        if (std::optional<Point> centre = FindAtOwnSize(screen, *own, tolerance, leftOut, stop)) {
            return centre;
        }
    }
    const std::optional<PictureSize> size =
        SizeAtScreenDpi(picture.ownSize, picture.dpi, screenDpi);
    // Stop is checked before asking for the resized pixels, so a stop during the first search
    // skips the resize altogether.
    if (!size || !FitsIn(*size, screen.width, screen.height) || stop.stop_requested()) {
        return std::nullopt;
    }
    std::shared_ptr<const Picture> resized = picture.atScreenDpi();
    if (!resized) {
        return std::nullopt;
    }
    return FindResized(screen, *resized, tolerance, leftOut, stop);
}

}  // namespace lingxi
