// The field of one race: where hurdles, boxes and rubies are laid, who picks up what, and what a
// hurdle hit costs.
#include <algorithm>
#include <cmath>

#include "RaceFixture.h"
#include "contest/RunRules.h"
#include "contest/obj/RunHurdle.h"
#include "contest/obj/RunItem.h"

namespace racetest {
namespace {

using vn::ContestRun;
using vn::RunItem;

class RaceField : public RaceFixture {
protected:
    // Returns a race one frame under way, with one animal in each team.
    ContestRun& started(uint64_t seed) {
        teamsOf(1, 1, 1);
        ContestRun& r = makeRace(seed);
        frame();
        r.start();
        frame();
        return r;
    }
    // The stage owns the race and the fixture holds a plain pointer, so destroy() runs while the
    // object still exists. The pointer is nulled last because the fixture's destructor would
    // otherwise touch a disposed race.
    void reset() {
        if (race) race->destroy();
        stage.removeChildren(true);
        eng::DisplayObject::flushDisposed();
        race = nullptr;
    }
    // Puts the player's runner at a point, at rest.
    static void place(vn::RunVuvidu& r, double x, double y) {
        r.setPosition(x, y);
        r.setVx(0);
        r.setVy(0);
    }
};

TEST_F(RaceField, FirstHurdleBesideTheTenthCoinFirstBoxBesideTheSixteenthAndAtMostThreeRubies) {
    constexpr int kRubyCap = 3;   // a race lays no more, however often the coin draw says ruby
    int withRubies = 0, mostRubies = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        teamsOf(1, 1, 1);
        // Every fifth seed runs as a tutorial, six of the thirty. The flag is set before makeRace
        // because the field is already laid when that returns.
        host.tutorial = seed % 5 == 0;
        ContestRun& r = makeRace(seed);
        ASSERT_GE(r.coins().size(), 16u);
        const RunItem* coin10 = r.coins()[9];
        const vn::RunHurdle* h = r.hurdles().front();
        EXPECT_EQ(h->y(), coin10->y() + 1);
        // The hurdle may stand on either side: beside a coin at x 100 it lies from 80 to 90 or
        // from 110 to 120.
        EXPECT_GE(std::abs(h->x() - coin10->x()), 10);
        EXPECT_LE(std::abs(h->x() - coin10->x()), 20);
        const RunItem* coin16 = r.coins()[15];
        EXPECT_EQ(r.boxes().front()->x(), coin16->x());
        EXPECT_EQ(r.boxes().front()->y(), coin16->y() + 1);
        int rubies = 0;
        for (const RunItem* c : r.coins()) rubies += c->type() == RunItem::TYPE_RUBY;
        EXPECT_EQ(rubies, r.totalRuby());
        EXPECT_LE(rubies, kRubyCap);
        if (host.tutorial) {
            EXPECT_EQ(rubies, 0);
        }
        withRubies += rubies > 0;
        mostRubies = std::max(mostRubies, rubies);
        reset();
    }
    EXPECT_GT(withRubies, 0);
    // Some of these seeds draw more rubies than the cap: the cap itself is reached, not less.
    EXPECT_EQ(mostRubies, kRubyCap);
}

TEST_F(RaceField, CoinsInTheAirBoxesOnTheGroundAndPowerReachesFurtherForCoinsOnly) {
    ContestRun& r = started(8);
    vn::RunVuvidu& me = *r.runner(0);
    RunItem* coin = r.coins()[20];
    // Both tries use the same 30 px offset, so the jump alone decides whether the coin is taken.
    place(me, coin->x(), coin->y() + 30);
    frame();
    EXPECT_TRUE(coin->moveFlag()) << "a runner on the ground passes over coins";
    me.startJump();
    place(me, coin->x(), coin->y() + 30);
    frame();
    EXPECT_FALSE(coin->moveFlag());
    // The same frame may take neighbouring coins too, so the gold is checked as at least one
    // coin's worth and a whole multiple of it.
    EXPECT_GE(r.gold(), vn::runrules::coinGold(r.avgLv()));
    EXPECT_EQ(r.gold() % vn::runrules::coinGold(r.avgLv()), 0);

    RunItem* box = r.boxes().front();
    ASSERT_TRUE(box->moveFlag());
    place(me, box->x(), box->y() + 20);
    frame();
    EXPECT_TRUE(box->moveFlag()) << "a jumping runner passes over boxes";
    // A stat of 300 gives a jump of 20 + 9 = 29 frames and the landing takes 0.3 s, about 18 more,
    // so 80 frames are ample.
    frames(80);   // lands
    ASSERT_FALSE(me.jumpFlag());
    const int64_t before = r.score();
    place(me, box->x(), box->y() + 20);
    frame();
    EXPECT_FALSE(box->moveFlag());
    EXPECT_GE(r.score() - before, 300);

    // Under power: coins within 75 px, boxes still only within 50.
    me.powerOn();
    me.setPowerT(100);
    RunItem* far = r.coins()[40];
    // 65 px lies beyond 50 and within 75, so the coin can be reached under power alone. The box is
    // tried at 60 px, between the same limits, and has to stay.
    place(me, far->x(), far->y() + 65);
    frame();
    EXPECT_FALSE(far->moveFlag());
    RunItem* box2 = r.boxes()[1];
    // A box that is hidden or already eaten would prove nothing about reach, so the check is
    // skipped for it.
    if (box2->moveFlag()) {
        place(me, box2->x(), box2->y() + 60);
        frame();
        EXPECT_TRUE(box2->moveFlag());
    }
}

TEST_F(RaceField, IceFromABoxFreezesBothOtherRunners) {
    ContestRun& r = started(5);
    vn::RunVuvidu& me = *r.runner(0);
    bool iced = false;
    for (RunItem* box : r.boxes()) {
        if (!box->moveFlag()) continue;
        // Only the last runner draws ice from a box.
        me.setRank(3);
        place(me, box->x(), box->y() + 20);
        frame();
        // A box that was not taken leaves lastBoxEffect() at an earlier box's value, which must
        // not be read as this one's.
        if (box->moveFlag()) continue;
        if (me.lastBoxEffect() == 3) {
            iced = true;
            break;
        }
    }
    ASSERT_TRUE(iced) << "no box of this race gave ice";
    EXPECT_FALSE(me.frozen());
    EXPECT_TRUE(r.runner(1)->frozen());
    EXPECT_TRUE(r.runner(2)->frozen());
}

TEST_F(RaceField, HurdleHitsBounceEveryTimeButCostStaminaAndShakeOncePerThirtyFrames) {
    ContestRun& r = started(3);
    vn::RunVuvidu& me = *r.runner(0);
    vn::RunHurdle* h = r.hurdles()[2];
    // Sends the runner at the hurdle from 40 px to its left with a speed of 4. The speed is set
    // after place(), which zeroes it.
    auto hit = [&] {
        place(me, h->x() - 40, h->y());
        me.setVx(4);
        r.runner(0)->setVy(0);
        frame();
    };
    const double stamina = me.stamina();
    hit();
    EXPECT_LT(me.vx(), 0) << "thrown back";
    // The hit costs 0.1 and the frame's ordinary drain 0.002. The shake below starts at 20 and has
    // lost one frame's 0.6.
    EXPECT_NEAR(me.stamina(), stamina - 0.1 - 0.002, 1e-9);
    EXPECT_NEAR(r.shakeNum(), 20 - 0.6, 1e-9);
    const double afterFirst = me.stamina();
    frames(5);
    hit();
    EXPECT_LT(me.vx(), 0) << "bounces again";
    // Five free frames and the hit's own frame make six drains, 0.012 in all.
    EXPECT_NEAR(me.stamina(), afterFirst - 6 * 0.002, 1e-9) << "no second loss within 30 frames";
    // The shake of 20 jitters for 33 frames.
    int shaking = 0;
    // Seven frames have taken the shake to 20 - 4.2 = 15.8, if the second hit did not restart it.
    // 27 more bring it to zero or below, and with the six frames since the first hit that makes
    // 33. Holding the runner at rest keeps it from building up speed for another hit.
    for (int i = 0; i < 40 && r.shakeNum() > 0; ++i) {
        place(me, me.x(), me.y());
        frame();
        ++shaking;
    }
    EXPECT_EQ(shaking + 6, 33);
}

} // namespace
} // namespace racetest
