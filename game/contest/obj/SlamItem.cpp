/*
 * Runs a pickup from its activation to its removal. For a ruby or coin, init() draws a throw,
 * update() moves it until it lands and then counts its life down, and the owner is told when it
 * lands, is taken or expires. The box skips flight and life and becomes takeable through a delayed
 * call. _moveFlag is the shared gate: eatItem() does nothing until it is set, and destroy() clears
 * it.
 */
#include "contest/obj/SlamItem.h"

#include <memory>

#include "Assets.h"
#include "contest/obj/SlamArena.h"
#include "engine/anim/Tweens.h"
#include "manager/SoundMgr.h"

namespace vn {

SlamItem::SlamItem(int type, SlamArena& owner) : _type(type), owner_(owner) {
    setTouchable(false);
    const char* stem = type == TYPE_RUBY ? "ruby" : type == TYPE_GOLD ? "gold" : "box";
    auto clip = std::make_unique<eng::MovieClip>(Assets::getContestSlam().getTextures(stem), 30);
    // The pivot is set while the clip is still unscaled. It lies 10 above the bottom edge, so the
    // item's position marks its foot.
    clip->setPivot(clip->width() / 2, clip->height() - 10);
    clip->setScale(0.7);
    clip->stop();
    clip->setTouchable(false);
    pic_ = addChild(std::move(clip));
    setVisible(false);
}

void SlamItem::init(double x, double y) {
    if (!cycling_) {
        cycling_ = true;
        pic_->play();
        eng::Juggler::main().add(*pic_);
    }
    setVisible(true);
    if (_type == TYPE_BOX) {
        eng::Tweens::killTweensOf(*this);
        boxCall_.cancel();
        setScale(0.1);
        eng::Tweens::to(*this, 0.3, {.scale = 1}, eng::Easing::backOut);
        boxCall_ = eng::Tweens::delayedCall(0.3, [this] { _moveFlag = true; }, lifetimeRef());
        return;
    }
    eng::Random& r = owner_.random();
    counting_ = false;
    flying_ = true;
    life_ = MOVE_T;
    setPosition(x, y);
    // The landing line lies within 30 of the start height. Sideways speed is from -2 to below 2,
    // and the upward start speed is between 7 and 10.
    line_ = y + 60 * r.nextDouble() - 30;
    sx_ = 4 * r.nextDouble() - 2;
    sy_ = -7 - 3 * r.nextDouble();
}

void SlamItem::update() {
    if (flying_) {
        setPosition(this->x() + sx_, this->y() + sy_);
        sy_ += 0.4;
        // Falling is required as well, since the line may lie above the start: with a line at y -
        // 30, the first frame would already count as landed. From -7, sy_ turns positive in the
        // 18th frame.
        if (this->y() > line_ && sy_ > 0) {
            flying_ = false;
            _moveFlag = true;
            counting_ = true;
            owner_.dropItem(*this);
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_COIN_GET);
        }
        return;
    }
    // It lies MOVE_T frames after the one it landed in.
    if (counting_ && --life_ <= 0) owner_.removeItem(*this);
}

void SlamItem::eatItem() {
    if (!_moveFlag) return;
    if (_type == TYPE_GOLD) {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_COIN_GET);
        owner_.removeItem(*this);
    } else {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_SLAM_I_GET);
        if (_type == TYPE_RUBY) owner_.removeItem(*this);
    }
    destroy();
}

void SlamItem::stopCycle() {
    // cycling_ pairs each adding to the juggler with one removal, so repeated calls are harmless.
    if (!cycling_) return;
    cycling_ = false;
    pic_->stop();
    eng::Juggler::main().remove(pic_);
}

void SlamItem::destroy() {
    stopCycle();
    boxCall_.cancel();
    _moveFlag = false;
    flying_ = counting_ = false;
    setVisible(false);
}

void SlamItem::dispose() {
    boxCall_.cancel();
    stopCycle();
    SlamObj::dispose();
}

} // namespace vn
