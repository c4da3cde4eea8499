#include "screens/InGame.h"

#include <memory>

#include "Game.h"
#include "events/NavigationEvent.h"
#include "Main.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "ui/PopMsg.h"
#include "ui/PopNewInfo.h"
#include "screens/ScreenButton.h"

namespace vn {

InGame::InGame(Game* game) : game_(game), bg_(game ? game->getBgObj() : nullptr) { setVisible(false); }

void InGame::send(const char* id) {
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {id, true}, true);
    dispatchEvent(nav);
}

void InGame::drawGame() {
    if (isDraw_) return;
    isDraw_ = true;
    auto sign = std::make_unique<eng::TextField>(400, 60, "Vuvidu room", "Verdana", 30, 0x5a3a1a, true);
    sign->setPosition(40, 120);
    sign->setHAlign(eng::HAlign::Center);
    sign->setTouchable(false);
    addChild(std::move(sign));
    auto contest = makeScreenButton("Contest", 180, 64, 0x3fae4a);
    contest->setPosition(40, 600);
    contest->addEventListener(eng::events::Triggered, [this](eng::Event&) { send("gameToContest"); });
    addChild(std::move(contest));
    auto title = makeScreenButton("Title", 180, 64, 0xf08a24);
    title->setPosition(260, 600);
    title->addEventListener(eng::events::Triggered, [this](eng::Event&) { send("gameToIntro"); });
    addChild(std::move(title));
}

void InGame::initialize() {
    ++initCount_;
    // A stake whose contest never reported its end comes back.
    SaveMgr::getInstance().restoreContestGold();
    if (game_) game_->setBg(1);
    RoomMgr::getInstance().initGame();
    setVisible(true);
}

void InGame::showPlusItem(int type, int64_t amount, double x, double y) { plusItems_.push_back({type, amount, x, y}); }

void InGame::showNewVuvidu(const std::vector<std::shared_ptr<VuviduData>>& records) {
    if (game_) game_->showCustomPopup(PopNewInfo::NEW_VUVIDU, records);
}

void InGame::startTutorial() {
    ++tutorialStarts_;
    tutoFlag = true;
}

void InGame::chkNotice() {
    if (noticeChecks_++ > 0) return;
    for (const NoticeData& n : BoardMgr::getInstance().takeShownNotices("notice_new", Main::LANG(), Main::GAME_VERSION())) {
        if (n.data.empty()) PopMsg::getInstance().reinit("notice", n.descFor(Main::LANG()));
        else PopMsg::getInstance().reinit("notice", n.descFor(Main::LANG()), n.data);
    }
}

void InGame::disposeTemporarily() {
    ++disposeCount_;
    RoomMgr::getInstance().destroyGame();
    setVisible(false);
    removeChildren(true);
    isDraw_ = false;
}

} // namespace vn
