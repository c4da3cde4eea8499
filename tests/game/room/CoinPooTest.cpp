// The room's drops and poo: how gold splits into coins, a drop's fall, rest and flight with its
// credit on arrival, the pick-up by touch, the pool, leaving the room with drops pending, and poo
// by the time away with its removal.
#include "tests/game/room/RoomFixture.h"

#include <numeric>

#include "engine/input/TouchEvent.h"
#include "gameManager/SaveMgr.h"
#include "objects/CoinObj.h"
#include "objects/PooObj.h"

namespace roomtest2 {
namespace {

using vn::CoinObj;
using vn::RoomMgr;

class CoinPooTest : public RoomFixture {
protected:
    vn::DataMgr& data() { return vn::DataMgr::getInstance(); }
    // A room with one grown animal, entered with the given time away.
    void enter(int64_t away, int lv = 12) {
        data().setUpdt(kNow - away);
        // The title screen hands the room its screen, as at every start.
        roomMgr().initIntro(&room_);
        roomMgr().destroyIntro();
        own(1, lv);
        roomMgr().initGame();
    }
    // A touch of that phase starting on `target` at a stage point, as the scene graph delivers it.
    static void touch(eng::DisplayObject& target, eng::TouchPhase phase, eng::Point at) {
        eng::Touch t;
        t.phase = phase;
        t.globalX = t.previousGlobalX = at.x;
        t.globalY = t.previousGlobalY = at.y;
        t.target = &target;
        eng::TouchEvent e(t);
        target.dispatchEvent(e);
    }
    int64_t pending() const {
        int64_t sum = 0;
        for (const CoinObj* c : roomMgr().activeCoins()) sum += c->getCoin();
        return sum;
    }
    bool inRoomList(const vn::AniSprite* o) const {
        const auto list = roomMgr().roomObjects();
        return std::find(list.begin(), list.end(), o) != list.end();
    }
};

TEST_F(CoinPooTest, GoldSplitsIntoCoinsByTheTable) {
    struct Case {
        int64_t gold;
        std::vector<int64_t> coins;
    };
    const Case cases[] = {
        {1, {1}},
        {19, {19}},
        {20, {10, 10}},
        {59, {29, 30}},
        {60, {20, 20, 20}},
        {250, {62, 62, 62, 64}},
        {799, {199, 199, 199, 202}},
        {800, {160, 160, 160, 160, 160}},
        {1800, {300, 300, 300, 300, 300, 300}},
        {4999, {714, 714, 714, 714, 714, 714, 715}},
        {5000, {625, 625, 625, 625, 625, 625, 625, 625}},
        {11356, {1419, 1419, 1419, 1419, 1419, 1419, 1419, 1423}},
        {99999998, {12499999, 12499999, 12499999, 12499999, 12499999, 12499999, 12499999, 12500005}},
        // The last entry is a ceiling: an amount that reaches it falls as one coin.
        {99999999, {99999999}},
    };
    for (const auto& c : cases) EXPECT_EQ(RoomMgr::splitCoins(c.gold), c.coins) << c.gold;
}

TEST_F(CoinPooTest, ADropFallsLiesAndFliesToItsCounterWhereItIsCredited) {
    enter(0);
    const int64_t gold0 = data().getUserGold();
    roomMgr().makeCoin(200, 300, 250);
    ASSERT_EQ(roomMgr().activeCoins().size(), 4u);
    EXPECT_EQ(roomMgr().pooledCoins(), size_t{RoomMgr::COIN_POOL - 4});
    for (const CoinObj* c : roomMgr().activeCoins()) {
        EXPECT_TRUE(c->moveFlag());
        EXPECT_GE(c->floorLine(), 330);
        EXPECT_LE(c->floorLine(), 390);
        EXPECT_GE(c->speed().x, -2);
        EXPECT_LE(c->speed().x, 2);
        EXPECT_LE(c->speed().y, -7);
        EXPECT_GE(c->speed().y, -10);
        EXPECT_DOUBLE_EQ(c->scaleX(), RoomMgr::yScale(360, 230));
        EXPECT_EQ(c->parent(), roomMgr().flyLayer());
    }
    CoinObj* c = roomMgr().activeCoins().front();
    // Falling: the speed grows by 0.4 a frame until it is below its floor line on the way down.
    const double vy0 = c->speed().y;
    frame();
    EXPECT_DOUBLE_EQ(c->speed().y, vy0 + CoinObj::GRAVITY);
    int fell = 1;
    while (c->moveFlag() && fell < 200) {
        frame();
        ++fell;
    }
    ASSERT_TRUE(c->lying());
    EXPECT_GT(c->y(), c->floorLine());
    EXPECT_EQ(c->parent(), roomMgr().roomLayer());
    EXPECT_TRUE(inRoomList(c));
    EXPECT_EQ(c->timeLeft(), CoinObj::MOVE_T - 1) << "the landing frame counts";
    // It lies 800 frames in all, then flies by itself and is credited 0.6 s later.
    frames(CoinObj::MOVE_T - 2);
    EXPECT_TRUE(c->lying());
    frame();
    EXPECT_FALSE(c->lying());
    EXPECT_TRUE(c->flying());
    EXPECT_EQ(c->parent(), roomMgr().flyLayer());
    EXPECT_FALSE(inRoomList(c));
    // The start frame counts: 36 frames in all.
    frames(34);
    EXPECT_TRUE(c->flying());
    frames(1);
    EXPECT_FALSE(c->flying());
    EXPECT_DOUBLE_EQ(c->x(), CoinObj::GOLD_TARGET.x);
    EXPECT_DOUBLE_EQ(c->y(), CoinObj::GOLD_TARGET.y);
    // All four left together within a frame or two of each other; all have arrived now.
    frames(10);
    EXPECT_EQ(data().getUserGold(), gold0 + 250);
    EXPECT_TRUE(roomMgr().activeCoins().empty());
    EXPECT_EQ(roomMgr().pooledCoins(), size_t{RoomMgr::COIN_POOL});
}

TEST_F(CoinPooTest, ATouchPicksUpLyingDropsOnlyAndThePoolGrowsWhenBusy) {
    enter(0);
    roomMgr().makeOneCoin(CoinObj::TYPE_FEED, 7, 100, 300, 300);
    CoinObj* feed = roomMgr().activeCoins().back();
    // A falling drop cannot be picked up.
    touch(*feed->getChildAt(2), eng::TouchPhase::Began, {feed->x(), feed->y()});
    EXPECT_TRUE(feed->moveFlag());
    while (feed->moveFlag()) frame();
    const int64_t feed0 = data().getUserFeed();
    // A touch that moves over it from something else in the room does pick it up.
    vn::VuviduAni* a = animals().getMyVuviduAni().at(0);
    touch(*a, eng::TouchPhase::Moved, {feed->x(), feed->y()});
    EXPECT_TRUE(feed->flying());
    wait(0.61);
    EXPECT_EQ(data().getUserFeed(), feed0 + 7);
    EXPECT_DOUBLE_EQ(feed->x(), CoinObj::FEED_TARGET.x);

    // More than the pool holds at once: it grows, and keeps the extra drops until the room is left.
    for (int i = 0; i < RoomMgr::COIN_POOL + 5; ++i) roomMgr().makeOneCoin(CoinObj::TYPE_GOLD, 1, 240, 300, 360);
    EXPECT_EQ(roomMgr().activeCoins().size(), size_t{RoomMgr::COIN_POOL + 5});
    EXPECT_EQ(roomMgr().pooledCoins(), 0u);
    frames(CoinObj::MOVE_T + 200);
    EXPECT_TRUE(roomMgr().activeCoins().empty());
    EXPECT_EQ(roomMgr().pooledCoins(), size_t{RoomMgr::COIN_POOL + 5});
}

TEST_F(CoinPooTest, LeavingTheRoomCreditsEveryPendingDropOnceAndWritesThePurse) {
    enter(0);
    const int64_t gold0 = data().getUserGold(), feed0 = data().getUserFeed();
    roomMgr().makeCoin(100, 300, 30);                                 // lying after the frames below
    frames(60);
    roomMgr().activeCoins().front()->startMove();                     // one of them flying
    roomMgr().makeCoin(300, 300, 250);                                // falling
    roomMgr().makeOneCoin(CoinObj::TYPE_FEED, 9, 200, 300, 360);      // falling feed
    ASSERT_EQ(pending(), 30 + 250 + 9);
    roomMgr().destroyGame();
    EXPECT_EQ(data().getUserGold(), gold0 + 280);
    EXPECT_EQ(data().getUserFeed(), feed0 + 9);
    const auto purse = record(vn::SaveMgr::USERDATA_FILE);
    ASSERT_TRUE(purse);
    EXPECT_EQ(eng::getInt(*purse, "gold"), gold0 + 280);
    // The cancelled flight never arrives a second time.
    wait(2);
    EXPECT_EQ(data().getUserGold(), gold0 + 280);
    EXPECT_TRUE(roomMgr().roomObjects().empty());
    // Outside the room there is nothing to throw: gold goes to the purse at once.
    roomMgr().makeCoin(0, 0, 5);
    EXPECT_EQ(data().getUserGold(), gold0 + 285);
}

TEST_F(CoinPooTest, PooByTheTimeAway) {
    struct Case {
        int64_t away;
        double u;
        int poo;
    };
    const Case cases[] = {
        {0, 0, 0},           {3600, 0.99, 0},      {3601, 0, 1},         {3601, 0.5, 2},
        {3 * 3600, 0.9, 2},  {3 * 3600 + 1, 0, 2}, {6 * 3600 + 1, 0.7, 4}, {12 * 3600, 0.7, 4},
        {12 * 3600 + 1, 0.2, 4}, {12 * 3600 + 1, 0.6, 5}, {-500, 0.9, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoomMgr::pooForAbsence(c.away, c.u), c.poo) << c.away << " " << c.u;

    struct Visit {
        const char* name;
        int64_t away;
        int lv;
        int minPoo, maxPoo;
    };
    const Visit visits[] = {
        {"one hour exactly", 3600, 12, 0, 0},
        {"one second more", 3601, 12, 1, 2},
        {"half a day and more", 13 * 3600, 12, 4, 5},
        {"only boxes", 13 * 3600, 0, 0, 0},
    };
    for (const auto& v : visits) {
        SCOPED_TRACE(v.name);
        animals().resetMyVuviduData();
        enter(v.away, v.lv);
        const auto& poo = roomMgr().pooList();
        EXPECT_GE(static_cast<int>(poo.size()), v.minPoo);
        EXPECT_LE(static_cast<int>(poo.size()), v.maxPoo);
        for (const vn::PooObj* p : poo) {
            EXPECT_TRUE(RoomMgr::ROOM_RECT.contains({p->x(), p->y()}));
            EXPECT_DOUBLE_EQ(p->scaleX(), RoomMgr::yScale(p->y(), 230));
            EXPECT_TRUE(inRoomList(p));
        }
        roomMgr().destroyGame();
        EXPECT_TRUE(roomMgr().pooList().empty());
    }
}

TEST_F(CoinPooTest, TouchingPooRemovesOneAndPaysAtOnceWithTheNextSave) {
    enter(2 * 3600);
    ASSERT_FALSE(roomMgr().pooList().empty());
    const size_t before = roomMgr().pooList().size();
    ASSERT_TRUE(vn::SaveMgr::getInstance().saveUserdataLocal());
    const int64_t gold0 = data().getUserGold();
    vn::PooObj* poo = roomMgr().pooList().front();
    const double px = poo->x(), py = poo->y();
    touch(*poo->getChildAt(0), eng::TouchPhase::Began, {px, py});
    EXPECT_EQ(roomMgr().pooList().size(), before - 1);
    EXPECT_FALSE(inRoomList(poo));
    EXPECT_EQ(data().getUserGold(), gold0 + RoomMgr::GOLD_POO);
    ASSERT_FALSE(room_.plusItems().empty());
    EXPECT_EQ(room_.plusItems().back().amount, RoomMgr::GOLD_POO);
    EXPECT_EQ(room_.plusItems().back().type, vn::RoomView::TYPE_GOLD);
    EXPECT_EQ(room_.plusItems().back().y, py - 40);
    // Shown now; the file has the old gold until the next save.
    EXPECT_EQ(eng::getInt(*record(vn::SaveMgr::USERDATA_FILE), "gold"), gold0);
    // The visit time moved in memory, so coming back within the hour makes no poo.
    EXPECT_EQ(data().getUpdt(), kNow);
    roomMgr().destroyGame();
    roomMgr().initGame();
    EXPECT_TRUE(roomMgr().pooList().empty());
    // The software renderer of the tests builds no poo particles.
    EXPECT_FALSE(roomMgr().hasPooParticles());
}

} // namespace
} // namespace roomtest2
