/*
 * Feeds FramePacer made-up frame end times and checks the wait it answers after each, so nothing
 * sleeps. One pacer serves a whole case, because its deadlines carry over from frame to frame.
 */
#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FramePacer, WaitsUntilEachDeadlineAndNeverRushesAfterALongFrame) {
    const double p = 1.0 / 60;
    struct Case {
        const char* what;
        std::vector<double> ends;    // when each frame ended (the loop waits in between)
        // In the second case the end at 2p + 0.004 is past the deadline 2p, so the wait is 0; the
        // next end, 2p + 0.006, waits for 3p, hence p - 0.006.
        std::vector<double> waits;   // what the pacer answers after each
    } cases[] = {
        {"quick frames wait out the period", {0.0, p + 0.002, 2 * p + 0.005}, {p, p - 0.002, p - 0.005}},
        {"a late frame starts the next at once, the one after catches the phase",
         {0.0, 2 * p + 0.004, 2 * p + 0.006}, {p, 0.0, p - 0.006}},
        {"a frame several periods long moves the deadlines on from its end",
         {0.0, 0.100, 0.100 + 0.004}, {p, 0.0, p - 0.004}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::FramePacer pacer(p);
        for (size_t i = 0; i < c.ends.size(); ++i)
            EXPECT_NEAR(pacer.afterFrame(c.ends[i]), c.waits[i], 1e-9) << "frame " << i;
    }
}
