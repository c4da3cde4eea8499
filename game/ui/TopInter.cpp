/*
 * Draws three currency counters and a settings button, and keeps the counters in step with the
 * balances in DataMgr. The constructor subscribes before anything is drawn, so an update can
 * arrive while the parts are still null, and setAtOnce and roll both return early then. drawScreen
 * builds the parts once; init and hide only connect and disconnect the taps and the clips' clock.
 * An update rolls the counter of its kind and sets the others directly, always reading the balance
 * afresh.
 */
#include "ui/TopInter.h"

#include <cmath>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "manager/SoundMgr.h"

namespace vn {

namespace {
constexpr double kFps = 30;
// Positions and textures of one currency's parts, plus the popup its button opens.
struct Place {
    const char* button;  // the transparent button's picture
    double btnX, btnY;
    const char* bg;
    double bgX, bgY;
    const char* icon;    // a clip; the ruby's is a still picture
    double iconX, iconY;
    int digits;
    double numX, numY;
    const char* popup;
};
// The order follows TYPE_FEED, TYPE_GOLD and TYPE_RUBY, because the type is used directly as the
// index here and in parts_.
constexpr Place kPlaces[3] = {
    {"topInterBtnB0000", 15, 0, "topInterBtnB", 15, 0, "feedInter", -6, 3, 8, 27, 16, "shop_feed"},
    {"topInterBtnB0000", 168, 0, "topInterBtnB", 168, 0, "goldInter", 146, 3, 8, 180, 16, "shop_gold"},
    {"topInterBtnS0000", 319, 0, "topInterBtnS", 319, 1, nullptr, 299, 2, 5, 342, 16, "shop_ruby"},
};

// Makes a clip that stands still until roll plays it, runs through once and lets touches pass to
// the button beneath.
std::unique_ptr<eng::MovieClip> stillClip(const std::vector<eng::Texture>& frames) {
    auto c = std::make_unique<eng::MovieClip>(frames, kFps);
    c->setLoop(false);
    c->stop();
    c->setTouchable(false);
    return c;
}
} // namespace

TopInter::TopInter(Game* game) : PopBase(game, false) { DataMgr::getInstance().addPurseListener(this); }

int64_t TopInter::balance(int type) {
    const DataMgr& d = DataMgr::getInstance();
    // Any type other than feed or gold reads the rubies.
    return type == TYPE_FEED ? d.getUserFeed() : type == TYPE_GOLD ? d.getUserGold() : d.getUserRuby();
}

void TopInter::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& atlas = Assets::getPopupCommon();
    // Bottom to top: the invisible buttons, the settings button, backgrounds, icons, counters;
    // everything above the buttons lets touches through to them.
    for (int t = 0; t < 3; ++t) {
        const Place& p = kPlaces[t];
        auto btn = std::make_unique<eng::Button>(atlas.texture(p.button));
        // The face is invisible and the background is a separate child, so shrinking on touch
        // would show nothing; the scale stays at 1.
        btn->setScaleWhenDown(1);
        btn->face()->setAlpha(0);
        btn->setPosition(p.btnX, p.btnY);
        parts_[idx(t)].btn = addChild(std::move(btn));
    }
    auto setup = std::make_unique<eng::Button>(atlas.texture("setupBtn0000"));
    setup->setScaleWhenDown(0.9);
    setup->setPosition(433, 1);
    setupBtn_ = addChild(std::move(setup));
    for (int t = 0; t < 3; ++t) {
        const Place& p = kPlaces[t];
        auto bg = stillClip(atlas.getTextures(p.bg));
        bg->setPosition(p.bgX, p.bgY);
        parts_[idx(t)].bg = addChild(std::move(bg));
    }
    for (int t = 0; t < 3; ++t) {
        const Place& p = kPlaces[t];
        if (p.icon) {
            auto icon = stillClip(atlas.getTextures(p.icon));
            icon->setPosition(p.iconX, p.iconY);
            parts_[idx(t)].icon = addChild(std::move(icon));
        } else {
            addPicture(atlas.texture("rubyInter0000"), p.iconX, p.iconY);
        }
    }
    for (int t = 0; t < 3; ++t) {
        const Place& p = kPlaces[t];
        auto num = std::make_unique<NumObj>(p.digits, NumObj::TBS, false, NumObj::RIGNT);
        num->setPosition(p.numX, p.numY);
        num->setTouchable(false);
        parts_[idx(t)].num = addChild(std::move(num));
        // The counter shows the current balance from the start, which also covers updates that
        // came before it existed.
        setAtOnce(t);
    }
}

void TopInter::init() {
    drawScreen();
    // Calling init twice must not add a second set of listeners, or one tap would open the popup
    // twice.
    if (!wired_) {
        for (int t = 0; t < 3; ++t)
            taps_[idx(t)] = parts_[idx(t)].btn->addEventListener(eng::events::Triggered, [this, t](eng::Event&) { press(t); });
        // Slots 0 to 2 of taps_ belong to the currencies and slot 3 to the settings button; hide
        // relies on the same layout.
        taps_[3] = setupBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) {
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_OPTION);
            if (game_) game_->showCustomPopup("setup");
        });
        eng::Juggler& clock = eng::Juggler::main();
        for (Part& p : parts_) {
            // The clips advance only while the clock holds them, so a flash started while the bar
            // is hidden waits until init adds them again.
            clock.add(*p.bg, p.bg->lifetimeRef());
            if (p.icon) clock.add(*p.icon, p.icon->lifetimeRef());
        }
        wired_ = true;
    }
    PopBase::init();
}

// Undoes what init connected, and skips that when nothing is wired. The parts and the purse
// subscription stay, so the counters go on following the balance.
void TopInter::hide(bool reopen) {
    if (wired_) {
        for (int t = 0; t < 3; ++t) parts_[idx(t)].btn->removeEventListener(eng::events::Triggered, taps_[idx(t)]);
        setupBtn_->removeEventListener(eng::events::Triggered, taps_[3]);
        eng::Juggler& clock = eng::Juggler::main();
        for (Part& p : parts_) {
            clock.remove(p.bg);
            if (p.icon) clock.remove(p.icon);
        }
        wired_ = false;
    }
    PopBase::hide(reopen);
}

void TopInter::press(int type) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    if (game_) game_->showCustomPopup(kPlaces[type].popup);
}

void TopInter::setAtOnce(int type) {
    Part& p = parts_[idx(type)];
    if (!p.num) return;
    // A roll still running would overwrite the number on its next step, so it is stopped before
    // the value is set.
    eng::Tweens::killTweensOf(p.rolled);
    p.rolled = static_cast<double>(balance(type));
    p.num->setNum(balance(type));
}

// A new update replaces a roll in progress, starting from the figure on show.
void TopInter::roll(int type) {
    Part& p = parts_[idx(type)];
    if (!p.num) return;
    p.rolled = static_cast<double>(p.num->num());
    NumObj* num = p.num;
    // The tween keeps this pointer between frames and setAtOnce uses the same address to find the
    // tween. It stays valid because parts_ is a fixed array inside this object.
    double* rolled = &p.rolled;
    eng::Tweens::value(rolled, "n", ROLL_TIME, [rolled] { return *rolled; },
                       [rolled, num](double v) {
                           *rolled = v;
                           // The tween runs on doubles but the counter shows whole numbers:
                           // halfway from 100 to 205, 152.5 is shown as 153.
                           num->setNum(static_cast<int64_t>(std::llround(v)));
                       },
                       static_cast<double>(balance(type)), eng::Easing::circOut, num->lifetimeRef());
    // The clips do not loop, so each roll has to start them again.
    p.bg->stop();
    p.bg->play();
    if (p.icon) {
        p.icon->stop();
        p.icon->play();
    }
}

// With kind 1 the gold rolls while feed and rubies jump to their balances, ending any roll of
// theirs. The default of -1 matches no type, so all three are set at once.
void TopInter::updateShow(int kind) {
    lastShown_ = kind;
    ++shows_;
    for (int t = 0; t < 3; ++t) {
        if (t == kind) roll(t);
        else setAtOnce(t);
    }
}

} // namespace vn
