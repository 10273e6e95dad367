/*
 * Checks that the generator is repeatable and that its draws stay in range. Integer ranges exclude
 * their upper bound, while float ranges include both ends. All draws of one `Random` come from a
 * single stream, so the kind and order of calls matter as much as the seed. Every seed is fixed,
 * which makes even the statistical checks give the same result on each run.
 */
#include "platform/system/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using platform::Random;

TEST(RandomTest, SameSeedGivesSameSequenceAndReseedingRestartsIt) {
    Random a(1234);
    Random b(1234);
    Random other(1235);
    std::vector<float> first;
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const float va = a.Value();
        first.push_back(va);
        EXPECT_EQ(va, b.Value());
        EXPECT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        EXPECT_EQ(a.Range(2.5f, 7.5f), b.Range(2.5f, 7.5f));
        // Collected over all draws, since two different seeds may still agree on a single value.
        differs = differs || va != other.Value();
    }
    EXPECT_TRUE(differs);

    a.Seed(1234);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(a.Value(), first[i]);
        // The results are dropped, but the calls are needed: `first` was recorded with two Range
        // draws between values, and leaving them out would shift the stream.
        a.Range(-50, 50);
        a.Range(2.5f, 7.5f);
    }
}

TEST(RandomTest, SequenceIsFixedForASeed) {
    // Pinned draws: the sequence must not change between machines, compilers or versions, or
    // recorded runs would stop replaying.
    Random random(42);
    const int expectedInts[] = {742, 102, 9, 193, 476, 584, 754, 407};
    for (int expected : expectedInts) {
        EXPECT_EQ(random.Range(0, 1000), expected);
    }
    // These continue the same stream after the eight integer draws, so adding or removing a draw
    // above changes them.
    const float expectedValues[] = {0.761374414f, 0.583349347f, 0.682452917f, 0.290677756f};
    for (float expected : expectedValues) {
        EXPECT_EQ(random.Value(), expected);
    }
}

TEST(RandomTest, IntegerRangeStaysBelowItsExclusiveUpperBoundAndReachesEveryValue) {
    Random random(7);
    struct Case {
        int min;
        int maxExclusive;
    };
    // Covers a range across zero and one with a single possible value. With 70 values, 20000 draws
    // give about 285 each, so a count of zero means a value cannot be reached.
    for (const Case c : {Case{0, 3}, Case{-5, 5}, Case{10, 11}, Case{0, 70}}) {
        std::vector<int> counts(static_cast<std::size_t>(c.maxExclusive - c.min), 0);
        for (int i = 0; i < 20000; ++i) {
            const int v = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            // Shifted by the minimum so the index starts at 0: for -5 to 5, a draw of -5 counts in
            // slot 0 and 4 in slot 9.
            ++counts[static_cast<std::size_t>(v - c.min)];
        }
        for (int count : counts) {
            EXPECT_GT(count, 0) << c.min << ".." << c.maxExclusive;
        }
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed integer range gives its minimum.
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The span is 4294967295, too large for an int, so computing it as a plain int difference
        // would overflow.
        const int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, FloatDrawsStayInsideTheirInclusiveBounds) {
    Random random(99);
    double sum = 0.0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = random.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        // Unlike the integer version, reversed float bounds still draw from the whole interval.
        const float reversed = random.Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    // The mean of 100000 even draws strays by roughly 0.001, so 0.01 leaves ample room yet catches
    // a skewed generator.
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}
