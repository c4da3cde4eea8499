#pragma once
// An angel that now and then crosses the room: the fever angel, which a touch turns into the
// fever's target flitting about the floor, or the event angel, which offers a video. It stands on
// its shadow, moves only by tweens and owns every tween and delayed move it starts, so hiding or
// destroying it leaves nothing pending.
#include "engine/anim/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "objects/AniSprite.h"

namespace vn {

class ArrowObj;

class AngelObj : public AniSprite {
public:
    static constexpr int TYPE_FEVER = 0, TYPE_EVENT = 1;
    static constexpr double CROSS_TIME = 15, LEAVE_TIME = 1, WANDER_TIME = 0.7, ARROW_TIME = 2;
    static constexpr double FPS = 8, FEVER_FPS = 16;

    explicit AngelObj(int type);

    Kind roomKind() const override { return Kind::Angel; }
    int type() const { return _type; }

    // A crossing from one side to the other at a random height.
    void show();
    // Off to the nearer side, keeping its height.
    void hide();
    // Wandering about the floor, faster wings, the hint arrow for a moment.
    void startFever();
    // The squash of a tap.
    void hit();
    void destroy();

    // Stage bounds of everything it is drawn with (body, shadow, hint arrow), shown or not.
    eng::Rect hitBounds(const eng::DisplayObject* space) const;

    // --- state, for the room and its tests
    bool facesLeft() const { return _body->scaleX() > 0; }
    bool wandering() const { return wandering_; }
    double wingFps() const { return _body->fps(); }
    const eng::MovieClip* body() const { return _body; }
    const eng::Sprite* bodySp() const { return _bodySp; }
    const ArrowObj* arrow() const { return arrowObj; }

private:
    void stopMoves();
    void face(bool left) { _body->setScaleX(left ? 1 : -1); }
    void wander();

    int _type;
    eng::Image* _shadow = nullptr;
    eng::Sprite* _bodySp = nullptr;
    eng::MovieClip* _body = nullptr;
    ArrowObj* arrowObj = nullptr;
    bool wandering_ = false;
    eng::CallHandle next_, arrowOff_;
};

} // namespace vn
