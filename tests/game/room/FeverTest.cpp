// The angels and the fever: the drop sizes by the animals' average level, a fever started by a tap
// that ends after its time and pays what its taps threw, the angels' waits, the event angel's
// video offer, and leaving the room in the middle of a fever and of a work.
#include "tests/game/room/MakerFixture.h"

#include <algorithm>
#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/native/StandIns.h"
#include "engine/native/VideoAdServiceStandIn.h"
#include "manager/AdMgr.h"
#include "rozev/UnityAdsExt.h"
#include "rozev/ZoZIRUVE.h"
#include "objects/ArrowObj.h"
#include "objects/FeverObj.h"
#include "ui/PopMsg.h"

namespace roomtest2 {
namespace {

using vn::AngelObj;
using vn::FeverObj;
using vn::RoomMgr;

// The room screen's fever steps as it connects them: the overlay on start, and on the end the
// overlay stops and the angel leaves.
class FeverRoom : public vn::InGame {
public:
    FeverRoom() : vn::InGame(nullptr) { fever = addChild(std::make_unique<FeverObj>(&RoomMgr::getInstance())); }
    void startFever() override {
        ++starts;
        fever->init();
    }
    void endFever() override {
        vn::InGame::endFever();
        fever->destroy();
        RoomMgr::getInstance().endFeverAngel();
    }
    FeverObj* fever = nullptr;
    int starts = 0;
};

class FeverTest : public MakerFixture {
protected:
    void TearDown() override {
        roomMgr().destroyGame();
        // The room forgets the test's screen before it goes.
        roomMgr().initIntro(&room_);
        roomMgr().destroyIntro();
        view_.reset();
        MakerFixture::TearDown();
    }
    FeverRoom& enterWithFever() {
        view_ = std::make_unique<FeverRoom>();
        enter(view_.get());
        return *view_;
    }
    static AngelObj& feverAngel() { return *roomMgr().getFeverAngel(); }
    // Where the angel's body is on the stage.
    static eng::Point angelAt(const AngelObj& a) {
        return onStage(*a.body(), {a.body()->quadWidth() / 2, a.body()->quadHeight() / 2});
    }
    static void touchAngel(AngelObj& a) {
        const eng::Point p = angelAt(a);
        touch(*const_cast<eng::MovieClip*>(a.body()), eng::TouchPhase::Began, p.x, p.y);
    }
    // A crossing of the fever angel, touched one second in.
    void startFeverByTap() {
        roomMgr().initFeverAngel();
        frames(60);
        touchAngel(feverAngel());
    }
    static void tapCover(FeverRoom& v, eng::Point at) { tap(*v.fever->cover(), at.x, at.y); }

    std::unique_ptr<FeverRoom> view_;
};

TEST_F(FeverTest, DropSizesFollowTheAverageLevel) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        int feed, gold;
    };
    const Case cases[] = {
        {"no animals", {}, 20, 10},       {"average 10", {10}, 20, 10},   {"a box counts as 0", {20, 0}, 20, 10},
        {"average 11", {11, 11}, 28, 13}, {"average 15", {15}, 60, 27},   {"average 20", {20}, 100, 45},
        {"average 25", {25}, 140, 62},    {"average 30", {30}, 180, 80},  {"average 35", {35}, 220, 97},
        {"above 35", {60, 50}, 220, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animals().resetMyVuviduData();
        int idx = 0;
        for (int lv : c.levels) own(++idx, lv);
        FeverRoom& v = enterWithFever();
        startFeverByTap();
        EXPECT_EQ(v.starts, 1);
        EXPECT_EQ(roomMgr().feverFeed(), c.feed);
        EXPECT_EQ(roomMgr().feverGold(), c.gold);
        roomMgr().destroyGame();
    }
}

TEST_F(FeverTest, AFeverStartedByATapEndsAfterItsTimeAndPaysWhatTheTapsThrew) {
    own(1, 20);
    own(2, 25);
    FeverRoom& v = enterWithFever();
    AngelObj& angel = feverAngel();
    EXPECT_FALSE(angel.visible()) << "hidden until its first crossing";
    EXPECT_EQ(roomMgr().getEventAngel()->type(), AngelObj::TYPE_EVENT);
    const int64_t gold0 = vn::DataMgr::getInstance().getUserGold();
    const int64_t feed0 = vn::DataMgr::getInstance().getUserFeed();

    startFeverByTap();
    ASSERT_EQ(v.starts, 1);
    EXPECT_EQ(roomMgr().feverCount(), RoomMgr::FEVER_TIME);
    EXPECT_TRUE(v.fever->running());
    EXPECT_TRUE(v.fever->visible());
    EXPECT_TRUE(angel.wandering());
    EXPECT_EQ(angel.wingFps(), AngelObj::FEVER_FPS);
    EXPECT_TRUE(angel.arrow()->visible());
    for (vn::VuviduAni* a : animals().getMyVuviduAni()) EXPECT_TRUE(a->inFever());
    EXPECT_EQ(roomMgr().feverFeed(), 116);  // average 22
    EXPECT_EQ(roomMgr().feverGold(), 52);
    // One fever per crossing.
    EXPECT_FALSE(angel.hasEventListener(eng::events::Touch));
    touchAngel(angel);
    EXPECT_EQ(v.starts, 1);

    int hits = 0, frame0 = 0;
    std::vector<int> effects;
    while (roomMgr().feverCount() > 20) {
        frames(10);
        frame0 += 10;
        // A tap beside the angel throws nothing.
        const eng::Point at = angelAt(angel);
        const RoomMgr::FeverThrow before = roomMgr().feverThrown();
        tapCover(v, {at.x < 240 ? 470.0 : 10.0, 120});
        EXPECT_EQ(roomMgr().feverThrown().drops, before.drops);
        const int next = v.fever->nextHit();
        tapCover(v, at);
        ++hits;
        EXPECT_TRUE(v.fever->hitEffect(next)->visible());
        effects.push_back(next);
        if (frame0 == 120) {
            // The burst has given way to the light; the arrow has gone.
            EXPECT_FALSE(v.fever->burst()->visible());
            EXPECT_TRUE(v.fever->light()->visible());
            EXPECT_TRUE(eng::SkeletonClock::shared().contains(v.fever->light()));
            EXPECT_FALSE(angel.arrow()->visible());
        }
    }
    ASSERT_GE(effects.size(), 4u);
    EXPECT_EQ(std::vector<int>(effects.begin(), effects.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
    const RoomMgr::FeverThrow thrown = roomMgr().feverThrown();
    EXPECT_GE(thrown.drops, hits);
    EXPECT_LE(thrown.drops, 2 * hits);
    EXPECT_EQ(thrown.gold % 52, 0);
    EXPECT_EQ(thrown.feed % 116, 0);
    EXPECT_EQ((thrown.gold / 52) + (thrown.feed / 116), thrown.drops);

    frames(roomMgr().feverCount() - 1);
    EXPECT_TRUE(v.fever->running());
    frame();
    EXPECT_EQ(roomMgr().feverCount(), 0);
    EXPECT_EQ(v.feverEnds(), 1);
    EXPECT_FALSE(v.fever->running());
    EXPECT_FALSE(v.fever->visible());
    EXPECT_FALSE(eng::SkeletonClock::shared().contains(v.fever->light()));
    EXPECT_FALSE(angel.wandering());
    EXPECT_EQ(angel.wingFps(), AngelObj::FPS);
    for (vn::VuviduAni* a : animals().getMyVuviduAni()) EXPECT_FALSE(a->inFever());
    // The angel flies off to the nearer side.
    wait(1.1);
    EXPECT_TRUE(angel.x() <= -100 || angel.x() >= 580);
    // Taps after the fever throw nothing more.
    tapCover(v, angelAt(angel));
    EXPECT_EQ(roomMgr().feverThrown().drops, thrown.drops);

    // The drops lie, fly to the counters and are credited: exactly what the taps threw.
    frames(1200);
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0 + thrown.gold);
    EXPECT_EQ(vn::DataMgr::getInstance().getUserFeed(), feed0 + thrown.feed);
}

TEST_F(FeverTest, WithHardwareRenderingTheStarsFollowTheBurst) {
    const HardwareRendering gpu;
    ASSERT_TRUE(eng::hardwareRendering());
    FeverRoom& v = enterWithFever();
    ASSERT_NE(v.fever->stars(), nullptr);
    startFeverByTap();
    EXPECT_FALSE(v.fever->stars()->isEmitting());
    frames(120);
    EXPECT_TRUE(v.fever->stars()->visible());
    EXPECT_TRUE(v.fever->stars()->isEmitting());
    frames(roomMgr().feverCount());
    EXPECT_FALSE(v.fever->stars()->isEmitting());
}

TEST_F(FeverTest, TheFeverAngelWaitsAndCrossesWhenItsCountRunsOut) {
    const int first = roomMgr().feverWait();
    EXPECT_GE(first, 60 * 120);
    EXPECT_LT(first, 60 * 210);
    // The tutorial's visit has no angels: the wait runs out and stays so.
    vn::DataMgr::getInstance().setTutoAct(1);
    enter();
    EXPECT_EQ(roomMgr().getFeverAngel(), nullptr);
    EXPECT_EQ(roomMgr().getEventAngel(), nullptr);
    frames(first);
    EXPECT_LE(roomMgr().feverWait(), 0);
    roomMgr().destroyGame();
    // Right after the tutorial the angel crosses on the first counted frame.
    vn::DataMgr::getInstance().setTutoAct(0);
    enter();
    AngelObj& angel = feverAngel();
    EXPECT_FALSE(angel.visible());
    frame();
    EXPECT_TRUE(angel.visible());
    EXPECT_TRUE(angel.hasEventListener(eng::events::Touch));
    const int next = roomMgr().feverWait();
    EXPECT_GE(next, 60 * 240);
    EXPECT_LT(next, 60 * 360);
    // A crossing runs 15 s from one side to the other at a height of the floor's band.
    const double y = angel.y();
    EXPECT_GE(y, 295);
    EXPECT_LT(y, 530);
    const bool left = angel.facesLeft();
    EXPECT_NEAR(angel.x(), left ? 530 : -50, 2) << "one frame into the crossing";
    frames(15 * 60 + 1);
    EXPECT_EQ(angel.x(), left ? -100 : 580);
    EXPECT_EQ(angel.y(), y);

    // Later waits spread over 4 to 6 minutes.
    int lo = 1 << 30, hi = 0;
    for (int i = 0; i < 300; ++i) {
        roomMgr().initFeverAngel();
        lo = std::min(lo, roomMgr().feverWait());
        hi = std::max(hi, roomMgr().feverWait());
    }
    EXPECT_GE(lo, 60 * 240);
    EXPECT_LT(lo, 60 * 245);
    EXPECT_LT(hi, 60 * 360);
    EXPECT_GE(hi, 60 * 355);
}

TEST_F(FeverTest, TheEventAngelOffersAVideoOncePerVisit) {
    struct Case {
        const char* name;
        bool ready, coolDown;
        int paused;  // frames with a large popup open at the start of the visit
        bool shows;
    };
    const Case cases[] = {
        {"video ready", true, false, 0, true},
        {"no video", false, false, 0, false},
        {"cool-down", true, true, 0, false},
        {"large popup first", true, false, 300, true},
    };
    // The video comes from the second network's stand-in (the first one has none), once the ads
    // have started as the application starts them.
    eng::StandInConfig config;
    config.perId[vn::ZoZIRUVE::EXTENSION_ID].fill = false;
    phone_.useStandIns(config);
    vn::AdMgr& ads = vn::AdMgr::getInstance();
    ads.preLoad();
    auto video = phone_.standIn<eng::VideoAdServiceStandIn>(vn::UnityAdsExt::EXTENSION_ID);
    ASSERT_TRUE(video);
    const auto videoReady = [&](bool ready) {
        video->settings().fill = ready;
        // A video already loaded is played and closed; with no fill none loads again.
        if (!ready && ads.hasVideoAd()) {
            ads.showVideoAd("rand_ruby");
            eng::actOnStandIn(phone_.extensions, vn::UnityAdsExt::EXTENSION_ID, "close");
        }
        phone_.advance(0.5);
        vn::PopMsg::getInstance().destroy();
        ASSERT_EQ(ads.hasVideoAd(), ready);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        videoReady(c.ready);
        if (storage().exists(vn::AdMgr::VIDEO_FILE)) {
            ASSERT_TRUE(storage().remove(vn::AdMgr::VIDEO_FILE));
        }
        if (c.coolDown) ads.saveVideoDelay();
        enter();
        AngelObj& angel = *roomMgr().getEventAngel();
        if (c.paused) {
            roomMgr().feverChkStop();
            frames(c.paused);
            roomMgr().feverChkStart();
        }
        frames(599);
        EXPECT_FALSE(angel.visible());
        frame();
        EXPECT_EQ(roomMgr().eventAngelCount(), -1);
        EXPECT_EQ(angel.visible(), c.shows);
        if (c.shows) {
            touchAngel(angel);
            EXPECT_EQ(vn::PopMsg::getInstance().type(), "ready_video");
            EXPECT_FALSE(angel.hasEventListener(eng::events::Touch)) << "one offer per crossing";
        }
        // Only one try per visit.
        frames(1200);
        EXPECT_EQ(roomMgr().eventAngelCount(), -1);
        roomMgr().destroyGame();
    }
}

TEST_F(FeverTest, LeavingMidFeverAndMidWorkLeavesNothingPending) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setFeedMakerLv(1);
    d.setFeedMakerX(200);
    d.setFeedMakerY(400);
    own(1, 20);
    own(2, 20);
    const HardwareRendering gpu;
    FeverRoom& v = enterWithFever();
    vn::VuviduAni* worker = animals().getMyVuviduAni().at(1);
    worker->setPosition(200, 440);
    ASSERT_TRUE(roomMgr().chkHitMaker(worker, false));
    startFeverByTap();
    frames(20);   // the burst still plays
    tapCover(v, angelAt(feverAngel()));
    const eng::Armature* light = v.fever->light();
    const eng::ParticleSystem* stars = v.fever->stars();

    roomMgr().destroyGame();
    EXPECT_EQ(roomMgr().feverCount(), 0);
    EXPECT_EQ(v.feverEnds(), 1);
    EXPECT_FALSE(v.fever->running());
    EXPECT_EQ(roomMgr().getFeverAngel(), nullptr);
    EXPECT_EQ(roomMgr().getEventAngel(), nullptr);
    EXPECT_EQ(roomMgr().getMakerObj(RoomMgr::MAKER_FEED), nullptr);
    EXPECT_TRUE(roomMgr().roomObjects().empty());
    // Nothing scheduled before leaving runs on: the burst that was cut short starts no light.
    wait(5);
    for (int i = 0; i < 200; ++i) eng::SkeletonClock::shared().tick();
    EXPECT_FALSE(light->visible());
    EXPECT_FALSE(eng::SkeletonClock::shared().contains(light));
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->isEmitting());

    // The next visit: no fever, the product of the unfinished work waits.
    enter(&v);
    EXPECT_EQ(roomMgr().feverCount(), 0);
    EXPECT_FALSE(feverAngel().visible());
    EXPECT_TRUE(roomMgr().getMakerObj(RoomMgr::MAKER_FEED)->hasProduct());
    for (vn::VuviduAni* a : animals().getMyVuviduAni()) EXPECT_FALSE(a->inFever());
    // Leaving once more, then the screen releases its overlay as it does when it is dropped.
    startFeverByTap();
    frames(30);
    roomMgr().destroyGame();
    v.removeChildren(true);
    wait(3);
    for (int i = 0; i < 200; ++i) eng::SkeletonClock::shared().tick();
}

} // namespace
} // namespace roomtest2
