/*
 * Checks RandomGenerator, whose draws repeat from a fixed seed, and InRange, which orders its
 * bounds, raises negative ones to 0, and adds the next draw modulo the span to the low bound.
 */
#include "base/random.h"

#include <gtest/gtest.h>

namespace lingxi {
namespace {

TEST(RandomGeneratorTest, DrawsTheFixedSequenceFromSeedOne) {
    RandomGenerator random;
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
    EXPECT_EQ(random.Next(), 6334);
    EXPECT_EQ(random.Next(), 26500);
}

TEST(RandomGeneratorTest, RangeTakesTheRemainderOfTheNextDraw) {
    RandomGenerator random;
    // The span 3..10 holds 8 values, and 41 % 8 is 1, so the result is 4.
    EXPECT_EQ(random.InRange(3, 10), 3 + 41 % 8);
    EXPECT_EQ(random.InRange(10, 3), 3 + 18467 % 8);  // bounds in either order
    // The range becomes 0..2, a span of 3, and 6334 % 3 is 1.
    EXPECT_EQ(random.InRange(-4, 2), 6334 % 3);       // a negative bound counts as 0
    EXPECT_EQ(random.InRange(1000, 3000), 1000 + 26500 % 2001);
}

TEST(RandomGeneratorTest, EqualBoundsGiveTheValueWithoutADraw) {
    RandomGenerator random;
    EXPECT_EQ(random.InRange(5, 5), 5);
    EXPECT_EQ(random.InRange(-3, -9), 0);
    // Neither call above drew, so the first draw is still 41.
    EXPECT_EQ(random.Next(), 41);
}

TEST(RandomGeneratorTest, StaysInsideTheBoundsAndReachesBoth) {
    RandomGenerator random;
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        int value = random.InRange(7, 10);
        ASSERT_GE(value, 7);
        ASSERT_LE(value, 10);
        sawLow = sawLow || value == 7;
        sawHigh = sawHigh || value == 10;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(RandomGeneratorTest, WideRangeNeverYieldsItsUpperPart) {
    RandomGenerator random;
    for (int i = 0; i < 1000; ++i) {
        // A draw here never exceeds 32767, and it is added to 0.
        ASSERT_LE(random.InRange(0, 100000), 32767);
    }
}

}  // namespace
}  // namespace lingxi
