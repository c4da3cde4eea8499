// Arena pickups: the spray of a charge hit by level, the ruby cap, flight, landing and the 800
// frames a pickup lies, the pools that only grow, and the item box.
#include "PushFixture.h"
#include "contest/SlamRules.h"

namespace pushtest {
namespace {

using vn::ContestSlam;
using vn::SlamItem;

class PushPickups : public PushFixture {
protected:
    // The fixed seed 11 makes the random draws repeat from run to run, so the counts checked below
    // are stable.
    void startWith(bool tutorial) {
        teamsOf(1, 1, 1);
        makeSlam(11);
        frame();
        slam->start(tutorial);
    }
};

TEST_F(PushPickups, SprayCoinsByLevel) {
    struct Case {
        int level, lo, hi;
    };
    for (const Case c : {Case{1, 1, 1}, Case{20, 1, 1}, Case{21, 1, 2}, Case{35, 2, 3}, Case{50, 3, 4}, Case{60, 3, 5}}) {
        for (double r : {0.0, 0.49, 0.5, 0.99}) {
            // sprayCoins is asked only above level 20. Lower levels count as one coin, so the rows
            // for 1 and 20 expect exactly 1.
            const int n = c.level <= 20 ? 1 : vn::slamrules::sprayCoins(c.level, r);
            EXPECT_GE(n, c.lo) << c.level;
            EXPECT_LE(n, c.hi) << c.level;
        }
    }
    startWith(false);
    int none = 0, hits = 0;
    for (; hits < 400; ++hits) {
        // No frame runs between the hits, so earlier coins stay active and the size must be read
        // anew each time. At one miss in ten, 400 hits give about 40 misses, well inside the
        // bounds 15 and 80 below.
        const size_t before = slam->activeGold().size();
        slam->makeRubyGold(0, 0, 20);
        const size_t made = slam->activeGold().size() - before;
        EXPECT_LE(made, 1u);
        none += made == 0;
    }
    // About one hit in ten sprays no coin.
    EXPECT_GT(none, 15);
    EXPECT_LT(none, 80);
    // The pool grew past its 20 and keeps what it made.
    EXPECT_GT(slam->allItems().size(), 26u);
}

TEST_F(PushPickups, RubiesStopAtTheCapPlusOneAndNeverInTheTutorial) {
    for (const bool tutorial : {false, true}) {
        startWith(tutorial);
        for (int i = 0; i < 2000; ++i) slam->makeRubyGold(0, 0, 60);
        EXPECT_EQ(slam->totalRuby(), tutorial ? 0 : ContestSlam::MAX_RUBY + 1);
        dropSlam();
    }
}

TEST_F(PushPickups, ACoinFliesLandsAndLiesEightHundredFrames) {
    startWith(false);
    for (int t = 0; t < 3; ++t) place(pusher(t), 0, 400);   // nobody takes it
    // With one animal per team this frame also ends the contest; the coin made next still flies,
    // lands and ages.
    frame();
    slam->makeOneGold(10, 20);
    SlamItem* coin = slam->activeGold().back();
    EXPECT_TRUE(coin->visible());
    EXPECT_GE(coin->sx(), -2);
    EXPECT_LT(coin->sx(), 2);
    EXPECT_LE(coin->sy(), -7);
    EXPECT_GT(coin->sy(), -10);
    EXPECT_EQ(coin->parent(), slam->overlayLayer());
    int flight = 0;
    // The limit of 200 turns a coin that never lands into a failed assertion instead of an endless
    // loop.
    while (coin->flying() && flight < 200) {
        frame();
        ++flight;
    }
    ASSERT_FALSE(coin->flying());
    EXPECT_GT(coin->y(), coin->landLine());
    EXPECT_EQ(coin->parent(), slam->arenaLayer());
    // Held by reference, so the search after the coin has expired looks at the live list, not at a
    // copy taken on landing.
    const auto& depth = slam->depthList();
    EXPECT_NE(std::find(depth.begin(), depth.end(), coin), depth.end());
    frames(799);
    EXPECT_TRUE(coin->moveFlag());
    frame();
    EXPECT_FALSE(coin->moveFlag());
    EXPECT_FALSE(coin->visible());
    EXPECT_EQ(coin->parent(), slam->overlayLayer());
    EXPECT_EQ(std::find(depth.begin(), depth.end(), coin), depth.end());
    EXPECT_EQ(slam->goldPool(), 20u);
}

TEST_F(PushPickups, TheBoxPopsUpAtFrameThreeHundredAndMovesWhenReplaced) {
    startWith(false);
    SlamItem* box = slam->itemBox();
    // Nobody chases or takes it.
    for (int t = 0; t < 3; ++t) pusher(t).setMoveFlag(false);
    // The frame run before the start does not count: gTime reaches BOX_FIRST on the 300th frame
    // after it.
    frames(299);
    EXPECT_FALSE(box->visible());
    frame();
    EXPECT_EQ(slam->gTime(), ContestSlam::BOX_FIRST);
    EXPECT_TRUE(box->visible());
    EXPECT_FALSE(box->moveFlag());   // popping up
    const double d = std::hypot(box->x(), box->y());
    EXPECT_GE(d, 50);
    EXPECT_LT(d, 150);
    // The box becomes active after 0.3 s, which is 18 frames at 60 a second.
    frames(20);
    EXPECT_TRUE(box->moveFlag());
    const double x = box->x();
    slam->makeItemBox();
    EXPECT_FALSE(box->moveFlag());
    EXPECT_NE(box->x(), x);
}

} // namespace
} // namespace pushtest
