// The searches that leave the program's own windows out, against the plain
// searches over every place or pixel outside them.
#include "capture/search_outside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "capture/random_rects.h"
#include "capture/reference_colour_search.h"
#include "capture/reference_picture_search.h"

namespace lingxi {
namespace {

// Whether box `a` shares a pixel with rectangle `b` (an empty `b` has none).
bool Overlaps(const Corners& a, const Corners& b) {
    return b.x1 < b.x2 && b.y1 < b.y2 && a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

bool OverlapsAny(const Corners& a, const std::vector<Corners>& leftOut) {
    return std::any_of(leftOut.begin(), leftOut.end(),
                       [&](const Corners& b) { return Overlaps(a, b); });
}

bool InAny(Point p, const std::vector<Corners>& leftOut) {
    return std::any_of(leftOut.begin(), leftOut.end(),
                       [&](const Corners& b) { return b.Contains(p); });
}

// Every place whose box misses every rectangle of `leftOut`, compared in
// full: the first exact one, else the first within the tolerance.
std::optional<PictureMatch> PlainOutside(const PixelRect& screen, const PixelRect& picture,
                                         int tolerance, const std::vector<Corners>& leftOut) {
    std::optional<PictureMatch> best;
    for (std::int32_t y = 0; y + picture.height <= screen.height; ++y) {
        for (std::int32_t x = 0; x + picture.width <= screen.width; ++x) {
            if (OverlapsAny({x, y, x + picture.width, y + picture.height}, leftOut)) {
                continue;
            }
            std::optional<PictureMatch> here = FindPictureAtEveryPlace(
                Cut(screen, x, y, picture.width, picture.height), picture, tolerance);
            if (here && (!best || (here->difference == 0 && best->difference != 0))) {
                best = PictureMatch{{x, y}, here->difference};
            }
        }
    }
    return best;
}

std::optional<Point> PlainColourOutside(const PixelRect& screen, std::uint32_t colour,
                                        int tolerance, const std::vector<Corners>& leftOut) {
    for (std::int32_t y = 0; y < screen.height; ++y) {
        for (std::int32_t x = 0; x < screen.width; ++x) {
            if (!InAny({x, y}, leftOut) &&
                FindColourPixelByPixel(Cut(screen, x, y, 1, 1), colour, tolerance)) {
                return Point{x, y};
            }
        }
    }
    return std::nullopt;
}

Corners RandomArea(std::mt19937& random, const PixelRect& screen) {
    std::uniform_int_distribution<int> x(-3, screen.width + 2);
    std::uniform_int_distribution<int> y(-3, screen.height + 2);
    Corners c{x(random), y(random), x(random), y(random)};
    return {std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), std::max(c.y1, c.y2)};
}

// None to three rectangles, as the program's windows may lie: apart,
// overlapping, or one inside another.
std::vector<Corners> RandomAreas(std::mt19937& random, const PixelRect& screen, int round) {
    std::vector<Corners> areas;
    for (int i = 0; i < round % 4; ++i) {
        areas.push_back(RandomArea(random, screen));
    }
    return areas;
}

TEST(SearchOutsideTest, APictureIsFoundOnlyWhereItsBoxMissesEveryWindow) {
    std::mt19937 random(33);
    for (int round = 0; round < 600; ++round) {
        std::uniform_int_distribution<int> size(1, 20);
        PixelRect screen = RandomRect(random, size(random), size(random), 1 + round % 3);
        std::uniform_int_distribution<int> side(1, 4);
        std::int32_t w = std::min(side(random), screen.width);
        std::int32_t h = std::min(side(random), screen.height);
        PixelRect picture = Cut(screen, 0, 0, w, h);
        std::vector<Corners> leftOut = RandomAreas(random, screen, round);
        int tolerance = std::array<int, 3>{0, 10, 255}[round % 3];
        EXPECT_EQ(FindPictureOutside(screen, picture, tolerance, leftOut),
                  PlainOutside(screen, picture, tolerance, leftOut))
            << "round " << round;
    }
}

TEST(SearchOutsideTest, AColourIsFoundOnlyOutsideEveryWindow) {
    std::mt19937 random(34);
    for (int round = 0; round < 600; ++round) {
        std::uniform_int_distribution<int> size(1, 20);
        PixelRect screen = RandomRect(random, size(random), size(random), 1 + round % 4);
        std::vector<Corners> leftOut = RandomAreas(random, screen, round / 2);
        std::uint32_t colour = static_cast<std::uint32_t>(round % 3) * 0x0A0B0C;
        int tolerance = round % 2 == 0 ? 0 : 12;
        EXPECT_EQ(FindColourOutside(screen, colour, tolerance, leftOut),
                  PlainColourOutside(screen, colour, tolerance, leftOut))
            << "round " << round;
    }
}

// The case that the rule is for: the button the step looks for shows in
// the program's own windows first (the main window and a dialog over it),
// and elsewhere too.
TEST(SearchOutsideTest, TheProgramsOwnButtonsArePassedOverForTheOneElsewhere) {
    PixelRect screen{12, 8, std::vector<std::uint32_t>(12 * 8, 0xFFFFFF)};
    for (Point at : {Point{1, 1}, Point{5, 2}, Point{9, 6}}) {
        screen.pixels[static_cast<std::size_t>(at.y * 12 + at.x)] = 0x123456;
    }
    const PixelRect button{1, 1, {0x123456}};
    const std::vector<Corners> windows = {{0, 0, 4, 4}, {3, 1, 7, 5}};
    EXPECT_EQ(FindPictureOutside(screen, button, 0, windows), (PictureMatch{{9, 6}, 0}));
    EXPECT_EQ(FindColourOutside(screen, 0x123456, 0, windows), (Point{9, 6}));
    EXPECT_EQ(FindPictureOutside(screen, button, 0, std::span(windows).first(1)),
              (PictureMatch{{5, 2}, 0}));
    EXPECT_EQ(FindPictureOutside(screen, button, 0, {}), (PictureMatch{{1, 1}, 0}));
}

}  // namespace
}  // namespace lingxi
