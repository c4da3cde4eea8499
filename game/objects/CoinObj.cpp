/*
 * Moves one drop through three states: falling (_moveFlag), lying (tiFlag) and flying (arrival_
 * active). init() starts the fall, update() steps it and lands it, startMove() sends it off by
 * tween, and arrive() ends it. The room hears of the landing, the departure and the arrival
 * through dropCoin(), startMoveCoin() and upCoin(). Falling and lying are counted in update()
 * calls, while the flight is timed in seconds.
 */
#include "objects/CoinObj.h"

#include <memory>

#include "Assets.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "gameManager/RoomMgr.h"
#include "manager/SoundMgr.h"

namespace vn {

namespace {

eng::Image* centred(CoinObj& owner, const char* picture) {
    auto img = std::make_unique<eng::Image>(Assets::getGame().texture(picture));
    img->setPivot(img->width() / 2, img->height() / 2);
    img->setVisible(false);
    return owner.addChild(std::move(img));
}

double rnd() { return eng::Random::global().nextDouble(); }

} // namespace

CoinObj::CoinObj(RoomMgr* roomMgr) : _roomMgr(roomMgr) {
    stopImg = centred(*this, "coinA0000");
    moveImg = centred(*this, "coinB0000");
    feedImg = centred(*this, "feedObj0000");
    setVisible(false);
}

eng::Image* CoinObj::shown() const {
    if (_type == TYPE_FEED) return feedImg;
    return tiFlag ? stopImg : moveImg;
}

void CoinObj::init(int kind, int64_t amount, double px, double py, double floor) {
    _type = kind == TYPE_FEED ? TYPE_FEED : TYPE_GOLD;
    ti = MOVE_T;
    tiFlag = false;
    value = amount;
    setPosition(px, py);
    // Scatters the landing line by up to 30 either way: a floor of 600 gives 570 to 630.
    bottomY = floor + 60 * rnd() - 30;
    sx = 4 * rnd() - 2;
    sy = -7 - 3 * rnd();
    stopImg->setVisible(false);
    moveImg->setVisible(_type == TYPE_GOLD);
    feedImg->setVisible(_type == TYPE_FEED);
    _moveFlag = true;
    setVisible(true);
}

void CoinObj::update() {
    if (_moveFlag) {
        setPosition(x() + sx, y() + sy);
        // With a launch speed of -8 the drop climbs for 20 frames before it turns.
        sy += GRAVITY;
        // Testing sy > 0 as well keeps a drop that starts below its line from landing while it
        // still rises.
        if (y() > bottomY && sy > 0) {
            _moveFlag = false;
            tiFlag = true;
            if (_type == TYPE_GOLD) {
                moveImg->setVisible(false);
                stopImg->setVisible(true);
            }
            _roomMgr->dropCoin(this);
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_COIN_GET);
        }
    }
    // The landing frame already counts, so ti goes from 800 to 799 in it.
    if (tiFlag && --ti <= 0) startMove();
}

void CoinObj::startMove() {
    if (!tiFlag) return;
    tiFlag = false;
    if (_type == TYPE_GOLD) {
        stopImg->setVisible(false);
        moveImg->setVisible(true);
    }
    const eng::Point to = _type == TYPE_GOLD ? GOLD_TARGET : FEED_TARGET;
    flight_ = eng::Tweens::to(*this, FLIGHT_TIME, {.x = to.x, .y = to.y}, eng::Easing::circIn);
    arrival_ = eng::Tweens::delayedCall(FLIGHT_TIME, [this] { arrive(); }, lifetimeRef());
    _roomMgr->startMoveCoin(this);
}

void CoinObj::arrive() {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_COIN_GET);
    setVisible(false);
    _roomMgr->upCoin(this);
}

void CoinObj::remEvent() {
    flight_.cancel();
    arrival_.cancel();
    // With both flags down, update() does nothing until the next init().
    _moveFlag = false;
    tiFlag = false;
    setVisible(false);
}

bool CoinObj::hitsPoint(eng::Point p) const {
    const eng::Image* img = shown();
    if (!img || !img->visible()) return false;
    const eng::Rect r = img->getBounds(nullptr);
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace vn
