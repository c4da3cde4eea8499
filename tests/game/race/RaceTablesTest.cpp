// The race's tables: bounces, stats to jump, stamina and acceleration, the box cycle, the time
// bonus, coin gold, and the four tracks with their coin lines and scenery.
#include <cmath>
#include <map>

#include "RaceFixture.h"
#include "contest/RunRules.h"
#include "contest/obj/RunItem.h"
#include "contest/obj/RunMap.h"
#include "contest/obj/RunTrackData.h"

namespace racetest {
namespace {

using namespace vn;

TEST(RaceRules, BounceKeepsMomentumAndThrowsBackHarderThanItCame) {
    struct Case {
        double va, vb, ma, mb, wantA, wantB;
    };
    const Case cases[] = {
        {4, 0, 50, 50, -5, 9},              // equal runners: a hit of 4 sends a back at 5, b on at 9
        {4, 0, 100, 50, -2, 12},            // a powered runner pushes harder and stays nearer its pace
        {4, 0, 50, 1000, -4 * 3.5 * 1000 / 1050 + 4 * 50 / 1050.0, 4 * 4.5 * 50 / 1050},   // hurdle
        {3, 1, 50, 50, -1.5, 5.5},
    };
    for (const Case& c : cases) {
        // Each speed is the common speed of both bodies, less or plus 3.5 times the closing speed,
        // weighted by the other body's share of the mass. For 4 against 0 at equal mass the common
        // speed is 2 and the throw 3.5 * 4 / 2 = 7, which gives -5 and 9.
        const auto out = runrules::bounce(c.va, c.vb, c.ma, c.mb);
        EXPECT_NEAR(out.va, c.wantA, 1e-9) << c.va << " " << c.ma << "/" << c.mb;
        EXPECT_NEAR(out.vb, c.wantB, 1e-9);
        // Momentum is kept; the energy grows by the restitution.
        EXPECT_NEAR(c.ma * out.va + c.mb * out.vb, c.ma * c.va + c.mb * c.vb, 1e-9);
        // The bodies part 3.5 times as fast as they met: 9 - (-5) = 14 for a hit of 4.
        EXPECT_NEAR(out.vb - out.va, 3.5 * (c.va - c.vb), 1e-9);
    }
}

TEST(RaceRules, TimeBonusAndCoinGold) {
    // A point is lost every 10 ms from 7000 down, and the bonus stops at zero. The remaining time
    // is divided, not the elapsed time: at 69999 ms one millisecond is left and 1 / 10 is cut to
    // 0, while 7000 - 6999 would give 1.
    const std::pair<int64_t, int64_t> bonus[] = {{0, 7000}, {10000, 6000}, {69990, 1}, {69999, 0}, {70000, 0}, {90000, 0}};
    for (auto [ms, points] : bonus) EXPECT_EQ(runrules::timeBonus(ms), points) << ms;
    // Both ends of each level band are listed, so a boundary moved by one level shows up.
    const std::pair<int, int> gold[] = {{1, 2}, {19, 2}, {20, 4}, {29, 4}, {30, 5}, {39, 5}, {40, 7}, {49, 7}, {50, 9}, {70, 9}};
    for (auto [lv, g] : gold) EXPECT_EQ(runrules::coinGold(lv), g) << lv;
}

TEST(RaceTracks, EveryTrackClosesWithTwoRelayMarksOnStraights) {
    using namespace runtrack;
    for (int t = 0; t < TRACK_COUNT; ++t) {
        SCOPED_TRACE("track " + std::to_string(t));
        const auto& segs = track(t);
        EXPECT_EQ(segs.size(), t < 2 ? 26u : 28u);
        EXPECT_EQ(segs.front().dir, LEFT_DOWN);
        EXPECT_EQ(segs.front().piece, 0);
        Point at{0, 0};
        std::vector<std::pair<int, int>> seen{{0, 0}};
        std::vector<int> relays;
        // The walk starts at segment 1 because segment 0 is the origin itself, and its step is the
        // one that closes the loop.
        for (size_t i = 1; i < segs.size(); ++i) {
            at = {at.x + step(segs[i].dir).x, at.y + step(segs[i].dir).y};
            EXPECT_EQ(std::count(seen.begin(), seen.end(), std::pair{at.x, at.y}), 0) << "centre used twice";
            seen.emplace_back(at.x, at.y);
            if (segs[i].relay) {
                relays.push_back(segs[i].relay);
                EXPECT_EQ(segs[i].piece, 0);
            }
            bool back = false;
            // A null table means that this piece is not laid in this direction, and the segment
            // would stay empty.
            EXPECT_NE(coinTable(segs[i], &back), nullptr) << "segment " << i << " lays no coins";
        }
        // The track must end one step short of its start: the first segment's step down-left,
        // (-224, 112), takes (224, -112) back to (0, 0).
        EXPECT_EQ(at.x, 224);
        EXPECT_EQ(at.y, -112);
        EXPECT_EQ(relays, (std::vector<int>{1, 2}));
    }
}

TEST(RaceTracks, SceneryCountsPerTrack) {
    const size_t totals[4] = {44, 48, 40, 31};
    const int deco4[4] = {15, 18, 12, 10}, deco0[4] = {11, 9, 8, 4};
    for (int t = 0; t < 4; ++t) {
        const auto& d = runtrack::decorations(t);
        std::map<std::string, int> n;
        for (const auto& e : d) {
            ++n[e.picture];
            EXPECT_TRUE(e.x >= -1300 && e.x <= 1931 && e.y >= -635 && e.y <= 1280);
        }
        EXPECT_EQ(d.size(), totals[t]) << "track " << t;
        EXPECT_EQ(n["deco4"], deco4[t]);
        EXPECT_EQ(n["deco0"], deco0[t]);
        EXPECT_EQ(n["deco7"], 2);
        // A picture missing from the track is counted as 0 by the lookup and so fails here.
        for (const char* p : {"deco5", "deco6"}) EXPECT_TRUE(n[p] == 2 || n[p] == 3) << p;
    }
}

// Records what the track lays.
struct Recorder : RunRace {
    struct Laid {
        double x, y;
        int dx, dy;
    };
    std::vector<Laid> laid;
    std::vector<size_t> relays;
    eng::Random rnd;
    void makeOneItem(double x, double y, int dx, int dy, int, int) override { laid.push_back({x, y, dx, dy}); }
    // Notes the index of the coin laid last. At least one must have been laid before, since size()
    // - 1 would wrap on an empty list.
    void setChangePos() override { relays.push_back(laid.size() - 1); }
    void changeVuvidu(int) override {}
    eng::Random& random() override { return rnd; }
};

// Every coin lies at its segment's centre, offset by four fifths (cut toward zero) of a point of
// the table its piece and direction name, walked forward or backward: a straight takes each of
// its five points from whichever lane the line is in, a corner one lane's points in order.
void expectLaidFromTheTables(int trackNum, const std::vector<Recorder::Laid>& laid) {
    using namespace runtrack;
    struct Use {
        int piece, dir;
        const CoinTable& (*table)();
        bool backward;
    };
    // Each table serves two directions of travel, one from its first point to its last and the
    // other in reverse. In a row of five, the first coin of a backward walk is point 4.
    const Use uses[] = {
        {1, LEFT_UP, PRE_GOLD_POS_UP, false},      {1, RIGHT_UP, PRE_GOLD_POS_UP, true},
        {2, LEFT_DOWN, PRE_GOLD_POS_DOWN, false},  {2, RIGHT_DOWN, PRE_GOLD_POS_DOWN, true},
        {3, LEFT_DOWN, PRE_GOLD_POS_LEFT, false},  {3, LEFT_UP, PRE_GOLD_POS_LEFT, true},
        {4, RIGHT_DOWN, PRE_GOLD_POS_RIGHT, false}, {4, RIGHT_UP, PRE_GOLD_POS_RIGHT, true},
        {0, LEFT_DOWN, PRE_GOLD_POS_DL, false},    {0, RIGHT_UP, PRE_GOLD_POS_DL, true},
        {0, RIGHT_DOWN, PRE_GOLD_POS_DR, false},   {0, LEFT_UP, PRE_GOLD_POS_DR, true},
    };
    // Cutting toward zero matters for negative offsets: -7 * 0.8 = -5.6 becomes -5, where rounding
    // down would give -6.
    const auto scaled = [](const runtrack::Point& p) {
        return std::pair{static_cast<int>(std::trunc(p.x * 0.8)), static_cast<int>(std::trunc(p.y * 0.8))};
    };
    const auto& segs = track(trackNum);
    // Index of the first coin not yet matched to a segment. It moves forward through the whole
    // list and is compared with the list's length at the end.
    size_t next = 0;
    runtrack::Point at{0, 0};
    for (size_t i = 1; i < segs.size(); ++i) {
        SCOPED_TRACE("track " + std::to_string(trackNum) + " segment " + std::to_string(i));
        at = {at.x + step(segs[i].dir).x, at.y + step(segs[i].dir).y};
        const Use* use = nullptr;
        for (const Use& u : uses)
            if (u.piece == segs[i].piece && u.dir == segs[i].dir) use = &u;
        // A failed assertion leaves this helper only, and the calling test goes on with its next
        // seed.
        ASSERT_NE(use, nullptr);
        const CoinTable& table = use->table();
        // A corner's lanes hold different numbers of points: the lane decides how many lie here.
        size_t count = 0;
        while (next + count < laid.size() && laid[next + count].x == at.x && laid[next + count].y == at.y) ++count;
        if (segs[i].piece == 0) {
            EXPECT_EQ(count, 5u);
        }
        const auto pointOf = [&](int lane, size_t n) {
            const auto& row = table[static_cast<size_t>(lane)];
            return scaled(row[use->backward ? row.size() - 1 - n : n]);
        };
        std::vector<int> corner;   // the lanes a corner's points agree with
        // Lanes with another number of points are ruled out first, which also keeps pointOf within
        // its row for the corners.
        for (int lane = 0; lane < 3; ++lane)
            if (table[static_cast<size_t>(lane)].size() == count) corner.push_back(lane);
        for (size_t n = 0; n < count; ++n) {
            const Recorder::Laid& c = laid[next + n];
            const std::pair offset{c.dx, c.dy};
            if (segs[i].piece == 0) {
                // The line may change lanes between two points of a straight, so each point may
                // match any of the three lanes on its own.
                bool inALane = false;
                for (int lane = 0; lane < 3; ++lane) inALane = inALane || pointOf(lane, n) == offset;
                EXPECT_TRUE(inALane) << "point " << n << " at " << c.dx << "," << c.dy;
            } else {
                // Each point strikes out the lanes that disagree with it. A lane still left after
                // the last point fits the whole corner.
                std::erase_if(corner, [&](int lane) { return pointOf(lane, n) != offset; });
            }
        }
        if (segs[i].piece != 0) {
            EXPECT_FALSE(corner.empty()) << "the corner's points are no lane of its table";
        }
        next += count;
    }
    // A coin off its segment's centre ends the matching there, and the count falls short of the
    // list.
    EXPECT_EQ(next, laid.size());
}

TEST_F(RaceFixture, CoinLinesStayInTheirRangesAndTwoRelayPoints) {
    // The fewest and the most coins for each track. The number varies because the lanes of a
    // corner differ in length.
    const std::pair<int, int> range[4] = {{117, 133}, {113, 135}, {119, 151}, {115, 151}};
    std::map<int, int> drawn;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Recorder rec;
        // Seeded before the map is built and drawn, so the choice of track and its coin lines both
        // follow from this seed.
        rec.rnd.reseed(seed);
        RunMap map(rec);
        map.draw();
        const int t = map.trackNum();
        ++drawn[t];
        const int n = static_cast<int>(rec.laid.size());
        EXPECT_GE(n, range[t].first) << "track " << t;
        EXPECT_LE(n, range[t].second) << "track " << t;
        EXPECT_EQ(rec.relays.size(), 2u);
        // Segment 0 carries the starts and no coin; the first coin lies one step down-left.
        EXPECT_EQ(rec.laid.front().x, -224);
        EXPECT_EQ(rec.laid.front().y, 112);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(map.goals()[i]->x(), RunMap::START_POS_ARR[i].x);
            EXPECT_FALSE(map.goals()[i]->moveFlag());
        }
        expectLaidFromTheTables(t, rec.laid);
        // The map was not added to a stage, so the test disposes of it itself.
        map.dispose();
    }
    // All four tracks have to turn up among the 60 seeds, or some of the ranges above would go
    // untested.
    EXPECT_EQ(drawn.size(), 4u);
}

TEST(RaceTracks, LaneRuleNeverStaysInLaneTwoAndNeverJumpsUpToIt) {
    eng::Random rnd(5);
    std::map<std::pair<int, int>, int> moves;
    for (int i = 0; i < 3000; ++i)
        for (int lane = 0; lane < 3; ++lane) ++moves[{lane, RunMap::changeMakeLine(lane, rnd)}];
    // The line can enter lane 2 from lane 1 alone and leaves it at the next draw. count() is used
    // because operator[] would insert the missing key.
    EXPECT_EQ(moves.count({2, 2}), 0u);
    EXPECT_EQ(moves.count({0, 2}), 0u);
    EXPECT_GT((moves[{2, 0}]), 0);
    EXPECT_GT((moves[{1, 2}]), 0);
}

TEST_F(RaceFixture, BoxCycleShowsAndHidesEveryThreeHundredFramesAndReturnsAfterBeingEaten) {
    RunItem box(RunItem::TYPE_ITEM);
    // Steps the cycle and the tweens together. The loops further down call update() alone, so
    // cycle frames pass there while the tweens stand still.
    auto cycle = [&](int n) {
        for (int i = 0; i < n; ++i) {
            box.update();
            advance(shelltest::kFrame);
        }
    };
    EXPECT_TRUE(box.moveFlag());
    cycle(299);
    EXPECT_TRUE(box.moveFlag());
    cycle(1);   // shrinks away; still there for its 0.3 s
    EXPECT_TRUE(box.moveFlag());
    // 20 frames are a third of a second, just over the 0.3 s of shrinking.
    cycle(20);
    EXPECT_FALSE(box.moveFlag());
    // 300 + 20 + 279 = 599 frames have passed after this, and the 600th brings the box back.
    cycle(300 - 20 - 1);
    EXPECT_FALSE(box.moveFlag());
    cycle(1);
    EXPECT_TRUE(box.moveFlag());

    // Eaten at any point of its cycle, it comes back exactly 120 cycle frames later.
    for (int at : {0, 57, 180, 299}) {
        RunItem b(RunItem::TYPE_ITEM);
        // Eating has to override the ordinary cycle. At 299 the next update would have started the
        // hide, and from 180 the return falls on frame 300, where an untouched box goes away.
        for (int i = 0; i < at; ++i) b.update();
        b.eatItem();
        EXPECT_FALSE(b.moveFlag());
        EXPECT_EQ(b.alpha(), 0);
        for (int i = 0; i < 119; ++i) b.update();
        EXPECT_FALSE(b.moveFlag()) << at;
        b.update();
        EXPECT_TRUE(b.moveFlag()) << at;
    }

    // Eaten while it grows back, it stays hidden.
    RunItem g(RunItem::TYPE_ITEM);
    g.eatItem();
    // The box counts as there again, but its growth has not advanced yet because no tween time has
    // passed. The 0.1 s below takes it part of the way.
    for (int i = 0; i < 120; ++i) g.update();
    ASSERT_TRUE(g.moveFlag());
    advance(0.1);
    g.eatItem();
    // Gives a growth tween left running the time to bring the alpha back, which is what must not
    // happen.
    advance(0.5);
    EXPECT_EQ(g.alpha(), 0);
    EXPECT_FALSE(g.moveFlag());
}

TEST_F(RaceFixture, EatenCoinHidesForGoodAndGoalsAreNeverEaten) {
    RunItem coin(RunItem::TYPE_GOLD);
    EXPECT_TRUE(eng::Juggler::main().contains(coin.picture()));
    coin.eatItem();
    EXPECT_FALSE(coin.moveFlag());
    EXPECT_FALSE(coin.visible());
    // An eaten coin also leaves the juggler, so its hidden picture gets no more animation time.
    EXPECT_FALSE(eng::Juggler::main().contains(coin.picture()));
    RunItem goal(RunItem::TYPE_GOAL);
    // A goal has its flag down from the start and has no picture, so there is nothing to pick up
    // or to animate.
    EXPECT_FALSE(goal.moveFlag());
    EXPECT_EQ(goal.picture(), nullptr);
}

} // namespace
} // namespace racetest
