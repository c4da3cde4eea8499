/*
 * Checks the easing functions as plain functions of time, with no tween or juggler involved. One
 * test walks the full table for end values, clamping and lookup by name, another compares chosen
 * points with known results, and the last checks that the curves without overshoot never fall.
 */
#include "engine/anim/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

TEST(Easing, EveryEasingLandsExactlyOnItsEnds) {
    // The count is fixed on purpose: adding or removing an easing fails here until the number is
    // changed.
    ASSERT_EQ(Easing::all().size(), 19u);
    for (const auto& e : Easing::all()) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_EQ(e.fn(0.0), 0.0);
        EXPECT_EQ(e.fn(1.0), 1.0);
        // Input outside 0 to 1 is clamped to the nearer end, so a late frame cannot push a value
        // past its target.
        EXPECT_EQ(e.fn(-0.5), 0.0);
        EXPECT_EQ(e.fn(1.5), 1.0);
        EXPECT_EQ(Easing::byName(e.name), e.fn);
        // Continuous towards the ends: no jump at the pinned values.
        EXPECT_NEAR(e.fn(1e-9), 0.0, 1e-3);
        EXPECT_NEAR(e.fn(1 - 1e-9), 1.0, 1e-3);
    }
    EXPECT_EQ(Easing::byName("nope"), nullptr);
}

TEST(Easing, Midpoints) {
    struct Case {
        EaseFn fn;
        double t, expected;
    };
    // An out curve mirrors its in curve, out(t) = 1 - in(1 - t), so each pair at 0.5 adds up to 1:
    // bounce gives 0.765625 + 0.234375. For cubicInOut at 0.75 the result is 1 - 4 * 0.25^3 =
    // 0.9375.
    const Case cases[] = {
        {Easing::linear, 0.3, 0.3},
        {Easing::quadIn, 0.5, 0.25},
        {Easing::quadOut, 0.5, 0.75},
        {Easing::quadInOut, 0.25, 0.125},
        {Easing::cubicIn, 0.5, 0.125},
        {Easing::cubicOut, 0.5, 0.875},
        {Easing::cubicInOut, 0.75, 0.9375},
        {Easing::circIn, 0.5, 1 - std::sqrt(0.75)},
        {Easing::circOut, 0.5, std::sqrt(0.75)},
        {Easing::backIn, 0.5, -0.0876975},
        {Easing::backOut, 0.5, 1.0876975},
        {Easing::bounceOut, 0.5, 0.765625},
        {Easing::bounceIn, 0.5, 0.234375},
        {Easing::elasticOut, 0.5, 1.015625},
        {Easing::elasticIn, 0.5, -0.015625},
        // In-out curves are symmetric around the middle.
        {Easing::quadInOut, 0.5, 0.5},
        {Easing::cubicInOut, 0.5, 0.5},
        {Easing::circInOut, 0.5, 0.5},
        {Easing::backInOut, 0.5, 0.5},
        {Easing::bounceInOut, 0.5, 0.5},
        {Easing::elasticInOut, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.fn(c.t), c.expected, 1e-6) << "t=" << c.t;
    }
}

TEST(Easing, NonOvershootingEasingsStayInRangeAndRise) {
    // Back, elastic and bounce curves are left out because they overshoot or fall back on the way.
    const EaseFn fns[] = {Easing::linear, Easing::quadIn, Easing::quadOut, Easing::quadInOut,
                          Easing::cubicIn, Easing::cubicOut, Easing::cubicInOut, Easing::circIn,
                          Easing::circOut, Easing::circInOut};
    for (EaseFn f : fns) {
        // Starting from 0 makes the first comparison a lower bound as well, so with the rising
        // check no sample can be negative.
        double prev = 0;
        for (int i = 1; i <= 100; ++i) {
            const double v = f(i / 100.0);
            EXPECT_GE(v, prev);
            EXPECT_LE(v, 1.0);
            prev = v;
        }
    }
}
