// The pushers' motion: the bounce table, repeated contacts, the charge profile, the idle speed
// limit, the player's pusher that never charges by itself, stamina and mass, pickups within reach.
#include <cmath>

#include "PushFixture.h"

namespace pushtest {
namespace {

using vn::ContestSlam;
using vn::SlamVuvidu;

class PushMotion : public PushFixture {
protected:
    // Three animals of the own species with these power stats; started, every pusher in play.
    void startWith(int pa, int pb, int pc = 300) {
        host.teams = {Team{animal("R0030", 15, pa, 400, 300)}, Team{animal("R0030", 15, pb, 400, 300)},
                      Team{animal("R0030", 15, pc, 400, 300)}};
        makeSlam(3);
        frame();
        slam->start(false);
    }
    using Team = vn::ContestHost::Team;
};

TEST_F(PushMotion, BounceTable) {
    // P = 125 gives the base mass 60.
    struct Case {
        const char* name;
        bool aPower, aCharging, bExhausted;
        double aAfter, bAfter;   // normal velocities after, in units of the closing speed
    };
    const Case cases[] = {
        {"equal masses", false, false, false, -1.25, 2.25},
        {"power mode against a light one", true, false, false, 1 - 4.5 * 60 / 660.0, 4.5 * 600 / 660.0},
        {"an exhausted one flies off", false, false, true, 1 - 4.5 * 6 / 66.0, 4.5 * 60 / 66.0},
        {"the charge that empties it already bounces it lighter", false, true, false, 1 - 4.5 * 6 / 96.0,
         4.5 * 90 / 96.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(125, 125);
        SlamVuvidu& a = pusher(0);
        SlamVuvidu& b = pusher(1);
        if (c.aPower) a.powerOn();
        if (c.bExhausted)
            while (b.stamina() > 0) b.decStamina(0.25);
        if (c.aCharging) {
            a.setTf(10);
            a.slamOn();
            // One hit loss left in b: the charge hit empties it.
            while (b.stamina() > 0.25) b.decStamina(0.25);
        }
        const double u = 2, w = 0.7;
        place(a, 0, 0);
        place(b, 50, 0);
        a.setVx(u);
        a.setVy(w);
        EXPECT_TRUE(slam->collisionCheck(a, b));
        EXPECT_NEAR(a.vx(), c.aAfter * u, 1e-9);
        EXPECT_NEAR(b.vx(), c.bAfter * u, 1e-9);
        EXPECT_DOUBLE_EQ(a.vy(), w);   // tangential motion unchanged
        EXPECT_DOUBLE_EQ(b.vy(), 0);
        EXPECT_EQ(a.cmc(), &b);
        EXPECT_EQ(b.cmc(), &a);
        EXPECT_EQ(a.doubleHit(), 1);
        EXPECT_EQ(b.doubleHit(), 0);
        dropSlam();
    }
}

TEST_F(PushMotion, NoContactApartOrSeparating) {
    struct Case {
        double bx, avx;
    };
    for (const Case c : {Case{61, 2}, Case{50, -2}, Case{50, 0}}) {
        startWith(125, 125);
        SlamVuvidu& a = pusher(0);
        SlamVuvidu& b = pusher(1);
        place(a, 0, 0);
        place(b, c.bx, 0);
        a.setVx(c.avx);
        a.setDoubleHit(1);
        EXPECT_FALSE(slam->collisionCheck(a, b));
        EXPECT_EQ(a.vx(), c.avx);
        EXPECT_EQ(a.doubleHit(), -1);
        EXPECT_EQ(a.cmc(), nullptr);
        dropSlam();
    }
}

TEST_F(PushMotion, ARepeatedContactSeparatesThePairWithoutABounce) {
    startWith(125, 125);
    SlamVuvidu& a = pusher(0);
    SlamVuvidu& b = pusher(1);
    place(a, 0, 0);
    place(b, 50, 0);
    a.setVx(2);
    ASSERT_TRUE(slam->collisionCheck(a, b));
    // Still overlapping and closing in the next check.
    a.setVx(3);
    b.setVx(0);
    EXPECT_TRUE(slam->collisionCheck(a, b));
    EXPECT_EQ(a.vx(), 3);
    EXPECT_EQ(b.vx(), 0);
    EXPECT_EQ(a.doubleHit(), -1);
    EXPECT_EQ(b.doubleHit(), -1);
    // Both now chase a bare point, which each drops at its next steering for a new target.
    ASSERT_TRUE(a.target() && b.target());
    EXPECT_FALSE(a.target()->moveFlag());
    EXPECT_FALSE(b.target()->moveFlag());
    slam->stepPushers();
    EXPECT_NE(a.target(), nullptr);
    EXPECT_GE(a.t(), 60);
    EXPECT_LE(a.t(), 79);
    EXPECT_GE(b.t(), 60);
}

TEST_F(PushMotion, ChargeProfile) {
    for (const bool power : {false, true}) {
        SCOPED_TRACE(power ? "power" : "normal");
        startWith(300, 300);
        SlamVuvidu& me = pusher(0);
        // Rivals out of the way and out of play; the box to chase.
        for (int t = 1; t < 3; ++t) {
            pusher(t).setMoveFlag(false);
            place(pusher(t), -150 + 300 * (t - 1), 150);
        }
        place(me, -150, 0);
        slam->itemBox()->setPosition(150, 0);
        slam->itemBox()->setMoveFlag(true);
        if (power) me.powerOn();
        me.askCharge();
        std::vector<double> k;
        for (int step = 0; step < 28; ++step) {
            const double vx = me.vx(), vy = me.vy(), s = me.speed();
            slam->stepPushers();
            const double ax = me.vx() / ContestSlam::RATIO - vx, ay = me.vy() / ContestSlam::RATIO - vy;
            k.push_back(std::round(std::hypot(ax, ay) / s * 100) / 100);
        }
        EXPECT_EQ(k[0], power ? 6 : 4);
        for (int step = 1; step < 25; ++step) EXPECT_EQ(k[static_cast<size_t>(step)], 2) << step;
        EXPECT_EQ(k[25], 1);
        EXPECT_FALSE(me.charging());
        EXPECT_LT(me.tf(), 0);
        EXPECT_FALSE(me.chargeAsked());
        EXPECT_LE(k[26], power ? 1.5 : 1);   // idle again (the speed limit may cut it)
        dropSlam();
    }
}

TEST_F(PushMotion, ThePlayersPusherNeverChargesByItself) {
    startWith(300, 300);
    SlamVuvidu& me = pusher(0);
    for (int t = 1; t < 3; ++t) pusher(t).setMoveFlag(false);
    for (int step = 0; step < 600; ++step) {
        // The idle clock holds what a reset may draw, -1 included.
        me.setTf(-1 - step % 3);
        place(me, 0, 0);
        slam->stepPushers();
        ASSERT_FALSE(me.charging()) << step;
    }
    // An opponent starts its own charge when its clock runs out.
    SlamVuvidu& rival = pusher(1);
    rival.setMoveFlag(true);
    place(rival, -110, 80);
    rival.setTf(-1);
    slam->stepPushers();
    EXPECT_TRUE(rival.charging());
    EXPECT_EQ(rival.tf(), SlamVuvidu::CHARGE_T);
}

TEST_F(PushMotion, AnIdlePlayerIsHeldToTheSpeedLimitAndARivalIsNot) {
    startWith(300, 300);
    for (int t = 0; t < 3; ++t) place(pusher(t), -150 + 150 * t, 0);
    pusher(0).setVx(30);
    pusher(1).setVx(30);
    const double x0 = pusher(0).x(), x1 = pusher(1).x();
    slam->stepPushers();
    EXPECT_LE(pusher(0).x() - x0, ContestSlam::LIMIT_SPEED + 1e-9);
    EXPECT_GT(pusher(1).x() - x1, 29);
}

TEST_F(PushMotion, StaminaLossesMassAndAcceleration) {
    startWith(300, 300);
    SlamVuvidu& p = pusher(1);
    // E = 400: stamina 1.5; six hit losses empty it.
    EXPECT_DOUBLE_EQ(p.fullStamina(), 1.5);
    const double m = p.m(), a = p.speed();
    for (int i = 0; i < 6; ++i) p.decStamina(0.25);
    EXPECT_EQ(p.stamina(), 0);
    EXPECT_DOUBLE_EQ(p.m(), m * 0.1);
    EXPECT_DOUBLE_EQ(p.speed(), a * 0.5);
    EXPECT_EQ(p.label()->barValue() >= 0, true);
    p.decStamina(0.25);
    EXPECT_EQ(p.stamina(), 0);
    p.powerOn();
    EXPECT_EQ(p.m(), SlamVuvidu::POWER_M);
    EXPECT_EQ(p.speed(), 0.15);
    // Touch losses: one per 0.1 s; a hit loss right after one still counts.
    SlamVuvidu& q = pusher(2);
    q.decStaminaNormal(0.02);
    q.decStaminaNormal(0.02);
    EXPECT_DOUBLE_EQ(q.stamina(), 1.5 - 0.02);
    q.decStamina(0.25);
    EXPECT_DOUBLE_EQ(q.stamina(), 1.5 - 0.27);
    frames(7);
    q.decStaminaNormal(0.02);
    EXPECT_DOUBLE_EQ(q.stamina(), 1.5 - 0.29);
}

TEST_F(PushMotion, OutOfRangeStatsKeepEveryMassPositive) {
    host.teams = {Team{animal("A0005", 15, -100000, -5000, -9000)}, Team{animal("A0005", 15, 1 << 30, 1 << 30, 1 << 30)},
                  Team{animal("A0005", 15, 0, 0, 0)}};
    makeSlam(5);
    frame();
    slam->start(false);
    for (int t = 0; t < 3; ++t) {
        const SlamVuvidu& p = pusher(t);
        EXPECT_GE(p.defaultMass(), 50) << t;
        EXPECT_LE(p.defaultMass(), 50 + 2 * 80) << t;
        EXPECT_GE(p.fullStamina(), 1) << t;
        EXPECT_GT(p.baseSpeed(), 0) << t;
        EXPECT_LE(p.baseSpeed(), 0.25 + 2 * 0.4) << t;
    }
}

TEST_F(PushMotion, PickupsAreTakenWithinReachOnceLanded) {
    startWith(300, 300);
    SlamVuvidu& me = pusher(0);
    // Both rivals out: the game is over, nothing steers, and pickups are still taken.
    place(pusher(1), 0, 400);
    place(pusher(2), 0, 400);
    frame();
    ASSERT_FALSE(slam->playing());
    slam->makeOneGold(0, 0);
    vn::SlamItem* coin = slam->activeGold().back();
    while (coin->flying()) {
        place(me, coin->x(), coin->y());
        frame();
        ASSERT_EQ(slam->gold(), 0);
    }
    EXPECT_TRUE(coin->moveFlag());
    place(me, coin->x() - 60, coin->y());
    frame();
    EXPECT_TRUE(coin->moveFlag());
    place(me, coin->x() - 59, coin->y());
    frame();
    EXPECT_FALSE(coin->moveFlag());
    EXPECT_EQ(slam->gold(), 10);
    EXPECT_TRUE(slam->activeGold().empty());
    EXPECT_EQ(slam->goldPool(), 20u);
}

TEST_F(PushMotion, AReentryKeepsTheSkeletonOfTheSameSpeciesAndPutsANewOneBehindTheLabel) {
    startWith(300, 300);
    SlamVuvidu& p = pusher(1);
    eng::Armature* first = p.figure();
    ASSERT_TRUE(first);
    p.reinputVuvidu(animal("R0030", 30, 500, 400, 300));
    EXPECT_EQ(p.figure(), first);
    EXPECT_EQ(p.getLv(), 30);
    EXPECT_EQ(p.aniType(), "drop");
    EXPECT_FALSE(p.moveFlag());
    EXPECT_EQ(p.x(), 0);
    EXPECT_LE(p.tf(), -171);
    EXPECT_GE(p.tf(), -370);
    p.reinputVuvidu(animal("A0005", 31, 500, 400, 300));
    ASSERT_TRUE(p.figure());
    EXPECT_NE(p.figure(), first);
    EXPECT_EQ(p.getChildIndex(p.figure()), 0);
    frames(20);   // in play 0.3 s later, with the new stats
    EXPECT_TRUE(p.moveFlag());
    EXPECT_DOUBLE_EQ(p.defaultMass(), 50 + 500 / 1000.0 * 80);
    EXPECT_EQ(p.aniType(), "run");
}

} // namespace
} // namespace pushtest
