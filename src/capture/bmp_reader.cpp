#include "capture/bmp_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "capture/image_bytes.h"

namespace lingxi {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kMinInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::uint32_t kBitFields = 3;     // BI_BITFIELDS
constexpr std::size_t kMasksOffset = kFileHeaderSize + kMinInfoHeaderSize;

std::uint32_t U32(std::string_view bytes, std::size_t offset) {
    return LittleEndianAt(bytes, offset, 4);
}

std::uint16_t U16(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(LittleEndianAt(bytes, offset, 2));
}

// Bit fields are accepted only when they are the plain BGR layout.
bool HasPlainMasks(std::string_view bytes) {
    return bytes.size() >= kMasksOffset + 12 && U32(bytes, kMasksOffset) == 0x00FF0000 &&
           U32(bytes, kMasksOffset + 4) == 0x0000FF00 && U32(bytes, kMasksOffset + 8) == 0x000000FF;
}

// Where a readable BMP keeps its pixels, from its header.
struct Layout {
    std::int32_t width = 0;
    std::int64_t rows = 0;
    bool topDown = false;
    std::uint16_t bits = 0;
    std::uint32_t pixelOffset = 0;
    std::int64_t stride = 0;
};

// The layout the header describes, whatever the file holds after it.
std::optional<Layout> ReadHeaderLayout(std::string_view bytes) {
    if (bytes.size() < kFileHeaderSize + kMinInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    std::uint32_t pixelOffset = U32(bytes, 10);
    std::uint32_t infoSize = U32(bytes, 14);
    auto width = static_cast<std::int32_t>(U32(bytes, 18));
    auto height = static_cast<std::int32_t>(U32(bytes, 22));
    std::uint16_t planes = U16(bytes, 26);
    std::uint16_t bits = U16(bytes, 28);
    std::uint32_t compression = U32(bytes, 30);
    bool plain = compression == kUncompressed ||
                 (compression == kBitFields && bits == 32 && HasPlainMasks(bytes));
    if (infoSize < kMinInfoHeaderSize || planes != 1 || (bits != 24 && bits != 32) || !plain ||
        width <= 0 || height == 0 || height == INT32_MIN) {
        return std::nullopt;
    }
    bool topDown = height < 0;
    std::int64_t rows = topDown ? -std::int64_t{height} : height;
    if (std::int64_t{width} * rows > kMaxPicturePixels) {
        return std::nullopt;
    }
    if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset > kMostPixelOffset) {
        return std::nullopt;
    }
    return Layout{width, rows, topDown, bits, pixelOffset, RowStride(width, bits)};
}

std::uint64_t FileBytes(const Layout& layout) {
    return layout.pixelOffset + static_cast<std::uint64_t>(layout.stride * layout.rows);
}

std::optional<Layout> ReadLayout(std::string_view bytes) {
    std::optional<Layout> layout = ReadHeaderLayout(bytes);
    if (!layout || bytes.size() < FileBytes(*layout)) {
        return std::nullopt;  // the header promises more than the file holds
    }
    return layout;
}

// How many pixels are decoded between two looks at the stop: a fraction of
// a millisecond.
constexpr std::int64_t kPixelsBetweenStops = 1 << 16;

// Which of the alpha bytes of a 32-bit file are 0, as 0 and 1.
struct Alpha {
    std::vector<std::uint8_t> opaque;
    bool someTransparent = false;
    bool someOpaque = false;
};

// The pixels, and their alpha when the file has them; nullopt once `stop`
// is requested. The rows are added one at a time, so that no page of a
// large picture is written twice and the stop is looked at throughout.
std::optional<PixelRect> ReadPixels(std::string_view bytes, Alpha* alpha,
                                    const std::stop_token& stop) {
    std::optional<Layout> layout = ReadLayout(bytes);
    if (!layout) {
        return std::nullopt;
    }
    const auto [width, rows, topDown, bits, pixelOffset, stride] = *layout;
    PixelRect picture{width, static_cast<std::int32_t>(rows), {}};
    picture.pixels.reserve(static_cast<std::size_t>(width * rows));
    const std::size_t step = bits / 8;
    const bool withAlpha = alpha != nullptr && bits == 32;
    if (withAlpha) {
        alpha->opaque.reserve(static_cast<std::size_t>(width * rows));
    }
    const std::int64_t rowsBetweenStops = std::max<std::int64_t>(1, kPixelsBetweenStops / width);
    for (std::int64_t row = 0; row < rows; ++row) {
        if (row % rowsBetweenStops == 0 && stop.stop_requested()) {
            return std::nullopt;
        }
        std::int64_t fileRow = topDown ? row : rows - 1 - row;
        const auto* source =
            reinterpret_cast<const std::uint8_t*>(bytes.data()) + pixelOffset + fileRow * stride;
        picture.pixels.resize(picture.pixels.size() + static_cast<std::size_t>(width));
        std::uint32_t* target = picture.pixels.data() + row * width;
        for (std::int32_t x = 0; x < width; ++x, source += step) {
            target[x] = source[0] | (source[1] << 8) | (std::uint32_t{source[2]} << 16);
        }
        if (withAlpha) {
            source -= step * static_cast<std::size_t>(width);
            for (std::int32_t x = 0; x < width; ++x, source += step) {
                const bool opaque = source[3] != 0;
                alpha->opaque.push_back(opaque ? 1 : 0);
                alpha->someOpaque = alpha->someOpaque || opaque;
                alpha->someTransparent = alpha->someTransparent || !opaque;
            }
        }
    }
    return picture;
}

// The DPIs a screen can plausibly have; others are a file's noise.
constexpr std::int32_t kLeastDpi = 24;
constexpr std::int32_t kMostDpi = 2400;

}  // namespace

std::optional<PictureSize> BmpSize(std::string_view bytes) {
    std::optional<Layout> layout = ReadLayout(bytes);
    if (!layout) {
        return std::nullopt;
    }
    return PictureSize{layout->width, static_cast<std::int32_t>(layout->rows)};
}

std::optional<BmpHeader> ReadBmpHeader(std::string_view head) {
    std::optional<Layout> layout = ReadHeaderLayout(head);
    if (!layout) {
        return std::nullopt;
    }
    return BmpHeader{
        {layout->width, static_cast<std::int32_t>(layout->rows)}, BmpDpi(head), FileBytes(*layout)};
}

std::uint64_t MostBmpBytes(PictureSize size) {
    return kMostPixelOffset + static_cast<std::uint64_t>(RowStride(size.width, 32)) *
                                  static_cast<std::uint64_t>(size.height);
}

std::optional<PixelRect> ReadBmp(std::string_view bytes) {
    return ReadPixels(bytes, nullptr, {});
}

std::int32_t BmpDpi(std::string_view bytes) {
    const auto perMetre = static_cast<std::int32_t>(U32(bytes, 38));
    const auto dpi = static_cast<std::int32_t>(std::lround(perMetre * kMetresPerInch));
    return dpi >= kLeastDpi && dpi <= kMostDpi ? dpi : kStandardDpi;
}

std::optional<Picture> ReadPicture(std::string_view bytes, const std::stop_token& stop) {
    Alpha alpha;
    std::optional<PixelRect> pixels = ReadPixels(bytes, &alpha, stop);
    if (!pixels) {
        return std::nullopt;
    }
    if (!(alpha.someTransparent && alpha.someOpaque)) {
        alpha.opaque = {};
    }
    return Picture{std::move(*pixels), std::move(alpha.opaque), BmpDpi(bytes)};
}

}  // namespace lingxi
