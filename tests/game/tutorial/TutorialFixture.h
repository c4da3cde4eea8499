#pragma once
// The tutorial through the real screen host: the room entered with a pending tutorial (no
// server; requests are only recorded), touches through the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "gameManager/DataMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ArrowObj.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "tests/support/GameHarness.h"
#include "ui/PopMsg.h"
#include "ui/TopMsgPop.h"
#include "ui/TutorialSp.h"

namespace tutotest {

class TutorialFixture : public ::testing::Test, public test::GameHarness {
protected:
    void SetUp() override {
        eng::Juggler::main().purge();
        settings().platform = vn::Main::ANDROID;
        settings().lang = "en";
        vn::ConnectMgr::getInstance().setRequestTap(
            [this](const std::string& flag, const eng::Json&) { sent_.push_back(flag); });
        game_ = &makeGame();
    }
    void TearDown() override {
        vn::ConnectMgr::getInstance().setRequestTap(nullptr);
        eng::Juggler::main().purge();
    }
    int sent(const std::string& flag) const { return static_cast<int>(std::count(sent_.begin(), sent_.end(), flag)); }
    // The room's first entry with the tutorial pending.
    vn::InGame& enterTutorial() {
        vn::DataMgr::getInstance().setTutoAct(1);
        vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
        game_->intro()->dispatchEvent(nav);
        advance(1.8);
        return *game_->room();
    }
    vn::TutorialSp& tuto() { return *game_->tutorialSp(); }
    vn::TopMsgPop& banner() { return *game_->topMsgPop(); }
    static eng::Point centre(const eng::DisplayObject& o) {
        const eng::Rect r = o.getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void tap(eng::Point p) { tapAt(p.x, p.y); }
    // A press at one point released at another.
    void pressAndRelease(eng::Point down, eng::Point up) {
        stage.handleTouch(0, eng::TouchPhase::Began, down.x, down.y);
        stage.handleTouch(0, eng::TouchPhase::Moved, up.x, up.y);
        stage.handleTouch(0, eng::TouchPhase::Ended, up.x, up.y);
    }
    // A point of the stage that no step's control covers (the room's floor, left of the care object).
    static constexpr eng::Point kNowhere{20, 300};

    vn::Game* game_ = nullptr;
    std::vector<std::string> sent_;
};

} // namespace tutotest
