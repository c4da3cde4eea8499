// The room's feeding and care, headless: feeding the selected animal up to a level-up with the
// flying feed and the top bar rolling, the refusals, the care object dragged onto animals that
// want a wash, medicine or a toy, production's texts on the controls, and leaving the room while
// feed is still in flight.
#include "tests/game/room/RoomFixture.h"

#include <memory>

#include "engine/display/Stage.h"
#include "gameManager/FeedMgr.h"
#include "objects/FeedControls.h"
#include "objects/FeedFlights.h"
#include "objects/NeedObj.h"
#include "screens/InGameFeed.h"
#include "ui/PopMsg.h"
#include "ui/TopInter.h"

namespace roomtest2 {
namespace {

using vn::NeedObj;
using vn::VuviduAni;

class FeedCareTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        vn::DataMgr::getInstance().setFeedLv(1);
        strip_ = phone_.stage.addChild(std::make_unique<eng::Sprite>());
        layer_ = phone_.stage.addChild(std::make_unique<eng::Sprite>());
        feed_.build(*strip_, *layer_, false);
    }
    void TearDown() override {
        feed_.leave();
        phone_.stage.removeChildren(true);
        RoomFixture::TearDown();
    }
    // The room with one animal, selected.
    VuviduAni* selected(int lv) {
        own(1, lv);
        roomMgr().initGame();
        VuviduAni* a = animals().getMyVuviduAni().at(0);
        a->setPosition(150, 350);
        frame();
        animals().selectMyVuvidu(a);
        return a;
    }
    eng::Point centreOf(const VuviduAni& a) const {
        const eng::Rect r = a.getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height * 0.6};
    }
    void touch(eng::TouchPhase phase, eng::Point p) { phone_.stage.handleTouch(1, phase, p.x, p.y); }
    // The care object dragged from its home to the point in `moves` steps and let go there.
    void drag(eng::Point to, int moves = 1) {
        const eng::Point home{NeedObj::NEED_OBJ_SX, NeedObj::NEED_OBJ_SY};
        touch(eng::TouchPhase::Began, home);
        for (int i = 1; i <= moves; ++i) touch(eng::TouchPhase::Moved, {to.x + (i % 2), to.y});
        touch(eng::TouchPhase::Ended, to);
    }

    eng::Sprite* strip_ = nullptr;
    eng::Sprite* layer_ = nullptr;
    vn::InGameFeed feed_;
};

TEST_F(FeedCareTest, FeedingToALevelUpFliesTheFeedAndRollsTheTopBar) {
    vn::TopInter bar(nullptr);
    bar.init();
    VuviduAni* a = selected(9);
    vn::DataMgr& d = vn::DataMgr::getInstance();
    const int64_t cost = vn::VuviduMgr::getLvFeedNum(9);
    d.setUserFeed(5 * cost + 50);
    d.updateTopInter();
    feed_.enter({});
    EXPECT_EQ(feed_.controls()->stageFeed()->currentFrame(), vn::FeedControls::pileFrame(5 * cost + 50));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const eng::Point head = layer_->globalToLocal(a->localToGlobal({0, 0}));
        ASSERT_TRUE(feed_.feed());
        // One image from the pile, on its way to the animal's head.
        eng::Image* img = feed_.flights()->image(i);
        EXPECT_TRUE(img->visible());
        frames(12);
        EXPECT_NEAR(img->x(), head.x, 1e-6);
        EXPECT_NEAR(img->y(), head.y - 30, 1e-6);
        frames(2);
        EXPECT_FALSE(img->visible());
        frames(20);
    }
    EXPECT_EQ(a->getVuviduData()->lv(), 10);
    EXPECT_EQ(a->getVuviduData()->exp(), 0);
    EXPECT_EQ(sentCount("save_one_vuvidu"), 1);
    EXPECT_EQ(d.getUserFeed(), 50);
    EXPECT_EQ(bar.counter(vn::TopInter::TYPE_FEED)->num(), 50);
    EXPECT_EQ(feed_.controls()->stageFeed()->currentFrame(), 0);
    EXPECT_EQ(feed_.flights()->nextIndex(), 5);
    // Level 10 must evolve: refused without a message or a cost.
    d.setUserFeed(100000);
    EXPECT_FALSE(feed_.feed());
    EXPECT_EQ(d.getUserFeed(), 100000);
    EXPECT_TRUE(vn::PopMsg::getInstance().type().empty());
}

TEST_F(FeedCareTest, FeedingRefusals) {
    struct Case {
        const char* name;
        int lv;
        int64_t feed;  // -1: exactly the cost
        bool fed;
        const char* message;
    };
    const Case cases[] = {
        {"box", 0, 100000, false, ""},          {"level 9", 9, -1, true, ""},
        {"level 11", 11, -1, true, ""},         {"level 20", 20, 100000, false, ""},
        {"level 60", 60, 100000, false, ""},    {"level 70", 70, 100000, false, ""},
        {"one short", 11, -2, false, "not_enough_feed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vn::PopMsg::getInstance().destroy();
        animals().resetMyVuviduData();
        roomMgr().destroyGame();
        selected(c.lv);
        const int64_t cost = vn::VuviduMgr::getLvFeedNum(c.lv);
        const int64_t have = c.feed == -1 ? cost : c.feed == -2 ? cost - 1 : c.feed;
        vn::DataMgr::getInstance().setUserFeed(have);
        EXPECT_EQ(feed_.feed(), c.fed);
        EXPECT_EQ(vn::DataMgr::getInstance().getUserFeed(), c.fed ? have - cost : have);
        EXPECT_EQ(vn::PopMsg::getInstance().type(), c.message);
    }
    // Nothing selected: nothing at all.
    animals().selectMyVuvidu(nullptr);
    EXPECT_FALSE(feed_.feed());
}

TEST_F(FeedCareTest, WashMedicineAndToyNeedsSatisfiedByDragging) {
    for (int i = 1; i <= 3; ++i) own(i, 5);
    roomMgr().initGame();
    const auto& actors = animals().getMyVuviduAni();
    ASSERT_EQ(actors.size(), 3u);
    actors[0]->setPosition(90, 300);
    actors[1]->setPosition(240, 300);
    actors[2]->setPosition(390, 300);
    frame();
    actors[0]->startNeedAct(VuviduAni::NEED_CLEAN);
    actors[1]->startNeedAct(VuviduAni::NEED_DRUG);
    actors[2]->startNeedAct(VuviduAni::NEED_TOY);
    feed_.enter({});
    vn::DataMgr& d = vn::DataMgr::getInstance();
    NeedObj* obj = feed_.needObj();
    ASSERT_EQ(obj->kind(), NeedObj::NEED_CLEAN);

    // Washing counts one rub per move over the animal; fewer than twenty leave it dirty.
    drag(centreOf(*actors[0]), VuviduAni::WASH_RUBS - 1);
    EXPECT_EQ(actors[0]->needKind(), VuviduAni::NEED_CLEAN);
    EXPECT_EQ(obj->clip()->x(), NeedObj::NEED_OBJ_SX);
    EXPECT_EQ(obj->clip()->y(), NeedObj::NEED_OBJ_SY);
    drag(centreOf(*actors[0]), VuviduAni::WASH_RUBS);
    EXPECT_EQ(actors[0]->needKind(), VuviduAni::NEED_NONE);
    EXPECT_FALSE(actors[0]->isDirty());

    // The medicine on the animal that wants a toy does nothing; on the sick one it heals.
    phone_.tapOn(*feed_.arrowRight());
    ASSERT_EQ(obj->kind(), NeedObj::NEED_DRUG);
    drag(centreOf(*actors[2]));
    EXPECT_EQ(actors[2]->needKind(), VuviduAni::NEED_TOY);
    drag(centreOf(*actors[1]));
    EXPECT_EQ(actors[1]->needKind(), VuviduAni::NEED_NONE);

    // Left from the wash wraps to the toy.
    phone_.tapOn(*feed_.arrowLeft());
    phone_.tapOn(*feed_.arrowLeft());
    ASSERT_EQ(obj->kind(), NeedObj::NEED_TOY);
    EXPECT_EQ(obj->clip()->currentFrame(), NeedObj::frameFor(NeedObj::NEED_TOY, d.getToyLv()));
    drag(centreOf(*actors[2]));
    EXPECT_EQ(actors[2]->needKind(), VuviduAni::NEED_NONE);

    // A drop away from every animal: the object just goes home.
    drag({240, 450});
    EXPECT_EQ(obj->clip()->x(), NeedObj::NEED_OBJ_SX);
}

TEST_F(FeedCareTest, CareFramesFollowTheLevels) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setWashLv(4);
    d.setDrugLv(10);
    feed_.enter({});
    NeedObj* obj = feed_.needObj();
    EXPECT_EQ(obj->clip()->currentFrame(), 3);
    feed_.changeNeedObj(+1);
    EXPECT_EQ(obj->clip()->currentFrame(), 19);
    d.setDrugLv(2);
    feed_.updateNeedObj();
    EXPECT_EQ(obj->clip()->currentFrame(), 11);
    feed_.changeNeedObj(+1);
    feed_.changeNeedObj(+1);
    EXPECT_EQ(obj->kind(), NeedObj::NEED_CLEAN);
    // Held back (the tutorial, a fever): the player's drag does nothing.
    feed_.leave();
    feed_.enter([] { return true; });
    touch(eng::TouchPhase::Began, {NeedObj::NEED_OBJ_SX, NeedObj::NEED_OBJ_SY});
    touch(eng::TouchPhase::Moved, {100, 100});
    EXPECT_EQ(obj->clip()->x(), NeedObj::NEED_OBJ_SX);
    touch(eng::TouchPhase::Ended, {100, 100});
}

TEST_F(FeedCareTest, ProductionTextsOnTheControls) {
    feed_.enter({});
    vn::FeedControls* c = feed_.controls();
    vn::FeedMgr& f = vn::FeedMgr::getInstance();
    vn::DataMgr::getInstance().setUserGold(100000);
    EXPECT_EQ(c->price()->num(), 120);
    EXPECT_FALSE(c->collectBubble()->visible());
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(f.makeFeed());
    // Full: the mark instead of a price.
    EXPECT_EQ(c->priceIcon()->currentFrame(), 1);
    EXPECT_FALSE(c->price()->visible());
    EXPECT_EQ(c->minutes()->num(), 30);
    EXPECT_TRUE(c->collectBubble()->visible());
    const int64_t made = f.getSaveObj().makedFeed;
    EXPECT_EQ(c->madeNum()->num(), made);
    // The collect bubble: flights at once, the balance and the pile 0.3 s later.
    vn::DataMgr::getInstance().setUserFeed(99);
    // The menu on its second page.
    strip_->setX(-417);
    phone_.tapOn(*c->collectBubble());
    EXPECT_FALSE(c->collectBubble()->visible());
    frames(1);
    EXPECT_EQ(feed_.flights()->flying(), 1);
    frames(18);
    EXPECT_EQ(feed_.flights()->flying(), vn::FeedFlights::flightCount(made));
    EXPECT_EQ(vn::DataMgr::getInstance().getUserFeed(), 99 + made);
    EXPECT_EQ(c->stageFeed()->currentFrame(), 1);
    frames(60);
    EXPECT_EQ(feed_.flights()->flying(), 0);
}

TEST_F(FeedCareTest, CollectFlightCountsAndTheBigAmount) {
    struct Case {
        int64_t amount;
        int flights;
    };
    for (const Case& c : {Case{99, 3}, Case{100, 4}, Case{999, 4}, Case{1000, 5}, Case{10000, 6}, Case{500000, 6}})
        EXPECT_EQ(vn::FeedFlights::flightCount(c.amount), c.flights) << c.amount;
    vn::FeedControls* c = feed_.controls();
    c->updateFeedMakeTime(0, 0, 0, 99999);
    // Full size from x 12 up to five digits; above, 0.9 and 3 points further right.
    EXPECT_DOUBLE_EQ(c->madeNum()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(c->madeNum()->x(), 12);
    c->updateFeedMakeTime(0, 0, 0, 100000);
    EXPECT_DOUBLE_EQ(c->madeNum()->scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(c->madeNum()->x(), 15);
    for (const auto& [feed, frame] : {std::pair{99, 0}, std::pair{100, 1}, std::pair{9999, 1}, std::pair{10000, 2}}) {
        c->updateStageFeed(feed);
        EXPECT_EQ(c->stageFeed()->currentFrame(), frame) << feed;
    }
}

TEST_F(FeedCareTest, LeavingTheRoomDuringFeedFlightsTouchesNothingDestroyed) {
    selected(5);
    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setUserFeed(100000);
    d.setUserGold(100000);
    feed_.enter({});
    ASSERT_TRUE(feed_.feed());
    ASSERT_TRUE(vn::FeedMgr::getInstance().makeFeed());
    const int64_t made = vn::FeedMgr::getInstance().getSaveObj().makedFeed;
    vn::FeedMgr::getInstance().getMakedFeed();
    frames(3);
    // The room goes while the feeding flight and the collection's later flights are pending.
    feed_.leave();
    roomMgr().destroyGame();
    strip_->removeFromParent(true);
    layer_->removeFromParent(true);
    strip_ = layer_ = nullptr;
    eng::DisplayObject::flushDisposed();
    EXPECT_FALSE(feed_.isBuilt());
    EXPECT_FALSE(vn::FeedMgr::getInstance().running());
    const int64_t feed0 = d.getUserFeed();
    frames(60);
    // The collected feed is still credited, once.
    EXPECT_EQ(d.getUserFeed(), feed0 + made);
    // Feed production reaching for the room finds none.
    vn::FeedMgr::getInstance().calcFeed();
    EXPECT_FALSE(feed_.feed());
}

} // namespace
} // namespace roomtest2
