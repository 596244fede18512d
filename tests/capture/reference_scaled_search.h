// The search for a resized picture as plainly as its rule can be written
// (scaled_search.h): screen and picture softened pixel by pixel, every place
// of the screen compared pixel by pixel, the
// best taken, its limit from telling_places_apart.h (whose own rule its
// tests hold), and every distinct place looked at for one within the
// margin. The fast search must give the same answer; the unit tests and the
// fuzzer hold it to that.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "capture/scaled_search.h"
#include "capture/telling_places_apart.h"

namespace lingxi {

namespace reference {

// Each channel the rounded average of the 3 x 3 pixels around, the edge's
// pixels standing in for those beyond it.
inline PixelRect Softened(const PixelRect& in) {
    PixelRect out = in;
    for (std::int32_t y = 0; y < in.height; ++y) {
        for (std::int32_t x = 0; x < in.width; ++x) {
            std::uint32_t colour = 0;
            for (int shift : {0, 8, 16}) {
                std::uint32_t sum = 0;
                for (std::int32_t dy = -1; dy <= 1; ++dy) {
                    for (std::int32_t dx = -1; dx <= 1; ++dx) {
                        const std::int32_t u = std::clamp(x + dx, 0, in.width - 1);
                        const std::int32_t v = std::clamp(y + dy, 0, in.height - 1);
                        sum +=
                            in.pixels[static_cast<std::size_t>(v * in.width + u)] >> shift & 0xFF;
                    }
                }
                colour |= (sum + 4) / 9 << shift;
            }
            out.pixels[static_cast<std::size_t>(y * in.width + x)] = colour;
        }
    }
    return out;
}

// Softened, and counting only the pixels whose 3 x 3 pixels around all lie
// in the picture and count.
inline Picture SoftenedInside(const Picture& picture) {
    const PixelRect& pixels = picture.pixels;
    Picture out{Softened(pixels), std::vector<std::uint8_t>(pixels.pixels.size(), 0), picture.dpi};
    for (std::int32_t y = 1; y + 1 < pixels.height; ++y) {
        for (std::int32_t x = 1; x + 1 < pixels.width; ++x) {
            bool all = true;
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    const auto at = static_cast<std::size_t>((y + dy) * pixels.width + x + dx);
                    all = all && (picture.opaque.empty() || picture.opaque[at] != 0);
                }
            }
            out.opaque[static_cast<std::size_t>(y * pixels.width + x)] = all ? 1 : 0;
        }
    }
    return out;
}

inline std::uint64_t DifferenceAt(const PixelRect& screen, const Picture& resized, Point place) {
    const PixelRect& picture = resized.pixels;
    std::uint64_t difference = 0;
    for (std::int32_t py = 0; py < picture.height; ++py) {
        for (std::int32_t px = 0; px < picture.width; ++px) {
            const auto at = static_cast<std::size_t>(py * picture.width + px);
            if (!resized.opaque.empty() && resized.opaque[at] == 0) {
                continue;
            }
            const std::uint32_t a =
                screen
                    .pixels[static_cast<std::size_t>((place.y + py) * screen.width + place.x + px)];
            const std::uint32_t b = picture.pixels[at];
            for (int shift : {0, 8, 16}) {
                difference += static_cast<std::uint64_t>(std::abs(
                    static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            }
        }
    }
    return difference;
}

}  // namespace reference

inline std::optional<PictureMatch> FindResizedPictureByItsRule(const PixelRect& shown,
                                                               const Picture& taken,
                                                               int tolerance) {
    if (taken.pixels.width <= 0 || taken.pixels.height <= 0 || taken.pixels.width > shown.width ||
        taken.pixels.height > shown.height) {
        return std::nullopt;
    }
    const Picture resized = reference::SoftenedInside(taken);
    const PixelRect screen = reference::Softened(shown);
    const PixelRect& picture = resized.pixels;
    const std::optional<std::uint64_t> allowed = ResizedMatchLimit(resized, tolerance);
    if (!allowed) {
        return std::nullopt;
    }
    std::vector<PictureMatch> places;
    for (std::int32_t y = 0; y + picture.height <= screen.height; ++y) {
        for (std::int32_t x = 0; x + picture.width <= screen.width; ++x) {
            places.push_back({{x, y}, reference::DifferenceAt(screen, resized, {x, y})});
        }
    }
    PictureMatch best = places.front();
    for (const PictureMatch& place : places) {
        if (BetterResizedMatch(place, best)) {
            best = place;
        }
    }
    if (best.difference > *allowed) {
        return std::nullopt;
    }
    for (const PictureMatch& place : places) {
        if (scaled::Distinct(place.topLeft, best.topLeft, {picture.width, picture.height}) &&
            place.difference < best.difference + scaled::Margin(best.difference)) {
            return std::nullopt;
        }
    }
    return best;
}

}  // namespace lingxi
