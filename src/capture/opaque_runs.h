// The stretches of a picture's rows whose pixels count: whole rows, or the
// runs of opaque pixels between transparent ones. The searches compare a
// place run by run, so that transparent pixels cost nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lingxi {

struct OpaqueRun {
    std::int32_t y;
    std::int32_t x;
    std::int32_t length;
};

// `opaque`: one byte a pixel, top row first, 0 where transparent; null when
// every pixel counts.
inline std::vector<OpaqueRun> OpaqueRunsOf(std::int32_t width, std::int32_t height,
                                           const std::uint8_t* opaque) {
    std::vector<OpaqueRun> runs;
    for (std::int32_t y = 0; y < height; ++y) {
        const auto counts = [&](std::int32_t x) {
            return opaque == nullptr ||
                   opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)] != 0;
        };
        for (std::int32_t x = 0; x < width;) {
            if (!counts(x)) {
                ++x;
                continue;
            }
            std::int32_t end = x + 1;
            while (end < width && counts(end)) {
                ++end;
            }
            runs.push_back({y, x, end - x});
            x = end;
        }
    }
    return runs;
}

}  // namespace lingxi
