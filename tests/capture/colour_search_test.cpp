// The colour search against the plain search pixel by pixel, and the cases
// where a fast search goes wrong: the edges of a block of sixteen, the last
// pixels that fill no block, channels on either side of the tolerance, and
// the fourth byte of a pixel.
#include "capture/colour_search.h"

#include <gtest/gtest.h>

#include <random>

#include "capture/reference_colour_search.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

PixelRect Filled(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    return {width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

TEST(ColourSearchTest, AgreesWithThePlainSearchOnRandomScreens) {
    std::mt19937 random(22);
    for (int round = 0; round < 400; ++round) {
        std::int32_t width = 1 + static_cast<std::int32_t>(random() % 40);
        std::int32_t height = 1 + static_cast<std::int32_t>(random() % 12);
        PixelRect screen = Filled(width, height, 0);
        // Few colours, near each other, so that tolerances decide.
        for (std::uint32_t& pixel : screen.pixels) {
            pixel = (random() % 4 == 0 ? 0xAB000000u : 0u) | (0x40 + random() % 6) << 16 |
                    (0x80 + random() % 6) << 8 | (0xC0 + random() % 6);
        }
        std::uint32_t colour =
            (0x40 + random() % 6) << 16 | (0x80 + random() % 6) << 8 | (0xC0 + random() % 6);
        int tolerance = static_cast<int>(random() % 4);
        EXPECT_EQ(FindColour(screen, colour, tolerance),
                  FindColourPixelByPixel(screen, colour, tolerance))
            << "round " << round;
    }
}

TEST(ColourSearchTest, FindsTheOnlyPixelWhereverItIs) {
    // 37 pixels a row and 3 rows: blocks of sixteen cross the rows, and the
    // last pixels fill no block.
    const PixelRect empty = Filled(37, 3, 0x102030);
    for (std::size_t at = 0; at < empty.pixels.size(); ++at) {
        PixelRect screen = empty;
        screen.pixels[at] = 0xFF8000;
        Point expected{static_cast<std::int32_t>(at % 37), static_cast<std::int32_t>(at / 37)};
        EXPECT_EQ(FindColour(screen, 0xFF8000, 0), expected) << at;
    }
    EXPECT_EQ(FindColour(empty, 0xFF8000, 0), std::nullopt);
}

TEST(ColourSearchTest, TheFirstInRowOrderWinsOverALaterOneInTheSameBlock) {
    PixelRect screen = Filled(8, 4, 0);
    screen.pixels[2 * 8 + 1] = 0x00FF00;  // (1, 2)
    screen.pixels[1 * 8 + 6] = 0x00FF00;  // (6, 1): earlier in row order
    EXPECT_EQ(FindColour(screen, 0x00FF00, 0), (Point{6, 1}));
}

struct ToleranceCase {
    std::uint32_t pixel;
    std::uint32_t colour;
    int tolerance;
    bool found;
};

class ColourToleranceTest : public testing::TestWithParam<ToleranceCase> {};

TEST_P(ColourToleranceTest, EachChannelIsHeldToTheTolerance) {
    // In a block of sixteen and in the pixels after the last block.
    PixelRect screen = Filled(19, 1, GetParam().pixel);
    std::optional<Point> expected;
    if (GetParam().found) {
        expected = Point{0, 0};
    }
    EXPECT_EQ(FindColour(screen, GetParam().colour, GetParam().tolerance), expected);
    screen = Filled(3, 1, GetParam().pixel);
    EXPECT_EQ(FindColour(screen, GetParam().colour, GetParam().tolerance), expected);
    EXPECT_EQ(ColourMatches(GetParam().pixel, GetParam().colour, GetParam().tolerance),
              GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourToleranceTest,
    testing::Values(ToleranceCase{0x123456, 0x123456, 0, true},
                    ToleranceCase{0x133456, 0x123456, 0, false},  // red one above
                    ToleranceCase{0x123356, 0x123456, 0, false},  // green one below
                    ToleranceCase{0x123457, 0x123456, 0, false},  // blue one above
                    ToleranceCase{0x1C2A60, 0x123456, 10, true},  // each channel 10 away
                    ToleranceCase{0x1D3456, 0x123456, 10, false},
                    ToleranceCase{0x123456, 0x12344B, 10, false},
                    ToleranceCase{0x000000, 0xFFFFFF, 254, false},
                    ToleranceCase{0x000000, 0xFFFFFF, 255, true},
                    ToleranceCase{0xFF123456, 0x123456, 0, true}));  // the fourth byte is no colour

TEST(ColourSearchTest, AnEmptyScreenHasNoColour) {
    EXPECT_EQ(FindColour(PixelRect{}, 0, 255), std::nullopt);
    EXPECT_EQ(FindColour(PixelRect{0, 5, {}}, 0, 255), std::nullopt);
}

}  // namespace
}  // namespace lingxi
