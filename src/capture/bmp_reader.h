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

#include <optional>
#include <string_view>

#include "capture/picture.h"
#include "ports/desktop.h"

namespace lingxi {

// The most pixels a picture may have (a 8K screen is 33 million).
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;

// The picture's size from the header alone, when ReadBmp would read the
// file; nullopt when it would refuse it. Costs nothing whatever the size.
std::optional<PictureSize> BmpSize(std::string_view bytes);

// The pixels alone, every one counting.
std::optional<PixelRect> ReadBmp(std::string_view bytes);

// The pixels, which of them are transparent, and the DPI.
std::optional<Picture> ReadPicture(std::string_view bytes);

// The DPI from the header alone: what ReadPicture gives.
std::int32_t BmpDpi(std::string_view bytes);

}  // namespace lingxi
