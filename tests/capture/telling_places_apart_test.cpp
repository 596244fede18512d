// When a picture resized to another scale still tells places apart, and
// how far a place may differ from it: the least size and opaque pixels at
// their boundaries, the difference from the plainest area, the limit.
#include "capture/telling_places_apart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "capture/scaled_search.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// A picture of black with a white top-left pixel: two colours, opaque.
Picture TwoColours(std::int32_t width, std::int32_t height) {
    Picture picture{
        {width, height,
         std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0x000000)},
        {},
        96};
    picture.pixels.pixels[0] = 0xFFFFFF;
    return picture;
}

// A 12 x 12 picture of black and white columns, opaque only in the box at
// (1, 1) of `boxWidth` x `boxHeight`, `opaque` pixels of it in scan order.
Picture OpaqueIn(std::int32_t boxWidth, std::int32_t boxHeight, int opaque) {
    Picture picture{{12, 12, {}}, std::vector<std::uint8_t>(144, 0), 240};
    for (std::int32_t y = 0; y < 12; ++y) {
        for (std::int32_t x = 0; x < 12; ++x) {
            picture.pixels.pixels.push_back(x % 2 == 0 ? 0x000000 : 0xFFFFFF);
        }
    }
    for (std::int32_t y = 1; y <= boxHeight; ++y) {
        for (std::int32_t x = 1; x <= boxWidth && opaque > 0; ++x, --opaque) {
            picture.opaque[static_cast<std::size_t>(y * 12 + x)] = 1;
        }
    }
    return picture;
}

struct TellsApartCase {
    const char* name;
    Picture picture;
    bool tellsApart;
};

class TellsPlacesApartTest : public testing::TestWithParam<TellsApartCase> {};

TEST_P(TellsPlacesApartTest, OnlyPicturesOfEnoughPixelsAndColoursHaveALimit) {
    const TellsApartCase& c = GetParam();
    for (int tolerance : {0, 20, 255}) {
        EXPECT_EQ(ResizedMatchLimit(c.picture, tolerance).has_value(), c.tellsApart) << tolerance;
    }
    const PictureSize size{c.picture.pixels.width, c.picture.pixels.height};
    if (c.picture.opaque.empty() && c.tellsApart) {
        EXPECT_TRUE(SidesTellPlacesApart(size));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TellsPlacesApartTest,
    testing::Values(TellsApartCase{"four_by_four", TwoColours(4, 4), true},
                    TellsApartCase{"three_across", TwoColours(3, 40), false},
                    TellsApartCase{"three_down", TwoColours(40, 3), false},
                    TellsApartCase{"one_pixel", TwoColours(1, 1), false},
                    TellsApartCase{"one_colour",
                                   {{8, 8, std::vector<std::uint32_t>(64, 0x336699)}, {}, 96},
                                   false},
                    // Transparent pixels: the opaque ones count, and the box they span.
                    TellsApartCase{"sixteen_opaque_in_four_by_four", OpaqueIn(4, 4, 16), true},
                    TellsApartCase{"fifteen_opaque", OpaqueIn(4, 4, 15), false},
                    TellsApartCase{"sixteen_opaque_three_high", OpaqueIn(6, 3, 16), false},
                    TellsApartCase{"sixteen_opaque_three_wide", OpaqueIn(3, 6, 16), false},
                    TellsApartCase{"three_opaque", OpaqueIn(3, 1, 3), false},
                    TellsApartCase{"none_opaque", OpaqueIn(0, 0, 0), false},
                    TellsApartCase{"opaque_of_one_colour",
                                   {{4, 8, std::vector<std::uint32_t>(32, 0x336699)},
                                    std::vector<std::uint8_t>(32, 1),
                                    96},
                                   false}),
    [](const testing::TestParamInfo<TellsApartCase>& info) {
        return std::string(info.param.name);
    });

TEST(SidesTellPlacesApartTest, FourPixelsOnEachSide) {
    EXPECT_TRUE(SidesTellPlacesApart({4, 4}));
    EXPECT_TRUE(SidesTellPlacesApart({4, 1000}));
    EXPECT_FALSE(SidesTellPlacesApart({3, 1000}));
    EXPECT_FALSE(SidesTellPlacesApart({1000, 3}));
    EXPECT_FALSE(SidesTellPlacesApart({0, 0}));
}

struct PlainCase {
    const char* name;
    Picture picture;
    std::uint64_t difference;
};

class DifferenceFromPlainTest : public testing::TestWithParam<PlainCase> {};

TEST_P(DifferenceFromPlainTest, IsTheDifferenceFromTheNearestColour) {
    EXPECT_EQ(DifferenceFromPlain(GetParam().picture), GetParam().difference);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceFromPlainTest,
    testing::Values(
        PlainCase{"one_colour", {{2, 2, {0x102030, 0x102030, 0x102030, 0x102030}}, {}, 96}, 0},
        // Nearest to black, white, black: black, one white pixel away.
        PlainCase{"two_to_one", {{3, 1, {0x000000, 0xFFFFFF, 0x000000}}, {}, 96}, 3 * 255},
        // Half and half: any colour between is as near; 255 a channel each.
        PlainCase{"half_and_half",
                  {{2, 2, {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}}, {}, 96},
                  2 * 3 * 255},
        // Each channel on its own: red's nearest is 0x10, green's 0x20.
        PlainCase{
            "channels_apart", {{3, 1, {0x102000, 0x102000, 0x302010}}, {}, 96}, 0x20 + 0 + 0x10},
        PlainCase{
            "transparent_left_out", {{3, 1, {0x000000, 0xFFFFFF, 0x000000}}, {1, 0, 1}, 96}, 0}),
    [](const testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

// The limit is the average forgiven, but never as far as the plainest area.
// A stop ends the passes over the picture: nothing tells places apart then.
TEST(ResizedMatchLimitTest, AStopEndsItWithNoLimit) {
    Picture stripes{{8, 8, std::vector<std::uint32_t>(64, 0)}, {}};
    for (std::size_t at = 0; at < 64; at += 2) {
        stripes.pixels.pixels[at] = 0xFFFFFF;
    }
    std::stop_source stop;
    ASSERT_TRUE(ResizedMatchLimit(stripes, 0, stop.get_token()));
    stop.request_stop();
    EXPECT_EQ(ResizedMatchLimit(stripes, 0, stop.get_token()), std::nullopt);
    EXPECT_EQ(DifferenceFromPlain(stripes, stop.get_token()), 0u);
}

TEST(ResizedMatchLimitTest, IsTheAverageForgivenBelowThePlainestArea) {
    // Black and white stripes: a plain area differs by half the picture.
    Picture stripes{{8, 8, {}}, {}, 96};
    for (int i = 0; i < 64; ++i) {
        stripes.pixels.pixels.push_back(i % 2 == 0 ? 0x000000 : 0xFFFFFF);
    }
    EXPECT_EQ(ResizedMatchLimit(stripes, 0), scaled::MostDifference(64, 0));
    EXPECT_EQ(ResizedMatchLimit(stripes, 255), scaled::MostDifference(64, 255));
    // Black with one white pixel in 64: a black area differs by 765 only.
    const Picture nearlyBlack = TwoColours(8, 8);
    EXPECT_EQ(ResizedMatchLimit(nearlyBlack, 0), std::optional<std::uint64_t>(764));
    EXPECT_EQ(ResizedMatchLimit(nearlyBlack, 255), std::optional<std::uint64_t>(764));
}

}  // namespace
}  // namespace lingxi
