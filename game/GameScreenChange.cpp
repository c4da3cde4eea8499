// Screen changes of the host: cover up, source disposed at 0.2 s, target set up 0.5 s later,
// cover down 0.8 s after that; an interstitial may park the change at its start or after the
// disposal.
#include <cctype>

#include "AppLinks.h"
#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Stage.h"
#include "gameManager/AniMgr.h"
#include "gameManager/ResourceMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "objects/BgObj.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/PopBase.h"
#include "ui/TopInter.h"

namespace vn {

namespace {

struct Route {
    std::string source, target;
};

Route split(const std::string& id) {
    const auto at = id.find("To");
    if (at == std::string::npos) return {id, ""};
    return {id.substr(0, at), id.substr(at + 2)};
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void Game::onChangeScreen(NavigationParams params, bool resumed) {
    // A new request while a change runs waits for its arrival, so no screen is disposed twice.
    if (!resumed && changing_) {
        waiting_ = std::move(params);
        return;
    }
    const Route r = split(params.id);
    if (_bannerFlag) {
        AdMgr& ads = AdMgr::getInstance();
        if (gameFirst && r.target == "Game") {
            gameFirst = false;
            if (Main::PLATFORM() == Main::ANDROID && ads.showFullBanner(1)) {
                _tempChangeEvent = params;
                _bannerFlag = false;
                return;
            }
        } else if (r.target != "Contest" && ads.showFullBanner(-1)) {
            _tempChangeEvent = params;
            _bannerFlag = false;
            return;
        }
    }
    if (params.ani) {
        changing_ = true;
        showInterload();
        params.ani = false;
        eng::Tweens::delayedCall(0.2, [this, params] { disposeScreen(params); }, lifetimeRef());
        return;
    }
    _nowScreen = r.target;
    _bannerFlag = true;
    arrive(r.target);
}

void Game::disposeScreen(NavigationParams params) {
    resetCustomPop();
    const std::string source = split(params.id).source;
    // Only the screen that shows is taken down.
    if (source == lower(_nowScreen)) {
        if (source == "intro") {
            intro_->disposeTemporarily();
        } else if (source == "game") {
            inGame_->disposeTemporarily();
            topInter_->hide();
            // The partner offer's button and picture belong to the room; the title lies
            // above them but does not cover them. The offer waits for the next room entry.
            adfreeBox_->setVisible(false);
            for (PopBase* p : roomPopups_) p->destroy();
            Assets::removeTextureAtlas("game");
            Assets::removeTextureAtlas("popup_game");
            Assets::removeTextureAtlas("popup_shop");
        } else if (source == "contest") {
            SoundMgr::getInstance().stopAll();
            SoundMgr::getInstance().playMusic(SoundMgr::BGM0);
            inContest_->disposeTemporarily();
        }
    }
    eng::Tweens::delayedCall(0.5, [this, params] { onChangeScreen(params, true); }, lifetimeRef());
}

void Game::arrive(const std::string& target) {
    if (target == "Intro") {
        // The title's display animals need the room's characters, also after a contest.
        if (!AniMgr::getInstance().getMyFactory()) AniMgr::getInstance().parseChar();
        intro_->initialize();
        SoundMgr::getInstance().stopAll();
        SoundMgr::getInstance().playMusic(SoundMgr::BGM0);
        eng::Tweens::delayedCall(0.8, [this] { hideInterload(); }, lifetimeRef());
    } else if (target == "Game") {
        if (!AniMgr::getInstance().getMyFactory()) AniMgr::getInstance().parseChar();
        for (PopBase* p : roomPopups_) p->drawScreen();
        if (!inGame_->isDraw()) inGame_->drawGame();
        inGame_->initialize();
        topInter_->init();
        adfreeBox_->setVisible(true);
        eng::Tweens::delayedCall(0.8, [this] { hideInterload(); }, lifetimeRef());
    } else if (target == "Contest") {
        bgObj_->removeBg();
        if (ResourceMgr::getInstance().chkVuviduList(inContest_->getVuviduData())) drawContest();
    }
    afterArrival();
}

void Game::afterArrival() {
    changing_ = false;
    if (!waiting_) return;
    NavigationParams next = std::move(*waiting_);
    waiting_.reset();
    onChangeScreen(std::move(next), false);
}

void Game::drawContest() {
    if (_nowScreen != "Contest") return;
    if (!inContest_->isDraw()) inContest_->loadVuvidu();
}

void Game::backChangeScreen() {
    if (!_tempChangeEvent) return;
    eng::Stage* st = stage();
    if (st && st->isRendering()) {
        replayCall_.cancel();
        NavigationParams p = std::move(*_tempChangeEvent);
        _tempChangeEvent.reset();
        onChangeScreen(std::move(p), true);
        return;
    }
    // Rendering stops in the background; try again until it runs.
    replayCall_.cancel();
    replayCall_ = eng::Tweens::delayedCall(0.1, [this] { backChangeScreen(); }, lifetimeRef());
}

void Game::gotoIntro() {
    if (_nowScreen != "Game") return;
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"gameToIntro", true}, true);
    dispatchEvent(nav);
}

} // namespace vn
