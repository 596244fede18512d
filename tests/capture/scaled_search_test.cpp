// Pictures at another scale: the resizing, the search against the plain
// rendering of its rule, and controls drawn anew at another scale.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "capture/blurred.h"
#include "capture/random_rects.h"
#include "capture/reference_scaled_search.h"
#include "capture/resize_picture.h"
#include "capture/sample_screens.h"
#include "capture/scaled_search.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

struct ResizeCase {
    const char* name;
    Picture picture;
    double ratio;
    Picture expected;
};

class ResizePictureTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResizePictureTest, AveragesTheAreaEachNewPixelCovers) {
    const ResizeCase& c = GetParam();
    const Picture resized = ResizePicture(c.picture, c.ratio);
    EXPECT_EQ(resized.pixels.width, c.expected.pixels.width);
    EXPECT_EQ(resized.pixels.height, c.expected.pixels.height);
    EXPECT_EQ(resized.pixels.pixels, c.expected.pixels.pixels);
    EXPECT_EQ(resized.opaque, c.expected.opaque);
    EXPECT_EQ(resized.dpi, c.expected.dpi);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResizePictureTest,
    testing::Values(
        ResizeCase{
            "doubled",
            {{2, 1, {0x102030, 0xFFFFFF}}, {}, 96},
            2.0,
            {{4,
              2,
              {0x102030, 0x102030, 0xFFFFFF, 0xFFFFFF, 0x102030, 0x102030, 0xFFFFFF, 0xFFFFFF}},
             {},
             192}},
        // 1.5: the middle pixel covers half of each old one.
        ResizeCase{"half_again",
                   {{2, 1, {0x000000, 0xFFFFFF}}, {}, 96},
                   1.5,
                   {{3, 2, {0x000000, 0x808080, 0xFFFFFF, 0x000000, 0x808080, 0xFFFFFF}}, {}, 144}},
        ResizeCase{
            "halved",
            {{4,
              2,
              {0x000000, 0x0A0A0A, 0x646464, 0x646464, 0x020202, 0x080808, 0x646464, 0x000000}},
             {},
             192},
            0.5,
            {{2, 1, {0x050505, 0x4B4B4B}}, {}, 96}},
        // Transparent pixels stay out of the average; a new pixel less
        // than half opaque is transparent.
        ResizeCase{"transparent",
                   {{4, 1, {0x000000, 0x646464, 0xFFFFFF, 0xFFFFFF}}, {0, 1, 0, 0}, 96},
                   0.5,
                   {{2, 1, {0x646464, 0x000000}}, {1, 0}, 48}},
        ResizeCase{"never_empty", {{3, 1, {1, 2, 3}}, {}, 144}, 0.1, {{1, 1, {2}}, {}, 14}}),
    [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

// Random screens of few colours and blocks of them, pictures cut from them
// and resized, some with transparent pixels; every block side from 1 to 4.
TEST(ScaledSearchTest, AgreesWithThePlainRenderingOfItsRule) {
    std::mt19937 random(1532);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> size(8, 48);
        PixelRect screen = RandomRect(random, size(random), size(random), 2 + round % 6);
        if (round % 2 == 0) {
            screen = screens::Noisy(screen, 8, static_cast<unsigned>(round));
        }
        std::uniform_int_distribution<int> side(1, 20);
        const std::int32_t w = std::min(side(random), screen.width);
        const std::int32_t h = std::min(side(random), screen.height);
        std::uniform_int_distribution<int> x(0, screen.width - w);
        std::uniform_int_distribution<int> y(0, screen.height - h);
        Picture picture{Cut(screen, x(random), y(random), w, h), {}, 96};
        if (round % 3 == 0) {
            std::bernoulli_distribution counts(0.8);
            for (std::size_t i = 0; i < picture.pixels.pixels.size(); ++i) {
                picture.opaque.push_back(counts(random) ? 1 : 0);
            }
        }
        const double ratio = std::array<double, 4>{1.0, 1.25, 1.5, 0.8}[round % 4];
        const Picture resized = ResizePicture(picture, ratio);
        for (int tolerance : {0, 20, 255}) {
            EXPECT_EQ(FindResizedPicture(screen, resized, tolerance),
                      FindResizedPictureByItsRule(screen, resized, tolerance))
                << "round " << round << ", tolerance " << tolerance;
        }
    }
}

// Softening at every width the vector path and its edges meet, and the
// fourth byte of a pixel never read as a colour.
TEST(BlurredTest, AgreesWithThePlainAverageOfNinePixels) {
    std::mt19937 random(77);
    for (std::int32_t width = 1; width <= 21; ++width) {
        for (std::int32_t height : {1, 2, 3, 7}) {
            PixelRect pixels = RandomRect(random, width, height, 200);
            for (std::uint32_t& pixel : pixels.pixels) {
                pixel |= random() & 0xFF000000u;
            }
            EXPECT_EQ(Blurred(pixels).pixels, reference::Softened(pixels).pixels)
                << width << " x " << height;
        }
    }
}

// A button drawn at a scale: a border, a light face, and a mark of two
// strokes, a long one across and a short one up from its middle, the long
// one at the top or the bottom; each length rounded at that scale, as a
// screen draws it anew, never resized.
PixelRect Button(double scale, bool markAtTop) {
    const auto at = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
    PixelRect button{at(60), at(20), {}};
    for (int y = 0; y < button.height; ++y) {
        for (int x = 0; x < button.width; ++x) {
            const bool border =
                x < at(1) || y < at(1) || x >= button.width - at(1) || y >= button.height - at(1);
            const int across = markAtTop ? at(5) : at(14);
            const bool longStroke = y >= across && y < across + at(2) && x >= at(22) && x < at(38);
            const bool shortStroke = x >= at(29) && x < at(31) && y >= at(5) && y < at(16);
            button.pixels.push_back(border ? 0x707070u
                                           : (longStroke || shortStroke ? 0x101010u : 0xF4F4F4u));
        }
    }
    return button;
}

void Draw(PixelRect& screen, const PixelRect& what, Point at) {
    for (int y = 0; y < what.height; ++y) {
        for (int x = 0; x < what.width; ++x) {
            screen.pixels[static_cast<std::size_t>((at.y + y) * screen.width + at.x + x)] =
                what.pixels[static_cast<std::size_t>(y * what.width + x)];
        }
    }
}

struct ScaleCase {
    double taken;  // the scale the picture was taken at
    double shown;  // the scale of the screen
};

class ButtonAtAnotherScaleTest : public testing::TestWithParam<ScaleCase> {};

// Both buttons on the screen, drawn at its scale: the picture of each,
// taken at the other scale and resized, is found on its own button, within
// 2 pixels of its centre.
TEST_P(ButtonAtAnotherScaleTest, EachButtonIsFoundOnItselfNotOnItsLookAlike) {
    const ScaleCase c = GetParam();
    PixelRect screen = screens::Desktop(400, 300);
    const Point up{37, 61};
    const Point down{37, 61 + static_cast<int>(std::lround(26 * c.shown))};
    Draw(screen, Button(c.shown, true), up);
    Draw(screen, Button(c.shown, false), down);
    for (const auto& [markAtTop, place] : {std::pair{true, up}, std::pair{false, down}}) {
        const PixelRect drawn = Button(c.shown, markAtTop);
        const Picture resized =
            ResizePicture(Picture{Button(c.taken, markAtTop), {}, 96}, c.shown / c.taken);
        const std::optional<PictureMatch> match = FindResizedPicture(screen, resized, 0);
        ASSERT_TRUE(match.has_value()) << markAtTop;
        const double foundX = match->topLeft.x + resized.pixels.width / 2.0;
        const double foundY = match->topLeft.y + resized.pixels.height / 2.0;
        EXPECT_NEAR(foundX, place.x + drawn.width / 2.0, 2.0) << markAtTop;
        EXPECT_NEAR(foundY, place.y + drawn.height / 2.0, 2.0) << markAtTop;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ButtonAtAnotherScaleTest,
                         testing::Values(ScaleCase{1.0, 1.5}, ScaleCase{1.0, 1.25},
                                         ScaleCase{1.5, 1.0}, ScaleCase{1.25, 1.0}));

TEST(ScaledSearchTest, NothingLikeThePictureIsNotFound) {
    const PixelRect screen = screens::Desktop(400, 300);
    const Picture resized = ResizePicture(Picture{Button(1.0, true), {}, 96}, 1.5);
    EXPECT_EQ(FindResizedPicture(screen, resized, 0), std::nullopt);
    EXPECT_EQ(FindResizedPicture(PixelRect{10, 10, std::vector<std::uint32_t>(100, 0)}, resized, 0),
              std::nullopt);
}

// Black with a white stroke across 16 of its 20 columns: within the
// average forgiven of plain black (10 a channel), so plain black would
// match it as well as its own place.
TEST(ScaledSearchTest, APlainAreaIsNeverTakenForThePicture) {
    Picture stroke{{20, 20, std::vector<std::uint32_t>(400, 0x000000)}, {}, 96};
    for (int x = 2; x < 18; ++x) {
        stroke.pixels.pixels[static_cast<std::size_t>(9 * 20 + x)] = 0xFFFFFF;
    }
    PixelRect screen{60, 40, std::vector<std::uint32_t>(60 * 40, 0x000000)};
    const PixelRect black = screen;
    Draw(screen, stroke.pixels, {30, 10});
    for (int tolerance : {0, 20, 255}) {
        EXPECT_EQ(FindResizedPicture(screen, stroke, tolerance), (PictureMatch{{30, 10}, 0}))
            << tolerance;
        EXPECT_EQ(FindResizedPicture(black, stroke, tolerance), std::nullopt) << tolerance;
    }
}

// A 32-bit picture of one to three opaque pixels taken at 144 to 240 DPI
// and shrunk to 96: nothing of it tells places apart, so it is found
// nowhere, not even on a screen that shows it as it was taken.
TEST(ScaledSearchTest, AShrunkPictureOfAFewOpaquePixelsIsFoundNowhere) {
    PixelRect shown = screens::Desktop(120, 90);
    for (int dpi : {144, 192, 240}) {
        for (int opaque = 1; opaque <= 3; ++opaque) {
            Picture picture{{12, 12, std::vector<std::uint32_t>(144, 0xFFFFFF)},
                            std::vector<std::uint8_t>(144, 0),
                            dpi};
            for (int i = 0; i < opaque; ++i) {
                const auto at = static_cast<std::size_t>(5 * 12 + 5 + i);
                picture.pixels.pixels[at] = 0x000000;
                picture.opaque[at] = 1;
            }
            Draw(shown, picture.pixels, {40, 30});
            const Picture resized = ResizePicture(picture, 96.0 / dpi);
            for (const PixelRect& screen :
                 {shown, screens::Plain(60, 40, 0x000000), screens::Plain(60, 40, 0xFFFFFF)}) {
                for (int tolerance : {0, 20, 255}) {
                    EXPECT_EQ(FindResizedPicture(screen, resized, tolerance), std::nullopt)
                        << dpi << " DPI, " << opaque << " opaque, tolerance " << tolerance;
                }
            }
        }
    }
}

// The resized picture drawn exactly, at every offset from the block grid,
// with a look-alike button (the mark at the other end) drawn beside it:
// the copy is found wherever it lies, never the look-alike.
TEST(ScaledSearchTest, AnExactCopyOffTheBlockGridIsFoundAndNotItsLookAlike) {
    const Picture resized = ResizePicture(Picture{Button(1.0, true), {}, 96}, 1.25);
    const PixelRect lookAlike = Button(1.25, false);
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
            PixelRect screen = screens::Desktop(400, 300);
            const Point copy{101 + dx, 142 + dy};
            Draw(screen, resized.pixels, copy);
            Draw(screen, lookAlike, {210, 60});
            EXPECT_EQ(FindResizedPicture(screen, resized, 0), (PictureMatch{copy, 0}))
                << dx << ", " << dy;
        }
    }
}

// Two places alike, each within what the rule forgives (the picture with
// noise of its own): neither is a clear answer, so nothing is found;
// either alone is found.
TEST(ScaledSearchTest, TwoPlacesAlikeAreNoClearAnswer) {
    const Picture resized = ResizePicture(Picture{Button(1.0, true), {}, 96}, 1.25);
    const PixelRect first = screens::Noisy(resized.pixels, 6, 7);
    const PixelRect second = screens::Noisy(resized.pixels, 6, 8);
    PixelRect both = screens::Desktop(400, 300);
    PixelRect firstAlone = both;
    PixelRect secondAlone = both;
    Draw(both, first, {40, 40});
    Draw(both, second, {200, 180});
    Draw(firstAlone, first, {40, 40});
    Draw(secondAlone, second, {200, 180});
    for (int tolerance : {0, 40}) {
        EXPECT_EQ(FindResizedPicture(both, resized, tolerance), std::nullopt) << tolerance;
        const std::optional<PictureMatch> one = FindResizedPicture(firstAlone, resized, tolerance);
        const std::optional<PictureMatch> other =
            FindResizedPicture(secondAlone, resized, tolerance);
        ASSERT_TRUE(one && other) << tolerance;
        EXPECT_EQ(one->topLeft, (Point{40, 40})) << tolerance;
        EXPECT_EQ(other->topLeft, (Point{200, 180})) << tolerance;
    }
}

// A piece of the desktop tagged 300 DPI, shrunk for a 96-DPI screen, on
// plain screens of the colours it holds most: never found there.
TEST(ScaledSearchTest, AShrunkPictureIsNotFoundOnAPlainScreen) {
    const Picture taken{screens::Cut(screens::Desktop(1200, 900), 270, 480, 150, 90), {}, 300};
    const Picture resized = ResizePicture(taken, 96.0 / 300);
    for (std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0x808080u}) {
        for (int tolerance : {0, 20, 255}) {
            EXPECT_EQ(FindResizedPicture(screens::Plain(200, 150, colour), resized, tolerance),
                      std::nullopt)
                << std::hex << colour << std::dec << ", tolerance " << tolerance;
        }
    }
}

TEST(ScaledSearchTest, AStopEndsTheSearchWithNothingFound) {
    PixelRect screen = screens::Desktop(400, 300);
    Draw(screen, Button(1.5, true), {10, 10});
    const Picture resized = ResizePicture(Picture{Button(1.0, true), {}, 96}, 1.5);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(FindResizedPicture(screen, resized, 0, stop.get_token()), std::nullopt);
    EXPECT_TRUE(FindResizedPicture(screen, resized, 0).has_value());
    const Picture stopped =
        ResizePicture(Picture{Button(1.0, true), {}, 96}, 1.5, stop.get_token());
    EXPECT_TRUE(stopped.pixels.pixels.empty());
    EXPECT_EQ(FindResizedPicture(screen, stopped, 0), std::nullopt);
}

}  // namespace
}  // namespace lingxi
