#include "capture/similarity.h"

#include "capture/reference_similarity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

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
    EXPECT_EQ(static_cast<int>(3000 * 0.009), 26);
    EXPECT_EQ(static_cast<int>(6000 * 0.009), 53);
    EXPECT_EQ(static_cast<int>(1000 * 0.009), 9);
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

// Short fragments (up to 27 bytes) and long ones (95 bytes and more), which
// are looked for with anchors of different lengths.
INSTANTIATE_TEST_SUITE_P(Sizes, SimilarityAgreementTest,
                         testing::Values(RandomCases{3000, 90, 3000},
                                         RandomCases{150, 10600, 20000}));

}  // namespace
}  // namespace lingxi
