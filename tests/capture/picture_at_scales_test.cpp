// The sizes a picture is looked for at: its own first, then the screen's
// DPI, each asked for only when it is needed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>

#include "capture/picture_at_scales.h"
#include "capture/random_rects.h"
#include "capture/resize_picture.h"
#include "capture/sample_screens.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// Copies the picture into the screen with its top-left corner at at. Positions are not clipped, so
// callers keep the picture inside the screen.
void Paste(PixelRect& screen, const PixelRect& picture, Point at) {
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            screen.pixels[static_cast<std::size_t>((at.y + y) * screen.width + at.x + x)] =
                picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
        }
    }
}

struct ScaleCase {
    const char* name;
    std::int32_t screenDpi;
    bool ownOnScreen;
    bool resizedOnScreen;
    bool ownUnreadable;  // reading the picture failed
    std::optional<Point> centre;
    bool ownAsked;
    bool resizedAsked;
};

class PictureAtScalesTest : public testing::TestWithParam<ScaleCase> {};

// The centres in the cases are top-left plus half the side: 3 + 8 / 2 = 7 and 4 + 8 / 2 = 8 here,
// and 30 + 16 / 2 = 38 for the resized copy.
constexpr Point kOwnAt{3, 4};        // the 8 x 8 picture: centre 7, 8
constexpr Point kResizedAt{30, 10};  // 16 x 16 at 192 DPI: centre 38, 18

TEST_P(PictureAtScalesTest, LooksAtOwnSizeFirstAndResizesOnlyWhenNeeded) {
    const ScaleCase& c = GetParam();
    std::mt19937 random(7);
    const Picture own{RandomRect(random, 8, 8, 16), {}, kStandardDpi};
    const Picture resized = ResizePicture(own, 2.0);
    PixelRect screen = screens::Plain(60, 40, 0x808080);
    if (c.ownOnScreen) {
        Paste(screen, own.pixels, kOwnAt);
    }
    if (c.resizedOnScreen) {
        Paste(screen, resized.pixels, kResizedAt);
    }
    bool ownAsked = false;
    bool resizedAsked = false;
    // The size and DPI are given up front, so the search can decide without loading anything. The
    // two loaders only record that they were asked, and the first returns null when the case calls
    // it unreadable.
    const PictureAtScales picture{{8, 8},
                                  kStandardDpi,
                                  [&] {
                                      ownAsked = true;
                                      return c.ownUnreadable ? nullptr
                                                             : std::make_shared<const Picture>(own);
                                  },
                                  [&] {
                                      resizedAsked = true;
                                      return std::make_shared<const Picture>(resized);
                                  }};

    const std::optional<Point> centre =
        FindAtOwnSizeThenScreenDpi(screen, c.screenDpi, picture, 0, {}, {});

    EXPECT_EQ(centre, c.centre);
    EXPECT_EQ(ownAsked, c.ownAsked);
    EXPECT_EQ(resizedAsked, c.resizedAsked);
}

// In the last case the own-size loader returns null and the search stops there, so the resized
// copy is never asked for even though it is on the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureAtScalesTest,
    testing::Values(
        ScaleCase{"same_dpi_found", 96, true, false, false, Point{7, 8}, true, false},
        ScaleCase{"same_dpi_never_resizes", 96, false, true, false, std::nullopt, true, false},
        ScaleCase{"own_size_wins", 192, true, true, false, Point{7, 8}, true, false},
        ScaleCase{"resized_when_own_absent", 192, false, true, false, Point{38, 18}, true, true},
        ScaleCase{"neither_there", 192, false, false, false, std::nullopt, true, true},
        ScaleCase{"unreadable_ends_the_look", 192, false, true, true, std::nullopt, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureAtScalesSizeTest, APictureLargerThanTheScreenIsNeverRead) {
    bool asked = false;
    const auto ask = [&] {
        asked = true;
        return std::shared_ptr<const Picture>();
    };
    const PictureAtScales picture{{80, 8}, kStandardDpi, ask, ask};
    // At 80 pixels wide the picture already overflows the 60-pixel screen at its own size, and at
    // 192 DPI it would double, so neither loader may run.
    EXPECT_EQ(FindAtOwnSizeThenScreenDpi(screens::Plain(60, 40, 0), 192, picture, 0, {}, {}),
              std::nullopt);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(FitsAtSomeScale({80, 8}, kStandardDpi, 192, {60, 40}));
    // The scale follows the screen's DPI over the picture's, so swapping the two turns the
    // doubling into a halving, from 80 to 40, which fits within 60.
    EXPECT_TRUE(FitsAtSomeScale({80, 8}, 192, kStandardDpi, {60, 40}));  // halved: 40 wide
}

}  // namespace
}  // namespace lingxi
