// Reading a picture file for the find steps: any uncompressed 24- or 32-bit
// BMP, bottom-up or top-down, the files that 区域截图 writes among them
// (whatever their name's extension). A file that is not such a BMP, or whose
// header promises more pixels than the file holds, is refused without a
// read outside the bytes.
//
// In a 32-bit BMP the fourth byte of a pixel is its alpha: a pixel whose
// alpha is 0 is transparent, unless every pixel's is (many programs write
// 32-bit BMPs so, meaning no transparency). The DPI is the file's horizontal
// pixels per metre (96 DPI is 3780); a file that gives none, or an
// implausible one, counts as 96 DPI.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

#include "base/geometry.h"
#include "capture/picture.h"

namespace lingxi {

// The most pixels a picture may have (a 8K screen is 33 million).
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;

// The bytes at the start of a file that hold what ReadBmpHeader reads: the
// file and info headers (54) and the colour masks of a 32-bit file with bit
// fields (12).
inline constexpr std::size_t kBmpHeaderBytes = 66;

// The latest place a BMP's pixels may start: past its headers, a palette
// or a colour profile. A header that puts them further is refused, so that
// a small picture never costs a large read.
inline constexpr std::uint32_t kMostPixelOffset = 64 * 1024;

// What a BMP's header says, read before the rest of the file.
struct BmpHeader {
    PictureSize size;
    std::int32_t dpi = kStandardDpi;
    // The bytes from the start of the file to the end of its last row: what
    // ReadBmp needs of it.
    std::uint64_t fileBytes = 0;
};

// The header of a file that ReadBmp reads once it holds `fileBytes` bytes,
// from its first kBmpHeaderBytes bytes (or all of a shorter file); nullopt
// when ReadBmp would refuse it whatever followed.
std::optional<BmpHeader> ReadBmpHeader(std::string_view head);

// The most bytes a file whose pixels fit `size` can need: its pixels at 32
// bits after the latest start.
std::uint64_t MostBmpBytes(PictureSize size);

// The picture's size from the header alone, when ReadBmp would read the
// file; nullopt when it would refuse it. Costs nothing whatever the size.
std::optional<PictureSize> BmpSize(std::string_view bytes);

// The pixels alone, every one counting.
std::optional<PixelRect> ReadBmp(std::string_view bytes);

// The pixels, which of them are transparent, and the DPI; nullopt once
// `stop` is requested (looked at every 65,536 pixels or so).
std::optional<Picture> ReadPicture(std::string_view bytes, const std::stop_token& stop = {});

// The DPI from the header alone: what ReadPicture gives.
std::int32_t BmpDpi(std::string_view bytes);

}  // namespace lingxi
