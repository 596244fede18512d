// The search for a resized picture as plainly as its rule can be written
// (scaled_search.h): grey blocks added up one pixel at a time, every coarse
// place summed block by block, every neighbour looked at, the candidates
// sorted, every fine place compared pixel by pixel against the limit of
// telling_places_apart.h, whose own rule its tests hold. The fast search must
// give the same answer; the unit tests and the fuzzer hold it to that.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "capture/scaled_search.h"
#include "capture/telling_places_apart.h"

namespace lingxi {

namespace reference {

// Grey levels of the blocks of side k of `pixels`, row by row; a block of a
// picture counts when every pixel of it is opaque.
struct Blocks {
    std::int32_t width;
    std::int32_t height;
    std::vector<int> levels;
    std::vector<bool> counts;
};

inline Blocks GreyBlocks(const PixelRect& pixels, const std::vector<std::uint8_t>& opaque,
                         std::int32_t k) {
    Blocks blocks{pixels.width / k, pixels.height / k, {}, {}};
    for (std::int32_t by = 0; by < blocks.height; ++by) {
        for (std::int32_t bx = 0; bx < blocks.width; ++bx) {
            int sum = 0;
            bool counts = true;
            for (std::int32_t y = by * k; y < by * k + k; ++y) {
                for (std::int32_t x = bx * k; x < bx * k + k; ++x) {
                    const auto at = static_cast<std::size_t>(y * pixels.width + x);
                    sum += static_cast<int>(scaled::GreyWeight(pixels.pixels[at]));
                    counts = counts && (opaque.empty() || opaque[at] != 0);
                }
            }
            blocks.levels.push_back(sum / (4 * k * k));
            blocks.counts.push_back(counts);
        }
    }
    return blocks;
}

}  // namespace reference

inline std::optional<PictureMatch> FindResizedPictureByItsRule(const PixelRect& screen,
                                                               const Picture& resized,
                                                               int tolerance) {
    const PixelRect& picture = resized.pixels;
    if (picture.width <= 0 || picture.height <= 0 || picture.width > screen.width ||
        picture.height > screen.height) {
        return std::nullopt;
    }
    const std::int32_t k = scaled::BlockSide(picture.width, picture.height);
    const reference::Blocks coarseScreen = reference::GreyBlocks(screen, {}, k);
    const reference::Blocks coarsePicture = reference::GreyBlocks(picture, resized.opaque, k);
    const std::int32_t columns = coarseScreen.width - coarsePicture.width + 1;
    const std::int32_t rows = coarseScreen.height - coarsePicture.height + 1;
    std::vector<std::uint32_t> sums;
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            std::uint32_t sum = 0;
            for (std::int32_t by = 0; by < coarsePicture.height; ++by) {
                for (std::int32_t bx = 0; bx < coarsePicture.width; ++bx) {
                    const auto block = static_cast<std::size_t>(by * coarsePicture.width + bx);
                    if (coarsePicture.counts[block]) {
                        const int seen = coarseScreen.levels[static_cast<std::size_t>(
                            (y + by) * coarseScreen.width + x + bx)];
                        sum += static_cast<std::uint32_t>(
                            std::abs(seen - coarsePicture.levels[block]));
                    }
                }
            }
            sums.push_back(sum);
        }
    }
    std::vector<std::tuple<std::uint32_t, std::int32_t, std::int32_t>> lowest;
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            const std::uint32_t sum = sums[static_cast<std::size_t>(y * columns + x)];
            bool noWorse = true;
            for (std::int32_t ny = y - 1; ny <= y + 1; ++ny) {
                for (std::int32_t nx = x - 1; nx <= x + 1; ++nx) {
                    if (nx >= 0 && ny >= 0 && nx < columns && ny < rows &&
                        sums[static_cast<std::size_t>(ny * columns + nx)] < sum) {
                        noWorse = false;
                    }
                }
            }
            if (noWorse) {
                lowest.emplace_back(sum, y, x);
            }
        }
    }
    std::sort(lowest.begin(), lowest.end());
    lowest.resize(std::min(lowest.size(), scaled::kCandidates));
    const std::optional<std::uint64_t> allowed = ResizedMatchLimit(resized, tolerance);
    if (!allowed) {
        return std::nullopt;
    }
    std::optional<std::tuple<std::uint64_t, std::int32_t, std::int32_t>> best;
    for (const auto& [sum, cy, cx] : lowest) {
        for (std::int32_t y = k * cy - (k - 1); y <= k * cy + (k - 1); ++y) {
            for (std::int32_t x = k * cx - (k - 1); x <= k * cx + (k - 1); ++x) {
                if (x < 0 || y < 0 || x + picture.width > screen.width ||
                    y + picture.height > screen.height) {
                    continue;
                }
                std::uint64_t difference = 0;
                for (std::int32_t py = 0; py < picture.height; ++py) {
                    for (std::int32_t px = 0; px < picture.width; ++px) {
                        const auto at = static_cast<std::size_t>(py * picture.width + px);
                        if (!resized.opaque.empty() && resized.opaque[at] == 0) {
                            continue;
                        }
                        const std::uint32_t a =
                            screen
                                .pixels[static_cast<std::size_t>((y + py) * screen.width + x + px)];
                        const std::uint32_t b = picture.pixels[at];
                        for (int shift : {0, 8, 16}) {
                            difference += static_cast<std::uint64_t>(
                                std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
                        }
                    }
                }
                if (difference <= *allowed && (!best || std::tuple(difference, y, x) < *best)) {
                    best = std::tuple(difference, y, x);
                }
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return PictureMatch{{std::get<2>(*best), std::get<1>(*best)}, std::get<0>(*best)};
}

}  // namespace lingxi
