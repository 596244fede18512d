// The picture search's lower bounds from box sums, once its fast path has
// used its budget (picture_search.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stop_token>
#include <utility>
#include <vector>

#include "capture/exact_hash_search.h"
#include "capture/pixel_compare.h"

namespace lingxi {

// A lower bound of the total at every place of a row, from sums over the
// picture-sized box of the screen there. For any set of pixels,
// |sum on the screen - sum in the picture| is at most their summed
// difference, and at most the tolerance times their number when every
// difference is within it: a test of each channel and a lower bound of the
// total, from three sums. On smooth screens (gradients, plain areas) the
// bound is close to the total. The box sums come from column sums over the
// box's rows, rolled down a row at a time, and running sums along the row.
class BoxBounds {
public:
    // What the bound is at places that a channel's sum rules out.
    static constexpr std::uint32_t kRuledOut = std::numeric_limits<std::uint32_t>::max();

    // Rolling the sums down a picture's height of rows looks at `stop` every
    // 16 rows: once it is requested the bounds are left unfinished, and the
    // search that asked for them ends without reading them.
    BoxBounds(const PixelRect& screen, const PictureView& picture, int tolerance,
              std::stop_token stop)
        : screen_(screen),
          stop_(std::move(stop)),
          width_(picture.width),
          height_(picture.height),
          slack_(static_cast<std::int32_t>(static_cast<std::uint32_t>(tolerance) *
                                           static_cast<std::uint32_t>(picture.Pixels()))),
          bounds_(static_cast<std::size_t>(screen.width - picture.width + 1)),
          outside_(bounds_.size()) {
        for (std::size_t i = 0; i < picture.Pixels(); ++i) {
            const std::uint32_t colour = picture.colours[i];
            for (int channel = 0; channel < 3; ++channel) {
                wanted_[channel] += (colour >> (8 * channel)) & 0xFF;
            }
        }
        for (int channel = 0; channel < 3; ++channel) {
            columns_[channel].assign(static_cast<std::size_t>(screen.width), 0);
            running_[channel].assign(static_cast<std::size_t>(screen.width) + 1, 0);
        }
        for (std::int32_t row = 0; row < height_ && !Stopped(row); ++row) {
            Roll(nullptr, Row(row));
        }
    }

    // The bounds of row y's places, or kRuledOut; y never goes back from one
    // call to the next.
    const std::uint32_t* Of(std::int32_t y) {
        if (y == boundsRow_) {
            return bounds_.data();
        }
        boundsRow_ = y;
        MoveDownTo(y);
        SumAlongTheRow();
        const std::size_t places = bounds_.size();
        const auto width = static_cast<std::size_t>(width_);
        std::fill(bounds_.begin(), bounds_.end(), 0);
        std::fill(outside_.begin(), outside_.end(), 0);
        for (int channel = 0; channel < 3; ++channel) {
            const std::uint32_t* running = running_[channel].data();
            const auto wanted = static_cast<std::int32_t>(wanted_[channel]);
            for (std::size_t x = 0; x < places; ++x) {
                std::int32_t apart =
                    static_cast<std::int32_t>(running[x + width] - running[x]) - wanted;
                apart = apart < 0 ? -apart : apart;
                bounds_[x] += static_cast<std::uint32_t>(apart);
                outside_[x] |= apart > slack_ ? 1 : 0;
            }
        }
        for (std::size_t x = 0; x < places; ++x) {
            bounds_[x] |= 0u - outside_[x];  // kRuledOut
        }
        return bounds_.data();
    }

private:
    const std::uint32_t* Row(std::int32_t y) const {
        return screen_.pixels.data() + static_cast<std::ptrdiff_t>(y) * screen_.width;
    }

    // Takes one screen row out of the column sums and adds another.
    void Roll(const std::uint32_t* leaving, const std::uint32_t* entering) {
        const std::size_t width = columns_[0].size();
        for (int channel = 0; channel < 3; ++channel) {
            std::uint32_t* sums = columns_[channel].data();
            const int shift = 8 * channel;
            if (leaving == nullptr) {
                for (std::size_t x = 0; x < width; ++x) {
                    sums[x] += (entering[x] >> shift) & 0xFF;
                }
            } else {
                for (std::size_t x = 0; x < width; ++x) {
                    sums[x] += ((entering[x] >> shift) & 0xFF) - ((leaving[x] >> shift) & 0xFF);
                }
            }
        }
    }

    // Running sums of the column sums along the row.
    void SumAlongTheRow() {
        const std::uint32_t* const columns[3] = {columns_[0].data(), columns_[1].data(),
                                                 columns_[2].data()};
        std::uint32_t* const running[3] = {running_[0].data() + 1, running_[1].data() + 1,
                                           running_[2].data() + 1};
        pixels::RunningSums(columns, columns_[0].size(), running);
    }

    void MoveDownTo(std::int32_t y) {
        if (y - top_ >= height_) {
            for (auto& sums : columns_) {
                std::fill(sums.begin(), sums.end(), 0);
            }
            for (std::int32_t row = y; row < y + height_ && !Stopped(row); ++row) {
                Roll(nullptr, Row(row));
            }
        } else {
            for (std::int32_t row = top_; row < y && !Stopped(row); ++row) {
                Roll(Row(row), Row(row + height_));
            }
        }
        top_ = y;
    }

    bool Stopped(std::int32_t row) const { return row % 16 == 0 && stop_.stop_requested(); }

    const PixelRect& screen_;
    std::stop_token stop_;
    std::int32_t width_;
    std::int32_t height_;
    // A channel's box sum is at most 255 x the picture's pixels, below 2^31
    // for any picture of up to 8 million pixels; the bound, three of them,
    // stays below 2^32 - 1.
    std::int32_t slack_;
    std::array<std::uint32_t, 3> wanted_{};  // channel 0 is blue, 1 green, 2 red
    std::int32_t top_ = 0;                   // the row whose boxes the column sums are for
    std::int32_t boundsRow_ = -1;            // the row whose bounds bounds_ holds
    std::array<std::vector<std::uint32_t>, 3> columns_;
    std::array<std::vector<std::uint32_t>, 3> running_;
    std::vector<std::uint32_t> bounds_;
    std::vector<std::uint32_t> outside_;  // 1 where a channel's sum rules the place out
};

}  // namespace lingxi
