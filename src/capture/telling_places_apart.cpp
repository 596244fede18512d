#include "capture/telling_places_apart.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "capture/scaled_search.h"

namespace lingxi {
namespace {

bool Opaque(const Picture& picture, std::size_t at) {
    return picture.opaque.empty() || picture.opaque[at] != 0;
}

// The opaque pixels' count and the box around them.
struct OpaqueSpan {
    std::uint64_t count = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = -1;   // inclusive
    std::int32_t bottom = -1;  // inclusive
};

OpaqueSpan SpanOf(const Picture& picture, const std::stop_token& stop) {
    const PixelRect& pixels = picture.pixels;
    if (picture.opaque.empty()) {
        return {static_cast<std::uint64_t>(pixels.pixels.size()), 0, 0, pixels.width - 1,
                pixels.height - 1};
    }
    OpaqueSpan span{0, pixels.width, pixels.height, -1, -1};
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        if (stop.stop_requested()) {
            return {};
        }
        for (std::int32_t x = 0; x < pixels.width; ++x) {
            if (Opaque(picture,
                       static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                           static_cast<std::size_t>(x))) {
                ++span.count;
                span.left = std::min(span.left, x);
                span.top = std::min(span.top, y);
                span.right = std::max(span.right, x);
                span.bottom = std::max(span.bottom, y);
            }
        }
    }
    return span;
}

}  // namespace

bool SidesTellPlacesApart(const PictureSize& size) {
    return size.width >= scaled::kLeastSide && size.height >= scaled::kLeastSide;
}

std::uint64_t DifferenceFromPlain(const Picture& picture, const std::stop_token& stop) {
    std::array<std::array<std::uint64_t, 256>, 3> counts{};
    std::uint64_t opaque = 0;
    const std::vector<std::uint32_t>& pixels = picture.pixels.pixels;
    for (std::size_t at = 0; at < pixels.size(); ++at) {
        if (at % scaled::kPixelsBetweenStops == 0 && stop.stop_requested()) {
            return 0;
        }
        if (Opaque(picture, at)) {
            ++opaque;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                ++counts[channel][(pixels[at] >> (8 * channel)) & 0xFF];
            }
        }
    }
    std::uint64_t difference = 0;
    for (const std::array<std::uint64_t, 256>& channel : counts) {
        // The lower median: the first value with half of the pixels at or
        // below it.
        std::uint64_t below = 0;
        std::uint64_t median = 0;
        while (2 * (below + channel[median]) < opaque) {
            below += channel[median];
            ++median;
        }
        for (std::uint64_t value = 0; value < channel.size(); ++value) {
            difference += channel[value] * (value > median ? value - median : median - value);
        }
    }
    return difference;
}

std::optional<std::uint64_t> ResizedMatchLimit(const Picture& resized, int tolerance,
                                               const std::stop_token& stop) {
    const OpaqueSpan span = SpanOf(resized, stop);
    if (span.count < scaled::kLeastOpaque ||
        !SidesTellPlacesApart({span.right - span.left + 1, span.bottom - span.top + 1})) {
        return std::nullopt;
    }
    const std::uint64_t plain = DifferenceFromPlain(resized, stop);
    if (plain == 0 || stop.stop_requested()) {
        return std::nullopt;
    }
    return std::min(scaled::MostDifference(span.count, tolerance), plain - 1);
}

}  // namespace lingxi
