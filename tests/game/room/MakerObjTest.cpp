// The gold and feed makers: an animal dropped on one works there and leaves its product, the
// collection pays the table's yield, which maker takes an animal, the first placement, the drag of
// a maker, a maker carried along with its worker, and leaving the room in the middle of a work.
#include "tests/game/room/MakerFixture.h"

#include <cmath>
#include <limits>

#include "custom/InGameConst.h"

namespace roomtest2 {
namespace {

using vn::MakerObj;
using vn::RoomMgr;
using vn::VuviduAni;

// The makers are set up through vn::DataMgr before enter(), because entering builds them from the
// stored level and place. Most tests then follow one path: hold() puts an animal over a maker,
// chkHitMaker() with true is the hover and with false the drop, and frames() runs the work until
// the product appears.
class MakerObjTest : public MakerFixture {
protected:
    // Both makers bought at that level and stored at those places.
    static void placeMakers(int lv, eng::Point feed, eng::Point gold) {
        // The work states, feedMakerT and goldMakerT, are not touched here. A test that visits the
        // room again after an unfinished work has to reset them itself, or the maker comes up
        // holding a product.
        vn::DataMgr& d = vn::DataMgr::getInstance();
        d.setFeedMakerLv(lv);
        d.setGoldMakerLv(lv);
        d.setFeedMakerX(feed.x);
        d.setFeedMakerY(feed.y);
        d.setGoldMakerX(gold.x);
        d.setGoldMakerY(gold.y);
    }
    // The animal held with the finger at that room point (its feet 80 points lower).
    static void hold(VuviduAni* a, eng::Point finger) { a->setPosition(finger.x, finger.y + MakerObj::HOVER_RISE); }
};

TEST_F(MakerObjTest, AnAnimalDroppedOnEachMakerWorksAndLeavesItsProduct) {
    // gold and feed are the expected yields, and one of the two is 0 in each row. That lets the
    // label check use their sum and both balance checks run for either kind.
    struct Case {
        const char* name;
        int kind, lv;
        int64_t gold, feed;
        int bubbleFrame;
    };
    const Case cases[] = {
        {"feed level 1", MakerObj::MAKER_FEED, 1, 0, 1600, 1},
        {"gold level 1", MakerObj::MAKER_GOLD, 1, 250, 0, 0},
        {"feed level 10", MakerObj::MAKER_FEED, 10, 0, 8800, 1},
        {"gold level 7", MakerObj::MAKER_GOLD, 7, 1150, 0, 0},
    };
    own(1, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other maker stands far away.
        const eng::Point spot{200, 400}, away{420, 240};
        // The away spot lies inside the floor's range of 40 to 440 by 230 to 490, so it is not
        // clamped towards the maker under test.
        placeMakers(c.lv, c.kind == MakerObj::MAKER_FEED ? spot : away, c.kind == MakerObj::MAKER_GOLD ? spot : away);
        enter();
        frame();
        MakerObj* m = maker(c.kind);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->isIdle());
        VuviduAni* a = animals().getMyVuviduAni().at(0);
        // Selected on purpose, so the later check that the work clears the selection has something
        // to clear.
        animals().selectMyVuvidu(a);

        // Beside the maker the finger lights nothing; over it the picture lights up.
        hold(a, {spot.x + 150, spot.y - 40});
        EXPECT_FALSE(roomMgr().chkHitMaker(a, true));
        EXPECT_EQ(m->body()->currentFrame(), 0);
        hold(a, {spot.x, spot.y - 40});
        EXPECT_TRUE(roomMgr().chkHitMaker(a, true));
        EXPECT_EQ(m->body()->currentFrame(), 1);
        EXPECT_FALSE(a->getMakerFlag()) << "hovering starts nothing";

        // The last case's coins may still hold every channel; the drop's sound needs one.
        vn::SoundMgr::getInstance().stopAll();
        // The mark is taken right before the drop, so only sounds the drop itself plays are
        // counted.
        const size_t mark = soundMark();
        EXPECT_TRUE(roomMgr().chkHitMaker(a, false));
        EXPECT_TRUE(a->getMakerFlag());
        EXPECT_EQ(a->getMakerType(), c.kind);
        // The drop snaps the animal onto the maker's own place. With the finger at y 360 its feet
        // were at 440, and now they stand at 400.
        EXPECT_EQ(a->x(), spot.x);
        EXPECT_EQ(a->y(), spot.y);
        EXPECT_FALSE(m->visible()) << "the maker hides behind its worker";
        // The hover had set frame 1. The drop has to put it back, or the maker would still be lit
        // when it reappears with its product.
        EXPECT_EQ(m->body()->currentFrame(), 0);
        EXPECT_EQ(animals().getSelectedVuvidu(), nullptr) << "the work clears the selection";
        EXPECT_EQ(soundsSince(mark, vn::SoundMgr::SOUND_TOY), 1);
        const char* stateKey = c.kind == MakerObj::MAKER_GOLD ? "goldMakerT" : "feedMakerT";
        ASSERT_TRUE(makerFile());
        // The stored state is -1 from the start of a work until its product is collected, and 0
        // after that. Entering the room with -1 gives a maker with a finished product.
        EXPECT_EQ(eng::getInt(*makerFile(), stateKey), -1) << "the work is stored as it starts";

        // One frame short of the full work and then a single frame more, which pins the end to
        // exactly MAKER_FRAMES.
        frames(VuviduAni::MAKER_FRAMES - 1);
        EXPECT_TRUE(a->getMakerFlag());
        EXPECT_FALSE(m->visible());
        frame();
        EXPECT_FALSE(a->getMakerFlag());
        EXPECT_TRUE(m->hasProduct());
        EXPECT_TRUE(m->productBubble()->visible());
        EXPECT_EQ(m->productBubble()->currentFrame(), c.bubbleFrame);

        // The balances carry over from case to case, so each yield is measured against a value
        // read just before the collection.
        const int64_t gold0 = vn::DataMgr::getInstance().getUserGold();
        const int64_t feed0 = vn::DataMgr::getInstance().getUserFeed();
        const size_t labels = room_.plusItems().size();
        // Touches carry stage coordinates, so the point 50 above the maker's origin is converted
        // first.
        const eng::Point at = onStage(*m, {0, -50});
        tap(*m->body(), at.x, at.y);
        EXPECT_TRUE(m->isIdle());
        EXPECT_FALSE(m->productBubble()->visible());
        EXPECT_EQ(eng::getInt(*makerFile(), stateKey), 0);
        // An assertion rather than an expectation, since back() on an empty list would be
        // undefined.
        ASSERT_EQ(room_.plusItems().size(), labels + 1);
        const auto& label = room_.plusItems().back();
        EXPECT_EQ(label.type, c.kind == MakerObj::MAKER_GOLD ? vn::RoomView::TYPE_GOLD : vn::RoomView::TYPE_FEED);
        EXPECT_EQ(label.amount, c.gold + c.feed);
        EXPECT_EQ(label.y, spot.y - 40);
        // The drops land, lie and fly to the counters.
        frames(1200);
        // The amount is credited as the drops reach the counters, not at the tap, hence the 1200
        // frames before the balances are compared.
        EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0 + c.gold);
        EXPECT_EQ(vn::DataMgr::getInstance().getUserFeed(), feed0 + c.feed);
        // A second touch finds nothing to collect.
        tap(*m->body(), at.x, at.y);
        frames(1200);
        EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0 + c.gold);
        EXPECT_EQ(vn::DataMgr::getInstance().getUserFeed(), feed0 + c.feed);
        roomMgr().destroyGame();
    }
}

TEST_F(MakerObjTest, TheLowerIdleMakerTakesTheAnimal) {
    struct Case {
        const char* name;
        double feedY, goldY;
        bool feedBusy, goldBusy;
        int want;  // -1: none
    };
    // Both makers overlap around (200, 400).
    const Case cases[] = {
        {"feed lower", 410, 400, false, false, MakerObj::MAKER_FEED},
        {"gold lower", 400, 410, false, false, MakerObj::MAKER_GOLD},
        {"same height: gold", 400, 400, false, false, MakerObj::MAKER_GOLD},
        {"lower one busy", 410, 400, true, false, MakerObj::MAKER_GOLD},
        {"both busy", 410, 400, true, true, -1},
    };
    own(1, 15);
    own(2, 15);
    own(3, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeMakers(1, {200, c.feedY}, {200, c.goldY});
        enter();
        frame();
        const auto& actors = animals().getMyVuviduAni();
        // This goes straight to the maker's chkAct() and bypasses the room's choice. Through
        // chkHitMaker() the lower maker would win and the wrong one could end up busy.
        auto busy = [&](int kind, VuviduAni* worker) {
            hold(worker, {200, 360});
            EXPECT_TRUE(maker(kind)->chkAct(worker));
        };
        // Workers come from actors 1 and 2, which leaves actor 0 free for the drop under test. In
        // "lower one busy" actor 1 takes the feed maker at 410, so the drop falls through to the
        // gold one at 400.
        if (c.feedBusy) busy(MakerObj::MAKER_FEED, actors[1]);
        if (c.goldBusy) busy(MakerObj::MAKER_GOLD, actors[2]);
        VuviduAni* a = actors[0];
        hold(a, {200, 360});
        EXPECT_EQ(roomMgr().chkHitMaker(a, false), c.want >= 0);
        EXPECT_EQ(a->getMakerFlag(), c.want >= 0);
        if (c.want >= 0) {
            EXPECT_EQ(a->getMakerType(), c.want);
        }
        roomMgr().destroyGame();
        // A drop leaves the state at -1, and the next visit would then find a product and refuse
        // the animal. The gold maker taken in the second case could not win the third.
        vn::DataMgr::getInstance().setFeedMakerT(0);
        vn::DataMgr::getInstance().setGoldMakerT(0);
    }
}

TEST_F(MakerObjTest, AMakerWithItsProductTakesNoAnimal) {
    placeMakers(1, {200, 400}, {420, 240});
    vn::DataMgr::getInstance().setFeedMakerT(-1);
    own(1, 15);
    enter();
    MakerObj* m = maker(MakerObj::MAKER_FEED);
    EXPECT_TRUE(m->hasProduct()) << "a work left unfinished is done on the next visit";
    VuviduAni* a = animals().getMyVuviduAni().at(0);
    hold(a, {200, 360});
    // Hover and drop must both refuse. The frame staying 0 shows that an occupied maker does not
    // even light up.
    EXPECT_FALSE(roomMgr().chkHitMaker(a, true));
    EXPECT_FALSE(roomMgr().chkHitMaker(a, false));
    EXPECT_FALSE(a->getMakerFlag());
    EXPECT_EQ(m->body()->currentFrame(), 0);
}

TEST_F(MakerObjTest, FirstPlacementIsRandomAndKeptAfterwards) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setFeedMakerLv(1);
    enter();
    MakerObj* m = maker(MakerObj::MAKER_FEED);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(maker(MakerObj::MAKER_GOLD), nullptr) << "a maker not bought is not in the room";
    const eng::Point at{m->x(), m->y()};
    EXPECT_GE(at.x, 40);
    EXPECT_LT(at.x, 440);
    EXPECT_GE(at.y, 230);
    EXPECT_LT(at.y, 490);
    // The random place is written back at once, both to the data and to the file. Without that
    // each visit would place the maker anew.
    EXPECT_EQ(d.getFeedMakerX(), at.x);
    EXPECT_EQ(d.getFeedMakerY(), at.y);
    ASSERT_TRUE(makerFile());
    EXPECT_EQ(eng::getReal(*makerFile(), "feedMakerY"), at.y);
    EXPECT_NEAR(m->scaleX(), roomMgr().yScale(at.y), 1e-9);
    roomMgr().destroyGame();
    EXPECT_EQ(maker(MakerObj::MAKER_FEED), nullptr);
    // The first pass enters after destroyGame(), the second enters over a room that is still live,
    // so the place must survive both ways in.
    for (int visit = 0; visit < 2; ++visit) {
        enter();
        ASSERT_NE(maker(MakerObj::MAKER_FEED), nullptr);
        EXPECT_EQ(maker(MakerObj::MAKER_FEED)->x(), at.x);
        EXPECT_EQ(maker(MakerObj::MAKER_FEED)->y(), at.y);
    }
    // Entering twice in a row leaves one maker of each kind.
    int makers = 0;
    // Counted over the room's objects because getMakerObj() returns a single maker and would not
    // reveal a duplicate.
    for (vn::AniSprite* o : roomMgr().roomObjects()) makers += o->roomKind() == vn::AniSprite::Kind::Maker;
    EXPECT_EQ(makers, 1);
    // The shop's first purchase puts the other one in at once.
    d.setGoldMakerLv(1);
    roomMgr().makeMaker(MakerObj::MAKER_GOLD);
    ASSERT_NE(maker(MakerObj::MAKER_GOLD), nullptr);
    EXPECT_GT(d.getGoldMakerY(), 0);
}

TEST_F(MakerObjTest, AStoredPlaceOffTheFloorIsClampedAndOneThatIsNoNumberCountsAsNeverPlaced) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        eng::Point stored;
        bool placedAfresh;
        eng::Point shown;   // when kept
    };
    // A finite place is clamped per coordinate, so {-50, 100} becomes {40, 230}. One coordinate
    // that is not finite discards the pair: {nan, 300} is placed afresh although 300 alone is on
    // the floor.
    const Case cases[] = {
        {"on the floor", {200, 400}, false, {200, 400}},
        {"far below", {200, 1e308}, false, {200, 490}},
        {"left of and above the floor", {-50, 100}, false, {40, 230}},
        {"y infinite", {200, inf}, true, {}},
        {"x not a number", {nan, 300}, true, {}},
        {"x infinite, y below", {-inf, 1e9}, true, {}},
    };
    vn::DataMgr& d = vn::DataMgr::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeMakers(1, c.stored, {420, 240});
        // Without this, a file left by an earlier case could satisfy the check that a fresh
        // placement is stored.
        storage().remove(vn::SaveMgr::MAKERDATA_FILE);
        enter();
        MakerObj* m = maker(MakerObj::MAKER_FEED);
        ASSERT_NE(m, nullptr);
        if (c.placedAfresh) {
            EXPECT_GE(m->x(), 40);
            EXPECT_LT(m->x(), 440);
            EXPECT_GE(m->y(), 230);
            EXPECT_LT(m->y(), 490);
            // NaN never equals anything, itself included, so this also proves that the bad stored
            // value was replaced.
            EXPECT_EQ(d.getFeedMakerX(), m->x());
            EXPECT_EQ(d.getFeedMakerY(), m->y());
            ASSERT_TRUE(makerFile());
            EXPECT_EQ(eng::getReal(*makerFile(), "feedMakerY"), m->y());
        } else {
            EXPECT_EQ(m->x(), c.shown.x);
            EXPECT_EQ(m->y(), c.shown.y);
        }
        roomMgr().destroyGame();
    }
}

TEST_F(MakerObjTest, ADraggedMakerFollowsTheFingerAndLandsOnTheFloor) {
    placeMakers(1, {200, 400}, {420, 240});
    enter();
    MakerObj* m = maker(MakerObj::MAKER_FEED);
    eng::MovieClip& body = *m->body();
    const eng::Point start = onStage(*m, {0, -40});
    touch(body, eng::TouchPhase::Began, start.x, start.y);
    touch(body, eng::TouchPhase::Moved, start.x + 6, start.y + 8);   // 10 points: not yet
    EXPECT_FALSE(m->isDragging());
    EXPECT_EQ(m->x(), 200);
    // Now about 11.3 points from where the touch began, though only 2 from the previous move. The
    // threshold therefore does not apply to single steps.
    touch(body, eng::TouchPhase::Moved, start.x + 8, start.y + 8);
    EXPECT_TRUE(m->isDragging());
    EXPECT_EQ(m->x(), start.x + 8) << "the maker jumps to the finger";
    EXPECT_EQ(m->y(), start.y + 8);
    // The drag itself is not limited to the floor. Only the release clamps, from 600 to 440 and
    // from 900 to 490.
    touch(body, eng::TouchPhase::Moved, 600, 900);
    EXPECT_EQ(m->x(), 600);
    const size_t mark = soundMark();
    touch(body, eng::TouchPhase::Ended, 600, 900);
    EXPECT_FALSE(m->isDragging());
    EXPECT_EQ(m->x(), 440) << "clamped to the floor";
    EXPECT_EQ(m->y(), 490);
    EXPECT_EQ(soundsSince(mark, vn::SoundMgr::SOUND_TOY), 1);
    EXPECT_DOUBLE_EQ(body.scaleX(), 1.2) << "it lands with a squash";
    wait(0.6);
    EXPECT_DOUBLE_EQ(body.scaleX(), 1);
    ASSERT_TRUE(makerFile());
    // The file holds the clamped place, not the point of release.
    EXPECT_EQ(eng::getReal(*makerFile(), "feedMakerX"), 440);
    EXPECT_EQ(eng::getReal(*makerFile(), "feedMakerY"), 490);
    // A touch without a move stores nothing and plays nothing.
    const size_t again = soundMark();
    tap(body, 440, 470);
    EXPECT_EQ(soundsSince(again, vn::SoundMgr::SOUND_TOY), 0);
    EXPECT_EQ(m->x(), 440);
}

TEST_F(MakerObjTest, AWorkingAnimalCarriesItsMakerAndLeavingFinishesTheWork) {
    placeMakers(1, {200, 400}, {420, 240});
    own(1, 15);
    enter();
    VuviduAni* a = animals().getMyVuviduAni().at(0);
    hold(a, {200, 360});
    ASSERT_TRUE(roomMgr().chkHitMaker(a, false));
    frames(100);
    // The worker is carried to another spot: the hidden maker goes with it.
    a->setPosition(300, 450);
    // The room is told the worker's new place, and it both moves the hidden maker and stores the
    // position.
    roomMgr().dropMaker(a->getMakerType(), a->x(), a->y());
    MakerObj* m = maker(MakerObj::MAKER_FEED);
    EXPECT_FALSE(m->visible());
    EXPECT_EQ(m->x(), 300);
    EXPECT_EQ(eng::getReal(*makerFile(), "feedMakerY"), 450);
    // With the 100 frames before the move this makes exactly MAKER_FRAMES, so carrying the worker
    // does not restart the work.
    frames(VuviduAni::MAKER_FRAMES - 100);
    EXPECT_TRUE(m->hasProduct());
    EXPECT_EQ(m->x(), 300);
    EXPECT_EQ(m->y(), 450);

    // A second work, left half done: the next visit finds its product and a free animal.
    const eng::Point at = onStage(*m, {0, -40});
    // Collecting first makes the maker idle again. With the product still on it, the second drop
    // would be refused.
    tap(*m->body(), at.x, at.y);
    hold(a, {300, 410});
    ASSERT_TRUE(roomMgr().chkHitMaker(a, false));
    frames(500);
    roomMgr().destroyGame();
    EXPECT_EQ(maker(MakerObj::MAKER_FEED), nullptr);
    // Gives anything still scheduled from the cut-short work time to fire before the next visit.
    wait(2);
    enter();
    ASSERT_NE(maker(MakerObj::MAKER_FEED), nullptr);
    EXPECT_TRUE(maker(MakerObj::MAKER_FEED)->hasProduct());
    EXPECT_FALSE(animals().getMyVuviduAni().at(0)->getMakerFlag());
    // A whole work's length passes with the product untouched, so no remnant of the old work
    // clears it.
    frames(VuviduAni::MAKER_FRAMES);
    EXPECT_TRUE(maker(MakerObj::MAKER_FEED)->hasProduct());
}

} // namespace
} // namespace roomtest2
