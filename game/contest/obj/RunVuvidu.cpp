// The runner's rules: stats, stamina, jumps, power, waypoints, box effects, ice, relay, finish.
#include "contest/obj/RunVuvidu.h"

#include <algorithm>
#include <cmath>

#include "contest/obj/ContestBarObj.h"
#include "contest/obj/RunItem.h"
#include "contest/obj/RunRace.h"
#include "engine/anim/Tweens.h"
#include "gameManager/VuviduData.h"
#include "manager/SoundMgr.h"

namespace vn {

namespace {

void sound(const std::string& name) { SoundMgr::getInstance().playSound(name); }

} // namespace

void RunVuvidu::init() {
    if (!data_) return;
    // P 1000 gives a jump of 50 frames and E 800 a full stamina of 2. With S at 0, runner 0 gets a
    // base speed of 0.28 and the others 0.30.
    const auto [P, E, S] = ContestFigure::stats(*data_, _vuviduIdx == 0, STAT_MAX);
    _str = static_cast<int>(std::floor(20 + P / 1000 * 30));
    default_stamina = 1 + E / 800;
    resetStamina(false);
    default_speed = 0.28 + S / 3000 + (_vuviduIdx == 0 ? 0 : 0.02);
    _speedupOn = _speeddnOn = false;
    calcSpeed();
    _moveFlag = true;
    ani("run");
    if (_vuviduIdx == 0) {
        arrowCall_.cancel();
        arrowCall_ = figure_.fadeArrowLater(lifetimeRef());
    }
}

// Speed is rebuilt from default_speed on each call, so factors do not pile up, but a change to any
// state read here takes effect only after another call. Power overrides exhaustion: a powered
// runner with empty stamina gets 1.5, not 0.6. The remaining factors multiply, so speedup and
// slowdown together give 0.75.
void RunVuvidu::calcSpeed() {
    double a = default_speed;
    if (_powerOn) a *= 1.5;
    else if (_stamina <= 0) a *= 0.6;
    if (_speedupOn) a *= 1.5;
    if (_speeddnOn) a *= 0.5;
    if (_changeTi > 0) a *= 1.5;
    _speed = a;
}

void RunVuvidu::resetStamina(bool animate) {
    _stamina = default_stamina;
    if (label_) label_->setBar(1, animate);
    calcSpeed();
}

void RunVuvidu::decStaminaNormal(double amount) {
    if (_stamina <= 0) return;
    _stamina -= amount;
    // Speed depends on whether stamina is empty, not on how much is left, so it is recomputed just
    // at the crossing to zero. The early return above keeps later drains from repeating this.
    if (_stamina <= 0) {
        _stamina = 0;
        calcSpeed();
    }
    if (label_) label_->setBar(default_stamina > 0 ? _stamina / default_stamina : 0, true);
}

void RunVuvidu::initPath(const std::vector<RunItem*>& coins, int changePos0, int changePos1) {
    _vPos = coins;
    next_ = 0;
    // The first coin becomes the target at once while pathCnt_ stays 0, so pathCnt_ is the index
    // of the coin taken from the list last. A relay mark of 3 fires when the coin at index 3
    // becomes the target.
    _target = _vPos.empty() ? nullptr : _vPos[next_++];
    changePos0_ = changePos0;
    changePos1_ = changePos1;
    pathCnt_ = 0;
}

RunItem* RunVuvidu::nextPath() {
    // With no coin left, _target keeps its old value; the null result and _spurtFlag are what tell
    // the caller that the path has ended.
    if (next_ >= _vPos.size()) {
        _spurtFlag = true;
        return nullptr;
    }
    _target = _vPos[next_++];
    ++pathCnt_;
    if (pathCnt_ == changePos0_ || pathCnt_ == changePos1_) race_.changeVuvidu(_vuviduIdx);
    return _target;
}

// The countdown runs upward from a value between -229 and -130 and the jump comes when it reaches
// 0. A draw of 0.5 gives -180, so a jump after 180 moving frames.
void RunVuvidu::resetJumpTime() { _tf = -130 - static_cast<int>(std::floor(race_.random().nextDouble() * 100)); }

void RunVuvidu::startJump() {
    // A landing under way would cut the new jump short.
    landCall_.cancel();
    if (_changeTi <= 0) ani("up");
    if (eng::DisplayObject* f = figureDisplay()) eng::Tweens::to(*f, 0.3, {.y = -60}, eng::Easing::circOut);
    _jumpT = _jumpFlag ? std::max(_jumpT, _str) : _str;
    _jumpFlag = true;
    sound(SoundMgr::SOUND_RUN_JUMP);
    if (shadow_) shadow_->setVisible(true);
}

void RunVuvidu::landing() {
    if (finished()) return;
    if (_changeTi <= 0) ani("down");
    if (eng::DisplayObject* f = figureDisplay()) eng::Tweens::to(*f, 0.3, {.y = 0}, eng::Easing::circIn);
    // _jumpFlag stays set during the 0.3 s descent, so the runner still counts as jumping until it
    // touches the ground. The finish is checked again because ani("run") would overwrite the "act"
    // name that finished() reads.
    landCall_ = eng::Tweens::delayedCall(
        0.3,
        [this] {
            if (finished()) return;
            _jumpFlag = false;
            if (shadow_) shadow_->setVisible(false);
            if (_changeTi <= 0) ani("run");
        },
        lifetimeRef());
}

void RunVuvidu::move() {
    // A runner that is stopped or frozen keeps its jump time, stamina and jump countdown, while
    // the relay boost and the sound gates below go on counting.
    if (_moveFlag) {
        if (_jumpT > 0 && --_jumpT == 0) landing();
        decStaminaNormal(0.002);
        if (_vuviduIdx != 0 && ++_tf >= 0) {
            startJump();
            resetJumpTime();
        }
    }
    if (_changeTi > 0 && --_changeTi == 0) {
        calcSpeed();
        // The name check lets go of the push pose without replacing another animation, such as the
        // final "act".
        if (_aniType == "push") ani("run");
    }
    if (_eff1T > 0) --_eff1T;
    if (_eff2T > 0) --_eff2T;
}

// Grants each of the kinds 1 and 2 at most once per 30 calls of move(), which counts the gates
// down. Any other kind is refused.
bool RunVuvidu::chkSound(int kind) {
    int* gate = kind == 1 ? &_eff1T : kind == 2 ? &_eff2T : nullptr;
    if (!gate || *gate != 0) return false;
    *gate = 30;
    return true;
}

void RunVuvidu::powerOn() {
    _powerOn = true;
    _powerT = POWER_ACTIVE_T;
    _m = POWER_M;
    eyeAni("good");
    calcSpeed();
    eng::Tweens::to(*this, 0.3, {.scale = 1});
}

void RunVuvidu::powerOff() {
    _powerOn = false;
    _m = DEFAULT_M;
    eyeAni("return");
    calcSpeed();
    eng::Tweens::to(*this, 0.3, {.scale = 0.7});
}

void RunVuvidu::startParticles(eng::ParticleSystem* ps) {
    if (ps) ps->start(3);
}

int RunVuvidu::eatItemEff(int kind) {
    fx_.flash();
    if (kind != TYPE_ITEM) return -1;
    // The hide call of an earlier box would otherwise close this popup and end its effect too
    // soon.
    popupCall_.cancel();
    if (fx_.popup) {
        eng::Tweens::killTweensOf(*fx_.popup);
        fx_.popup->setScale(0);
        eng::Tweens::to(*fx_.popup, 0.3, {.scale = 1}, eng::Easing::backOut);
    }
    eng::Random& rnd = race_.random();
    int result = -1;
    // The second number is drawn only when the first misses, giving a refill 0.33, a speedup 0.67
    // * 0.5 = 0.335 and the last case 0.335. In that last case a runner with _rank 3 gets the ice
    // result and any other is slowed.
    if (rnd.nextDouble() < 0.33) {
        lastBox_ = 0;
        startParticles(fx_.energy);
        resetStamina(true);
    } else if (rnd.nextDouble() < 0.5) {
        lastBox_ = 1;
        startParticles(fx_.inc);
        _speedupOn = true;
        calcSpeed();
        figure_.setTimeScale(2);
    } else if (_rank == 3) {
        lastBox_ = 3;
        sound(SoundMgr::SOUND_RUN_ICE);
        result = 4;
    } else {
        lastBox_ = 2;
        startParticles(fx_.dec);
        _speeddnOn = true;
        calcSpeed();
        figure_.setTimeScale(0.3);
        sound(SoundMgr::SOUND_RUN_DEBURF);
    }
    if (fx_.popup) fx_.popup->setCurrentFrame(lastBox_);
    popupCall_ = eng::Tweens::delayedCall(3.0, [this] { hidePopup(); }, lifetimeRef());
    return result;
}

void RunVuvidu::hidePopup() {
    if (fx_.popup) eng::Tweens::to(*fx_.popup, 0.3, {.scale = 0});
    stopActive();
}

void RunVuvidu::stopActive() {
    fx_.stopParticles();
    _speedupOn = _speeddnOn = false;
    calcSpeed();
    figure_.setTimeScale(1);
}

void RunVuvidu::iceAct() {
    frozen_ = true;
    _moveFlag = false;
    _vx = _vy = 0;
    figure_.setTimeScale(0);
    if (ice_) {
        const eng::DisplayObject* f = figureDisplay();
        ice_->setY(-40 + (f ? f->y() : 0));
        ice_->setVisible(true);
    }
    // A second freeze restarts the full second; the first call would otherwise thaw the runner
    // early.
    iceCall_.cancel();
    iceCall_ = eng::Tweens::delayedCall(
        1.0,
        [this] {
            frozen_ = false;
            figure_.setTimeScale(1);
            if (ice_) ice_->setVisible(false);
            if (!finished()) _moveFlag = true;
        },
        lifetimeRef());
}

// Order matters: init() reads the data stored by setFigure() and starts "run", so the push pose
// and _changeTi have to be set after it. The closing calcSpeed() then brings in the 1.5 relay
// factor for 45 frames.
void RunVuvidu::reinputVuvidu(std::shared_ptr<VuviduData> data) {
    setFigure(std::move(data));
    _moveFlag = false;
    _jumpFlag = false;
    if (shadow_) shadow_->setVisible(false);
    eatItemEff(-1);
    resetStamina(false);
    sound(SoundMgr::SOUND_SLAM_ACT);
    sound(SoundMgr::SOUND_RUN_CHANGE);
    init();
    ani("push");
    _changeTi = CHANGE_T;
    calcSpeed();
}

void RunVuvidu::gotoGameover(bool won) {
    // A frozen runner counts as running: it must not start again once the race is over.
    if (!_moveFlag && !frozen_) return;
    if (finished()) return;
    ani("act");
    eyeAni(won ? "good" : "bad");
    landCall_.cancel();
    if (eng::DisplayObject* f = figureDisplay()) {
        // The jump tween must go before y is set, or it would lift the figure off the ground
        // again.
        eng::Tweens::killTweensOf(*f);
        f->setY(0);
    }
    _jumpFlag = false;
    if (shadow_) shadow_->setVisible(false);
    _moveFlag = false;
    if (frozen_) figure_.setTimeScale(0);
}

} // namespace vn
