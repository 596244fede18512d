#include "capture/exact_hash_search.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <vector>

#include "capture/pixel_compare.h"

namespace lingxi {
namespace {

// Arithmetic modulo the prime 2^61 - 1, whose remainder of a product takes
// a shift, a mask and an addition.
constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;

__extension__ using Wide = unsigned __int128;

std::uint64_t Multiply(std::uint64_t a, std::uint64_t b) {
    const Wide product = static_cast<Wide>(a) * b;
    const std::uint64_t sum =
        (static_cast<std::uint64_t>(product) & kPrime) + static_cast<std::uint64_t>(product >> 61);
    return sum >= kPrime ? sum - kPrime : sum;
}

std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t sum = a + b;
    return sum >= kPrime ? sum - kPrime : sum;
}

std::uint64_t Subtract(std::uint64_t a, std::uint64_t b) {
    return a >= b ? a - b : a + kPrime - b;
}

std::uint64_t Power(std::uint64_t base, std::int32_t exponent) {
    std::uint64_t result = 1;
    for (; exponent > 0; --exponent) {
        result = Multiply(result, base);
    }
    return result;
}

// A base from 2^32 to the prime, different for every search: no screen can
// be drawn to make the hashes of different pixels agree.
std::uint64_t RandomBase() {
    static std::atomic<std::uint64_t> state{std::random_device{}() * 0x9E3779B97F4A7C15ull};
    std::uint64_t z = state.fetch_add(0x9E3779B97F4A7C15ull) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return (std::uint64_t{1} << 32) + z % (kPrime - (std::uint64_t{1} << 32));
}

// The hashes of the `width`-wide stretches of one row of pixels: from
// running hashes of the row's beginnings, so that each stretch takes one
// multiplication besides the running one.
class StretchHasher {
public:
    StretchHasher(std::int32_t rowLength, std::int32_t width, std::uint64_t base)
        : width_(width),
          base_(base),
          shifted_(Power(base, width)),
          running_(static_cast<std::size_t>(rowLength) + 1) {}

    // hashes[x] for x = 0 to rowLength - width.
    void Hash(const std::uint32_t* row, std::int32_t rowLength, std::uint64_t* hashes) {
        std::uint64_t running = 0;
        running_[0] = 0;
        for (std::int32_t i = 0; i < rowLength; ++i) {
            running = Add(Multiply(running, base_), row[i] & pixels::kColourBits);
            running_[static_cast<std::size_t>(i) + 1] = running;
        }
        for (std::int32_t x = 0; x + width_ <= rowLength; ++x) {
            hashes[x] =
                Subtract(running_[static_cast<std::size_t>(x) + static_cast<std::size_t>(width_)],
                         Multiply(running_[static_cast<std::size_t>(x)], shifted_));
        }
    }

private:
    std::int32_t width_;
    std::uint64_t base_;
    std::uint64_t shifted_;  // base^width
    std::vector<std::uint64_t> running_;
};

bool ShowsExactly(const PixelRect& screen, const PictureView& picture, std::int32_t x,
                  std::int32_t y) {
    for (std::int32_t row = 0; row < picture.height; ++row) {
        if (!pixels::RowEqual(
                screen.pixels.data() + static_cast<std::size_t>(y + row) * screen.width + x,
                picture.colours + static_cast<std::ptrdiff_t>(row) * picture.width,
                picture.width)) {
            return false;
        }
    }
    return true;
}

// The hashes of the screen rows in the window, either kept from when each
// row entered or made again as it leaves.
class RowHashes {
public:
    RowHashes(const PixelRect& screen, std::int32_t width, std::int32_t height, std::uint64_t base)
        : screen_(screen),
          columns_(static_cast<std::size_t>(screen.width - width + 1)),
          height_(height),
          hasher_(screen.width, width, base) {
        const std::size_t kept = static_cast<std::size_t>(height) * columns_;
        keep_ = kept * sizeof(std::uint64_t) <= screen.pixels.size() * 2;
        // Not cleared: each row's slot is written as it enters, before it is
        // read, so that no page of it is touched before the search gets there.
        rows_ = std::make_unique_for_overwrite<std::uint64_t[]>(keep_ ? kept : 2 * columns_);
    }

    // The hashes of screen row y, entering the window.
    const std::uint64_t* Entering(std::int32_t y) {
        std::uint64_t* hashes = Slot(y, 0);
        hasher_.Hash(Row(y), screen_.width, hashes);
        return hashes;
    }

    // The hashes of screen row y, leaving it: row y + height enters next.
    const std::uint64_t* Leaving(std::int32_t y) {
        if (keep_) {
            return Slot(y, 0);
        }
        std::uint64_t* hashes = Slot(y, 1);
        hasher_.Hash(Row(y), screen_.width, hashes);
        return hashes;
    }

private:
    const std::uint32_t* Row(std::int32_t y) const {
        return screen_.pixels.data() + static_cast<std::size_t>(y) * screen_.width;
    }
    std::uint64_t* Slot(std::int32_t y, std::size_t second) {
        const std::size_t slot = keep_ ? static_cast<std::size_t>(y % height_) : second;
        return rows_.get() + slot * columns_;
    }

    const PixelRect& screen_;
    std::size_t columns_;
    std::int32_t height_;
    StretchHasher hasher_;
    bool keep_ = false;
    std::unique_ptr<std::uint64_t[]> rows_;
};

// The picture's hash, as a column of the screen's would be; nullopt once
// `stop` is requested.
std::optional<std::uint64_t> PictureHash(const PictureView& picture, std::uint64_t rowBase,
                                         std::uint64_t columnBase, const std::stop_token& stop) {
    StretchHasher hasher(picture.width, picture.width, rowBase);
    std::uint64_t hash = 0;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        std::uint64_t row = 0;
        hasher.Hash(picture.colours + static_cast<std::ptrdiff_t>(y) * picture.width, picture.width,
                    &row);
        hash = Add(Multiply(hash, columnBase), row);
    }
    return hash;
}

}  // namespace

std::optional<Point> FindExactByHashes(const PixelRect& screen, const PictureView& picture,
                                       std::int32_t fromRow, const std::stop_token& stop) {
    const std::int32_t columns = screen.width - picture.width + 1;
    const std::int32_t rows = screen.height - picture.height + 1;
    if (columns <= 0 || rows <= fromRow || picture.width <= 0 || picture.height <= 0) {
        return std::nullopt;
    }
    const std::uint64_t rowBase = RandomBase();
    const std::uint64_t columnBase = RandomBase();
    const std::optional<std::uint64_t> wanted = PictureHash(picture, rowBase, columnBase, stop);
    if (!wanted) {
        return std::nullopt;
    }
    const std::uint64_t topWeight = Power(columnBase, picture.height - 1);
    RowHashes hashes(screen, picture.width, picture.height, rowBase);
    std::vector<std::uint64_t> window(static_cast<std::size_t>(columns), 0);
    for (std::int32_t y = fromRow; y < fromRow + picture.height; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        const std::uint64_t* entering = hashes.Entering(y);
        for (std::size_t x = 0; x < window.size(); ++x) {
            window[x] = Add(Multiply(window[x], columnBase), entering[x]);
        }
    }
    for (std::int32_t y = fromRow;; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            if (window[static_cast<std::size_t>(x)] == *wanted &&
                ShowsExactly(screen, picture, x, y)) {
                return Point{x, y};
            }
        }
        if (y + 1 == rows || stop.stop_requested()) {
            return std::nullopt;
        }
        const std::uint64_t* leaving = hashes.Leaving(y);
        for (std::size_t x = 0; x < window.size(); ++x) {
            window[x] = Subtract(window[x], Multiply(leaving[x], topWeight));
        }
        const std::uint64_t* entering = hashes.Entering(y + picture.height);
        for (std::size_t x = 0; x < window.size(); ++x) {
            window[x] = Add(Multiply(window[x], columnBase), entering[x]);
        }
    }
}

}  // namespace lingxi
