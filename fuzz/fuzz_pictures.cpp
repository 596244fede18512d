// Picture bytes: BMP reading, the full-screen and cropped layouts, the
// picture comparison against its plain reference, and the picture search
// against the search at every place, on small inputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "capture/bmp_reader.h"
#include "capture/image_bytes.h"
#include "capture/picture_search.h"
#include "capture/reference_picture_search.h"
#include "capture/reference_similarity.h"
#include "capture/similarity.h"

namespace {

std::int32_t Small(std::uint8_t byte, int most) {
    return static_cast<std::int32_t>(byte % (most + 1));
}

lingxi::PixelRect Pixels(const std::uint8_t*& data, std::size_t& size, int width, int height) {
    lingxi::PixelRect rect{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        // Few colours, so that many places match in part.
        std::uint32_t colour = size > 0 ? (*data % 4) * 0x050607u : 0;
        if (size > 0) {
            ++data;
            --size;
        }
        rect.pixels.push_back(colour);
    }
    return rect;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) {
        return 0;
    }
    std::string bytes(reinterpret_cast<const char*>(data), size);
    lingxi::ReadBmp(bytes);
    lingxi::HasNoPixels(bytes);
    lingxi::CropImage(bytes, static_cast<std::int8_t>(data[0]), static_cast<std::int8_t>(data[1]),
                      static_cast<std::int8_t>(data[2]), static_cast<std::int8_t>(data[3]));

    std::string captured = bytes.substr(0, size / 2);
    std::string saved = bytes.substr(size / 2);
    if (lingxi::SimilarityPercent(captured, saved) !=
        lingxi::ReferenceSimilarity(captured, saved)) {
        std::abort();
    }

    int tolerance = data[4] % 3 == 0 ? 0 : data[4];
    std::int32_t screenWidth = 1 + Small(data[5], 15);
    std::int32_t screenHeight = 1 + Small(data[6], 11);
    std::int32_t pictureWidth = 1 + Small(data[7], 4);
    std::int32_t pictureHeight = 1 + Small(data[7] >> 3, 4);
    const std::uint8_t* rest = data + 8;
    std::size_t left = size - 8;
    lingxi::PixelRect screen = Pixels(rest, left, screenWidth, screenHeight);
    lingxi::PixelRect picture = Pixels(rest, left, pictureWidth, pictureHeight);
    if (lingxi::FindPicture(screen, picture, tolerance) !=
        lingxi::FindPictureAtEveryPlace(screen, picture, tolerance)) {
        std::abort();
    }
    return 0;
}
