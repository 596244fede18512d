/*
 * Builds and edits BMP files held as byte strings. It turns pixels into 24-bit rows, wraps rows in
 * a full-screen header, cuts a rectangle out of an image and rewrites the resolution fields. Every
 * output buffer is sized and zero-filled first, then written through Put16/Put32 or CopyClamped,
 * so any byte not written stays zero. CropImage reads the source header with LittleEndianAt and
 * clamps each row offset with RowStart, so a short or damaged image gives zero rows instead of
 * reads past its end.
 */
#include "capture/image_bytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lingxi {
namespace {

// This is 14 bytes of file header plus 40 of info header. CropImage takes the palette or pixels to
// start straight after it.
constexpr std::size_t kHeaderSize = 54;
constexpr std::size_t kPaletteSize = 1024;
// A crop larger than this cannot come from a screen: refused rather than
// allocated, whatever a damaged header claims.
constexpr std::int64_t kLargestCrop = std::int64_t{1} << 30;

void Put16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// Low byte first, as BMP fields are stored: 3780 is written as C4 0E 00 00. The caller keeps
// offset + 3 inside `bytes`.
void Put32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// File header and info header; the fields not named are zero.
void WriteHeaders(std::string& bytes, std::uint32_t fileSize, std::uint32_t pixelOffset,
                  std::int32_t width, std::int32_t height, int bitsPerPixel,
                  std::uint32_t imageSize) {
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, fileSize);
    Put32(bytes, 10, pixelOffset);
    // 40 is the info header's size. The positive height marks the rows as stored bottom-up, and
    // compression (30) and the resolution fields (38, 42) stay zero.
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, static_cast<std::uint16_t>(bitsPerPixel));
    Put32(bytes, 34, imageSize);
}

// Copies `count` bytes from `source` at `from` to `target` at `to`, as far
// as both buffers reach; what is missing stays zero.
void CopyClamped(const std::string& source, std::int64_t from, std::string& target, std::size_t to,
                 std::int64_t count) {
    // Nothing is copied when a start lies outside either buffer. For example, 20 bytes asked from
    // offset 90 of a 100-byte source copy only 10, and the other 10 target bytes stay zero.
    if (from < 0 || count <= 0 || static_cast<std::uint64_t>(from) >= source.size() ||
        to >= target.size()) {
        return;
    }
    std::int64_t available =
        std::min<std::int64_t>({count, static_cast<std::int64_t>(source.size()) - from,
                                static_cast<std::int64_t>(target.size() - to)});
    std::memcpy(target.data() + to, source.data() + from, static_cast<std::size_t>(available));
}

// Where the source row `row` (counted from the bottom) starts, plus
// `xBytes`, within pixel data of `dataSize` bytes; `dataSize` for a row that
// a damaged header puts beyond them, so that it reads as zeros and the
// offset cannot overflow.
std::int64_t RowStart(std::int64_t row, std::int64_t stride, std::int64_t xBytes,
                      std::int64_t dataSize) {
    // For integers, row x stride > dataSize exactly when stride > floor(dataSize / row), so the
    // product is only formed when it fits and cannot overflow.
    if (row > 0 && stride > dataSize / row) {
        return dataSize;
    }
    return std::min(row * stride + xBytes, dataSize);
}

}  // namespace

std::uint32_t LittleEndianAt(std::string_view bytes, std::size_t offset, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        if (offset + i < bytes.size()) {
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                     << (8 * i);
        }
    }
    return value;
}

bool HasNoPixels(const ImageBytes& image) {
    return image.empty() || LittleEndianAt(image, 18, 4) == 0 || LittleEndianAt(image, 22, 4) == 0;
}

std::int64_t RowStride(std::int64_t width, int bitsPerPixel) {
    // Bits are rounded up to a multiple of 32, then turned into bytes: 5 pixels at 24 bits give
    // (151 >> 5) << 2 = 16 bytes.
    return ((width * bitsPerPixel + 31) >> 5) << 2;
}

ImageBytes FullScreenImage(const BitmapRows& bitmap) {
    // Real division, truncated: 3 x W x H + floor(31 x H / 8).
    auto imageSize = static_cast<std::uint32_t>((bitmap.width * 24.0 + 31.0) / 8.0 * bitmap.height);
    // For W = 5 and H = 2, D = 18.875 x 2 = 37.75, truncated to 37. Rows of stride 16 take 32 of
    // those bytes and leave a 5-byte zero tail.
    ImageBytes bytes(kHeaderSize + imageSize, '\0');
    WriteHeaders(bytes, static_cast<std::uint32_t>(kHeaderSize) + imageSize,
                 static_cast<std::uint32_t>(kHeaderSize), bitmap.width, bitmap.height, 24,
                 imageSize);
    CopyClamped(bitmap.rows, 0, bytes, kHeaderSize, static_cast<std::int64_t>(bitmap.rows.size()));
    return bytes;
}

BitmapRows RowsOfPixels(const PixelRect& pixels) {
    const auto stride = static_cast<std::size_t>(RowStride(pixels.width, 24));
    BitmapRows rows{pixels.width, pixels.height,
                    std::string(stride * static_cast<std::size_t>(pixels.height), '\0')};
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        // Bottom row first.
        char* out = rows.rows.data() + stride * static_cast<std::size_t>(pixels.height - 1 - y);
        for (std::int32_t x = 0; x < pixels.width; ++x) {
            // Written blue, green, red: 0x112233 becomes 33 22 11, and the top byte is dropped.
            // The zero-filled string keeps each row's padding at zero.
            const std::uint32_t pixel =
                pixels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                              static_cast<std::size_t>(x)];
            *out++ = static_cast<char>(pixel & 0xFF);
            *out++ = static_cast<char>((pixel >> 8) & 0xFF);
            *out++ = static_cast<char>((pixel >> 16) & 0xFF);
        }
    }
    return rows;
}

ImageBytes CropImage(const ImageBytes& image, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height) {
    // Read as signed, so a negative (top-down) height or width makes the check below refuse the
    // crop for any clamped x and y.
    const auto sourceWidth = static_cast<std::int32_t>(LittleEndianAt(image, 18, 4));
    const auto sourceHeight = static_cast<std::int32_t>(LittleEndianAt(image, 22, 4));
    const auto bits = static_cast<std::int16_t>(LittleEndianAt(image, 28, 2));
    if (LittleEndianAt(image, 30, 4) != 0) {
        return {};
    }
    int bytesPerPixel = 0;
    std::size_t paletteSize = 0;
    switch (bits) {
        case 32:
            bytesPerPixel = 4;
            break;
        case 24:
            bytesPerPixel = 3;
            break;
        case 16:
            bytesPerPixel = 2;
            break;
        case 8:
            bytesPerPixel = 1;
            // The palette is copied from just after the header. The pixels are then read at 54 +
            // 1024, and the offset field at 10 is not consulted.
            paletteSize = kPaletteSize;
            break;
        default:
            return {};  // below 8 bits, or a depth no screen has
    }
    // A negative corner moves to 0 without shrinking the size: x = -5 with width 20 takes columns
    // 0 to 19.
    x = std::max(x, 0);
    y = std::max(y, 0);
    // x equal to the width passes. w and the stride are then 0, and the result is a bare header
    // with width 0, which HasNoPixels reports.
    if (x > sourceWidth || y > sourceHeight || width <= 0 || height <= 0) {
        return {};
    }
    std::int64_t w = std::min<std::int64_t>(width, std::int64_t{sourceWidth} - x);
    std::int64_t h = std::min<std::int64_t>(height, std::int64_t{sourceHeight} - y);
    std::int64_t sourceStride = RowStride(sourceWidth, bits);
    std::int64_t stride = RowStride(w, bits);
    // Caps the pixels at 2^30 bytes. The division keeps stride x h from being formed when it would
    // exceed that.
    if (stride > kLargestCrop || (stride > 0 && h > kLargestCrop / stride)) {
        return {};
    }
    const std::size_t pixelOffset = kHeaderSize + paletteSize;
    ImageBytes result(pixelOffset + static_cast<std::size_t>(stride * h), '\0');
    WriteHeaders(result, static_cast<std::uint32_t>(result.size()),
                 static_cast<std::uint32_t>(pixelOffset), static_cast<std::int32_t>(w),
                 static_cast<std::int32_t>(h), bits, 0);
    CopyClamped(image, kHeaderSize, result, kHeaderSize, static_cast<std::int64_t>(paletteSize));
    // Output row k is the source row H - h - y + k counted from the bottom.
    const std::int64_t dataSize = std::max<std::int64_t>(
        static_cast<std::int64_t>(image.size()) - static_cast<std::int64_t>(pixelOffset), 0);
    // Source 50 rows high, y = 10, h = 20 gives firstRow 20. That is row 29 from the top, the
    // crop's bottom row.
    const std::int64_t firstRow = std::int64_t{sourceHeight} - h - y;
    const std::int64_t xBytes = std::int64_t{x} * bytesPerPixel;
    for (std::int64_t k = 0; k < h; ++k) {
        // A row that RowStart puts at dataSize starts at image.size(), where CopyClamped copies
        // nothing and the row stays zero.
        std::int64_t from = RowStart(firstRow + k, sourceStride, xBytes, dataSize);
        CopyClamped(image, static_cast<std::int64_t>(pixelOffset) + from, result,
                    pixelOffset + static_cast<std::size_t>(k * stride), stride);
    }
    return result;
}

void MarkDpi(ImageBytes& image, int dpi) {
    constexpr std::size_t kHeaderSize = 54;
    if (image.size() < kHeaderSize) {
        return;
    }
    // Rounded to nearest: 72 DPI gives 2834.6, written as 2835, in both the horizontal (38) and
    // vertical (42) fields.
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dpi / kMetresPerInch));
    for (std::size_t field : {std::size_t{38}, std::size_t{42}}) {
        for (std::size_t i = 0; i < 4; ++i) {
            image[field + i] = static_cast<char>((perMetre >> (8 * i)) & 0xFF);
        }
    }
}

}  // namespace lingxi
