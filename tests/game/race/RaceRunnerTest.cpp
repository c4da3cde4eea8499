// One runner on its own: stats to jump, stamina and acceleration, stamina drain, jumps, ice,
// box effects and the finish.
#include <map>

#include "RaceFixture.h"
#include "contest/obj/ContestBarObj.h"
#include "contest/obj/RunItem.h"
#include "manager/SoundMgr.h"

namespace racetest {
namespace {

using vn::RunVuvidu;

// Lets a runner work with no race around it. Requests to lay items are dropped, relays are noted
// by team, and random draws come from its own source, which starts at seed 3 so that results
// repeat.
struct StubRace : vn::RunRace {
    eng::Random rnd{3};
    std::vector<int> relays;
    void makeOneItem(double, double, int, int, int, int) override {}
    void setChangePos() override {}
    void changeVuvidu(int team) override { relays.push_back(team); }
    eng::Random& random() override { return rnd; }
};

class RaceRunner : public RaceFixture {
protected:
    // The stage takes ownership, and the reference is good until the stage drops the runner. Index
    // 0 makes it the player's and any other index here an opponent's. Calling init() is left to
    // the test.
    RunVuvidu& runner(std::shared_ptr<vn::VuviduData> data, int idx = 1) {
        auto r = std::make_unique<RunVuvidu>(std::move(data), idx, "Nick", stub);
        return *stage.addChild(std::move(r));
    }
    StubRace stub;
};

TEST_F(RaceRunner, StatsGiveJumpStaminaAndAcceleration) {
    struct Case {
        int p, e, s, idx;
        int jump;
        double stamina, speed;
    };
    // Jump is 20 frames plus 3 per 100 of p, stamina is 1 + e / 800, and acceleration is 0.28 + s
    // / 3000. So 500/400/300 gives 20 + 15 = 35, 1 + 0.5 = 1.5 and, with an opponent's 0.02, 0.40.
    // Each stat is held between 0 and 2000, which makes 80 the longest jump.
    const Case cases[] = {
        {0, 0, 0, 1, 20, 1, 0.30},
        {500, 400, 300, 1, 35, 1.5, 0.28 + 0.1 + 0.02},
        {1000, 800, 1500, 1, 50, 2, 0.28 + 0.5 + 0.02},
        {1000, 800, 1500, 0, 50, 2, 0.28 + 0.5},   // the player's runner has no opponent's bonus
        // Out of range: clamped, so no runner stalls or divides by zero, and no jump outlasts
        // its 120-frame button.
        {-400, -1600, -900, 1, 20, 1, 0.30},
        {90000, 90000, 90000, 1, 80, 1 + 2000.0 / 800, 0.28 + 2000.0 / 3000 + 0.02},
    };
    for (const Case& c : cases) {
        RunVuvidu& r = runner(animal("A0005", 20, c.p, c.e, c.s), c.idx);
        r.init();
        SCOPED_TRACE(std::to_string(c.p) + "/" + std::to_string(c.e) + "/" + std::to_string(c.s));
        EXPECT_EQ(r.jumpLength(), c.jump);
        EXPECT_DOUBLE_EQ(r.fullStamina(), c.stamina);
        EXPECT_NEAR(r.baseSpeed(), c.speed, 1e-12);
        EXPECT_NEAR(r.speed(), c.speed, 1e-12);
        // The 18 frames are the 0.3 s landing, so the longest jump takes 80 + 18 = 98.
        EXPECT_LT(r.jumpLength() + 18, vn::ContestRun::JUMP_BTN_MAX_T);
        EXPECT_TRUE(r.moveFlag());
        EXPECT_EQ(r.aniType(), "run");
    }
}

TEST_F(RaceRunner, OwnAnimalRunsOnItsBaseAndItemStatsButAsOpponentOnItsRecordTotals) {
    // Base stats of 1000/800/0 and record totals of 0/0/3000 differ in every stat, so each result
    // shows which set was read.
    auto own = std::make_shared<vn::VuviduData>(1, "R0030", 0, 0, 30, 0, 1000, 800, 0, 0, 0, 0, -1, 0, 0, 3000);
    RunVuvidu& mine = runner(own, 0);
    mine.init();
    EXPECT_EQ(mine.jumpLength(), 50);
    EXPECT_DOUBLE_EQ(mine.fullStamina(), 2);
    RunVuvidu& rival = runner(own, 1);
    rival.init();
    EXPECT_EQ(rival.jumpLength(), 20);
    EXPECT_DOUBLE_EQ(rival.fullStamina(), 1);
    // The total of 3000 is cut to 2000 before the division.
    EXPECT_NEAR(rival.baseSpeed(), 0.28 + 2000.0 / 3000 + 0.02, 1e-12);
}

TEST_F(RaceRunner, StaminaLastsItsFramesThenSlowsUnlessPowered) {
    RunVuvidu& r = runner(animal("A0005", 20, 0, 800, 0), 0);
    r.init();
    // A stat of 800 gives a stamina of 2, which at 0.002 a frame lasts 1000 frames. After 999
    // about one frame's worth is left.
    for (int i = 0; i < 999; ++i) r.move();
    EXPECT_GT(r.stamina(), 0);
    EXPECT_DOUBLE_EQ(r.speed(), 0.28);
    // Two moves rather than one leave room for rounding in a thousand subtractions. The exact zero
    // below also shows that stamina stops there and does not go negative.
    r.move();
    r.move();
    EXPECT_EQ(r.stamina(), 0);
    EXPECT_DOUBLE_EQ(r.speed(), 0.28 * 0.6);
    r.powerOn();
    // Power counts from the full base, 0.28 * 1.5 = 0.42, and not from the slowed 0.168. Stamina
    // is still empty when it ends, so the slow pace returns.
    EXPECT_DOUBLE_EQ(r.speed(), 0.28 * 1.5);
    EXPECT_EQ(r.m(), RunVuvidu::POWER_M);
    r.powerOff();
    EXPECT_DOUBLE_EQ(r.speed(), 0.28 * 0.6);
    advance(0.5);
    EXPECT_NEAR(r.label()->barValue(), 0, 1e-9);
}

TEST_F(RaceRunner, JumpWhileLandingKeepsTheNewJumpWhole) {
    RunVuvidu& r = runner(animal("A0005", 20, 0, 0, 0), 0);
    r.init();
    r.startJump();
    EXPECT_TRUE(r.jumpFlag());
    // With p at 0 the jump is 20 frames long, so this loop uses it up and starts the landing
    // tween.
    for (int i = 0; i < 20; ++i) {
        r.move();
        advance(shelltest::kFrame);
    }
    advance(0.1);   // landing under way
    r.startJump();
    // Time passes here without a move(), so the new jump must still have its 20 frames. If the
    // first landing's end were still pending, it would clear the jump flag in this span.
    advance(0.4);   // the first landing's 0.3 s are long over
    EXPECT_TRUE(r.jumpFlag());
    EXPECT_EQ(r.jumpT(), 20);
    for (int i = 0; i < 20; ++i) r.move();
    advance(0.35);
    EXPECT_FALSE(r.jumpFlag());
    EXPECT_FALSE(r.shadow()->visible());
}

TEST_F(RaceRunner, FrozenRunnerStaysFinishedAndIceOnAFinishedRunnerOnlyShows) {
    RunVuvidu& frozen = runner(animal("A0005", 20, 0, 0, 0), 1);
    frozen.init();
    frozen.iceAct();
    EXPECT_FALSE(frozen.moveFlag());
    EXPECT_TRUE(frozen.iceImage()->visible());
    frozen.gotoGameover(false);   // the race ends while it is frozen
    EXPECT_TRUE(frozen.finished());
    // 1.1 s is enough for the ice to go. The thaw must not set a finished runner moving again.
    advance(1.1);
    EXPECT_FALSE(frozen.moveFlag());
    EXPECT_FALSE(frozen.iceImage()->visible());

    RunVuvidu& done = runner(animal("A0005", 20, 0, 0, 0), 2);
    done.init();
    done.gotoGameover(true);
    done.iceAct();
    EXPECT_TRUE(done.iceImage()->visible());
    advance(1.1);
    EXPECT_FALSE(done.iceImage()->visible());
    EXPECT_FALSE(done.moveFlag());
    EXPECT_TRUE(done.finished());
}

TEST_F(RaceRunner, BoxEffectsByPlace) {
    RunVuvidu& r = runner(animal("A0005", 20, 0, 0, 0), 1);
    r.init();
    for (int rank : {1, 2, 3}) {
        r.setRank(rank);
        std::map<int, int> seen;
        for (int i = 0; i < 3000; ++i) {
            const int res = r.eatItemEff(RunVuvidu::TYPE_ITEM);
            ++seen[r.lastBoxEffect()];
            // The same effect has two numbers: ice is 3 in lastBoxEffect() and 4 in the returned
            // value.
            EXPECT_EQ(res == 4, r.lastBoxEffect() == 3);
            // Ends the running effect, so that each draw starts from the same state.
            r.stopActive();
        }
        // The last runner cannot draw effect 2, and the first two cannot draw effect 3, the ice.
        EXPECT_EQ(seen.count(rank == 3 ? 2 : 3), 0u) << "rank " << rank;
        // About 990 of the 3000 draws should give effect 0 and 1005 effect 1, with 90 either way
        // allowed. Some 0.335 remains for the effect that depends on the place.
        EXPECT_NEAR(seen[0] / 3000.0, 0.33, 0.03);
        EXPECT_NEAR(seen[1] / 3000.0, 0.335, 0.03);
    }
    // A speed-up lasts until the pop-up's hide 3 s later; a second box restarts that wait.
    stub.rnd.reseed(11);
    r.setRank(1);
    // Draws until a speed-up comes, so its 3 s wait has just begun when the loop ends.
    do {
        r.stopActive();
        r.eatItemEff(RunVuvidu::TYPE_ITEM);
    } while (r.lastBoxEffect() != 1);
    EXPECT_TRUE(r.speedupOn());
    EXPECT_DOUBLE_EQ(r.speed(), r.baseSpeed() * 1.5);
    advance(2.0);
    r.eatItemEff(RunVuvidu::TYPE_GOLD);   // a coin does not touch the box's wait
    // 2.0 + 1.1 s is just past the 3 s. Had the coin restarted the wait, only 1.1 s of it would be
    // over and the speed-up would still be on.
    advance(1.1);
    EXPECT_FALSE(r.speedupOn());
    EXPECT_DOUBLE_EQ(r.speed(), r.baseSpeed());
}

TEST_F(RaceRunner, SoundGatesOpenOncePerThirtyFramesEach) {
    RunVuvidu& r = runner(animal("A0005", 20, 0, 0, 0), 1);
    EXPECT_TRUE(r.chkSound(1));
    EXPECT_FALSE(r.chkSound(1));
    // Sound 2 opens although 1 has just been let through, so the two are gated apart. Sound 3 is
    // refused without having been let through itself.
    EXPECT_TRUE(r.chkSound(2));
    EXPECT_FALSE(r.chkSound(3));
    // The gates count move() calls, not time: 29 leave the gate shut and the 30th opens it.
    for (int i = 0; i < 29; ++i) r.move();
    EXPECT_FALSE(r.chkSound(1));
    r.move();
    EXPECT_TRUE(r.chkSound(1));
}

TEST_F(RaceRunner, RelayToAnotherSpeciesRebuildsTheFigureInItsPlace) {
    RunVuvidu& r = runner(animal("A0005", 20, 0, 0, 0), 0);
    r.init();
    ASSERT_NE(r.figure(), nullptr);
    // The figure's index is its place in the drawing order, which a rebuilt figure has to take
    // over.
    const int place = r.getChildIndex(r.figure());
    eng::Armature* before = r.figure();
    r.reinputVuvidu(animal("A0005", 35, 1000, 0, 0));
    // An animal of the same species keeps the armature and changes only the stats and the label.
    EXPECT_EQ(r.figure(), before);
    EXPECT_EQ(r.changeTi(), RunVuvidu::CHANGE_T);
    EXPECT_EQ(r.aniType(), "push");
    EXPECT_EQ(r.jumpLength(), 50);
    EXPECT_NEAR(r.speed(), r.baseSpeed() * 1.5, 1e-12);
    r.reinputVuvidu(animal("A0007", 50, 0, 0, 0));
    EXPECT_NE(r.figure(), nullptr);
    EXPECT_EQ(r.getChildIndex(r.figure()), place);
    EXPECT_EQ(r.skin(), 4);
    EXPECT_EQ(r.label()->nickField()->text(), "LV.50  Nick");
    // No move() came between the two relays, so these CHANGE_T moves count down the second one.
    // They end the push and its 1.5 times acceleration.
    for (int i = 0; i < RunVuvidu::CHANGE_T; ++i) r.move();
    EXPECT_EQ(r.aniType(), "run");
    EXPECT_NEAR(r.speed(), r.baseSpeed(), 1e-12);
}

TEST_F(RaceFixture, LabelShowsTheRightFillAndOneTweenPerBar) {
    vn::ContestBarObj mine("Me", true), other("You", false);
    EXPECT_EQ(mine.fill()->texture().name(), "contestBar0001");
    EXPECT_EQ(other.fill()->texture().name(), "contestBar0002");
    // Without the tween the value is there at once, which gives the count below a settled start.
    mine.setBar(1, false);
    EXPECT_EQ(mine.barValue(), 1);
    const size_t before = eng::Juggler::main().size();
    // Ten calls go from 0.5 down to 0.05. Each has to replace the bar's running tween, because one
    // left over would go on pulling towards an old value.
    for (int i = 0; i < 10; ++i) mine.setBar(0.5 - i * 0.05);
    EXPECT_EQ(eng::Juggler::main().size(), before + 1);
    mine.setBar(0);
    advance(0.35);
    EXPECT_EQ(mine.barValue(), 0);
    vn::ContestBarObj longNick("A nickname far too long for its label", false);
    longNick.setNick("LV.70  A nickname far too long for its label");
    // The text is too wide at size 18, so the font shrinks and the nickname stays on one line.
    EXPECT_LT(longNick.nickField()->usedFontSize(), 18);
    EXPECT_EQ(longNick.nickField()->numLines(), 1u);
}

} // namespace
} // namespace racetest
