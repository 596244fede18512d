// The picture search's places that repeat an earlier place, once its fast
// path has used its budget (picture_search.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "capture/pixel_compare.h"

namespace lingxi {

// Places whose box of the screen (the picture-sized area there) shows
// exactly the pixels of the box of a place before them in scan order: the
// place to the left, above, above and to the left, or above and to the
// right. The search ends at the first place that matches, so that earlier
// place was passed over, for a reason that holds for this one too: it can
// never be the answer. On gradients along a row, a column or a diagonal, on
// plain areas, stripes and fine checks, most places repeat another.
//
// For each direction, a row of bits for each row of the screen says where
// the picture-wide stretch from x equals the stretch one place over; a
// place repeats when that holds on all the picture's rows. The rows are
// combined as a window sliding down, in blocks of the picture's height:
// within a block, the ANDs from each row to the block's end are made once;
// the rows of the next block are ANDed as they come. Memory: for each
// direction, two blocks of rows of one bit a place.
class RepeatedPlaces {
public:
    // Adding a picture's height of rows looks at `stop` every 16 rows: once
    // it is requested the answers are unfinished, and the search that asked
    // for them ends without trusting them.
    RepeatedPlaces(const PixelRect& screen, std::int32_t width, std::int32_t height,
                   std::stop_token stop)
        : screen_(screen),
          stop_(std::move(stop)),
          width_(width),
          height_(height),
          columns_(screen.width - width + 1),
          pixelWords_((static_cast<std::size_t>(screen.width) + 63) / 64),
          placeWords_((static_cast<std::size_t>(columns_) + 63) / 64),
          stretch_(pixelWords_ + 1),
          repeats_(placeWords_) {
        for (Sliding& sliding : directions_) {
            sliding.rows.assign(static_cast<std::size_t>(height) * placeWords_, 0);
            sliding.toBlockEnd.assign(static_cast<std::size_t>(height) * placeWords_, 0);
            sliding.nextBlock.assign(placeWords_, 0);
        }
    }

    // Makes Repeats answer for the places of row y; y never goes back. The
    // window steps down a row at a time over rows that had no candidates,
    // so that any sequence of rows costs a row's work each.
    void MoveTo(std::int32_t y) {
        if (y == row_) {
            return;
        }
        if (row_ < 0 || y - row_ > height_) {
            first_ = y;
            row_ = y;
            for (std::int32_t screenRow = y; screenRow < y + height_; ++screenRow) {
                if ((screenRow - y) % 16 == 0 && stop_.stop_requested()) {
                    return;
                }
                AddRow(screenRow);
            }
            StartBlocks();
        }
        while (row_ < y) {
            if ((y - row_) % 16 == 0 && stop_.stop_requested()) {
                return;
            }
            ++row_;
            AddRow(row_ + height_ - 1);
            if ((row_ - first_) % height_ == 0) {
                StartBlocks();
            }
        }
        const auto offset = static_cast<std::size_t>((y - first_) % height_);
        std::fill(repeats_.begin(), repeats_.end(), 0);
        for (Sliding& sliding : directions_) {
            const std::uint64_t* toEnd = sliding.toBlockEnd.data() + offset * placeWords_;
            for (std::size_t i = 0; i < placeWords_; ++i) {
                repeats_[i] |= toEnd[i] & sliding.nextBlock[i];
            }
        }
    }

    bool Repeats(std::int32_t x) const {
        const auto bit = static_cast<std::size_t>(x);
        return (repeats_[bit / 64] >> (bit % 64) & 1) != 0;
    }

private:
    struct Direction {
        std::int32_t dx;  // the earlier place is dx columns over
        std::int32_t dy;  // and dy rows up
    };
    static constexpr std::array<Direction, 4> kDirections{Direction{-1, 0}, Direction{0, 1},
                                                          Direction{-1, 1}, Direction{1, 1}};

    // One direction's rows of bits.
    struct Sliding {
        std::vector<std::uint64_t> rows;        // the current block's, then the next's
        std::vector<std::uint64_t> toBlockEnd;  // AND of each row of the block to its end
        std::vector<std::uint64_t> nextBlock;   // AND of the next block's rows so far

        // The rows now held are a whole block: their ANDs to its end.
        void StartBlock(std::int32_t height, std::size_t words) {
            const auto count = static_cast<std::size_t>(height);
            std::copy_n(rows.data() + (count - 1) * words, words,
                        toBlockEnd.data() + (count - 1) * words);
            for (std::size_t r = count - 1; r-- > 0;) {
                for (std::size_t i = 0; i < words; ++i) {
                    toBlockEnd[r * words + i] =
                        rows[r * words + i] & toBlockEnd[(r + 1) * words + i];
                }
            }
            std::fill(nextBlock.begin(), nextBlock.end(), ~std::uint64_t{0});
        }
    };

    // The rows now held are a whole block, the window's.
    void StartBlocks() {
        for (Sliding& sliding : directions_) {
            sliding.StartBlock(height_, placeWords_);
        }
    }

    // Adds screen row `screenRow`, the newest of the window.
    void AddRow(std::int32_t screenRow) {
        const auto slot = static_cast<std::size_t>((screenRow - first_) % height_);
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            Sliding& sliding = directions_[d];
            std::uint64_t* row = sliding.rows.data() + slot * placeWords_;
            StretchesAlike(screenRow, kDirections[d], row);
            // A row that completes the window's block is undone by StartBlock.
            for (std::size_t i = 0; i < placeWords_; ++i) {
                sliding.nextBlock[i] &= row[i];
            }
        }
    }

    // Bit x of `alike`, for each place column x whose earlier place in
    // `direction` is a place: the picture-wide stretch of screen row
    // `screenRow` from x equals the one of the earlier place's row.
    void StretchesAlike(std::int32_t screenRow, Direction direction, std::uint64_t* alike) {
        std::fill(stretch_.begin(), stretch_.end(), 0);
        const std::int32_t otherRow = screenRow - direction.dy;
        if (otherRow >= 0) {
            const std::uint32_t* here =
                screen_.pixels.data() + static_cast<std::size_t>(screenRow) * screen_.width;
            const std::uint32_t* there = screen_.pixels.data() +
                                         static_cast<std::ptrdiff_t>(otherRow) * screen_.width +
                                         direction.dx;
            // Pixels j with j + dx on the screen.
            const auto first = static_cast<std::size_t>(std::max(0, -direction.dx));
            const auto last =
                static_cast<std::size_t>(std::min(screen_.width, screen_.width - direction.dx));
            std::size_t j = first;
            for (; j < last && j % 64 != 0; ++j) {
                Note(j, here[j], there[j]);
            }
            for (; j + 64 <= last; j += 64) {
                stretch_[j / 64] = pixels::SameColour64(here + j, there + j);
            }
            for (; j < last; ++j) {
                Note(j, here[j], there[j]);
            }
            // Bit x: pixels x to x + width - 1 all alike, by doubling.
            for (std::int32_t covered = 1; covered < width_;) {
                const std::int32_t step = std::min(covered, width_ - covered);
                AndShiftedDown(static_cast<std::size_t>(step));
                covered += step;
            }
        }
        std::copy_n(stretch_.data(), placeWords_, alike);
        // Only columns whose earlier place exists.
        const auto columns = static_cast<std::size_t>(columns_);
        if (columns % 64 != 0) {
            alike[placeWords_ - 1] &= (std::uint64_t{1} << (columns % 64)) - 1;
        }
        if (direction.dx < 0) {
            alike[0] &= ~std::uint64_t{1};
        } else if (direction.dx > 0) {
            alike[(columns - 1) / 64] &= ~(std::uint64_t{1} << ((columns - 1) % 64));
        }
    }

    void Note(std::size_t j, std::uint32_t a, std::uint32_t b) {
        if (((a ^ b) & pixels::kColourBits) == 0) {
            stretch_[j / 64] |= std::uint64_t{1} << (j % 64);
        }
    }

    // stretch_ &= stretch_ shifted down by `step` bits (bit x takes bit
    // x + step); the word past the last is always 0.
    void AndShiftedDown(std::size_t step) {
        const std::size_t words = step / 64;
        const std::size_t bits = step % 64;
        for (std::size_t i = 0; i < pixelWords_; ++i) {
            const std::uint64_t low = i + words < pixelWords_ ? stretch_[i + words] : 0;
            const std::uint64_t high = i + words + 1 < pixelWords_ ? stretch_[i + words + 1] : 0;
            stretch_[i] &= bits == 0 ? low : (low >> bits) | (high << (64 - bits));
        }
    }

    const PixelRect& screen_;
    std::stop_token stop_;
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t columns_;
    std::size_t pixelWords_;
    std::size_t placeWords_;
    std::int32_t first_ = 0;  // the screen row the first block starts at
    std::int32_t row_ = -2;   // the place row repeats_ is for
    std::array<Sliding, 4> directions_;
    std::vector<std::uint64_t> stretch_;
    std::vector<std::uint64_t> repeats_;
};

}  // namespace lingxi
