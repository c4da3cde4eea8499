// The room's frame loop: scenes, placement, perspective scale, depth order, a long run under a
// fixed seed, and teardown while delayed steps are pending.
#include "tests/game/room/RoomFixture.h"

#include <cmath>
#include <vector>

#include "engine/particles/GpuCheck.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonClock.h"

namespace roomtest2 {
namespace {

using vn::RoomMgr;
using vn::VuviduAni;

class RoomLoopTest : public RoomFixture {};

// The fever and the event angel join the room list on every visit outside the tutorial; they wait
// at the top of the floor, so they sort first.
constexpr size_t kAngels = 2;

TEST_F(RoomLoopTest, ScaleFollowsTheHeightOnTheSceneFloor) {
    struct Case {
        const char* name;
        bool intro;
        double y, scale;
    };
    const Case cases[] = {
        {"room top", false, 230, 0.8},   {"room bottom", false, 490, 1.06}, {"box band top", false, 280, 0.85},
        {"box band bottom", false, 510, 1.08}, {"title top", true, 410, 0.8},  {"title bottom", true, 580, 0.97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        animals().resetMyVuviduData();
        if (c.intro) roomMgr().initIntro(&room_);
        else {
            own(1, 5);
            roomMgr().initGame();
        }
        VuviduAni* a = roomMgr().introActors().empty() ? animals().getMyVuviduAni().at(0) : roomMgr().introActors()[0];
        a->setPosition(200, c.y);
        // Freshly placed: unscaled until the next frame.
        frame();
        EXPECT_NEAR(a->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(a->scaleY(), c.scale, 1e-9);
        roomMgr().destroyGame();
        roomMgr().destroyIntro();
    }
}

TEST_F(RoomLoopTest, DepthOrderByRoundedHeightThenFurtherRightBehind) {
    for (int i = 1; i <= 4; ++i) own(i, 5);
    roomMgr().initGame();
    const auto& actors = animals().getMyVuviduAni();
    ASSERT_EQ(actors.size(), 4u);
    // A and B round to the same height (B further right, so behind); C rounds its half up.
    actors[0]->setPosition(100, 300.4);   // A
    actors[1]->setPosition(200, 299.6);   // B
    actors[2]->setPosition(50, 300.5);    // C
    actors[3]->setPosition(300, 250);     // D
    roomMgr().ctlRoomDepth();
    const eng::Sprite* layer = roomMgr().roomLayer();
    const std::vector<VuviduAni*> want{actors[3], actors[1], actors[0], actors[2]};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(layer->getChildIndex(want[i]), static_cast<int>(kAngels + i)) << i;
    const auto list = roomMgr().roomObjects();
    ASSERT_EQ(list.size(), kAngels + 4);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(list[kAngels + i], want[i]) << i;
}

TEST_F(RoomLoopTest, RoomFromTheRecordsAndTheTitleScene) {
    auto box = own(1, 0);
    auto baby = own(2, 10);
    auto grown = own(3, 11);
    roomMgr().initGame();
    EXPECT_TRUE(roomMgr().gameRunning());
    const auto& actors = animals().getMyVuviduAni();
    ASSERT_EQ(actors.size(), 3u);
    EXPECT_TRUE(actors[0]->isBox());
    EXPECT_TRUE(actors[0]->isMini());
    EXPECT_TRUE(actors[1]->isMini());
    EXPECT_FALSE(actors[2]->isMini());
    EXPECT_GE(actors[0]->y(), 280);
    EXPECT_LT(actors[0]->y(), 510);
    for (VuviduAni* a : actors) {
        EXPECT_TRUE(a->touchable());
        EXPECT_NE(a->getArmature(), nullptr);
        EXPECT_GE(a->x(), 40);
        EXPECT_LT(a->x(), 440);
    }
    // The room loop is the one that moves the skeletons.
    EXPECT_GE(eng::SkeletonClock::shared().size(), 3u);

    // A second set-up while the room shows leaves nothing of the first behind.
    roomMgr().initGame();
    EXPECT_EQ(animals().getMyVuviduAni().size(), 3u);
    EXPECT_EQ(roomMgr().roomObjects().size(), kAngels + 3);
    eng::DisplayObject::flushDisposed();
    EXPECT_EQ(roomMgr().roomLayer()->numChildren(), kAngels + 3);

    // Leaving with an animal selected drops the selection without touching the panel being torn down.
    animals().selectMyVuvidu(animals().getMyVuviduAni().at(2));
    const int statusUpdates = room_.statusUpdates();
    roomMgr().destroyGame();
    EXPECT_EQ(room_.statusUpdates(), statusUpdates);
    EXPECT_EQ(animals().getSelectedVuvidu(), nullptr);
    EXPECT_FALSE(roomMgr().gameRunning());
    EXPECT_TRUE(animals().getMyVuviduAni().empty());
    EXPECT_TRUE(roomMgr().roomObjects().empty());
    // Every body left the clock, so the room's factory may go.
    eng::DisplayObject::flushDisposed();
    EXPECT_EQ(eng::SkeletonClock::shared().size(), 0u);
    EXPECT_EQ(roomMgr().roomLayer()->numChildren(), 0u);

    roomMgr().initIntro(&room_);
    const auto shown = roomMgr().introActors();
    ASSERT_EQ(shown.size(), 4u);
    int minis = 0;
    for (VuviduAni* a : shown) {
        minis += a->isMini();
        EXPECT_FALSE(a->touchable());
        EXPECT_EQ(a->getVuviduData(), nullptr);
        EXPECT_EQ(a->levelBar(), nullptr);
        EXPECT_GE(a->y(), 410);
        EXPECT_LT(a->y(), 580);
        if (!a->isMini()) {
            EXPECT_GE(a->skin(), 1);
            EXPECT_LE(a->skin(), 5);
        } else {
            EXPECT_EQ(a->skin(), 1);
        }
    }
    EXPECT_EQ(minis, 1);
    roomMgr().destroyIntro();
    EXPECT_TRUE(roomMgr().introActors().empty());
    EXPECT_FALSE(roomMgr().introRunning());
}

TEST_F(RoomLoopTest, FreeRubyPulseAndEventAngelCountAndFeverWait) {
    own(1, 5);
    roomMgr().initIntro(&room_);
    roomMgr().destroyIntro();
    roomMgr().initGame();
    const int wait = roomMgr().feverWait();
    frames(599);
    EXPECT_EQ(room_.freerubyPulses(), 0);
    EXPECT_EQ(roomMgr().eventAngelCount(), 599);
    frame();
    EXPECT_EQ(room_.freerubyPulses(), 1);
    EXPECT_EQ(roomMgr().frameCount(), 0);
    EXPECT_EQ(roomMgr().eventAngelCount(), -1);
    EXPECT_EQ(roomMgr().feverWait(), wait - 600);
    // A large popup pauses the waits.
    roomMgr().feverChkStop();
    frames(30);
    EXPECT_EQ(roomMgr().feverWait(), wait - 600);
    roomMgr().feverChkStart();
    roomMgr().destroyGame();
    // The fever wait goes on across visits; the event angel's count starts again.
    roomMgr().initGame();
    EXPECT_EQ(roomMgr().feverWait(), wait - 600);
    EXPECT_EQ(roomMgr().eventAngelCount(), 0);
}

// Seven animals for 10 000 frames: every actor stays on the floor (less than a step beyond a
// target), and the same seed plays the same room again.
TEST_F(RoomLoopTest, SevenAnimalsUnderAFixedSeedReplayTheSameRoom) {
    const int levels[] = {0, 1, 4, 10, 11, 35, 70};
    for (int i = 0; i < 7; ++i) own(i + 1, levels[i], kNow - 200 * i, kNow - 100 * i);
    auto run = [&] {
        clock_.set(100);
        vn::BoardMgr::getInstance().setSvrTime(kNow);
        eng::Random::global().reseed(20261229);
        // The fever angel's wait runs across visits: both runs start it afresh.
        roomMgr().initFever();
        roomMgr().initGame();
        std::vector<eng::Point> out;
        for (int f = 0; f < 10000; ++f) {
            frame();
            if (f % 500 == 0)
                for (VuviduAni* a : animals().getMyVuviduAni()) {
                    EXPECT_GE(a->x(), 40 - 2.5);
                    EXPECT_LE(a->x(), 440 + 2.5);
                    EXPECT_GE(a->y(), 230 - 2.5);
                    EXPECT_LE(a->y(), 510 + 2.5);
                }
        }
        for (VuviduAni* a : animals().getMyVuviduAni()) out.push_back({a->x(), a->y()});
        roomMgr().destroyGame();
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), 7u);
    ASSERT_EQ(second.size(), 7u);
    int moved = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
    }
    // They did walk about (the box stays where it dropped).
    clock_.set(100);
    eng::Random::global().reseed(20261229);
    roomMgr().initFever();
    roomMgr().initGame();
    std::vector<eng::Point> start;
    for (VuviduAni* a : animals().getMyVuviduAni()) start.push_back({a->x(), a->y()});
    for (size_t i = 0; i < start.size(); ++i) moved += start[i].x != first[i].x || start[i].y != first[i].y;
    EXPECT_EQ(moved, 6);
}

// Leaving the room, selling and feeding while the actors' own and others' delayed steps are
// pending: none of them reaches a destroyed actor (the sanitizer build checks the memory).
TEST_F(RoomLoopTest, PendingStepsNeverReachADestroyedActor) {
    // A hardware-like renderer, so the actors carry their particle effects too.
    auto renderer = eng::SdlRenderer::createSoftware(8, 8);
    ASSERT_TRUE(renderer);
    eng::Renderer::setDriverDescriptionOverride("room test gpu");
    eng::setActiveRenderer(renderer.get());
    struct Restore {
        ~Restore() {
            eng::setActiveRenderer(nullptr);
            eng::Renderer::setDriverDescriptionOverride("");
        }
    } restore;
    ASSERT_TRUE(eng::hardwareRendering());
    auto box = own(1, 0);
    auto fed = own(2, 5, kNow, kNow, 4);
    auto sold = own(3, 12);
    roomMgr().initGame();
    VuviduAni* boxActor = animals().getVuviduAniAsData(box.get());
    VuviduAni* fedActor = animals().getVuviduAniAsData(fed.get());
    VuviduAni* soldActor = animals().getVuviduAniAsData(sold.get());
    ASSERT_TRUE(boxActor && fedActor && soldActor);
    frames(3);

    // Own steps: the box's follow-up (2 s), the face's return (1.6 s), the bubble start (2 s).
    box->setLv(1);
    boxActor->openBox();
    soldActor->eyeAni("eat");
    // Others' steps: the feeding animation (0.2 s) and the sale's removal (2.5 s).
    EXPECT_TRUE(animals().eatFeed(fedActor));
    animals().actSellVuvidu(sold.get());
    EXPECT_EQ(animals().getMyVuviduNum(), 2);
    roomMgr().destroyGame();
    wait(3);
    EXPECT_TRUE(roomMgr().roomObjects().empty());
    EXPECT_TRUE(animals().getMyVuviduAni().empty());

    // A new visit: the old sale removal must not take the new actors.
    roomMgr().initGame();
    VuviduAni* again = animals().getVuviduAniAsData(fed.get());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(animals().eatFeed(again));
    frames(200);
    EXPECT_EQ(animals().getMyVuviduAni().size(), 2u);
    EXPECT_EQ(again->eats(), 1);

    // Sold within its effects' delays: it plays on for 2.5 s, then leaves; its pending face
    // return and the feeding animation find it gone.
    VuviduAni* other = animals().getVuviduAniAsData(box.get());
    ASSERT_NE(other, nullptr);
    other->eyeAni("eat");
    EXPECT_TRUE(animals().eatFeed(other));
    animals().actSellVuvidu(box.get());
    frames(60);
    EXPECT_EQ(roomMgr().roomObjects().size(), kAngels + 2);
    frames(100);
    EXPECT_EQ(roomMgr().roomObjects().size(), kAngels + 1);
    wait(3);
    frames(10);
    EXPECT_EQ(roomMgr().roomObjects().size(), kAngels + 1);

    // An evolution replaces an actor whose feeding animation is still due.
    VuviduAni* before = animals().getVuviduAniAsData(fed.get());
    ASSERT_NE(before, nullptr);
    fed->setLv(9);
    fed->setExp(4);
    EXPECT_TRUE(animals().eatFeed(before));
    ASSERT_TRUE(roomMgr().removeVuvidu(before));
    EXPECT_FALSE(roomMgr().removeVuvidu(before));
    wait(1);
    EXPECT_TRUE(animals().getMyVuviduAni().empty());
}

} // namespace
} // namespace roomtest2
