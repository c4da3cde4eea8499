#pragma once
// A fresh run for the player-state tests (the game harness): its own managers, private storage
// in a temp folder, a run-time clock the test sets by hand, a room screen for the tutorial flag,
// and a record of every request the client builds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppLinks.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnPorts.h"
#include "net/ConnectMgr.h"
#include "screens/InGame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/QuietView.h"

namespace test {

// Seconds since the epoch of a UTC calendar moment.
inline int64_t utcSeconds(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    namespace c = std::chrono;
    const c::sys_days date{c::year{y} / c::month{m} / c::day{d}};
    return c::duration_cast<c::seconds>(date.time_since_epoch()).count() + h * 3600 + mi * 60 + s;
}

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        prevTz_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
        setZone("UTC0");
        clock_.set(100);
        vn::SaveMgr::getInstance().init(&room_);
        vn::VuviduMgr::getInstance().init(&room_);
        vn::ConnectMgr::getInstance().setView(&view_);
        vn::ConnectMgr::getInstance().setRequestTap(
            [this](const std::string& flag, const eng::Json& body) { sent_.emplace_back(flag, body); });
    }
    void TearDown() override {
        eng::DisplayObject::flushDisposed();
        vn::ConnectMgr::getInstance().setView(nullptr);
        // Never unset: a variable added again later moves the environment under SDL's threads.
        setenv("TZ", prevTz_ ? prevTz_->c_str() : ":/etc/localtime", 1);
        tzset();
    }

    static void setZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

    eng::Storage& storage() { return phone_.storage; }
    std::optional<eng::Json> record(const std::string& name) { return storage().readRecord(name); }
    void put(const std::string& name, const eng::Json& rec) { ASSERT_TRUE(storage().writeRecord(name, rec)); }
    int sentCount(const std::string& flag) const {
        int n = 0;
        for (const auto& s : sent_) n += s.first == flag;
        return n;
    }

    GameHarness phone_;
    ManualClock& clock_ = phone_.clock;
    vn::InGame room_{nullptr};
    std::vector<std::pair<std::string, eng::Json>> sent_;
    QuietView view_;

private:
    std::optional<std::string> prevTz_;
};

} // namespace test
