/*
 * Checks that equal seeds repeat a sequence and that results stay in range.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

TEST(Random, SameSeedSameSequenceAndBounds) {
    eng::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const auto va = a.nextInt(-3, 5);
        EXPECT_EQ(va, b.nextInt(-3, 5));
        EXPECT_GE(va, -3);
        EXPECT_LE(va, 5);
        differs |= va != c.nextInt(-3, 5);
        const double d = a.nextDouble();
        // Drawn to keep all three generators at the same step.
        b.nextDouble();
        c.nextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_TRUE(differs);
}
