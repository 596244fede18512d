#include "capture/search_outside.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "capture/colour_search.h"

namespace lingxi {
namespace {

// Whether the two share a pixel; an empty rectangle shares none.
bool Overlaps(const Corners& a, const Corners& b) {
    return Clip(a, b).has_value();
}

PixelRect Cut(const PixelRect& screen, const Corners& part) {
    PixelRect cut{part.Width(), part.Height(), {}};
    cut.pixels.reserve(static_cast<std::size_t>(part.Width()) *
                       static_cast<std::size_t>(part.Height()));
    for (std::int32_t y = part.y1; y < part.y2; ++y) {
        auto row = screen.pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen.width;
        cut.pixels.insert(cut.pixels.end(), row + part.x1, row + part.x2);
    }
    return cut;
}

// The better of two matches by FindPicture's rule: an exact one (total 0)
// before one within the tolerance, then the topmost, then the leftmost.
// Each band's search gives its first exact match when it has one, so the
// best of the bands' answers is the first exact match outside the
// rectangle, or else the first one within the tolerance.
bool Better(const PictureMatch& a, const PictureMatch& b) {
    return std::tuple(a.difference != 0, a.topLeft.y, a.topLeft.x) <
           std::tuple(b.difference != 0, b.topLeft.y, b.topLeft.x);
}

// The rectangles that reach into `band`, moved into its pixels.
std::vector<Corners> WithinBand(LeftOut leftOut, const Corners& band) {
    std::vector<Corners> within;
    for (const Corners& rectangle : leftOut) {
        if (Overlaps(rectangle, band)) {
            within.push_back({rectangle.x1 - band.x1, rectangle.y1 - band.y1,
                              rectangle.x2 - band.x1, rectangle.y2 - band.y1});
        }
    }
    return within;
}

}  // namespace

std::optional<PictureMatch> SearchOutside(const PixelRect& screen, const BoxSearch& box,
                                          LeftOut leftOut, const std::stop_token& stop) {
    std::optional<PictureMatch> whole = box.search(screen);
    if (!whole) {
        return whole;
    }
    const Corners found{whole->topLeft.x, whole->topLeft.y, whole->topLeft.x + box.width,
                        whole->topLeft.y + box.height};
    auto touched = std::find_if(leftOut.begin(), leftOut.end(), [&](const Corners& rectangle) {
        return Overlaps(found, rectangle);
    });
    if (touched == leftOut.end()) {
        return whole;
    }
    // A box that misses the rectangle lies wholly in one of these bands; in
    // each, the other rectangles that reach into it are left out in turn.
    const Corners& out = *touched;
    const std::int32_t w = screen.width;
    const std::int32_t h = screen.height;
    const Corners bands[] = {
        {0, 0, std::clamp(out.x1, 0, w), h},
        {std::clamp(out.x2, 0, w), 0, w, h},
        {0, 0, w, std::clamp(out.y1, 0, h)},
        {0, std::clamp(out.y2, 0, h), w, h},
    };
    std::vector<Corners> others(leftOut.begin(), touched);
    others.insert(others.end(), std::next(touched), leftOut.end());
    std::optional<PictureMatch> best;
    for (const Corners& band : bands) {
        if (band.Width() < box.width || band.Height() < box.height || stop.stop_requested()) {
            continue;
        }
        std::optional<PictureMatch> inBand =
            SearchOutside(Cut(screen, band), box, WithinBand(others, band), stop);
        if (inBand) {
            inBand->topLeft.x += band.x1;
            inBand->topLeft.y += band.y1;
            if (!best || box.better(*inBand, *best)) {
                best = inBand;
            }
        }
    }
    return stop.stop_requested() ? std::nullopt : best;
}

std::optional<PictureMatch> FindPictureOutside(const PixelRect& screen, const PixelRect& picture,
                                               std::span<const std::uint8_t> opaque, int tolerance,
                                               LeftOut leftOut, const std::stop_token& stop) {
    return SearchOutside(screen,
                         BoxSearch{picture.width, picture.height,
                                   [&](const PixelRect& part) {
                                       return FindPicture(part, picture, opaque, tolerance, stop);
                                   },
                                   Better},
                         leftOut, stop);
}

std::optional<PictureMatch> FindPictureOutside(const PixelRect& screen, const PixelRect& picture,
                                               int tolerance, LeftOut leftOut,
                                               const std::stop_token& stop) {
    return FindPictureOutside(screen, picture, {}, tolerance, leftOut, stop);
}

std::optional<Point> FindColourOutside(const PixelRect& screen, std::uint32_t colour, int tolerance,
                                       LeftOut leftOut) {
    auto isLeftOut = [&](Point p) {
        return std::any_of(leftOut.begin(), leftOut.end(),
                           [&](const Corners& rectangle) { return rectangle.Contains(p); });
    };
    std::optional<Point> first = FindColour(screen, colour, tolerance);
    if (!first || !isLeftOut(*first)) {
        return first;
    }
    // Scan on from there, pixel by pixel, past the rectangles.
    for (std::int32_t y = first->y; y < screen.height; ++y) {
        for (std::int32_t x = y == first->y ? first->x : 0; x < screen.width; ++x) {
            if (isLeftOut({x, y})) {
                continue;
            }
            auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) +
                      static_cast<std::size_t>(x);
            if (ColourMatches(screen.pixels[at], colour, tolerance)) {
                return Point{x, y};
            }
        }
    }
    return std::nullopt;
}

}  // namespace lingxi
