// Reading picture files for the find steps, and the picture search against
// the plain search at every place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <stop_token>
#include <thread>

#include "capture/bmp_reader.h"
#include "capture/exact_hash_search.h"
#include "capture/image_bytes.h"
#include "capture/picture_search.h"
#include "capture/picture_search_paths.h"
#include "capture/random_rects.h"
#include "capture/reference_picture_search.h"
#include "capture/sample_screens.h"
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// Builds a whole BMP file through the fake, by default at 24 bits a pixel with its rows stored
// bottom-up.
std::string Bmp(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& pixels,
                int bits = 24, bool topDown = false) {
    return fakes::BmpFile(width, height, pixels, bits, topDown);
}

// Six different colours, so a swapped row, column or channel order shows up in the comparison.
const std::vector<std::uint32_t> kSixPixels = {0x010203, 0x040506, 0x070809,
                                               0x0A0B0C, 0x0D0E0F, 0x101112};

struct LayoutCase {
    int bits;
    bool topDown;
};

class BmpLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(BmpLayoutTest, ReadsThePixelsTopRowFirst) {
    // Three pixels a row: 24-bit rows are padded from 9 bytes to 12.
    const std::string file = Bmp(3, 2, kSixPixels, GetParam().bits, GetParam().topDown);
    EXPECT_EQ(BmpSize(file), (PictureSize{3, 2}));
    // The header alone tells the size and how much of the file holds it.
    std::optional<BmpHeader> header = ReadBmpHeader(file.substr(0, kBmpHeaderBytes));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->size, (PictureSize{3, 2}));
    // fileBytes equals the whole file, so a caller holding only the header knows how many bytes to
    // fetch.
    EXPECT_EQ(header->fileBytes, file.size());
    auto picture = ReadBmp(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    // Equal to kSixPixels in all four layouts, so the pixels come back top row first whatever the
    // storage order.
    EXPECT_EQ(picture->pixels, kSixPixels);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BmpLayoutTest,
                         testing::Values(LayoutCase{24, false}, LayoutCase{24, true},
                                         LayoutCase{32, false}, LayoutCase{32, true}));

TEST(BmpReaderTest, ReadsWhatTheRegionScreenshotWrites) {
    // Each byte of the bottom-up rows holds its own offset, so a byte the reader takes from the
    // wrong place shows up.
    BitmapRows screen{4, 3, std::string(static_cast<std::size_t>(RowStride(4, 24) * 3), '\0')};
    for (std::size_t i = 0; i < screen.rows.size(); ++i) {
        screen.rows[i] = static_cast<char>(i);
    }
    ImageBytes cropped = CropImage(FullScreenImage(screen), 1, 0, 2, 2);
    auto picture = ReadBmp(cropped);
    ASSERT_TRUE(picture.has_value());
    // The top row of the screen is the last row of the bottom-up rows.
    std::size_t top = static_cast<std::size_t>(RowStride(4, 24) * 2);
    // Puts the three bytes at offset together as blue, green and red, low byte first, the way
    // ReadBmp returns a pixel.
    auto at = [&](std::size_t offset) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(screen.rows[offset])) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(screen.rows[offset + 1]))
                << 8) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(screen.rows[offset + 2]))
                << 16);
    };
    // The crop starts at column 1, three bytes into the row, and its second pixel is column 2, six
    // bytes in.
    EXPECT_EQ(picture->pixels[0], at(top + 3));
    EXPECT_EQ(picture->pixels[1], at(top + 6));
}

struct RefusedCase {
    const char* what;
    // Spoils a valid 3 x 2, 24-bit file in place.
    std::function<void(std::string&)> spoil;
};

class BmpRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(BmpRefusedTest, IsRefusedWithoutReadingOutside) {
    std::string file = Bmp(3, 2, kSixPixels);
    GetParam().spoil(file);
    EXPECT_FALSE(ReadBmp(file).has_value()) << GetParam().what;
    EXPECT_FALSE(BmpSize(file).has_value()) << GetParam().what;
    // The header alone refuses it too, or promises more than the file holds.
    std::optional<BmpHeader> header = ReadBmpHeader(file.substr(0, kBmpHeaderBytes));
    // Either outcome keeps a reader that fetches only what the header promises from reading past
    // the end of the file.
    EXPECT_TRUE(!header || header->fileBytes > file.size()) << GetParam().what;
}

// Writes v little-endian, the way the BMP header stores its fields.
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// A row of three 24-bit pixels is 9 bytes padded to 12, so the row-missing case removes exactly
// one row, and a height of 3 asks for a row that is not there.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpRefusedTest,
    testing::Values(
        RefusedCase{"no BMP", [](std::string& f) { f[1] = 'A'; }},
        RefusedCase{"too short for a header", [](std::string& f) { f.resize(53); }},
        RefusedCase{"a row missing", [](std::string& f) { f.resize(f.size() - 12); }},
        RefusedCase{"one byte missing", [](std::string& f) { f.pop_back(); }},
        RefusedCase{"a height that lies", [](std::string& f) { Put32(f, 22, 3); }},
        RefusedCase{"a width that lies", [](std::string& f) { Put32(f, 18, 0x7FFFFFFF); }},
        RefusedCase{"pixels beyond the end", [](std::string& f) { Put32(f, 10, 0xFFFFFFF0); }},
        RefusedCase{"pixels inside the header", [](std::string& f) { Put32(f, 10, 20); }},
        RefusedCase{"pixels far past the header",
                    [](std::string& f) {
                        // The file is long enough to hold pixels at that offset, so only the limit
                        // on the offset can refuse it.
                        f.resize(kMostPixelOffset + 100);
                        Put32(f, 10, kMostPixelOffset + 1);
                    }},
        RefusedCase{"width 0", [](std::string& f) { Put32(f, 18, 0); }},
        RefusedCase{"negative width", [](std::string& f) { Put32(f, 18, 0xFFFFFFFD); }},
        RefusedCase{"height 0", [](std::string& f) { Put32(f, 22, 0); }},
        RefusedCase{"the lowest height", [](std::string& f) { Put32(f, 22, 0x80000000); }},
        RefusedCase{"16 bits", [](std::string& f) { f[28] = 16; }},
        RefusedCase{"8 bits", [](std::string& f) { f[28] = 8; }},
        RefusedCase{"run-length compressed", [](std::string& f) { f[30] = 1; }},
        RefusedCase{"two planes", [](std::string& f) { f[26] = 2; }},
        RefusedCase{"a core header", [](std::string& f) { Put32(f, 14, 12); }},
        RefusedCase{"too many pixels", [](std::string& f) {
                        // This claims 2^14 x 2^13 = 2^27 pixels against the six that the file
                        // holds.
                        Put32(f, 18, 1 << 14);
                        Put32(f, 22, 1 << 13);
                    }}));

TEST(PictureSearchTest, AgreesWithTheSearchAtEveryPlaceOnRandomCases) {
    // The seed is fixed, so a failing round number repeats on every run.
    std::mt19937 random(2026);
    for (int round = 0; round < 400; ++round) {
        std::uniform_int_distribution<int> size(1, 24);
        PixelRect screen = RandomRect(random, size(random), size(random), 1 + round % 4);
        std::uniform_int_distribution<int> side(1, 5);
        // Clamped so the picture never outgrows a screen that may be as small as 1 x 1.
        std::int32_t w = std::min(side(random), screen.width);
        std::int32_t h = std::min(side(random), screen.height);
        // Every third round takes a random picture, which the screen may not hold. The other
        // rounds cut the bottom-right corner, so at least that place matches.
        PixelRect picture = round % 3 == 0 ? RandomRect(random, w, h, 2)
                                           : Cut(screen, screen.width - w, screen.height - h, w, h);
        if (round % 5 == 0 && !picture.pixels.empty()) {
            // Shifting the last pixel by about 3 in each channel removes the exact match from the
            // cut, so the tolerance decides.
            picture.pixels.back() += 0x030303;  // near, not exact
        }
        // 0 allows no difference, and 255 covers the widest difference a channel can have.
        int tolerance = std::array<int, 4>{0, 3, 20, 255}[round % 4];
        EXPECT_EQ(FindPicture(screen, picture, tolerance),
                  FindPictureAtEveryPlace(screen, picture, tolerance))
            << "round " << round;
    }
}

// The kinds of screen of the benchmarks, small enough for the search at
// every place, with pictures cut from them and changed as pictures are:
// exact, every colour cast, grain, one channel far off.
struct ScreenKind {
    const char* name;
    PixelRect screen;
    Point cut;
};

class PictureSearchOnScreensTest : public testing::TestWithParam<ScreenKind> {};

TEST_P(PictureSearchOnScreensTest, AgreesWithTheSearchAtEveryPlace) {
    const ScreenKind& kind = GetParam();
    // An 18 x 10 piece at the case's cut point; each change below keeps its size.
    const PixelRect piece = screens::Cut(kind.screen, kind.cut.x, kind.cut.y, 18, 10);
    const std::pair<const char*, PixelRect> pictures[] = {
        {"exact", piece},
        {"cast", screens::Moved(piece, 6, 6, 6)},
        {"grainy", screens::Noisy(piece, 6, 3)},
        {"red far off", screens::Moved(piece, 48, 0, 0)},
    };
    for (const auto& [change, picture] : pictures) {
        // These tolerances lie on both sides of the 6-per-channel cast and all stay below the 48
        // on red.
        for (int tolerance : {0, 10, 30, 40}) {
            EXPECT_EQ(FindPicture(kind.screen, picture, tolerance),
                      FindPictureAtEveryPlace(kind.screen, picture, tolerance))
                << change << ", tolerance " << tolerance;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureSearchOnScreensTest,
    testing::Values(ScreenKind{"desktop", screens::Desktop(160, 90), {100, 50}},
                    ScreenKind{"gradient", screens::Gradient(160, 90), {90, 40}},
                    ScreenKind{"text", screens::Text(160, 90).page, {62, 26}},
                    ScreenKind{"near plain", screens::NearPlain(160, 90), {20, 30}}),
    [](const testing::TestParamInfo<ScreenKind>& info) {
        // Parameter names may hold only letters, digits and underscores, so spaces become
        // underscores.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Screens whose boxes repeat along a row, a column or either diagonal (a
// gradient that changes with x, with y, with x + y or with x - y, and a
// plain one), where most places show exactly the pixels of an earlier
// place; pictures narrower and wider than 64 pixels, cast and grainy.
TEST(PictureSearchTest, AgreesWithTheSearchAtEveryPlaceWhereBoxesRepeat) {
    // step grows by one every three pixels along the chosen direction, so neighbouring places show
    // the same pixels: along x, x = 1, 2 and 3 give 201, 202 and 203 divided by 3, which is 67
    // each time. The 200 keeps the sum above zero, at least -59 + 200 = 141 for x - y, so the
    // remainders never go negative.
    const auto ramp = [](int alongX, int alongY) {
        PixelRect screen{150, 60, {}};
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                const int step = (alongX * x + alongY * y + 200) / 3;
                screen.pixels.push_back(static_cast<std::uint32_t>(
                    (40 + step % 200) << 16 | (30 + step % 150) << 8 | (90 + step % 100)));
            }
        }
        return screen;
    };
    const std::pair<const char*, PixelRect> screensToSearch[] = {
        {"along x", ramp(1, 0)},      {"along y", ramp(0, 1)}, {"along x + y", ramp(1, 1)},
        {"along x - y", ramp(1, -1)}, {"plain", ramp(0, 0)},
    };
    for (const auto& [name, screen] : screensToSearch) {
        for (const auto& [w, h] : {std::pair{18, 10}, std::pair{70, 12}}) {
            // At (60, 30) the larger 70 x 12 piece ends before column 130 and row 42, inside the
            // 150 x 60 screen.
            const PixelRect piece = screens::Cut(screen, 60, 30, w, h);
            for (const PixelRect& picture :
                 {screens::Moved(piece, 6, 6, 6), screens::Noisy(piece, 6, 3)}) {
                EXPECT_EQ(FindPicture(screen, picture, 30),
                          FindPictureAtEveryPlace(screen, picture, 30))
                    << name << ", " << w << " x " << h;
            }
        }
    }
}

// The screens where every colour is common, each with pictures that make
// the fast paths do the most work: present only exactly, absent by a pixel
// or a row, near everywhere. Every path (the fast ones alone, the hand-over
// at once, and as FindPicture runs) must agree with the plain search.
struct CommonColoursCase {
    const char* name;
    PixelRect screen;
    PixelRect picture;
};

std::vector<CommonColoursCase> CommonColoursCases() {
    const PixelRect panel = screens::PanelEdge(96, 64);
    // 12 x 12 over the border, ending in grey rows below it.
    const PixelRect edge = screens::Cut(panel, 40, 8 + 32 - 6, 12, 12);
    const PixelRect checks = screens::Checks(80, 50);
    const PixelRect checksPiece = screens::Cut(checks, 9, 7, 16, 12);
    const PixelRect stripes = screens::Stripes(80, 50, 2, false);
    const PixelRect stripesPiece = screens::Cut(stripes, 3, 5, 20, 10);
    const PixelRect noise = screens::FlatNoise(70, 50, 5, 1);
    const PixelRect rows = screens::AlternatingRows(60, 70);
    const PixelRect tall = screens::Cut(rows, 5, 2, 8, 40);
    const PixelRect dotted = screens::DottedRows(90, 60, 12, 3);
    const PixelRect panelPlain = screens::Plain(12, 12, 0xF0F0F0);
    // Moves every pixel of the bottom row by the same amount, so the picture differs from its
    // source only in its last row.
    auto lastRowMoved = [](PixelRect picture, int by) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            picture = screens::WithPixelMoved(std::move(picture), x, picture.height - 1, by);
        }
        return picture;
    };
    return {
        {"panel edge, present", panel, edge},
        {"panel edge, last pixel off", panel, screens::WithPixelMoved(edge, 11, 11, 30)},
        {"checks, last pixel off", checks, screens::WithPixelMoved(checksPiece, 15, 11, 60)},
        {"checks, last row off", checks, lastRowMoved(checksPiece, -20)},
        {"stripes, last pixel off", stripes, screens::WithPixelMoved(stripesPiece, 19, 9, 60)},
        {"flat noise, own noise", noise, screens::FlatNoise(12, 10, 5, 2)},
        {"flat noise, a piece", noise, screens::Cut(noise, 50, 30, 12, 10)},
        {"alternating rows, top row off by 1", rows, screens::WithPixelMoved(tall, 3, 0, 1)},
        {"alternating rows, top row off by 20", rows, screens::WithPixelMoved(tall, 3, 0, 20)},
        {"dotted rows, the plain panel", dotted, panelPlain},
        {"dotted rows, a piece with its dots", dotted, screens::Cut(dotted, 20, 15, 12, 12)},
        {"dotted rows, the panel with a dot of its own", dotted,
         screens::WithPixelMoved(panelPlain, 5, 5, -176)},
    };
}

TEST(PictureSearchTest, EveryPathAgreesWithTheSearchAtEveryPlaceWhereColoursAreCommon) {
    // Three budgets: none at all, the default kSearchBudget, and 2^30 in each field. The result
    // must not depend on which one is used.
    const SearchBudget budgets[] = {{0, 0}, kSearchBudget, {1u << 30, 1u << 30}};
    for (const CommonColoursCase& c : CommonColoursCases()) {
        for (int tolerance : {0, 4, 10, 40}) {
            // The expected result comes once from the plain search and is shared by all three
            // budgets.
            const std::optional<PictureMatch> expected =
                FindPictureAtEveryPlace(c.screen, c.picture, tolerance);
            for (const SearchBudget& budget : budgets) {
                EXPECT_EQ(FindPictureWithin(c.screen, c.picture, {}, tolerance, budget, {}),
                          expected)
                    << c.name << ", tolerance " << tolerance << ", budget " << budget.exactPerPlace;
            }
        }
    }
}

// The plain panel with transparent corners over dotted rows: a dot under a
// transparent pixel does not rule a place out.
TEST(PictureSearchTest, EveryPathAgreesWhereDotsLieUnderTransparentPixels) {
    const PixelRect dotted = screens::DottedRows(90, 60, 12, 3);
    const PixelRect panel = screens::Plain(12, 12, 0xF0F0F0);
    // One byte for each picture pixel, 144 for 12 x 12: 1 compares the pixel, 0 leaves it out.
    std::vector<std::uint8_t> opaque(144, 1);
    for (std::int32_t y = 0; y < 12; ++y) {
        for (std::int32_t x = 0; x < 12; ++x) {
            // A pixel with both coordinates outside 4 to 7 lies in one of the four 4 x 4 corners.
            // That clears 64 pixels and leaves a plus shape of 80 opaque ones.
            if ((x < 4 || x >= 8) && (y < 4 || y >= 8)) {
                opaque[static_cast<std::size_t>(y * 12 + x)] = 0;
            }
        }
    }
    const SearchBudget budgets[] = {{0, 0}, kSearchBudget, {1u << 30, 1u << 30}};
    for (int tolerance : {0, 10, 40}) {
        const std::optional<PictureMatch> expected =
            FindPictureAtEveryPlace(dotted, panel, tolerance, opaque);
        // Without a match, every path could agree on finding nothing and the mask would go
        // untested.
        ASSERT_TRUE(expected.has_value()) << "a place with its dots under the corners";
        for (const SearchBudget& budget : budgets) {
            EXPECT_EQ(FindPictureWithin(dotted, panel, opaque, tolerance, budget, {}), expected)
                << "tolerance " << tolerance << ", budget " << budget.exactPerPlace;
        }
    }
}

// FindExactByHashes starts at fromRow with no tolerance, and the expected place comes from a plain
// scan with DifferenceAt from that same row.
TEST(PictureSearchTest, TheHashesFindTheFirstExactPlaceFromAnyRow) {
    std::mt19937 random(5);
    for (int round = 0; round < 60; ++round) {
        std::uniform_int_distribution<int> size(4, 30);
        const PixelRect screen = RandomRect(random, size(random), size(random), 1 + round % 3);
        std::uniform_int_distribution<int> side(1, 4);
        const std::int32_t w = std::min(side(random), screen.width);
        const std::int32_t h = std::min(side(random), screen.height);
        // The picture is cut from the bottom-right corner, so the last place matches unless
        // fromRow lies below it: a 4-row screen with a 4-row picture and fromRow 1 to 3 expects
        // nothing.
        const PixelRect picture = Cut(screen, screen.width - w, screen.height - h, w, h);
        const std::int32_t fromRow = round % 4;
        std::optional<Point> expected;
        for (std::int32_t y = fromRow; !expected && y + h <= screen.height; ++y) {
            for (std::int32_t x = 0; !expected && x + w <= screen.width; ++x) {
                if (DifferenceAt(screen, picture, x, y, 0)) {
                    expected = Point{x, y};
                }
            }
        }
        // PictureView points into picture.pixels, which outlives the call.
        EXPECT_EQ(FindExactByHashes(screen, PictureView{w, h, picture.pixels.data()}, fromRow, {}),
                  expected)
            << "round " << round;
    }
}

TEST(PictureSearchTest, FindsThePictureAtEveryEdgeOfTheScreen) {
    std::mt19937 random(7);
    // A 20 x 15 screen with 3 x 3 pictures: 17 and 12 are the last column and row at which a
    // picture can start.
    PixelRect screen = RandomRect(random, 20, 15, 200);
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{0, 0}, {17, 0}, {0, 12}, {17, 12}, {8, 0}, {0, 6}}) {
        auto match = FindPicture(screen, Cut(screen, x, y, 3, 3), 0);
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->topLeft, (Point{x, y}));
        // Cut from the screen itself, so the difference must be zero.
        EXPECT_EQ(match->difference, 0u);
    }
}

TEST(PictureSearchTest, AnExactPlaceWinsElseTheFirstWithinTheTolerance) {
    PixelRect screen{6, 3, std::vector<std::uint32_t>(18, 0x101010)};
    // Each picture pixel is 4 off the grey in every channel, so a place differs by 2 pixels x 3
    // channels x 4 = 24, and tolerance 5 accepts it.
    PixelRect picture{2, 1, {0x141414, 0x141414}};
    EXPECT_EQ(FindPicture(screen, picture, 5), (PictureMatch{{0, 0}, 24}));
    // A place over the new pixel differs by 3 + 12 = 15 instead of 24, but it comes later than (0,
    // 0).
    screen.pixels[2 * 6 + 3] = 0x131313;  // closer, lower down: the first still wins
    EXPECT_EQ(FindPicture(screen, picture, 5), (PictureMatch{{0, 0}, 24}));
    screen.pixels[2 * 6 + 4] = 0x141414;
    screen.pixels[2 * 6 + 5] = 0x141414;  // exact, last of all
    // The exact place at (4, 2) is the last place of all, yet it beats the earlier places that the
    // tolerance allows.
    EXPECT_EQ(FindPicture(screen, picture, 5), (PictureMatch{{4, 2}, 0}));
    // At tolerance 3 no grey place qualifies, since each is 4 off in a channel, and only the exact
    // place remains.
    EXPECT_EQ(FindPicture(screen, picture, 3), (PictureMatch{{4, 2}, 0}));
    screen.pixels[2 * 6 + 4] = 0x101010;
    screen.pixels[2 * 6 + 5] = 0x101010;
    // With the exact pixels back to grey, nothing lies within 3.
    EXPECT_EQ(FindPicture(screen, picture, 3), std::nullopt);
}

TEST(PictureSearchTest, APictureLargerThanTheScreenOrEmptyIsNotFound) {
    PixelRect screen{4, 4, std::vector<std::uint32_t>(16, 0)};
    EXPECT_EQ(FindPicture(screen, PixelRect{5, 1, std::vector<std::uint32_t>(5, 0)}, 255),
              std::nullopt);
    EXPECT_EQ(FindPicture(screen, PixelRect{1, 5, std::vector<std::uint32_t>(5, 0)}, 255),
              std::nullopt);
    EXPECT_EQ(FindPicture(screen, PixelRect{}, 0), std::nullopt);
    // A picture as large as the screen has only one place, (0, 0).
    EXPECT_EQ(FindPicture(screen, screen, 0), (PictureMatch{{0, 0}, 0}));
}

// Noise everywhere: at tolerance 254 no place matches, and every place
// comes within it on all but a few pixels, which lie elsewhere at each
// place, so the search compares thousands of pixels at every place, which
// takes minutes. Only a stop makes it come back empty.
TEST(PictureSearchTest, AStopEndsTheSearchWithNothingFound) {
    std::mt19937 random(19);
    const PixelRect screen = RandomRect(random, 1280, 1024, 1 << 20);
    const PixelRect picture = RandomRect(random, 640, 640, 1 << 20);
    std::stop_source stopped;
    // The search is stopped before it begins, so even a piece cut from the screen at (3, 4) is not
    // reported.
    stopped.request_stop();
    EXPECT_EQ(FindPicture(screen, Cut(screen, 3, 4, 8, 8), 0, stopped.get_token()), std::nullopt);

    std::stop_source stop;
    // match starts out holding a value, so nullopt afterwards proves the search thread stored its
    // own result.
    std::optional<PictureMatch> match = PictureMatch{};
    std::jthread search([&] { match = FindPicture(screen, picture, 254, stop.get_token()); });
    // The pause lets the search start. Whether the stop comes early or late in its minutes of
    // work, the test expects nothing found.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop.request_stop();
    search.join();
    EXPECT_EQ(match, std::nullopt);
}

TEST(PictureSearchTest, TheFourthByteOfAScreenPixelIsNotAColour) {
    PixelRect screen{5, 1, {0, 0xFF000000u | 0x123456, 0, 0, 0}};
    // Only the low three bytes are compared, so 0xFF in the fourth byte still gives an exact match
    // at (1, 0) with difference 0.
    EXPECT_EQ(FindPicture(screen, PixelRect{1, 1, {0x123456}}, 0), (PictureMatch{{1, 0}, 0}));
}

}  // namespace
}  // namespace lingxi
