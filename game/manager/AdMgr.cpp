#include "manager/AdMgr.h"

#include "AppLinks.h"
#include "Game.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/core/Random.h"
#include "engine/storage/Storage.h"
#include "gameManager/BoardMgr.h"
#include "ui/PopExit.h"

namespace vn {

AdMgr& AdMgr::getInstance() { return GameContext::current().get<AdMgr>(); }

void AdMgr::preLoad() {
    if (!Main::adFlag()) return;
    calls_.push_back("preLoad");
}

void AdMgr::showExit() {
    calls_.push_back("showExit");
    if (Main::PLATFORM() != Main::ANDROID) return;
    PopExit& pop = PopExit::getInstance();
    if (pop.isOpen()) pop.close();
    else pop.open();
}

void AdMgr::saveVideoDelay() {
    calls_.push_back("saveVideoDelay");
    videoLimit_ = BoardMgr::getInstance().getSvrTime() + 180;
    // A failed write only lets the offer come back sooner.
    if (eng::Storage* st = AppLinks::getInstance().storage) (void)st->writeRecord(VIDEO_FILE, {{"limit", videoLimit_}});
}

bool AdMgr::showFullBanner(double probability) {
    calls_.push_back("showFullBanner");
    if (!Main::adFlag() || adfree_ || showing_) return false;
    const double p = probability < 0 ? serverProb_ : probability;
    if (!(eng::Random::global().nextDouble() < p) || !loaded_) return false;
    showing_ = true;
    loaded_ = false;
    return true;
}

void AdMgr::closeInterstitial() {
    if (!showing_) return;
    showing_ = false;
    if (game_) game_->backChangeScreen();
}

} // namespace vn
