#pragma once
// One drop of gold (a coin) or feed: launched upward, it falls to its floor line, lies there until
// touched or 800 frames have passed, then flies to its counter on the top bar, where the room
// credits it. Pooled by the room; its flight and arrival belong to it, so stopping it (remEvent)
// cancels both and it is never credited twice.
#include <cstdint>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "objects/AniSprite.h"

namespace vn {

class RoomMgr;

class CoinObj : public AniSprite {
public:
    static constexpr int TYPE_GOLD = 0, TYPE_FEED = 1;
    static constexpr int MOVE_T = 800;
    static constexpr double GRAVITY = 0.4;
    static constexpr double FLIGHT_TIME = 0.6;
    // The counters of the top bar the drops fly to.
    static constexpr eng::Point GOLD_TARGET{170, 25}, FEED_TARGET{30, 30};

    explicit CoinObj(RoomMgr* roomMgr);

    void act() override {}
    void init(int kind, int64_t amount, double x, double y, double floor);
    // One frame: falling, or counting down while lying.
    void update();
    // A lying drop starts for its counter; anything else ignores it.
    void startMove();
    // Hidden and stopped wherever it was; its flight and arrival are cancelled.
    void remEvent();

    int getType() const { return _type; }
    int64_t getCoin() const { return value; }
    bool moveFlag() const { return _moveFlag; }
    bool lying() const { return tiFlag; }
    bool flying() const { return arrival_.active(); }
    int timeLeft() const { return ti; }
    double floorLine() const { return bottomY; }
    eng::Point speed() const { return {sx, sy}; }
    // Whether a stage point lies on the picture shown.
    bool hitsPoint(eng::Point stagePoint) const;

private:
    void arrive();
    eng::Image* shown() const;

    RoomMgr* _roomMgr;
    eng::Image* stopImg = nullptr;
    eng::Image* moveImg = nullptr;
    eng::Image* feedImg = nullptr;
    int _type = TYPE_GOLD;
    int64_t value = 0;
    bool _moveFlag = false;
    double sx = 0, sy = 0;
    double bottomY = 0;
    bool tiFlag = false;
    int ti = MOVE_T;
    eng::TweenHandle flight_;
    eng::CallHandle arrival_;
};

} // namespace vn
