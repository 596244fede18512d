// Pictures with transparent pixels and a DPI: what the reader takes from a
// BMP, and the search over the pixels that count against the plain search.
#include <gtest/gtest.h>

#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "capture/bmp_reader.h"
#include "capture/picture_search.h"
#include "capture/picture_search_paths.h"
#include "capture/random_rects.h"
#include "capture/reference_picture_search.h"
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// The full alpha byte: ORed into a colour it makes a 32-bit pixel opaque, and the reader must drop
// it and keep the colour in the low 24 bits.
constexpr std::uint32_t kOpaque = 0xFF000000;

// One 2 x 2 BMP holds a bit depth, four pixel words as stored and the mask the reader must give;
// an empty mask means the picture is read with no mask.
struct AlphaCase {
    const char* name;
    int bits;
    std::vector<std::uint32_t> pixels;  // 2 x 2, the fourth byte the alpha
    std::vector<std::uint8_t> opaque;   // what the reader marks
};

class PictureAlphaTest : public testing::TestWithParam<AlphaCase> {};

// Each case compares the whole mask, then checks that every pixel equals its word with the top
// byte masked off, so alpha never shows in a colour.
TEST_P(PictureAlphaTest, MarksTransparentPixelsOnlyWhereSomeAreOpaque) {
    const AlphaCase& c = GetParam();
    std::optional<Picture> picture = ReadPicture(fakes::BmpFile(2, 2, c.pixels, c.bits));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->opaque, c.opaque);
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
        EXPECT_EQ(picture->pixels.pixels[i], c.pixels[i] & 0xFFFFFF) << i;
    }
}

// In corners_cut, alpha 0 marks the first pixel transparent while 0x80 counts as opaque, just as
// full alpha does, giving {0, 1, 1, 1}. All-zero alpha gives an empty mask, as all-full alpha
// does, and 24-bit words with the same low bytes give none either.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureAlphaTest,
    testing::Values(
        AlphaCase{"corners_cut",
                  32,
                  {0x112233, kOpaque | 0x445566, kOpaque | 1, 0x80000002},
                  {0, 1, 1, 1}},
        AlphaCase{"every_alpha_zero", 32, {0x112233, 0x445566, 1, 2}, {}},
        AlphaCase{"every_alpha_full", 32, {kOpaque, kOpaque | 1, kOpaque | 2, kOpaque | 3}, {}},
        AlphaCase{"twenty_four_bits", 24, {0x112233, 0x445566, 1, 2}, {}}),
    [](const testing::TestParamInfo<AlphaCase>& info) { return std::string(info.param.name); });

// Pixels per metre round to the nearest DPI: 3780 x 0.0254 = 96.01 gives 96 and 4724 gives 119.99,
// so 120. Zero, 1 (which would round to 0) and the largest 32-bit value all read as 96.
TEST(PictureDpiTest, ReadsThePixelsPerMetreAndCountsNoneAs96) {
    const std::pair<std::uint32_t, std::int32_t> cases[] = {
        {3780, 96}, {4724, 120}, {5669, 144}, {7559, 192}, {0, 96}, {1, 96}, {0xFFFFFFFF, 96}};
    for (auto [perMetre, dpi] : cases) {
        const std::string file = fakes::WithPixelsPerMetre(fakes::BmpFile(1, 1, {0}), perMetre, 0);
        EXPECT_EQ(BmpDpi(file), dpi) << perMetre;
        EXPECT_EQ(ReadPicture(file)->dpi, dpi) << perMetre;
    }
}

// The stop is requested before the read, so the 300 x 400 file gives nothing; read without a stop
// it gives every pixel with alpha stripped and no mask, since every alpha is full.
TEST(PictureStopTest, AStoppedReadGivesNoPicture) {
    const std::string file =
        fakes::BmpFile(300, 400, std::vector<std::uint32_t>(300 * 400, kOpaque | 0x123456), 32);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(ReadPicture(file, stop.get_token()), std::nullopt);
    const std::optional<Picture> read = ReadPicture(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->pixels.pixels, std::vector<std::uint32_t>(300 * 400, 0x123456));
    EXPECT_TRUE(read->opaque.empty());
}

// Random screens of few colours, pictures cut from them or not, a third of
// their pixels transparent; every path of the search against the plain one.
TEST(TransparentPictureTest, EveryPathAgreesWithTheSearchAtEveryPlace) {
    // A fixed seed makes each round the same on every run, so a failing round number can be run
    // again.
    std::mt19937 random(32);
    for (int round = 0; round < 600; ++round) {
        std::uniform_int_distribution<int> size(1, 30);
        PixelRect screen = RandomRect(random, size(random), size(random), 1 + round % 5);
        std::uniform_int_distribution<int> side(1, 7);
        // Picture sides are capped by the screen's, so the picture always fits and both sides stay
        // at least 1.
        std::int32_t w = std::min(side(random), screen.width);
        std::int32_t h = std::min(side(random), screen.height);
        // Every third round draws a picture that may occur nowhere; the other rounds cut it from
        // the screen's bottom-right corner, so its opaque pixels match there exactly.
        PixelRect picture = round % 3 == 0 ? RandomRect(random, w, h, 3)
                                           : Cut(screen, screen.width - w, screen.height - h, w, h);
        std::vector<std::uint8_t> opaque;
        // Every seventh round no pixel counts, which tests a mask of all zeros; otherwise each
        // pixel counts with probability 0.66.
        std::bernoulli_distribution counts(round % 7 == 0 ? 0.0 : 0.66);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            opaque.push_back(counts(random) ? 1 : 0);
            if (opaque.back() == 0) {
                picture.pixels[i] = 0xFFFFFF;  // what a transparent pixel holds does not matter
            }
        }
        // Rounds step by 3, 7 and 4; with lcm 84 below 600, every pairing of picture kind, empty
        // mask and tolerance occurs.
        const int tolerance = std::array<int, 4>{0, 3, 20, 255}[round % 4];
        const std::optional<PictureMatch> expected =
            FindPictureAtEveryPlace(screen, picture, tolerance, opaque);
        // A zero budget, the default and a huge one must all give the reference search's match, or
        // its nothing; the message names the round and the budget's nearPerPlace.
        for (const SearchBudget& budget :
             {SearchBudget{0, 0}, kSearchBudget, SearchBudget{1u << 30, 1u << 30}}) {
            EXPECT_EQ(FindPictureWithin(screen, picture, opaque, tolerance, budget, {}), expected)
                << "round " << round << ", budget " << budget.nearPerPlace;
        }
    }
}

// A round button cut out of a grey window, its corners transparent, is found
// on a blue one; without the transparency its grey corners keep it unfound.
TEST(TransparentPictureTest, ARoundButtonIsFoundOnAnotherBackground) {
    // Draws a 9 x 9 button: a disc of radius 4 around (4, 4), since dx² + dy² <= 16, with a yellow
    // body, a dark middle column and `background` outside the disc.
    const auto button = [](std::uint32_t background) {
        PixelRect drawn{9, 9, {}};
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const int dx = x - 4;
                const int dy = y - 4;
                const bool inside = dx * dx + dy * dy <= 16;
                drawn.pixels.push_back(inside ? (x == 4 ? 0x202020u : 0xE0C040u) : background);
            }
        }
        return drawn;
    };
    PixelRect screen{40, 30, std::vector<std::uint32_t>(40 * 30, 0x2050D0)};
    const PixelRect onBlue = button(0x2050D0);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            screen.pixels[static_cast<std::size_t>((12 + y) * 40 + 25 + x)] =
                onBlue.pixels[static_cast<std::size_t>(y * 9 + x)];
        }
    }
    const PixelRect onGrey = button(0xC0C0C0);
    // A pixel counts only when it differs from the grey background; no disc colour equals grey, so
    // only the corners drop out.
    std::vector<std::uint8_t> opaque;
    for (std::uint32_t pixel : onGrey.pixels) {
        opaque.push_back(pixel == 0xC0C0C0 ? 0 : 1);
    }
    // With the mask the grey corners are ignored, and the disc matches exactly at (25, 12) with
    // difference 0.
    EXPECT_EQ(FindPicture(screen, onGrey, opaque, 0), (PictureMatch{{25, 12}, 0}));
    // Without a mask the corners count: grey differs from the blue by 160 in red, 112 in green and
    // 16 in blue, and at tolerance 40 the search must find nothing.
    EXPECT_EQ(FindPicture(screen, onGrey, 40), std::nullopt);
    // A mask of 3 entries does not fit the 81 pixels, and the search must then find nothing.
    EXPECT_EQ(FindPicture(screen, onGrey, std::vector<std::uint8_t>(3, 1), 0), std::nullopt);
}

}  // namespace
}  // namespace lingxi
