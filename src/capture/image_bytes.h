// Pictures as bytes: a whole 24-bit BMP file in memory, or the empty byte
// string for no picture. Captures and saved pictures are compared as these
// raw bytes, headers included, so the layouts are exact to the byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/bitmap_rows.h"
#include "base/geometry.h"

namespace lingxi {

using ImageBytes = std::string;

// The little-endian integer of `width` bytes (up to 4) at `offset`, as BMP
// headers hold them; bytes past the end read as zero.
std::uint32_t LittleEndianAt(std::string_view bytes, std::size_t offset, int width);

// Bytes per row of a `width`-pixel row at `bitsPerPixel`, padded to 4.
std::int64_t RowStride(std::int64_t width, int bitsPerPixel);

// Whether the picture holds no pixel at all: no bytes, or a width or height
// of 0 (a rectangle that began on the screen's right or bottom edge).
bool HasNoPixels(const ImageBytes& image);

// The full-screen layout: the 54-byte header with the image-size field D =
// floor((W x 24 + 31) / 8 x H), then D bytes: the rows and a zero tail.
ImageBytes FullScreenImage(const BitmapRows& bitmap);

// Pixels (0xRRGGBB, top row first) as the clipboard's 24-bit rows, so that
// a picture read straight into memory is byte for byte the one a
// screenshot of the same pixels gives.
BitmapRows RowsOfPixels(const PixelRect& pixels);

// The rectangle (x, y, width, height) of `image`, counted from its top-left
// pixel, cut at the image's edges, in the cropped layout (image-size field
// 0, no tail). Each row takes a whole destination stride from the source,
// padding included. The empty byte string when the rectangle or the image
// cannot be cropped. Never reads or writes outside either buffer, whatever
// the header of `image` says.
ImageBytes CropImage(const ImageBytes& image, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height);

// Metres in an inch: a BMP header gives its resolution in pixels per metre.
inline constexpr double kMetresPerInch = 0.0254;

// Writes `dpi` into the BMP header's pixels-per-metre fields (offsets 38
// and 42; 96 DPI is 3780). An image shorter than its header is left as it is.
void MarkDpi(ImageBytes& image, int dpi);

}  // namespace lingxi
