// The picture search with its hand-over points given: how much work its
// fast paths may do before the bounded methods take over. FindPicture uses
// kSearchBudget; the tests use others, so that every path is held to the
// plain search at every place on every kind of screen.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>

#include "capture/picture_search.h"

namespace lingxi {

// Pixels compared, on average per place of the screen.
struct SearchBudget {
    std::size_t exactPerPlace;  // before the exact search hashes instead
    std::size_t nearPerPlace;   // before the search within a tolerance skips repeats and boxes
};

inline constexpr SearchBudget kSearchBudget{2, 2};

std::optional<PictureMatch> FindPictureWithin(const PixelRect& screen, const PixelRect& picture,
                                              std::span<const std::uint8_t> opaque, int tolerance,
                                              const SearchBudget& budget,
                                              const std::stop_token& stop);

}  // namespace lingxi
