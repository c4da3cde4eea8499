// The host's popup registry and popup stack: popups opened and handed out by key, the backdrop
// and the room's angel pause behind the four large popups, the reopen list, and the room the shop
// makes for itself.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Game.h"
#include "engine/core/Random.h"
#include "gameManager/ItemData.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/OfferwallMgr.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "ui/PopAttend.h"
#include "ui/PopContest.h"
#include "ui/PopContestShop.h"
#include "ui/PopDataCode.h"
#include "ui/PopDrawItem.h"
#include "ui/PopEvol.h"
#include "ui/PopHelp.h"
#include "ui/PopImgNotice.h"
#include "ui/PopNewGame.h"
#include "ui/PopNewInfo.h"
#include "ui/PopRank.h"
#include "ui/PopSetup.h"
#include "ui/PopShop.h"
#include "ui/PopTrophy.h"
#include "ui/PopUpgrade.h"
#include "ui/PopVuviduInfo.h"
#include "ui/TopMsgPop.h"
#include "ui/TutorialSp.h"

namespace vn {

namespace {

template <class T>
const T* as(const std::any& v) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing.
    return std::any_cast<T>(&v);
}

// A popup handed over as a value, under any of the types its callers hold it by.
PopBase* asPopup(const std::any& v) {
    // any matches the exact stored type, so a PopDrawItem* is not found as a PopBase*. Each
    // pointer type that callers pass needs its own line, and an unlisted one yields null.
    if (const auto* p = as<PopBase*>(v)) return *p;
    if (const auto* p = as<PopVuviduInfo*>(v)) return *p;
    if (const auto* p = as<PopDrawItem*>(v)) return *p;
    if (const auto* p = as<PopContest*>(v)) return *p;
    if (const auto* p = as<PopContestShop*>(v)) return *p;
    return nullptr;
}

std::string asText(const std::any& v) {
    if (const auto* s = as<std::string>(v)) return *s;
    // Literals arrive as const char*. A null pointer, like any value that is not text, becomes an
    // empty string.
    if (const auto* c = as<const char*>(v)) return *c ? *c : "";
    return {};
}

bool isShopTab(const std::string& key) {
    // The shop's tab names double as popup keys, and openShop() gets the key unchanged.
    return key == PopShop::SHOP_UPGRADE || key == PopShop::SHOP_FEED || key == PopShop::SHOP_GOLD ||
           key == PopShop::SHOP_RUBY;
}

bool isReveal(const std::string& key) {
    // These keys also tell PopNewInfo which reveal to show, so they are passed on to it.
    return key == PopNewInfo::EVOL_VUVIDU || key == PopNewInfo::NEW_VUVIDU || key == PopNewInfo::NEW_ITEM_GOLD1 ||
           key == PopNewInfo::NEW_ITEM_GOLD2 || key == PopNewInfo::NEW_ITEM_RUBY1;
}

} // namespace

// What a and b mean depends on the key. A missing argument or one of the wrong type falls back to
// a default such as null, false or 0 and raises no error, so callers must store the exact type
// read here.
void Game::showCustomPopup(const std::string& key, std::any a, std::any b) {
    // The popups do not exist before the build, so early requests are dropped.
    if (!built_) return;
    if (key == "newgame") {
        popNewGame_->init();
    } else if (key == "notice_img_data") {
        popImgNotice_->initData(asText(a), asText(b));
    } else if (key == "notice_img") {
        popImgNotice_->init();
    } else if (isShopTab(key)) {
        openShop(key);
    } else if (key == "shop") {
        // Notices that name the shop without a tab open it where its list starts.
        openShop(PopShop::SHOP_UPGRADE);
    } else if (key == "shop_ruby_free") {
        openShop(PopShop::SHOP_RUBY);
        OfferwallMgr& walls = OfferwallMgr::getInstance();
        // Picks one of three offerwalls evenly: a draw of 0.5 gives 1.5, which is floored to 1 and
        // selects the second.
        const int r = static_cast<int>(std::floor(eng::Random::global().nextDouble() * 3));
        if (r == 0) walls.showTNK();
        else if (r == 1) walls.showAdpop();
        else walls.openNas(SaveMgr::getInstance().getCustno().value_or(""));
    } else if (key == "setup") {
        popSetup_->init();
    } else if (key == "contest") {
        popContest_->init();
    } else if (key == "contest_shop") {
        popContestShop_->init();
    } else if (key == "draw") {
        // The popup the caller came from is remembered, to open again when popCustomPop() is
        // called with reopen set.
        if (PopBase* back = asPopup(a)) customPopupReopenArr.push_back(back);
        popDrawItem_->init();
    } else if (key == "my") {
        popVuviduInfo_->init();
    } else if (key == "upgrade") {
        // Stays null when no item was passed, and init() is called all the same.
        std::shared_ptr<ItemData> item;
        if (const auto* p = as<std::shared_ptr<ItemData>>(a)) item = *p;
        popUpgrade_->init(std::move(item));
    } else if (key == "evol") {
        VuviduAni* target = nullptr;
        if (const auto* p = as<VuviduAni*>(a)) target = *p;
        popEvol_->init(target);
    } else if (isReveal(key)) {
        bool flag = false;
        if (const auto* f = as<bool>(b)) flag = *f;
        popNewInfo_->init(key, std::move(a), flag);
    } else if (key == "help") {
        // No argument and an empty text are kept apart: without a value the topic is nullopt,
        // while a value that is not text gives an empty topic.
        std::optional<std::string> topic;
        if (a.has_value()) topic = asText(a);
        popHelp_->init(std::move(topic));
    } else if (key == "rank") {
        popRank_->init();
    } else if (key == "trophy") {
        int mode = 0;
        if (const auto* m = as<int>(a)) mode = *m;
        popTrophy_->init(mode);
    }
}

// These keys form their own set: data_code and attend are handed out here but not opened by
// showCustomPopup(), and the contest shop is contestShop here but contest_shop there.
PopBase* Game::getCustomPopup(const std::string& key) const {
    if (key == "draw") return popDrawItem_;
    if (key == "my") return popVuviduInfo_;
    if (key == "upgrade") return popUpgrade_;
    if (key == "shop") return popShop_;
    if (key == "setup") return popSetup_;
    if (key == "data_code") return popDataCode_;
    if (key == "contest") return popContest_;
    if (key == "contestShop") return popContestShop_;
    if (key == "rank") return popRank_;
    if (key == "evol") return popEvol_;
    if (key == "attend") return popAttend_;
    if (key == "trophy") return popTrophy_;
    return nullptr;
}

ViewListener* Game::screenView(const std::string& key) const {
    if (key == "game") return inGame_;
    if (key == "contest") return inContest_;
    return nullptr;
}

eng::Sprite* Game::getScreen(const std::string& key) const {
    if (key == "game") return inGame_;
    if (key == "contest") return inContest_;
    return nullptr;
}

void Game::openShop(const std::string& tab) {
    // Has to come first, so the popups that give way are hidden and listed for reopening before
    // the shop starts.
    makeRoomForShop();
    popShop_->init(tab);
}

// Hides what would compete with the shop. The draw, info and contest popups are put on the reopen
// list; the contest shop and evolution popups are closed without being remembered.
void Game::makeRoomForShop() {
    if (popDrawItem_->visible()) {
        customPopupReopenArr.push_back(popDrawItem_);
        popDrawItem_->hide(false);
    }
    if (popVuviduInfo_->visible()) {
        // Later entries come back first: with both the draw and info popups visible the list ends
        // as draw, info, and the info popup reopens first.
        customPopupReopenArr.push_back(popVuviduInfo_);
        popVuviduInfo_->hide(false);
    }
    if (popContestShop_->visible()) popContestShop_->hide(false);
    if (popContest_->visible()) {
        customPopupReopenArr.push_back(popContest_);
        popContest_->hide(false);
    }
    if (popEvol_->visible()) popEvol_->hide();
}

void Game::applyBackdrop() {
    // Recomputed from the whole open list, so closing one large popup keeps the backdrop while
    // another is open. With only the setup popup open the result is false.
    const bool large = std::any_of(customPopupArr.begin(), customPopupArr.end(), [this](PopBase* p) {
        return p == popVuviduInfo_ || p == popDrawItem_ || p == popShop_ || p == popContest_;
    });
    if (popBack_) popBack_->setVisible(large);
    // Runs on every push, pop and reset, so the same call can be repeated without a change of
    // state.
    if (large) RoomMgr::getInstance().feverChkStop();
    else RoomMgr::getInstance().feverChkStart();
}

void Game::pushCustomPop(PopBase* pop) {
    // Null and popups already listed are skipped, so each is held once and keeps its first place.
    if (pop && std::find(customPopupArr.begin(), customPopupArr.end(), pop) == customPopupArr.end())
        customPopupArr.push_back(pop);
    applyBackdrop();
}

void Game::popCustomPop(PopBase* pop, bool reopen) {
    // Erasing a popup that is not listed does nothing.
    std::erase(customPopupArr, pop);
    if (reopen && !customPopupReopenArr.empty()) {
        // Only one popup returns per call. It is taken off the list before init() runs, so changes
        // init() makes to the list cannot affect the entry being removed.
        PopBase* back = customPopupReopenArr.back();
        customPopupReopenArr.pop_back();
        back->init();
    }
    // Comes last so that a large popup registered during init() is counted and the backdrop stays
    // up.
    applyBackdrop();
}

void Game::resetCustomPop() {
    // Emptied first, so a close below that asks for a reopen finds nothing to bring back.
    customPopupReopenArr.clear();
    // Each close takes its popup off the open list; work on a copy.
    const std::vector<PopBase*> open = customPopupArr;
    for (PopBase* p : open) p->hide();
    // Drops any popup that did not take itself off the list while hiding.
    customPopupArr.clear();
    applyBackdrop();
}

void Game::showTopMsg(const std::string& key) {
    // Before the build there is no banner, and the call does nothing.
    if (topMsgPop_) topMsgPop_->init(key);
}

void Game::hideTopMsg() {
    if (topMsgPop_) topMsgPop_->hide();
}

void Game::showTutorial(const std::string& step, std::any data) {
    // The step's data is moved on to the overlay; without an overlay it is discarded.
    if (tutorialSp_) tutorialSp_->init(step, std::move(data));
}

} // namespace vn
