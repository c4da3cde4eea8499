/*
 * Moves the angel by tweening two objects: the whole angel for its path, and the body's holder for
 * the tap squash. stopMoves() ends only the path, so a tap neither stops a flight nor is cut short
 * by a new one. show(), hide() and startFever() each call it first, so the latest movement
 * replaces the one before.
 */
#include "objects/AngelObj.h"

#include <cmath>

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "objects/ArrowObj.h"

namespace vn {

namespace {

double rnd() { return eng::Random::global().nextDouble(); }

} // namespace

AngelObj::AngelObj(int type) : _type(type == TYPE_EVENT ? TYPE_EVENT : TYPE_FEVER) {
    auto shadow = std::make_unique<eng::Image>(Assets::getGame().texture("angelShadow0000"));
    shadow->setPivot(shadow->quadWidth() / 2, shadow->quadHeight() / 2);
    shadow->setTouchable(false);
    _shadow = addChild(std::move(shadow));

    auto holder = std::make_unique<eng::Sprite>();
    holder->setY(-70);
    _bodySp = addChild(std::move(holder));
    auto body = std::make_unique<eng::MovieClip>(
        Assets::getGame().getTextures(_type == TYPE_FEVER ? "feverAngel" : "eventAngel"), FPS);
    body->setPivot(body->quadWidth() / 2, body->quadHeight() / 2);
    _body = _bodySp->addChild(std::move(body));
    eng::Juggler::main().add(*_body);

    auto arrow = std::make_unique<ArrowObj>();
    arrow->setY(-100);
    arrow->setTouchable(false);
    arrowObj = addChild(std::move(arrow));

    setVisible(false);
}

eng::Rect AngelObj::hitBounds(const eng::DisplayObject* space) const {
    return _bodySp->getBounds(space).unite(_shadow->getBounds(space)).unite(arrowObj->getBounds(space));
}

void AngelObj::stopMoves() {
    eng::Tweens::killTweensOf(*this);
    next_.cancel();
    wandering_ = false;
}

void AngelObj::show() {
    stopMoves();
    _body->setFps(FPS);
    _body->play();
    const bool left = rnd() < 0.5;
    face(left);
    // Facing left it flies from 530 to -100, facing right from -50 to 580, at a height between 295
    // and 530.
    setX(left ? 530 : -50);
    setY(295 + 235 * rnd());
    eng::Tweens::to(*this, CROSS_TIME, {.x = left ? -100.0 : 580.0}, eng::Easing::quadOut);
    setVisible(true);
}

void AngelObj::hide() {
    stopMoves();
    _body->setFps(FPS);
    // The middle is 240: from x 100 it leaves to the left, from 240 itself to the right.
    const bool left = x() < 240;
    face(left);
    eng::Tweens::to(*this, LEAVE_TIME, {.x = left ? -100.0 : 580.0}, eng::Easing::quadOut);
}

void AngelObj::startFever() {
    stopMoves();
    _body->setFps(FEVER_FPS);
    wandering_ = true;
    wander();
    arrowObj->init();
    // A second fever start drops the earlier timer, which would otherwise take the new arrow away
    // too soon.
    arrowOff_.cancel();
    arrowOff_ = eng::Tweens::delayedCall(ARROW_TIME, [this] { arrowObj->destroy(); }, lifetimeRef());
}

void AngelObj::wander() {
    const double tx = 40 + std::floor(400 * rnd());
    const double ty = 230 + std::floor(260 * rnd());
    face(x() > tx);
    eng::Tweens::to(*this, WANDER_TIME, {.x = tx, .y = ty}, eng::Easing::quadOut);
    // Each move books the next for when its tween ends. Cancelling next_ in stopMoves() is what
    // breaks this chain.
    next_ = eng::Tweens::delayedCall(WANDER_TIME, [this] { wander(); }, lifetimeRef());
}

void AngelObj::hit() {
    _bodySp->setScale(0.8);
    eng::Tweens::to(*_bodySp, 0.2, {.scale = 1}, eng::Easing::backOut);
}

void AngelObj::destroy() {
    stopMoves();
    arrowOff_.cancel();
    arrowObj->destroy();
    // stopMoves() does not reach the holder's squash tween, so it is ended separately.
    eng::Tweens::killTweensOf(*_bodySp);
    eng::Juggler::main().remove(_body);
}

} // namespace vn
