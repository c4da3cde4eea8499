// Touching animals in the room: the press on a box, on a free animal and on a working one, the
// drag with its threshold and the feet below the finger, the drop clamped to the floor, and the
// sale that makes the animal untouchable.
#include "tests/game/room/RoomFixture.h"

#include "engine/input/TouchEvent.h"
#include "gameManager/VuviduMgr.h"
#include "objects/CoinObj.h"
#include "objects/ani/VuviduBarObj.h"
#include "ui/PopMsg.h"

namespace roomtest2 {
namespace {

using vn::VuviduAni;

// The tests send hand-made touch events to one actor and check what follows in the selection, the
// coins, the popup and the record.
class VuviduTouchTest : public RoomFixture {
protected:
    VuviduAni* single(int lv, int64_t goldT = kNow, int64_t regtime = kNow) {
        record_ = own(1, lv, goldT, regtime);
        roomMgr().initGame();
        VuviduAni* a = animals().getMyVuviduAni().at(0);
        // Actors walk about at random, so a known spot is needed for the positions checked after a
        // touch.
        a->setPosition(240, 400);
        return a;
    }
    // The touch area is the actor's last child but its bubbles; touches begin on it.
    static eng::DisplayObject& area(VuviduAni& a) {
        // Takes the first direct child that is a Quad; if there is none, the touch goes to the
        // actor itself.
        for (size_t i = 0; i < a.numChildren(); ++i)
            if (auto* q = dynamic_cast<eng::Quad*>(a.getChildAt(i))) return *q;
        return a;
    }
    static void touch(VuviduAni& a, eng::TouchPhase phase, double x, double y) {
        eng::Touch t;
        t.phase = phase;
        // The previous position equals the current one, so one event carries no movement of its
        // own. A drag can be recognised solely by the distance from where the press began.
        t.globalX = t.previousGlobalX = x;
        t.globalY = t.previousGlobalY = y;
        t.target = &area(a);
        // Dispatching straight to the target skips the hit test, so the coordinates need not lie
        // on the animal.
        eng::TouchEvent e(t);
        area(a).dispatchEvent(e);
    }
    std::shared_ptr<vn::VuviduData> record_;
};

TEST_F(VuviduTouchTest, APressCollectsTheGoldPlaysAVoiceAndSelects) {
    // Level 1 fills 120 gold in 300 s, so 150 s leave 60 to collect.
    VuviduAni* a = single(1, kNow - 150);
    touch(*a, eng::TouchPhase::Began, 240, 350);
    EXPECT_EQ(animals().getSelectedVuvidu(), a);
    EXPECT_EQ(room_.statusMode(), vn::RoomMgr::VUVIDU_MODE);
    int64_t falling = 0;
    // One collection can be split over several coins, so their sum is compared. The accumulation
    // start moves at the press, while the coins are still falling.
    for (const vn::CoinObj* c : roomMgr().activeCoins()) falling += c->getCoin();
    EXPECT_EQ(falling, 60);
    EXPECT_EQ(record_->goldT(), kNow);
    touch(*a, eng::TouchPhase::Ended, 240, 350);
    EXPECT_EQ(a->aniType(), "d") << "a tap without a drag does not land";
    // Nothing made: the next tap selects and collects nothing.
    const size_t labels = room_.plusItems().size();
    touch(*a, eng::TouchPhase::Began, 240, 350);
    EXPECT_EQ(room_.plusItems().size(), labels);
}

TEST_F(VuviduTouchTest, ADragStartsPastTenPointsAndHoldsTheFeetBelowTheFinger) {
    struct Case {
        const char* name;
        double dx, dy;
        bool drags;
    };
    // The distance is measured in a straight line and must exceed ten: 6 across and 8 down make
    // exactly 10 and do not drag.
    const Case cases[] = {
        {"ten points across", 10, 0, false},
        {"a diagonal of ten", 6, 8, false},
        {"eleven points", 11, 0, true},
        {"upwards", 0, -30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        animals().resetMyVuviduData();
        VuviduAni* a = single(5);
        touch(*a, eng::TouchPhase::Began, 240, 350);
        touch(*a, eng::TouchPhase::Moved, 240 + c.dx, 350 + c.dy);
        EXPECT_EQ(a->isDragging(), c.drags);
        if (c.drags) {
            EXPECT_EQ(a->aniType(), "draw");
            EXPECT_DOUBLE_EQ(a->x(), 240 + c.dx);
            // The feet hang 80 points below the finger. Moving up by 30 gives 350 - 30 + 80 = 400,
            // the starting height, so isDragging is what tells that case apart.
            EXPECT_DOUBLE_EQ(a->y(), 350 + c.dy + 80);
        } else {
            EXPECT_DOUBLE_EQ(a->y(), 400);
        }
        touch(*a, eng::TouchPhase::Ended, 240 + c.dx, 350 + c.dy);
        EXPECT_FALSE(a->isDragging());
        roomMgr().destroyGame();
    }
}

TEST_F(VuviduTouchTest, ADropLandsClampedToTheFloor) {
    struct Case {
        double fx, fy, x, y;
    };
    // The floor runs from 40 to 440 across and 230 to 490 down, and the clamp applies to the feet,
    // after the 80 points are added: a finger at (10, 100) puts them at (10, 180), which lands at
    // (40, 230).
    const Case cases[] = {
        {300, 300, 300, 380},   // inside
        {10, 100, 40, 230},     // above and left of the floor
        {470, 500, 440, 490},   // below and right
    };
    for (const auto& c : cases) {
        animals().resetMyVuviduData();
        VuviduAni* a = single(5);
        touch(*a, eng::TouchPhase::Began, 240, 350);
        touch(*a, eng::TouchPhase::Moved, c.fx, c.fy);
        touch(*a, eng::TouchPhase::Ended, c.fx, c.fy);
        EXPECT_DOUBLE_EQ(a->x(), c.x);
        EXPECT_DOUBLE_EQ(a->y(), c.y);
        EXPECT_EQ(a->aniType(), "drop");
        // The actor stays selected after its drag.
        EXPECT_EQ(animals().getSelectedVuvidu(), a);
        roomMgr().destroyGame();
    }
}

TEST_F(VuviduTouchTest, ABoxOffersToOpenBeforeItsTimeAndOpensAfter) {
    // Adopted 100 s ago, the box has 500 of its 600 s left, so the press opens the offer and not
    // the box.
    VuviduAni* a = single(0, kNow, kNow - 100);
    ASSERT_TRUE(a->isBox());
    touch(*a, eng::TouchPhase::Began, 240, 350);
    EXPECT_TRUE(a->isBox());
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "open_box_vuvidu");
    EXPECT_EQ(animals().getSelectedVuvidu(), a);
    // A box never drags.
    touch(*a, eng::TouchPhase::Moved, 300, 300);
    EXPECT_FALSE(a->isDragging());
    touch(*a, eng::TouchPhase::Ended, 300, 300);
    // The popup is a shared object, so it is closed before the second press.
    vn::PopMsg::getInstance().destroy();

    // Now 601 s after the adoption, just past the box's time.
    vn::BoardMgr::getInstance().setSvrTime(kNow + 501);
    // Earlier messages are dropped, so the single save counted below belongs to this press.
    sent_.clear();
    touch(*a, eng::TouchPhase::Began, 240, 350);
    EXPECT_FALSE(a->isBox());
    EXPECT_EQ(record_->lv(), 1);
    EXPECT_EQ(sentCount("save_one_vuvidu"), 1);
    // Draggable two seconds after the box opened.
    EXPECT_FALSE(a->isDraggable());
    wait(2.05);
    EXPECT_TRUE(a->isDraggable());
}

TEST_F(VuviduTouchTest, AWorkingAnimalIsPokedNotSelected) {
    // Gold has been gathering for 300 s, so the empty coin list below shows that the press
    // collected nothing, not that there was nothing to collect.
    VuviduAni* a = single(5, kNow - 300);
    a->setMakerWork(true, vn::RoomMgr::MAKER_GOLD);
    touch(*a, eng::TouchPhase::Began, 240, 350);
    EXPECT_EQ(animals().getSelectedVuvidu(), nullptr);
    EXPECT_TRUE(roomMgr().activeCoins().empty());
    touch(*a, eng::TouchPhase::Ended, 240, 350);
    // The pause gives a reaction to the poke time to pass; the animal must still be at work after
    // it.
    wait(0.6);
    EXPECT_TRUE(a->getMakerFlag());
}

TEST_F(VuviduTouchTest, DuringTheSaleTheAnimalIsStillAndUntouchable) {
    VuviduAni* a = single(5, kNow - 300);
    // The sale blocks the touch although 300 s of gold are waiting: the press neither selects the
    // animal nor throws coins.
    a->actSellAni();
    EXPECT_TRUE(a->isSelling());
    EXPECT_FALSE(a->isDraggable());
    touch(*a, eng::TouchPhase::Began, 240, 350);
    EXPECT_EQ(animals().getSelectedVuvidu(), nullptr);
    EXPECT_TRUE(roomMgr().activeCoins().empty());
    EXPECT_FALSE(a->levelBar()->visible());
    const double x0 = a->x(), y0 = a->y();
    // Two seconds of frames in which a free animal could have started to walk.
    frames(120);
    EXPECT_DOUBLE_EQ(a->x(), x0);
    EXPECT_DOUBLE_EQ(a->y(), y0);
}

} // namespace
} // namespace roomtest2
