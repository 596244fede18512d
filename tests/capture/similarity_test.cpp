#include "capture/similarity.h"

#include "capture/reference_similarity.h"
#include "capture/sample_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lingxi {
namespace {

TEST(SimilarityTest, FragmentLengthsFollowDoublePrecision) {
    // Identical inputs find every non-empty fragment.
    struct Case {
        std::size_t size;
        int result;
    };
    for (Case c : {Case{99, -1}, Case{100, 0}, Case{111, 0}, Case{112, 99}, Case{222, 99},
                   Case{223, 100}, Case{1000, 100}, Case{3000, 100}}) {
        std::string bytes(c.size, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(i * 7 + i / 256);
        }
        EXPECT_EQ(SimilarityPercent(bytes, bytes), c.result) << c.size;
    }
}

TEST(SimilarityTest, ShorterThanOneHundredBytesGivesMinusOne) {
    std::string big(5000, 'a');
    EXPECT_EQ(SimilarityPercent("", big), -1);
    EXPECT_EQ(SimilarityPercent(big, std::string(54, 'a')), -1);
    EXPECT_EQ(SimilarityPercent(std::string(70, 'a'), std::string(70, 'a')), -1);
}

TEST(SimilarityTest, TheShorterInputIsSampledTheCapturedOneOnATie) {
    std::mt19937 random(7);
    std::string small(3000, '\0');
    for (char& c : small) {
        c = static_cast<char>(random());
    }
    std::string large = "xx" + small.substr(0, 1500) + std::string(5000, 'q');
    // Sampling `small` finds only its first half in `large`.
    EXPECT_EQ(SimilarityPercent(small, large), SimilarityPercent(large, small));
    EXPECT_EQ(SimilarityPercent(small, large), ReferenceSimilarity(small, large));
    // Equal lengths: the first argument is sampled. Every fragment of
    // `twice` is in `small` but for the one across the seam; only the first
    // half of the fragments of `small` is in `twice`.
    std::string twice = small.substr(0, 1500) + small.substr(0, 1500);
    EXPECT_EQ(SimilarityPercent(twice, small), ReferenceSimilarity(twice, small));
    EXPECT_GE(SimilarityPercent(twice, small), 98);
    EXPECT_LE(SimilarityPercent(small, twice), 51);
}

TEST(SimilarityTest, UniformScreenAgainstANearMiss) {
    // The case that makes a plain search quadratic: every offset of the
    // screen almost matches every fragment. Each 1800-byte fragment holds
    // one changed byte, so none is on the screen until the picture is.
    std::string screen(3 * 1024 * 1024, '\x40');
    std::string picture(200000, '\x40');
    for (std::size_t i = 0; i < picture.size(); i += 1800) {
        picture[i] = '\x41';
    }
    EXPECT_EQ(SimilarityPercent(screen, picture), 0);
    screen.replace(1000000, picture.size(), picture);
    EXPECT_EQ(SimilarityPercent(screen, picture), 100);
}

TEST(SimilarityTest, PeriodicScreensAgreeWithThePlainSearch) {
    // Plain colour areas of 24-bit pixels: every sampled window of the screen
    // looks like many fragments' anchors, so the search falls back to the
    // rolling hash part way; the count must not change.
    std::string pixel = "\x11\x22\x33";
    std::string screen;
    for (int i = 0; i < 20000; ++i) {
        screen += i % 997 == 0 ? std::string("\x11\x22\x34") : pixel;
    }
    std::string picture = screen.substr(1000, 20000);
    picture[7000] ^= 1;
    picture[15000] ^= 1;
    EXPECT_EQ(SimilarityPercent(picture, screen), ReferenceSimilarity(picture, screen));
    std::string plain;
    for (int i = 0; i < 7000; ++i) {
        plain += pixel;
    }
    EXPECT_EQ(SimilarityPercent(plain, screen), ReferenceSimilarity(plain, screen));
}

// A plain 24-bit screen of `size` bytes (a whole number of pixels).
std::string PlainPixels(std::size_t size, const char* pixel = "\x3A\x6E\xA5") {
    std::string bytes;
    while (bytes.size() < size) {
        bytes += pixel;
    }
    bytes.resize(size);
    return bytes;
}

// The offset of each fragment's last byte in a sample of n bytes, or of
// its first when `first`; d is the fragments' length.
std::vector<std::size_t> FragmentOffsets(std::size_t n, std::size_t d, bool first) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 1; i <= 100; ++i) {
        std::size_t end = n * i / 100;  // past the sample for the last fragment
        offsets.push_back(first ? end + 1 - d : std::min(end, n - 1));
    }
    return offsets;
}

TEST(SimilarityTest, FragmentsThatMissAPlainScreenByOneByte) {
    // Each fragment of the picture is the screen's colour but for its last
    // byte: no fragment is on the screen, until its byte is put back.
    const std::string screen = PlainPixels(3'000'000);
    std::string picture = PlainPixels(200'001);
    const std::size_t d = static_cast<std::size_t>(200'001 * 0.009);
    for (std::size_t at : FragmentOffsets(picture.size(), d, false)) {
        picture[at] = '\x77';
    }
    EXPECT_EQ(SimilarityPercent(picture, screen), 0);
    for (std::size_t at : FragmentOffsets(picture.size(), d, false)) {
        picture[at] = screen[at];
        if (at > 150'000) {
            break;  // three quarters put back
        }
    }
    EXPECT_EQ(SimilarityPercent(picture, screen), 76);
    // Fragments that start amiss have their one feature at their start:
    // the screen must hold it followed by a plain stretch as long as theirs.
    std::string starts = PlainPixels(200'001);
    for (std::size_t at : FragmentOffsets(starts.size(), d, true)) {
        starts[at] = '\x77';
    }
    EXPECT_EQ(SimilarityPercent(starts, screen), 0);
    std::string marked = screen;
    marked.replace(1'000'000, starts.size(), starts);
    EXPECT_EQ(SimilarityPercent(starts, marked), 100);
    marked[1'000'000 + 100'000] ^= 1;  // inside the plain stretch after one mark
    EXPECT_EQ(SimilarityPercent(starts, marked), ReferenceSimilarity(starts, marked));
}

TEST(SimilarityTest, PlainFragmentsAreFoundInAPlainStretchOfAnyPhase) {
    std::string screen = PlainPixels(2'000'000, "\x10\x20\x30");
    const std::string picture = PlainPixels(100'000, "\x3A\x6E\xA5");
    EXPECT_EQ(SimilarityPercent(picture, screen), 0);
    // A stretch of the picture's colour, started one byte into a pixel: the
    // fragments, cut anywhere in the picture's pixels, are all in it.
    screen.replace(700'001, 3000, PlainPixels(3000, "\x6E\xA5\x3A"));
    EXPECT_EQ(SimilarityPercent(picture, screen), 100);
    // Too short a stretch holds none.
    screen.replace(700'001, 3000, PlainPixels(3000, "\x10\x20\x30"));
    screen.replace(700'001, 800, PlainPixels(800, "\x3A\x6E\xA5"));
    EXPECT_EQ(SimilarityPercent(picture, screen), 0);
}

// The screen as 24-bit bytes, blue first.
std::string Bytes24(const PixelRect& screen) {
    std::string bytes;
    for (std::uint32_t colour : screen.pixels) {
        for (int shift : {0, 8, 16}) {
            bytes += static_cast<char>((colour >> shift) & 0xFF);
        }
    }
    return bytes;
}

// A 24-bit screen `width` pixels wide of a tiled wallpaper, 7 x 5 pixels a
// tile, moved sideways by `phase`, and a white window when asked.
std::string Tiled(int width, int height, int phase, bool window) {
    std::mt19937 random(4);
    std::vector<std::uint32_t> tile(35);
    for (std::uint32_t& colour : tile) {
        colour = random() & 0xFFFFFF;
    }
    PixelRect screen{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            screen.pixels.push_back(
                window && x > width / 3 && y > height / 3 && y < height / 2
                    ? 0xFFFFFF
                    : tile[static_cast<std::size_t>((x + phase) % 7 + y % 5 * 7)]);
        }
    }
    return Bytes24(screen);
}

TEST(SimilarityTest, TiledScreensAgreeWithThePlainSearch) {
    // Rows of a tiled wallpaper agree with each other moved by whole tiles,
    // except where they begin and end.
    const std::string before = Tiled(400, 300, 0, false);
    for (const std::string& after :
         {Tiled(400, 300, 3, true), Tiled(400, 300, 0, true), Tiled(400, 300, 7, false)}) {
        EXPECT_EQ(SimilarityPercent(before, after), ReferenceSimilarity(before, after));
        EXPECT_EQ(SimilarityPercent(after, before), ReferenceSimilarity(after, before));
    }
}

TEST(SimilarityTest, NearMatchesEverywhereFallBackToTheRollingHash) {
    // A haystack that repeats every 1100 bytes, longer than any period the
    // comparison looks for, and fragments of it with a byte changed in the
    // middle: every sample leads to long comparisons that fail, until the
    // budget for them runs out.
    std::mt19937 random(8);
    std::string unit(1100, '\0');
    for (char& c : unit) {
        c = static_cast<char>(random());
    }
    std::string haystack;
    while (haystack.size() < 600'000) {
        haystack += unit;
    }
    std::string picture = haystack.substr(5, 200'000);
    const std::vector<std::size_t> starts = FragmentOffsets(picture.size(), 1800, true);
    for (std::size_t start : starts) {
        picture[start + 900] ^= 0x55;
    }
    picture[starts[75] + 900] ^= 0x55;  // one fragment whole again
    EXPECT_EQ(SimilarityPercent(picture, haystack), ReferenceSimilarity(picture, haystack));
}

// Saved pictures of 9.9 to 12.6 KB, whose fragments are too short for
// contexts a period of 48 bytes long and are sampled with one of 24, and
// smaller ones, looked for by the rolling hash: cut out of a desktop, a
// text page and a near-plain screen at odd places (the picture's rows fall
// at other shifts on the screen), held to the plain search on the screen
// they came from, on another screen and on a plain one.
TEST(SimilarityTest, SmallPicturesCutOutOfScreensAgreeWithThePlainSearch) {
    const PixelRect desktop = screens::Desktop(320, 200);
    const PixelRect text = screens::Text(320, 200).page;
    const PixelRect nearPlain = screens::NearPlain(320, 200);
    const std::string plain = Bytes24(screens::Plain(320, 200, 0x3A6EA5));
    struct Case {
        const PixelRect* screen;
        const PixelRect* other;
        int side;  // of a square picture; 57 to 64 give 9.7 to 12.3 KB
        int left;
        int top;
    };
    const Case cases[] = {
        {&desktop, &text, 60, 31, 17},   {&desktop, &nearPlain, 58, 150, 90},
        {&desktop, &text, 64, 7, 120},   {&text, &desktop, 60, 41, 33},
        {&text, &nearPlain, 57, 200, 5}, {&text, &desktop, 62, 13, 101},
        {&nearPlain, &text, 60, 70, 70}, {&desktop, &text, 40, 100, 40},
    };
    for (const Case& c : cases) {
        const std::string screen = Bytes24(*c.screen);
        const std::string picture = Bytes24(screens::Cut(*c.screen, c.left, c.top, c.side, c.side));
        const std::string other = Bytes24(*c.other);
        for (const std::string* region : {&screen, &other, &plain}) {
            EXPECT_EQ(SimilarityPercent(*region, picture), ReferenceSimilarity(*region, picture))
                << c.side << " at " << c.left << "," << c.top;
        }
    }
}

// Small saved pictures (under 12 KB) whose
// fragments are mostly alike: plain ones that a plain region shows, found
// at once, beside one that differs by a pixel and is looked for to the end;
// on plain, barred and patterned regions.
TEST(SimilarityTest, SmallPicturesOfAlikeFragmentsAgreeWithThePlainSearch) {
    std::string greyPicture(60 * 60 * 3, '\x80');
    std::string markedPicture = greyPicture;
    markedPicture[(30 * 60 + 30) * 3] = '\x10';
    std::string stripedPicture;
    for (int i = 0; i < 60 * 60; ++i) {
        stripedPicture += i % 60 < 30 ? std::string("\x80\x80\x80") : std::string("\x20\x20\x20");
    }
    std::string grey(300'000, '\x80');
    std::string barred = grey;
    std::fill(barred.begin() + 100'000, barred.begin() + 120'000, '\x20');
    std::string striped;
    while (striped.size() < 300'000) {
        striped += stripedPicture.substr(0, 5 * 180);
    }
    for (const std::string* region : {&grey, &barred, &striped}) {
        for (const std::string* picture : {&greyPicture, &markedPicture, &stripedPicture}) {
            EXPECT_EQ(SimilarityPercent(*region, *picture), ReferenceSimilarity(*region, *picture));
            EXPECT_EQ(SimilarityPercent(*picture, *region), ReferenceSimilarity(*picture, *region));
        }
    }
}

TEST(SimilarityTest, ContentMovedInManyPiecesAgreesWithThePlainSearch) {
    // A desktop whose bands of rows each moved by a different number of
    // pixels: more shifts than a found fragment's shift, tried for every
    // other, can find, so most fragments are found through their own
    // anchors, after the first few looked for.
    const std::string desktop = Bytes24(screens::Desktop(400, 300));
    const std::size_t band = desktop.size() / 10;
    std::string moved(desktop.size(), '\x5A');
    for (std::size_t k = 0; k < 10; ++k) {
        const std::size_t shift = (7 * k + 1) * 3;
        moved.replace(k * band + shift, band - shift, desktop, k * band, band - shift);
    }
    const int expected = ReferenceSimilarity(desktop, moved);
    EXPECT_GE(expected, 50);  // the moved bands hold most fragments
    EXPECT_EQ(SimilarityPercent(desktop, moved), expected);
    EXPECT_EQ(SimilarityPercent(moved, desktop), ReferenceSimilarity(moved, desktop));
}

std::string RandomBytes(std::mt19937& random, std::size_t size, int alphabet) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() % alphabet);
    }
    return bytes;
}

// Random inputs of the sizes given, in four relations: unrelated, a near
// miss, shifted content, and the capture inside a larger picture.
struct RandomCases {
    int rounds;
    std::size_t shortest;
    std::size_t spread;
};

class SimilarityAgreementTest : public testing::TestWithParam<RandomCases> {};

TEST_P(SimilarityAgreementTest, AgreesWithAPlainForwardSearch) {
    const RandomCases cases = GetParam();
    std::mt19937 random(2026);
    auto size = [&] { return cases.shortest + random() % cases.spread; };
    for (int round = 0; round < cases.rounds; ++round) {
        int alphabet = 1 + static_cast<int>(random() % 4 == 0 ? 2 : random() % 256);
        std::string captured = RandomBytes(random, size(), alphabet);
        std::string saved;
        switch (round % 4) {
            case 0:  // unrelated
                saved = RandomBytes(random, size(), alphabet);
                break;
            case 1:  // a near miss: a few bytes changed
                saved = captured;
                for (int k = 0; k < 5; ++k) {
                    saved[random() % saved.size()] ^= 1;
                }
                break;
            case 2:  // equal lengths, shifted content
                saved =
                    captured.substr(captured.size() / 3) + captured.substr(0, captured.size() / 3);
                break;
            default:  // the capture inside a larger picture
                saved = RandomBytes(random, random() % 500, alphabet) + captured +
                        RandomBytes(random, random() % 500, alphabet);
                break;
        }
        ASSERT_EQ(SimilarityPercent(captured, saved), ReferenceSimilarity(captured, saved))
            << "round " << round;
    }
}

// Short fragments (up to 27 bytes), those sampled with the shorter period
// (88 to 115 bytes) and long ones (95 bytes and more), which are looked for
// with anchors of different lengths.
INSTANTIATE_TEST_SUITE_P(Sizes, SimilarityAgreementTest,
                         testing::Values(RandomCases{3000, 90, 3000}, RandomCases{300, 9800, 3000},
                                         RandomCases{150, 10600, 20000}));

}  // namespace
}  // namespace lingxi
