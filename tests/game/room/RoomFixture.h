#pragma once
// The room without a stage: the player-state fixture with the room's character factory built, a
// server time, and a frame that steps the room loop, the animation clock and the run clock by
// 1/60 s.
#include <cmath>
#include <memory>
#include <optional>

#include "engine/anim/Juggler.h"
#include "engine/core/Random.h"
#include "engine/display/DisplayObject.h"
#include "gameManager/AniMgr.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/ani/VuviduAni.h"
#include "tests/game/gameManager/StateFixture.h"

namespace roomtest2 {

inline constexpr int64_t kNow = 1'800'000'000;

class RoomFixture : public test::StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        eng::Juggler::main().purge();
        // The room exists from the start of a run (it draws its first fever wait when made).
        roomMgr();
        eng::Random::global().reseed(7);
        vn::AniMgr::getInstance().init();
        vn::BoardMgr::getInstance().setSvrTime(kNow);
        vn::ItemMgr::getInstance().init(&room_);
        vn::DataMgr& d = vn::DataMgr::getInstance();
        d.setWashLv(1);
        d.setDrugLv(1);
        d.setToyLv(1);
        d.setUpdt(kNow);
    }
    void TearDown() override {
        vn::RoomMgr::getInstance().destroyGame();
        vn::RoomMgr::getInstance().destroyIntro();
        eng::Juggler::main().purge();
        StateFixture::TearDown();
    }

    static vn::RoomMgr& roomMgr() { return vn::RoomMgr::getInstance(); }
    static vn::VuviduMgr& animals() { return vn::VuviduMgr::getInstance(); }

    // An owned animal of that level, accumulating gold since goldT, adopted at regtime.
    std::shared_ptr<vn::VuviduData> own(int idx, int lv, int64_t goldT = kNow, int64_t regtime = kNow, int exp = 0) {
        auto v = std::make_shared<vn::VuviduData>(idx, std::nullopt, 0, 1, lv, exp, 1, 1, 1, goldT, 0, regtime);
        animals().inputMyVuviduData(v);
        return v;
    }

    // The run clock on whole microseconds, so sixty frames make exactly one second.
    void tick(double seconds) { clock_.set(std::round((clock_.seconds() + seconds) * 1e6) / 1e6); }
    // One frame of the shown scene.
    void frame() {
        roomMgr().frameStep();
        eng::Juggler::main().advanceTime(1.0 / 60);
        tick(1.0 / 60);
        eng::DisplayObject::flushDisposed();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Seconds of tweens and delayed calls without room frames.
    void wait(double seconds) {
        eng::Juggler::main().advanceTime(seconds);
        tick(seconds);
        eng::DisplayObject::flushDisposed();
    }
};

} // namespace roomtest2
