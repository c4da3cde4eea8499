// The harness's own promises the fixtures lean on: a phone inside another owns the run clock and
// the current context only while it lives, and a restart keeps the files and the run settings but
// not the managers.
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "gameManager/DataMgr.h"

namespace {

TEST(GameHarness, InnerPhoneOwnsClockAndContextWhileItLives) {
    test::GameHarness outer;
    outer.advance(1);
    EXPECT_EQ(eng::millisSinceStart(), 1000);
    {
        test::GameHarness inner;
        EXPECT_EQ(&vn::GameContext::current(), &inner.context());
        EXPECT_EQ(eng::millisSinceStart(), 0);
        inner.advance(0.5);
        EXPECT_EQ(eng::millisSinceStart(), 500);
    }
    EXPECT_EQ(&vn::GameContext::current(), &outer.context());
    EXPECT_EQ(eng::millisSinceStart(), 1000);
}

TEST(GameHarness, RestartKeepsFilesAndSettingsButNotManagers) {
    test::GameHarness phone;
    phone.settings().deviceId = "kept-device";
    vn::DataMgr::getInstance().setUserGold(77);
    ASSERT_TRUE(phone.storage.writeRecord("kept", {{"v", 1}}));
    phone.endRun();
    phone.startRun();
    EXPECT_EQ(phone.settings().deviceId, "kept-device");
    EXPECT_TRUE(phone.storage.readRecord("kept"));
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), 0);
}

} // namespace
