/*
 * Builds the title screen, finds the start control the stored account state calls for, and hands
 * over to the room. initialize draws the parts and starts a timed poll, chkStartBtn, which ends in
 * touch-to-start or in a pair of buttons. Touch-to-start and Continue send requests through
 * ConnectMgr, while New game and Code open popups. chkAndGoGame then waits for an ad and
 * dispatches the screen change. disposeTemporarily undoes the drawing, so the part pointers hold
 * only from drawScreen until that release, and _isDraw tells whether the parts exist.
 */
#include "screens/Intro.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Assets.h"
#include "common/WireVocab.h"
#include "Game.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/input/TouchEvent.h"
#include "engine/json/Json.h"
#include "events/NavigationEvent.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/BgObj.h"
#include "screens/InGame.h"
#include "ui/PopDataCode.h"
#include "ui/PopMsg.h"
#include "ui/PopProfile.h"

namespace vn {

namespace {

// Toggles have a pair of frames per language (on, off): Korean, English, Japanese.
int langIndex() {
    if (Main::LANG() == "ko") return 0;
    if (Main::LANG() == "ja") return 2;
    return 1;
}

// The frame number is twice the language index, plus one for off: Japanese off gives 2 * 2 + 1, so
// "musicBtn0005". The fixed "000" leaves room for one digit, which is enough for five languages.
std::string toggleFrame(const std::string& stem, bool on) {
    return stem + "000" + std::to_string(langIndex() * 2 + (on ? 0 : 1));
}

// Alpha goes to 0 before the object turns visible, so it does not flash at full strength ahead of
// the tween.
void fadeIn(eng::DisplayObject& obj, double seconds) {
    obj.setAlpha(0);
    obj.setVisible(true);
    eng::Tweens::to(obj, seconds, {.alpha = 1});
}

constexpr double kControlsY = 640;

} // namespace

// Being put on the stage draws the parts but leaves the screen hidden until initialize. Both
// routes may call drawScreen in either order, since it returns at once when the parts exist.
Intro::Intro(Game* game, InGame* room) : game_(game), room_(room) {
    setVisible(false);
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { drawScreen(); });
}

std::string Intro::versionLabel() { return "Ver. " + Main::GAME_PUB + eng::shortestDecimal(Main::GAME_VERSION()); }

void Intro::setMain(Main* main) {
    _main = main;
    if (popProfile_) popProfile_->setMain(main);
}

// The child list takes ownership; the returned pointer must be dropped once removeChildren has
// run.
eng::Button* Intro::addButton(const std::string& frame, double x, double y) {
    auto b = std::make_unique<eng::Button>(Assets::getIntro().texture(frame));
    b->setScaleWhenDown(0.9);
    b->setPosition(x, y);
    return addChild(std::move(b));
}

void Intro::drawScreen() {
    if (_isDraw) return;
    eng::TextureAtlas& atlas = Assets::getIntro();
    const std::string lang = Assets::langFrame();

    // The house-ad banner lies over this top row while it shows (its first seconds on the title):
    // it sits at the host's top-left corner at its picture's size, above every screen.
    moreBtn_ = addButton("moreGameBtn0000", 10, 10);
    // Both toggles are drawn as on for now; initialize puts in the real state through
    // updateToggles.
    musicBtn_ = addButton(toggleFrame("musicBtn", true), 316, 10);
    effBtn_ = addButton(toggleFrame("effBtn", true), 398, 10);

    auto title = std::make_unique<eng::Image>(atlas.texture("titleTxt" + lang));
    title->setPivot(title->width() / 2, title->height() / 2);
    title->setPosition(240, 240);
    title->setTouchable(false);
    titleImg_ = addChild(std::move(title));

    // The start controls keep clear of the caption over the banner band: on a screen whose band is
    // tall they move up by what they would otherwise cover of it.
    const double footerTop = 800 - Game::adMaskY() - atlas.texture("footerImg0000").height();
    // The 30 is the Code button's offset used further down, so the two must change together; 4 is
    // the gap kept below it. With a button 50 high codeBottom is 724: a footer top at 700 moves
    // the controls up by 24 to 616, and one at 724 or further down leaves them at 640.
    const double codeBottom = kControlsY + 30 + atlas.texture("codeBtn" + lang).height() + 4;
    const double controlsY = kControlsY - std::max(0.0, codeBottom - footerTop);

    auto touch = std::make_unique<eng::Image>(atlas.texture("touchTxt" + lang));
    touch->setPivot(touch->width() / 2, touch->height() / 2);
    touch->setPosition(240, controlsY);
    touch->setTouchable(false);
    touchImg_ = addChild(std::move(touch));

    // Continue and New game share one place; Code sits below them.
    for (auto [slot, stem] : {std::pair{&conBtn_, "conGameBtn"}, std::pair{&newBtn_, "newGameBtn"}}) {
        eng::Button* b = addButton(stem + lang, 0, 0);
        b->setPosition(240 - b->width() / 2, controlsY - 20 - b->height() / 2);
        *slot = b;
    }
    codeBtn_ = addButton("codeBtn" + lang, 0, 0);
    codeBtn_->setPosition(240 - codeBtn_->width() / 2, controlsY + 30);

    const double bottom = 800 - Game::adMaskY();
    auto footer = std::make_unique<eng::Image>(atlas.texture("footerImg0000"));
    footer->setPosition(0, bottom - footer->height());
    footer->setTouchable(false);
    footerImg_ = addChild(std::move(footer));
    auto ver = std::make_unique<eng::TextField>(200, 18, versionLabel(), "Verdana", 12, 0xffffff);
    ver->setHAlign(eng::HAlign::Right);
    ver->setPosition(272, bottom - footerImg_->height() - 20);
    ver->setTouchable(false);
    verTxt_ = addChild(std::move(ver));

    auto profile = std::make_unique<PopProfile>();
    // Pivot and position are the same point, so the popup's own coordinates match the screen's and
    // any scaling runs about the centre.
    profile->setPivot(240, 400);
    profile->setPosition(240, 400);
    if (_main) profile->setMain(_main);
    popProfile_ = addChild(std::move(profile));

    // Paired with destroyIntro in disposeTemporarily; the _isDraw guard keeps it to one call per
    // drawing.
    RoomMgr::getInstance().initIntro(room_);
    setVisible(false);
    _isDraw = true;
}

void Intro::initialize() {
    ++initCount_;
    // Must come first, as the steps below use the parts without null checks; after a release it
    // builds them anew.
    drawScreen();
    shown_ = true;
    setVisible(true);
    updateToggles();
    _chkAndGoCnt = 0;
    leaving_ = false;
    if (game_) game_->onAdMask();
    AdMgr::getInstance().visibleAd(true);
    SoundMgr::getInstance().playMusic(SoundMgr::BGM0);
    fadeIn(*titleImg_, 0.8);
    pollCall_.cancel();
    // The first check comes after the title's 0.8 second fade. Cancelling the old call keeps a
    // repeated initialize from running two polls.
    pollCall_ = eng::Tweens::delayedCall(1.0, [this] { chkStartBtn(); }, lifetimeRef());
    touchImg_->setVisible(false);
    for (eng::Button* b : {conBtn_, newBtn_, codeBtn_}) b->setVisible(false);
    listen(true);
}

// Only a volume of exactly 1 counts as on. The click handlers use the same test, so any other
// value shows as off and the next click sets it to 1.
void Intro::updateToggles() {
    SoundMgr& s = SoundMgr::getInstance();
    musicBtn_->setUpTexture(Assets::getIntro().texture(toggleFrame("musicBtn", s.mVolume() == 1)));
    effBtn_->setUpTexture(Assets::getIntro().texture(toggleFrame("effBtn", s.sVolume() == 1)));
}

// Old listeners go before new ones are added, so calling this twice with true does not make one
// click act twice. Turning on needs drawn buttons; turning off also works with none, since null
// buttons are skipped.
void Intro::listen(bool on) {
    struct Slot {
        eng::Button* button;
        eng::DisplayObject::ListenerId* id;
    };
    for (const Slot& s : {Slot{moreBtn_, &moreId_}, Slot{musicBtn_, &musicId_}, Slot{effBtn_, &effId_}}) {
        if (!s.button) continue;
        if (*s.id) s.button->removeEventListener(eng::events::Triggered, *s.id);
        *s.id = 0;
    }
    if (!on) return;
    auto click = [] { SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK); };
    moreId_ = moreBtn_->addEventListener(eng::events::Triggered, [click](eng::Event&) {
        click();
        ConnectMgr::getInstance().linkMoreGames();
    });
    musicId_ = musicBtn_->addEventListener(eng::events::Triggered, [this, click](eng::Event&) {
        click();
        SoundMgr& s = SoundMgr::getInstance();
        s.setMVolume(s.mVolume() == 1 ? 0 : 1);
        updateToggles();
    });
    effId_ = effBtn_->addEventListener(eng::events::Triggered, [this, click](eng::Event&) {
        click();
        SoundMgr& s = SoundMgr::getInstance();
        s.setSVolume(s.sVolume() == 1 ? 0 : 1);
        updateToggles();
    });
}

void Intro::chkStartBtn() {
    SaveMgr& save = SaveMgr::getInstance();
    if (save.getCustno()) {
        showTouchToStart();
        return;
    }
    if (save.getResetFlag()) {
        // Left by a logout or reset: nothing of that account may remain on this device.
        save.resetAllLocal();
        save.resetCustnoLocal();
        // Cleared before the next check, or that check would wipe the local data and send the
        // request again.
        save.setResetFlag(false);
        ConnectMgr::getInstance().chkUserDataDB();
        pollCall_ = eng::Tweens::delayedCall(0.3, [this] { chkStartBtn(); }, lifetimeRef());
        return;
    }
    if (const auto temp = save.getTempUser()) {
        showButtons(temp->custno != wire::kNoAccount);
        return;
    }
    pollCall_ = eng::Tweens::delayedCall(0.1, [this] { chkStartBtn(); }, lifetimeRef());
}

void Intro::showTouchToStart() {
    // One beat about every second at any frame rate.
    _angPlus = 6.0 / Main::FRAME_RATE();
    touchImg_->setVisible(true);
    // At 60 frames a second the step is 0.1, so a full turn of 2 pi takes about 63 frames while
    // the scale swings between 0.95 and 1.05.
    if (!pulse_) {
        pulse_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) {
            _ang += _angPlus;
            touchImg_->setScale(1 + 0.05 * std::sin(_ang));
        });
    }
    BgObj* bg = game_ ? game_->getBgObj() : nullptr;
    if (!bg || bgTouch_) return;
    // The background takes the touch because the picture itself is not touchable. Reacting to
    // Began alone makes one press count once.
    bgTouch_ = bg->addEventListener(eng::events::Touch, [this](eng::Event& e) {
        if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Began) onTouchToStart();
    });
}

// The listener goes before the request is sent, so a second touch cannot ask for the game info
// again. The loading popup stays up until chkAndGoGame hides it.
void Intro::onTouchToStart() {
    if (BgObj* bg = game_ ? game_->getBgObj() : nullptr; bg && bgTouch_) bg->removeEventListener(eng::events::Touch, bgTouch_);
    bgTouch_ = 0;
    touchImg_->setVisible(false);
    PopMsg::getInstance().showLoading();
    ConnectMgr::getInstance().getGameInfo();
}

// The nonzero ids keep a second call from adding a listener twice to the same button.
void Intro::showButtons(bool known) {
    eng::Button* start = known ? conBtn_ : newBtn_;
    fadeIn(*start, 0.3);
    fadeIn(*codeBtn_, 0.3);
    auto click = [] { SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK); };
    if (known && !conId_) {
        conId_ = conBtn_->addEventListener(eng::events::Triggered, [click](eng::Event&) {
            click();
            ConnectMgr::getInstance().continueUserDataDB();
        });
    }
    if (!known && !newId_) {
        newId_ = newBtn_->addEventListener(eng::events::Triggered, [this, click](eng::Event&) {
            click();
            openProfile();
        });
    }
    if (!codeId_) {
        codeId_ = codeBtn_->addEventListener(eng::events::Triggered, [this, click](eng::Event&) {
            click();
            openDataCode();
        });
    }
}

void Intro::openProfile() {
    if (popProfile_) popProfile_->init();
}

void Intro::openDataCode() {
    // Counts the requests, including those where no matching popup is found.
    ++codeOpens_;
    if (auto* code = dynamic_cast<PopDataCode*>(game_ ? game_->getCustomPopup("data_code") : nullptr))
        code->init(PopDataCode::INPUT_CODE);
}

// The first check runs at once and the others follow a second apart, so without an ad the fifth
// comes about 4 seconds after the first. A further call from outside replaces the pending wait but
// still uses up one of the five checks.
void Intro::chkAndGoGame() {
    // One wait at a time, and only while the title shows: a late reply never changes the
    // screen a second time.
    goCall_.cancel();
    if (!shown_ || leaving_) return;
    ++_chkAndGoCnt;
    if (AdMgr::getInstance().havePreload() || _chkAndGoCnt >= MAX_GO_CHECKS || !Main::adFlag()) {
        // Set before the event is dispatched, so a call arriving during the change returns early;
        // initialize clears it for the next visit.
        leaving_ = true;
        if (popProfile_) popProfile_->hideNickField();
        HouseAdMgr::getInstance().hide();
        PopMsg::getInstance().hideLoading();
        NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
        dispatchEvent(nav);
        return;
    }
    goCall_ = eng::Tweens::delayedCall(1.0, [this] { chkAndGoGame(); }, lifetimeRef());
}

// Outside links are cut first, then the children are released, and the atlas goes last because the
// children's pictures come from it. Clearing _isDraw lets the next initialize draw again.
void Intro::disposeTemporarily() {
    ++disposeCount_;
    shown_ = false;
    setVisible(false);
    RoomMgr::getInstance().destroyIntro();
    pollCall_.cancel();
    goCall_.cancel();
    listen(false);
    // The background belongs to the game and is not among the children removed below, so its
    // listener has to be taken off by hand.
    if (BgObj* bg = game_ ? game_->getBgObj() : nullptr; bg && bgTouch_) bg->removeEventListener(eng::events::Touch, bgTouch_);
    bgTouch_ = 0;
    if (pulse_) removeEventListener(eng::events::EnterFrame, pulse_);
    pulse_ = 0;
    // The buttons go with the children. A leftover id would make showButtons skip the listener on
    // the newly made button.
    conId_ = newId_ = codeId_ = 0;
    if (popProfile_) popProfile_->destroy();
    popProfile_ = nullptr;
    // A fade may still be running, so its tween is stopped before the image it changes is
    // released.
    for (eng::Image* img : {titleImg_, touchImg_})
        if (img) eng::Tweens::killTweensOf(*img);
    removeChildren(true);
    moreBtn_ = musicBtn_ = effBtn_ = conBtn_ = newBtn_ = codeBtn_ = nullptr;
    titleImg_ = touchImg_ = footerImg_ = nullptr;
    verTxt_ = nullptr;
    Assets::removeTextureAtlas("intro");
    _isDraw = false;
}

} // namespace vn
