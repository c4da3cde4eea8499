#pragma once
// A fresh run for the player-state tests: its own managers, private storage in a temp folder,
// a run-time clock the test sets by hand, a room screen for the tutorial flag, and a record of
// every request the client builds.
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
#include "tests/engine/TempDir.h"

namespace test {

class ManualClock final : public eng::Clock {
public:
    double tick() override { return 0; }
    double seconds() const override { return t_; }
    void set(double seconds) { t_ = seconds; }
    void advance(double seconds) { t_ += seconds; }

private:
    double t_ = 0;
};

// Seconds since the epoch of a UTC calendar moment.
inline int64_t utcSeconds(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    namespace c = std::chrono;
    const c::sys_days date{c::year{y} / c::month{m} / c::day{d}};
    return c::duration_cast<c::seconds>(date.time_since_epoch()).count() + h * 3600 + mi * 60 + s;
}

// The client's message box and indicator, recorded instead of drawn.
class QuietView final : public vn::ConnView {
public:
    void showLoading() override {}
    void hideLoading() override {}
    void showMsg(const std::string& key, std::any) override { messages.push_back(key); }
    std::vector<std::string> messages;
};

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        prevTz_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
        setZone("UTC0");
        prevLang_ = vn::Main::LANG();
        vn::GameContext::current().settings().lang = "en";
        ctx_ = std::make_unique<vn::GameContext>();
        storage_ = std::make_unique<eng::Storage>(dir_.path());
        storage_->setSyncWrites(false);
        vn::AppLinks::getInstance().storage = storage_.get();
        eng::setAppClock(&clock_);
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
        ctx_.reset();
        eng::setAppClock(nullptr);
        vn::GameContext::current().settings().lang = prevLang_;
        if (prevTz_) setenv("TZ", prevTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    static void setZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

    eng::Storage& storage() { return *storage_; }
    std::optional<eng::Json> record(const std::string& name) { return storage_->readRecord(name); }
    void put(const std::string& name, const eng::Json& rec) { ASSERT_TRUE(storage_->writeRecord(name, rec)); }
    int sentCount(const std::string& flag) const {
        int n = 0;
        for (const auto& s : sent_) n += s.first == flag;
        return n;
    }

    TempDir dir_;
    std::unique_ptr<vn::GameContext> ctx_;
    std::unique_ptr<eng::Storage> storage_;
    ManualClock clock_;
    vn::InGame room_{nullptr};
    std::vector<std::pair<std::string, eng::Json>> sent_;
    QuietView view_;

private:
    std::optional<std::string> prevTz_;
    std::string prevLang_;
};

} // namespace test
