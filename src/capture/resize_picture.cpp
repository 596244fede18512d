/*
 * Resizes a picture by area averaging. Shares finds, for one side, which old pixels each new pixel
 * overlaps and by how much, in whole-number units. ResizePicture multiplies a row share by a
 * column share to weigh each old pixel, sums the three low colour bytes of the opaque ones only,
 * and rounds each mean. Scaled gives the new side lengths, and ResizedSize reports the same size
 * without resizing.
 */
#include "capture/resize_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace lingxi {
namespace {

// How much of each old pixel along one side a new pixel covers, in units
// of 1 / newLength of an old pixel, so that every weight is a whole number.
struct Share {
    std::int32_t from;  // the first old pixel
    // One weight per old pixel from `from` on; a share's weights always sum to oldLength.
    std::vector<std::uint64_t> weights;
};

// Each new pixel i spans [i * oldLength, (i + 1) * oldLength) in units where an old pixel is
// newLength wide. For 3 old to 2 new: new 0 spans [0, 3), so old 0 gives 2 and old 1 gives 1 (from
// 0, weights {2, 1}); new 1 spans [3, 6), giving {1, 2} from old 1.
std::vector<Share> Shares(std::int32_t oldLength, std::int32_t newLength) {
    const auto oldUnits = static_cast<std::uint64_t>(oldLength);
    const auto newUnits = static_cast<std::uint64_t>(newLength);
    std::vector<Share> shares(static_cast<std::size_t>(newLength));
    for (std::uint64_t i = 0; i < newUnits; ++i) {
        const std::uint64_t begin = i * oldUnits;
        const std::uint64_t end = (i + 1) * oldUnits;
        Share& share = shares[i];
        share.from = static_cast<std::int32_t>(begin / newUnits);
        // Stops at the first old pixel that starts at or past the span's end, so no zero weight is
        // stored.
        for (std::uint64_t old = begin / newUnits; old * newUnits < end; ++old) {
            share.weights.push_back(std::min(end, (old + 1) * newUnits) -
                                    std::max(begin, old * newUnits));
        }
    }
    return shares;
}

// Rounds to the nearest whole length, never below 1.
std::int32_t Scaled(std::int32_t length, double ratio) {
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(length * ratio)));
}

}  // namespace

PictureSize ResizedSize(const PictureSize& size, double ratio) {
    return {Scaled(size.width, ratio), Scaled(size.height, ratio)};
}

Picture ResizePicture(const Picture& picture, double ratio, const std::stop_token& stop) {
    const PixelRect& old = picture.pixels;
    const std::int32_t width = Scaled(old.width, ratio);
    const std::int32_t height = Scaled(old.height, ratio);
    const std::vector<Share> across = Shares(old.width, width);
    const std::vector<Share> down = Shares(old.height, height);
    const bool transparent = !picture.opaque.empty();
    // The opaque mask stays empty when the old picture had none; the DPI is scaled and rounded
    // like the sides.
    Picture resized{
        {width, height, {}}, {}, static_cast<std::int32_t>(std::lround(picture.dpi * ratio))};
    resized.pixels.pixels.reserve(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height));
    for (const Share& row : down) {
        // An empty picture once a stop is requested; this is checked once per new row.
        if (stop.stop_requested()) {
            return Picture{};
        }
        for (const Share& column : across) {
            std::uint64_t sums[3] = {0, 0, 0};
            std::uint64_t area = 0;
            std::uint64_t opaqueArea = 0;
            for (std::size_t dy = 0; dy < row.weights.size(); ++dy) {
                for (std::size_t dx = 0; dx < column.weights.size(); ++dx) {
                    const std::size_t at =
                        static_cast<std::size_t>(row.from + static_cast<std::int32_t>(dy)) *
                            static_cast<std::size_t>(old.width) +
                        static_cast<std::size_t>(column.from) + dx;
                    // The products over one new pixel sum to old width times old height.
                    const std::uint64_t weight = row.weights[dy] * column.weights[dx];
                    area += weight;
                    if (transparent && picture.opaque[at] == 0) {
                        continue;
                    }
                    opaqueArea += weight;
                    for (int channel = 0; channel < 3; ++channel) {
                        sums[channel] += weight * ((old.pixels[at] >> (8 * channel)) & 0xFF);
                    }
                }
            }
            std::uint32_t colour = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const std::uint64_t mean =
                    opaqueArea > 0 ? (sums[channel] + opaqueArea / 2) / opaqueArea : 0;
                colour |= static_cast<std::uint32_t>(mean) << (8 * channel);
            }
            resized.pixels.pixels.push_back(colour);
            if (transparent) {
                // Opaque when at least half the covered area is opaque, so an exact half counts as
                // opaque.
                resized.opaque.push_back(opaqueArea * 2 >= area ? 1 : 0);
            }
        }
    }
    return resized;
}

}  // namespace lingxi
