#include "screens/Intro.h"

#include <memory>

#include "Assets.h"
#include "Game.h"
#include "events/NavigationEvent.h"
#include "engine/display/Image.h"
#include "engine/input/TouchEvent.h"
#include "objects/BgObj.h"
#include "ui/PopProfile.h"

namespace vn {

Intro::Intro(Game* game, InGame* room) : game_(game), room_(room) {
    setVisible(false);
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { drawScreen(); });
}

void Intro::drawScreen() {
    if (drawn_) return;
    drawn_ = true;
    eng::TextureAtlas& atlas = Assets::getIntro();
    auto title = std::make_unique<eng::Image>(atlas.texture("titleTxt" + Assets::langFrame()));
    title->setPivot(title->width() / 2, title->height() / 2);
    title->setPosition(240, 250);
    title->setTouchable(false);
    addChild(std::move(title));
    auto touch = std::make_unique<eng::Image>(atlas.texture("touchTxt" + Assets::langFrame()));
    touch->setPivot(touch->width() / 2, touch->height() / 2);
    touch->setPosition(240, 640);
    touch->setTouchable(false);
    addChild(std::move(touch));
    // The profile popup, centred and topmost.
    auto profile = std::make_unique<PopProfile>();
    profile->setPivot(240, 400);
    profile->setPosition(240, 400);
    if (main_) profile->setMain(main_);
    popProfile_ = addChild(std::move(profile));
}

void Intro::setMain(Main* main) {
    main_ = main;
    if (popProfile_) popProfile_->setMain(main);
}

void Intro::openProfile() {
    if (popProfile_) popProfile_->init();
}

void Intro::initialize() {
    ++initCount_;
    drawScreen();
    shown_ = true;
    setVisible(true);
    if (game_) {
        game_->onAdMask();
        // A tap on the room background below enters the room.
        if (BgObj* bg = game_->getBgObj(); bg && !bgTouch_) {
            bgTouch_ = bg->addEventListener(eng::events::Touch, [this](eng::Event& e) {
                auto& t = static_cast<eng::TouchEvent&>(e);
                if (t.phase() != eng::TouchPhase::Ended || !shown_) return;
                NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
                dispatchEvent(nav);
            });
        }
    }
}

void Intro::disposeTemporarily() {
    ++disposeCount_;
    shown_ = false;
    setVisible(false);
    if (game_ && bgTouch_) {
        if (BgObj* bg = game_->getBgObj()) bg->removeEventListener(eng::events::Touch, bgTouch_);
    }
    bgTouch_ = 0;
    if (popProfile_) popProfile_->destroy();
    popProfile_ = nullptr;
    removeChildren(true);
    drawn_ = false;
    Assets::removeTextureAtlas("intro");
}

} // namespace vn
