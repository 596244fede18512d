// Picture bytes: BMP reading, the full-screen and cropped layouts, the
// picture comparison against its plain reference, and the picture search
// against the search at every place, on small inputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "capture/bmp_reader.h"
#include "capture/image_bytes.h"
#include "capture/picture_search.h"
#include "capture/picture_search_paths.h"
#include "capture/reference_picture_search.h"
#include "capture/reference_scaled_search.h"
#include "capture/reference_similarity.h"
#include "capture/resize_picture.h"
#include "capture/scaled_search.h"
#include "capture/similarity.h"

namespace {

// The data, read a byte at a time; zeros once it runs out.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::int32_t Small(std::uint8_t byte, int most) {
    return static_cast<std::int32_t>(byte % (most + 1));
}

void ExpectSameSimilarity(const std::string& captured, const std::string& saved) {
    if (lingxi::SimilarityPercent(captured, saved) !=
        lingxi::ReferenceSimilarity(captured, saved)) {
        std::abort();
    }
}

// A screen's worth of bytes grown from the data, long enough for the
// comparison's sampled search: a unit of 1 to 64 bytes repeated (a plain
// colour or a pattern), with marks drawn on it, and a sample cut from it
// with a few bytes changed, so that fragments lie in it whole, almost, or
// not at all.
void CompareGrownInputs(Reader& reader) {
    std::string unit(1 + Small(reader.Next(), 63), '\0');
    for (char& c : unit) {
        c = static_cast<char>(reader.Next());
    }
    const std::size_t length = 50000 + static_cast<std::size_t>(reader.Next()) * 100;
    std::string haystack;
    while (haystack.size() < length) {
        haystack += unit;
    }
    haystack.resize(length);
    for (int marks = Small(reader.Next(), 15); marks > 0; --marks) {
        std::size_t at = (reader.Next() * 256u + reader.Next()) * length / 65536;
        haystack[at] = static_cast<char>(reader.Next());
    }
    // 9.8 to 48 KB: fragments of 88 to 430 bytes, sampled with a period of
    // 24 bytes up to 12.5 KB, with room for periods of a pattern up to 300
    // bytes beyond.
    const std::size_t sampled = 9800 + static_cast<std::size_t>(reader.Next()) * 150;
    const std::size_t start = reader.Next() * (length - sampled) / 255;
    std::string sample = haystack.substr(start, sampled);
    for (int changes = Small(reader.Next(), 7); changes > 0; --changes) {
        std::size_t at = (reader.Next() * 256u + reader.Next()) * sampled / 65536;
        sample[at] = static_cast<char>(reader.Next());
    }
    ExpectSameSimilarity(sample, haystack);
    ExpectSameSimilarity(haystack, sample);
}

// A rectangle of pixels from the data: of few colours, so that many places
// match in part, or smooth, each pixel a step away from its neighbour's
// colour, so that many places come close.
lingxi::PixelRect Pixels(Reader& reader, int width, int height, bool smooth) {
    lingxi::PixelRect rect{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        std::uint8_t byte = reader.Next();
        if (!smooth) {
            rect.pixels.push_back((byte % 4) * 0x050607u);
            continue;
        }
        std::uint32_t before =
            i == 0 ? 0x808080u
                   : rect.pixels[static_cast<std::size_t>(i % width == 0 ? i - width : i - 1)];
        std::uint32_t colour = 0;
        for (int channel = 0; channel < 3; ++channel) {
            int step = ((byte >> (2 * channel)) & 3) - 1;  // -1 to 2
            int value = static_cast<int>((before >> (8 * channel)) & 0xFF) + step;
            colour |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << (8 * channel);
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
    lingxi::ReadPicture(bytes);
    lingxi::HasNoPixels(bytes);
    lingxi::CropImage(bytes, static_cast<std::int8_t>(data[0]), static_cast<std::int8_t>(data[1]),
                      static_cast<std::int8_t>(data[2]), static_cast<std::int8_t>(data[3]));

    ExpectSameSimilarity(bytes.substr(0, size / 2), bytes.substr(size / 2));

    Reader reader(data + 4, size - 4);
    const std::uint8_t choices = reader.Next();
    if (choices % 8 == 0) {
        CompareGrownInputs(reader);
        return 0;
    }
    const bool smooth = (choices & 0x10) != 0;
    const std::uint8_t byte = reader.Next();
    const int tolerance = byte % 3 == 0 ? 0 : (smooth ? byte % 41 : byte);
    const int screenWidth = 1 + Small(reader.Next(), 15);
    const int screenHeight = 1 + Small(reader.Next(), 11);
    const std::uint8_t sides = reader.Next();
    const lingxi::PixelRect screen = Pixels(reader, screenWidth, screenHeight, smooth);
    const lingxi::PixelRect picture =
        Pixels(reader, 1 + Small(sides, 4), 1 + Small(sides >> 3, 4), smooth);
    // Some pictures have transparent pixels, marked by the input.
    std::vector<std::uint8_t> opaque;
    if ((choices & 0x20) != 0) {
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            opaque.push_back(reader.Next() % 3 == 0 ? 0 : 1);
        }
    }
    // Every path: the fast ones alone, the hand-over at once (the hashes,
    // the box sums and the repeats), and as FindPicture runs.
    const std::optional<lingxi::PictureMatch> expected =
        lingxi::FindPictureAtEveryPlace(screen, picture, tolerance, opaque);
    for (const lingxi::SearchBudget& budget : {lingxi::SearchBudget{0, 0}, lingxi::kSearchBudget,
                                               lingxi::SearchBudget{1u << 30, 1u << 30}}) {
        if (lingxi::FindPictureWithin(screen, picture, opaque, tolerance, budget, {}) != expected) {
            std::abort();
        }
    }
    // The same picture resized to another scale, with its transparency,
    // against the plain rendering of that search's rule.
    const double ratio = 0.5 + (reader.Next() % 7) * 0.25;  // 0.5 to 2
    const lingxi::Picture resized =
        lingxi::ResizePicture(lingxi::Picture{picture, opaque, 96}, ratio);
    if (lingxi::FindResizedPicture(screen, resized, tolerance) !=
        lingxi::FindResizedPictureByItsRule(screen, resized, tolerance)) {
        std::abort();
    }
    return 0;
}
