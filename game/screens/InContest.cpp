#include "screens/InContest.h"

#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "events/NavigationEvent.h"
#include "gameManager/AniMgr.h"
#include "screens/ScreenButton.h"

namespace vn {

InContest::InContest(Game* game) : game_(game) { setVisible(false); }

std::vector<std::string> InContest::getVuviduData() const {
    if (codes_.empty()) return {Main::VUVIDU_ID};
    return codes_;
}

void InContest::loadVuvidu() {
    ++loadCount_;
    isDraw_ = true;
    // The content manager draws the game once the species are loaded.
    AniMgr::getInstance().parseContest(getVuviduData());
}

void InContest::drawGame() {
    ++drawCount_;
    auto sign = std::make_unique<eng::TextField>(400, 60, "Contest", "Verdana", 30, 0xffffff, true);
    sign->setPosition(40, 120);
    sign->setHAlign(eng::HAlign::Center);
    sign->setTouchable(false);
    addChild(std::move(sign));
    auto back = makeScreenButton("Room", 180, 64, 0x3fae4a);
    back->setPosition(150, 600);
    back->addEventListener(eng::events::Triggered, [this](eng::Event&) {
        NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"contestToGame", true}, true);
        dispatchEvent(nav);
    });
    addChild(std::move(back));
    setVisible(true);
    if (game_) game_->hideInterload();
}

void InContest::disposeTemporarily() {
    ++disposeCount_;
    setVisible(false);
    removeChildren(true);
    isDraw_ = false;
    Assets::removeTextureAtlas("popup_contest");
    Assets::removeTextureAtlas(contestType == CONTEST_RUN ? "contest_run" : "contest_slam");
}

} // namespace vn
