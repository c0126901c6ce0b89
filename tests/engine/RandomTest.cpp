/*
 * Checks that reseeding repeats the integer sequence and that integer and float draws stay within
 * their bounds.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/Random.h"

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random::Seed(7);
    std::array<int32_t, 8> a{};
    for (auto& v : a) v = Random::Range(0, 1000);
    Random::Seed(7);
    for (auto v : a) EXPECT_EQ(Random::Range(0, 1000), v);

    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        int32_t r = Random::Range(14, 17);
        ASSERT_GE(r, 14);
        ASSERT_LT(r, 17);
        // The fatal asserts above keep this index within 0 to 2.
        ++counts[r - 14];
        float f = Random::Range(0.2f, 1.0f);
        ASSERT_GE(f, 0.2f);
        ASSERT_LE(f, 1.0f);
    }
    // 30000 draws over three values average 10000 each, give or take 5%.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its start
}
