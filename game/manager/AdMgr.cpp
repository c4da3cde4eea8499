#include "manager/AdMgr.h"

#include "AppLinks.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/core/Random.h"
#include "engine/storage/Storage.h"
#include "gameManager/BoardMgr.h"
#include "events/ExitPort.h"
#include "events/PopupPort.h"

namespace vn {

AdMgr& AdMgr::getInstance() { return GameContext::current().get<AdMgr>(); }

void AdMgr::init(const eng::Json& settings, Main* main, PopupPort* game) {
    settings_ = settings;
    full_banner_prob2 = eng::getReal(settings, "full_banner_prob2", 0.5);
    init(main, game);
}

bool AdMgr::hasVideoAd() const { return videoReady_ && !Main::debug(); }

bool AdMgr::chkVideoDelay() const {
    eng::Storage* st = AppLinks::getInstance().storage;
    const auto rec = st ? st->readRecord(VIDEO_FILE) : std::nullopt;
    if (!rec) return true;
    return eng::getInt(*rec, "limit") < BoardMgr::getInstance().getSvrTime();
}

bool AdMgr::isRozev() {
    calls_.push_back("isRozev");
    if (rozevAsked_ || Main::PLATFORM() != Main::ANDROID || !Main::adFlag()) return false;
    rozevAsked_ = true;
    return false;
}

void AdMgr::preLoad() {
    if (!Main::adFlag()) return;
    calls_.push_back("preLoad");
}

void AdMgr::showExit() {
    calls_.push_back("showExit");
    if (Main::PLATFORM() != Main::ANDROID) return;
    exitPort().toggleExit();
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
