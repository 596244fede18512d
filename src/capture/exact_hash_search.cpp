#include "capture/exact_hash_search.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <vector>

#include "capture/pixel_compare.h"

namespace lingxi {
namespace {

// Arithmetic modulo the prime 2^31 - 1: a product of two remainders fits
// 62 bits, and its remainder takes a shift, a mask and an addition, in
// loops over a row that the compiler turns into vector instructions.
constexpr std::uint32_t kPrime = (std::uint32_t{1} << 31) - 1;

std::uint32_t Reduce(std::uint64_t value) {
    // value < 2^62: one fold in 64 bits leaves less than 2^32, one more in
    // 32 bits at most 2^31, and a subtraction less than the prime. Only the
    // first fold needs 64 bits, which vector instructions of the oldest
    // 64-bit processors multiply and shift but cannot compare.
    const auto folded = static_cast<std::uint32_t>((value & kPrime) + (value >> 31));
    const std::uint32_t again = (folded & kPrime) + (folded >> 31);
    return again >= kPrime ? again - kPrime : again;
}

std::uint32_t Multiply(std::uint32_t a, std::uint32_t b) {
    return Reduce(static_cast<std::uint64_t>(a) * b);
}

std::uint32_t Add(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t sum = a + b;  // both below 2^31: no overflow
    return sum >= kPrime ? sum - kPrime : sum;
}

std::uint32_t Subtract(std::uint32_t a, std::uint32_t b) {
    return a >= b ? a - b : a + kPrime - b;
}

// A base from 2^16 to the prime, different for every search: no screen can
// be drawn to make the hashes of different pixels agree more often than
// chance allows.
std::uint32_t RandomBase() {
    static std::atomic<std::uint64_t> state{std::random_device{}() * 0x9E3779B97F4A7C15ull};
    std::uint64_t z = state.fetch_add(0x9E3779B97F4A7C15ull) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>((std::uint64_t{1} << 16) +
                                      z % (kPrime - (std::uint64_t{1} << 16)));
}

// base^0 to base^(count - 1).
std::vector<std::uint32_t> Powers(std::uint32_t base, std::size_t count) {
    std::vector<std::uint32_t> powers(count);
    std::uint32_t power = 1;
    for (std::uint32_t& p : powers) {
        p = power;
        power = Multiply(power, base);
    }
    return powers;
}

// A pixel's colour as a remainder: 24 bits, below the prime.
std::uint32_t Colour(std::uint32_t pixel) {
    return pixel & pixels::kColourBits;
}

// The hashes of the `width`-wide stretches of a row, each multiplied by
// base^x for the stretch from x: the stretch from x is the sum of
// colour(x + i) base^(x + i), read off running sums of the row, one
// multiplication a pixel and none that waits on the one before.
class StretchHasher {
public:
    StretchHasher(std::int32_t rowLength, std::int32_t width, std::uint32_t base)
        : width_(width),
          powers_(Powers(base, static_cast<std::size_t>(rowLength))),
          terms_(static_cast<std::size_t>(rowLength)),
          running_(static_cast<std::size_t>(rowLength) + 1) {}

    // hashes[x] for x = 0 to rowLength - width.
    void Hash(const std::uint32_t* row, std::int32_t rowLength, std::uint32_t* hashes) {
        const auto length = static_cast<std::size_t>(rowLength);
        for (std::size_t i = 0; i < length; ++i) {
            terms_[i] = Multiply(Colour(row[i]), powers_[i]);
        }
        std::uint32_t running = 0;
        running_[0] = 0;
        for (std::size_t i = 0; i < length; ++i) {
            running = Add(running, terms_[i]);
            running_[i + 1] = running;
        }
        const auto width = static_cast<std::size_t>(width_);
        for (std::size_t x = 0; x + width <= length; ++x) {
            hashes[x] = Subtract(running_[x + width], running_[x]);
        }
    }

    // base^x, by which the stretch from x is multiplied.
    std::uint32_t Shift(std::size_t x) const { return powers_[x]; }

private:
    std::int32_t width_;
    std::vector<std::uint32_t> powers_;
    std::vector<std::uint32_t> terms_;
    std::vector<std::uint32_t> running_;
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
    RowHashes(const PixelRect& screen, std::int32_t width, std::int32_t height, std::uint32_t base)
        : screen_(screen),
          columns_(static_cast<std::size_t>(screen.width - width + 1)),
          height_(height),
          hasher_(screen.width, width, base) {
        const std::size_t kept = static_cast<std::size_t>(height) * columns_;
        keep_ = kept * sizeof(std::uint32_t) <= screen.pixels.size() * 2;
        // Not cleared: each row's slot is written as it enters, before it is
        // read, so that no page of it is touched before the search gets there.
        rows_ = std::make_unique_for_overwrite<std::uint32_t[]>(keep_ ? kept : 2 * columns_);
    }

    // The hashes of screen row y, entering the window.
    const std::uint32_t* Entering(std::int32_t y) {
        std::uint32_t* hashes = Slot(y, 0);
        hasher_.Hash(Row(y), screen_.width, hashes);
        return hashes;
    }

    // The hashes of screen row y, leaving it: row y + height enters next.
    const std::uint32_t* Leaving(std::int32_t y) {
        if (keep_) {
            return Slot(y, 0);
        }
        std::uint32_t* hashes = Slot(y, 1);
        hasher_.Hash(Row(y), screen_.width, hashes);
        return hashes;
    }

    const StretchHasher& Hasher() const { return hasher_; }

private:
    const std::uint32_t* Row(std::int32_t y) const {
        return screen_.pixels.data() + static_cast<std::size_t>(y) * screen_.width;
    }
    std::uint32_t* Slot(std::int32_t y, std::size_t second) {
        const std::size_t slot = keep_ ? static_cast<std::size_t>(y % height_) : second;
        return rows_.get() + slot * columns_;
    }

    const PixelRect& screen_;
    std::size_t columns_;
    std::int32_t height_;
    StretchHasher hasher_;
    bool keep_ = false;
    std::unique_ptr<std::uint32_t[]> rows_;
};

// The picture's hash, as the column of the screen's at x = 0 would be;
// nullopt once `stop` is requested.
std::optional<std::uint32_t> PictureHash(const PictureView& picture, std::uint32_t rowBase,
                                         std::uint32_t columnBase, const std::stop_token& stop) {
    StretchHasher hasher(picture.width, picture.width, rowBase);
    std::uint32_t hash = 0;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        std::uint32_t row = 0;
        hasher.Hash(picture.colours + static_cast<std::ptrdiff_t>(y) * picture.width, picture.width,
                    &row);
        hash = Add(Multiply(hash, columnBase), row);
    }
    return hash;
}

// window[x] = window[x] * base + entering[x], for every column.
void Enter(std::vector<std::uint32_t>& window, const std::uint32_t* entering, std::uint32_t base) {
    for (std::size_t x = 0; x < window.size(); ++x) {
        window[x] = Add(Multiply(window[x], base), entering[x]);
    }
}

// window[x] -= leaving[x] * weight, for every column.
void Leave(std::vector<std::uint32_t>& window, const std::uint32_t* leaving, std::uint32_t weight) {
    for (std::size_t x = 0; x < window.size(); ++x) {
        window[x] = Subtract(window[x], Multiply(leaving[x], weight));
    }
}

}  // namespace

std::optional<Point> FindExactByHashes(const PixelRect& screen, const PictureView& picture,
                                       std::int32_t fromRow, const std::stop_token& stop) {
    const std::int32_t columns = screen.width - picture.width + 1;
    const std::int32_t rows = screen.height - picture.height + 1;
    if (columns <= 0 || rows <= fromRow || picture.width <= 0 || picture.height <= 0) {
        return std::nullopt;
    }
    const std::uint32_t rowBase = RandomBase();
    const std::uint32_t columnBase = RandomBase();
    const std::optional<std::uint32_t> picked = PictureHash(picture, rowBase, columnBase, stop);
    if (!picked) {
        return std::nullopt;
    }
    const std::uint32_t topWeight =
        Powers(columnBase, static_cast<std::size_t>(picture.height)).back();
    RowHashes hashes(screen, picture.width, picture.height, rowBase);
    // The column from x carries base^x: the picture's hash, so shifted.
    std::vector<std::uint32_t> wanted(static_cast<std::size_t>(columns));
    for (std::size_t x = 0; x < wanted.size(); ++x) {
        wanted[x] = Multiply(*picked, hashes.Hasher().Shift(x));
    }
    std::vector<std::uint32_t> window(static_cast<std::size_t>(columns), 0);
    for (std::int32_t y = fromRow; y < fromRow + picture.height; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        Enter(window, hashes.Entering(y), columnBase);
    }
    for (std::int32_t y = fromRow;; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            const auto at = static_cast<std::size_t>(x);
            if (window[at] == wanted[at] && ShowsExactly(screen, picture, x, y)) {
                return Point{x, y};
            }
        }
        if (y + 1 == rows || stop.stop_requested()) {
            return std::nullopt;
        }
        Leave(window, hashes.Leaving(y), topWeight);
        Enter(window, hashes.Entering(y + picture.height), columnBase);
    }
}

}  // namespace lingxi
