/*
 * Runs the start of the app as a chain of delayed calls and callbacks that ends in Game::init.
 * onAddedToStage fills the run settings and puts up the logo, the advertising id leads to the
 * device id, and createStage then makes a Game the root of the stage. When the root exists,
 * chkLoaded waits for the minimum logo time, fades the logo to white and lets removeLogo start the
 * game. Engine objects come from AppLinks, and the delayed calls carry a reference to lifetime_.
 * Later the same object answers the back key and the app's pause and return.
 */
#include "Main.h"

#include <charconv>
#include <cmath>

#include "AppLinks.h"
#include "Assets.h"
#include "Game.h"
#include "common/WireVocab.h"
#include "engine/anim/Tweens.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/AppVersion.h"
#include "engine/device/Device.h"
#include "engine/display/Stage.h"
#include "engine/storage/Storage.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopExit.h"

namespace vn {

namespace {

// The size of a started application wins over the device's; 480 stands in when there is neither,
// as 800 does for the height.
int screenW() {
    AppLinks& l = AppLinks::getInstance();
    if (l.app && l.app->started()) return l.app->screenWidth();
    return l.device ? l.device->screenWidth() : 480;
}

int screenH() {
    AppLinks& l = AppLinks::getInstance();
    if (l.app && l.app->started()) return l.app->screenHeight();
    return l.device ? l.device->screenHeight() : 800;
}

} // namespace

Main::Main() = default;

// The device's callbacks hold a plain this, so they must be taken off before the object goes. An
// id of 0 means that createStage never registered that listener.
Main::~Main() {
    if (eng::Device* d = AppLinks::getInstance().device) {
        for (uint64_t id : {backId_, activateId_, deactivateId_})
            if (id) d->removeListener(id);
    }
}

void Main::step(const char* name) {
    if (!trace_.empty()) trace_ += ' ';
    trace_ += name;
}

std::string Main::localeToLang(const std::string& locale) {
    if (locale.find("ko") != std::string::npos) return "ko";
    if (locale.find("ja") != std::string::npos) return "ja";
    return "en";
}

// Chooses by height over width: 1136/640 = 1.775 gives "logo169", 1024/768 = 1.33 gives "logo43",
// and exactly 1.5, as 960/640, gives "logo32". A width of zero or less returns before the
// division.
std::string Main::logoFor(const std::string& platform, int w, int h) {
    if (platform != IOS || w <= 0) return "logo";
    const double ratio = static_cast<double>(h) / w;
    if (ratio > 1.5) return "logo169";
    if (ratio < 1.5) return "logo43";
    return "logo32";
}

// The extra width is split evenly between the two sides: 600 = 480 + 2 x 60 and 532 = 480 + 2 x
// 26. The thresholds must stay the same as in logoFor, or logo and stage would disagree about the
// screen's shape.
std::pair<int, int> Main::stageWidthFor(const std::string& platform, int w, int h) {
    if (platform != IOS || w <= 0) return {480, 0};
    const double ratio = static_cast<double>(h) / w;
    if (ratio > 1.5) return {480, 0};
    if (ratio < 1.5) return {600, 60};
    return {532, 26};
}

void Main::onAddedToStage() {
    if (started_) return;
    started_ = true;
    AppLinks& links = AppLinks::getInstance();
    RunSettings& run = RunSettings::current();
    if (links.device) {
        run.platform = links.device->isIos() ? IOS : ANDROID;
        run.debug = links.device->debug();
        run.adFlag = links.device->ads();
    }
    // 1. Version.
    run.gameVersion = eng::appVersionNumber();
    // The negated comparison catches a NaN as well as zero and negative versions.
    if (!(run.gameVersion > 0)) run.gameVersion = 1;
    // 2. Advertising id (answered later); the test build skips it.
    const eng::LifetimeRef alive = lifetime_.ref();
    // The debug path goes straight to createStage, so it neither reads nor writes the device-id
    // record, and its trace has no "adid" or "deviceId" step.
    if (run.debug) {
        eng::Tweens::delayedCall(0.1, [this] {
            RunSettings& now = RunSettings::current();
            now.deviceId = "test111111";
            now.adId = "test_adid";
            createStage();
        }, alive);
    } else if (links.device) {
        links.device->requestAdvertisingId([this](const std::string& id) { setAdid(id); }, alive);
    } else {
        // Without a device an empty id takes the same path as a platform's answer, and getDeviceId
        // makes up the rest.
        eng::Tweens::delayedCall(0.05, [this] { setAdid(""); }, alive);
    }
    // 3. Ads.
    if (!run.debug) AdMgr::getInstance().preLoad();
    // 4. Language.
    run.lang = localeToLang(links.device ? links.device->localeName() : std::string("en_US"));
    // 5. Logo, stretched over the whole screen.
    logoName_ = logoFor(run.platform, screenW(), screenH());
    if (links.stage) {
        auto bmp = Assets::create(logoName_);
        // If the logo picture is missing, one white pixel is stretched over the same rectangle, so
        // the screen is covered all the same.
        std::shared_ptr<const eng::Bitmap> pic =
            bmp ? std::make_shared<const eng::Bitmap>(std::move(*bmp)) : std::make_shared<const eng::Bitmap>(1, 1, 0xffffffff);
        const eng::Rect full{0, 0, static_cast<double>(screenW()), static_cast<double>(screenH())};
        logo_ = links.stage->overlay()->addBitmap(std::move(pic), full);
        // Starts fully transparent; chkLoaded raises its alpha to 1.
        logoWhite_ = links.stage->overlay()->addRect(full, 0xFFFFFF, 0);
    }
    // 6. Minimum logo time.
    logoTime_ = false;
    // chkLoaded polls this flag, so a fast start still shows the logo for at least 0.4 s.
    eng::Tweens::delayedCall(0.4, [this] { logoTime_ = true; }, alive);
    // 8. The exit popup sits at the screen centre above the logo.
    if (run.platform == ANDROID) {
        PopExit& exit = PopExit::getInstance();
        exit.setPosition(screenW() / 2, screenH() / 2);
        exit.setMain(this);
    }
    // 9. Sound.
    SoundMgr::getInstance().init();
    // 11. Embedded assets at scale 1.
    Assets::setContentScaleFactor(1);
}

std::string Main::fallbackDeviceId(double fraction) {
    // The shortest text that reads back as the same number, never in exponent form.
    char buf[400];
    // Fixed form can need over 300 characters for a tiny fraction, hence the large buffer. 0.25
    // becomes "0.25" and then "none25"; 0 is written "0", has no "0." to strip and gives just
    // "none".
    const auto res = std::to_chars(buf, buf + sizeof buf, fraction, std::chars_format::fixed);
    const std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
    std::string digits = text.starts_with("0.") ? text.substr(2) : std::string();
    if (digits.size() > 16) digits.resize(16);
    return "none" + digits;
}

std::string Main::randomId() const { return fallbackDeviceId(eng::Random::global().nextDouble()); }

void Main::setAdid(const std::string& adid) {
    step("adid");
    RunSettings::current().adId = adid;
    getDeviceId();
}

// A usable stored id wins; otherwise a new one is made and stored. On IOS both branches leave adId
// and deviceId equal.
void Main::getDeviceId() {
    RunSettings& run = RunSettings::current();
    eng::Storage* st = AppLinks::getInstance().storage;
    std::optional<std::string> stored;
    if (st) {
        if (const auto rec = st->readRecord(DEVICE_ID_FILE); rec && rec->is_object()) {
            // A record that is not an object, or whose id is not a string, leaves stored empty and
            // so leads to a new id.
            if (const auto it = rec->find("id"); it != rec->end() && it->is_string()) stored = it->get<std::string>();
        }
    }
    const auto missing = [](const std::string& s) { return s.empty() || s == "0"; };
    // A stored id the server would refuse (damaged or edited) is replaced as a missing one is.
    if (stored && wire::rule::deviceIdAccepted(*stored)) {
        run.deviceId = *stored;
        // Replaces the answer setAdid has just saved, so the id stays the same between starts even
        // if the platform now reports another.
        if (run.platform == IOS) run.adId = *stored;
    } else {
        if (run.platform == IOS) {
            run.deviceId = run.adId;
            if (missing(run.deviceId)) run.deviceId = run.adId = randomId();
        } else {
            eng::Device* d = AppLinks::getInstance().device;
            run.deviceId = d ? d->deviceId() : std::string();
            if (missing(run.deviceId)) run.deviceId = randomId();
        }
        // A failed write is ignored: the next start makes an id again.
        if (st) st->writeRecord(DEVICE_ID_FILE, {{"id", run.deviceId}});
    }
    step("deviceId");
    eng::Tweens::delayedCall(0.1, [this] { createStage(); }, lifetime_.ref());
}

void Main::createStage() {
    AppLinks& links = AppLinks::getInstance();
    step("stage");
    RunSettings& run = RunSettings::current();
    const auto [w, safe] = stageWidthFor(run.platform, screenW(), screenH());
    run.safeWidth = safe;
    stageWidth_ = w;
    eng::Stage* st = links.stage;
    // Without a stage the start ends here, with the width and safeWidth already set.
    if (!st) return;
    st->setStageSize(w, 800);
    // The 480-point game sits SAFE_WIDTH pixels in from the left; the side masks fill the rest.
    if (run.platform == IOS) st->setViewportShift(run.safeWidth);
    // The listener goes on before createRoot, so the event that continues the start cannot be
    // missed.
    st->addEventListener(eng::events::RootCreated, [this](eng::Event&) { createRoot(); });
    st->createRoot(std::make_unique<Game>());
    st->start();
    if (eng::Device* d = links.device) {
        d->setKeepAwake(true);
        backId_ = d->onBack([this] { return keyboardEvent(); });
        deactivateId_ = d->onDeactivate([this] { deactivateHandler(); });
        activateId_ = d->onActivate([this] { activateHandler(); });
    }
}

// The stage received the Game as a unique_ptr, so game_ is only a borrowed pointer. Once it is
// set, a repeated event does nothing; a root of another type ends the start here.
void Main::createRoot() {
    eng::Stage* st = AppLinks::getInstance().stage;
    if (!st || game_) return;
    game_ = dynamic_cast<Game*>(st->rootObject());
    if (!game_) return;
    step("root");
    game_->setMain(this);
    chkLoaded();
}

// Calls itself again every 0.1 s until the minimum logo time has passed, then runs the fade once.
void Main::chkLoaded() {
    if (!logoTime_) {
        eng::Tweens::delayedCall(0.1, [this] { chkLoaded(); }, lifetime_.ref());
        return;
    }
    step("tint");
    tinting_ = true;
    if (eng::Stage* st = AppLinks::getInstance().stage; st && logoWhite_) {
        eng::SoftwareLayer* layer = st->overlay();
        // Copied by value because removeLogo sets the member to 0.
        const uint64_t white = logoWhite_;
        eng::Tweens::value(this, "logoTint", 0.3, [] { return 0.0; },
                           [layer, white](double a) { layer->setAlpha(white, a); }, 1.0, eng::Easing::linear,
                           lifetime_.ref());
    }
    // Runs 0.1 s after the 0.3 s fade ends, so the logo is fully white before it goes.
    eng::Tweens::delayedCall(0.4, [this] { removeLogo(); }, lifetime_.ref());
    // The version check starts with the fade and does not wait for the logo's removal or for
    // Game::init.
    ConnectMgr::getInstance().chkVersion();
}

void Main::removeLogo() {
    step("removeLogo");
    tinting_ = false;
    if (eng::Stage* st = AppLinks::getInstance().stage) {
        st->overlay()->remove(logo_);
        st->overlay()->remove(logoWhite_);
    }
    // Zeroed ids make logoShown() false before the game's own start runs.
    logo_ = logoWhite_ = 0;
    if (game_) game_->init();
}

void Main::touchableGame(bool flag) {
    if (game_) game_->setTouchable(flag);
}

bool Main::keyboardEvent() {
    AdMgr::getInstance().showExit();
    return true;
}

// Keep-awake and the game stop on every platform, but drawing and the offerwall only on ANDROID.
// The stage is stopped directly only when there is no application object.
void Main::deactivateHandler() {
    AppLinks& links = AppLinks::getInstance();
    if (links.device) links.device->setKeepAwake(false);
    if (game_) game_->pauseGame();
    if (PLATFORM() == ANDROID) {
        if (links.app) links.app->setRendering(false);
        else if (links.stage) links.stage->stop();
        OfferwallMgr::getInstance().igawEnd();
    }
}

// Undoes deactivateHandler, with drawing back on before the game continues.
void Main::activateHandler() {
    AppLinks& links = AppLinks::getInstance();
    if (PLATFORM() == ANDROID) {
        if (links.app) links.app->setRendering(true);
        else if (links.stage) links.stage->start();
        OfferwallMgr::getInstance().igawStart();
    }
    if (links.device) links.device->setKeepAwake(true);
    if (game_) game_->continueGame();
    AdMgr::getInstance().activeRoZev();
}

} // namespace vn
