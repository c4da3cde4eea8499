/*
 * Keeps one pusher's mass, speed, stamina, animation and box effects in step for the pushing
 * contest. Being added to a parent builds the children, and init() then derives the defaults from
 * the animal's stats and puts the pusher in play. Later events change a flag or the stamina and
 * call calcMass() or calcSpeed(), which recompute the result from the whole state. A replacement
 * animal enters through reinputVuvidu(), which calls init() again after a short drop.
 */
#include "contest/obj/SlamVuvidu.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "contest/SlamRules.h"
#include "contest/obj/ContestBarObj.h"
#include "contest/obj/SlamArena.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/particles/GpuCheck.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/AniMgr.h"
#include "gameManager/VuviduData.h"
#include "manager/SoundMgr.h"

namespace vn {

SlamVuvidu::SlamVuvidu(std::shared_ptr<VuviduData> data, int idx, std::string nick, SlamArena& arena, bool faceRight)
    : arena_(arena), data_(std::move(data)), nick_(std::move(nick)), idx_(idx), faceRight_(faceRight) {
    setTouchable(false);
    addEventListener(eng::events::Added, [this](eng::Event& e) {
        if (e.target == this && !built_) build();
    });
}

void SlamVuvidu::build() {
    built_ = true;
    showLook();
    auto label = std::make_unique<ContestBarObj>(nickText(), idx_ == 0);
    label->setPosition(0, -140);
    label_ = addChild(std::move(label));
    label_->setNick(nickText());
    stamina_ = defaultStamina_;
    label_->setBar(1, false);
    fx_.build(*this);
    ani("d");
    _moveFlag = false;
    _vx = _vy = 0;
    _powerT = 0;
    charging_ = false;
    calcMass();
    // This takes a number from the arena's shared random source, so the order in which pushers are
    // built affects later draws.
    resetSlamTime();
    if (faceRight_) changeDir(false);
}

void SlamVuvidu::showLook() {
    // Another species goes below every other child, so label and effects stay in front.
    figure_.show(*this, data_.get(), idx_ == 0, 0);
    if (label_) label_->setNick(nickText());
}

void SlamVuvidu::init() {
    if (!data_) return;
    // Stats out of range would give no mass or a runaway acceleration.
    const auto [P, E, S] = ContestFigure::stats(*data_, idx_ == 0, slamrules::STAT_MAX);
    defaultM_ = slamrules::defaultMass(P);
    defaultStamina_ = slamrules::defaultStamina(E);
    defaultSpeed_ = slamrules::defaultSpeed(S);
    stamina_ = defaultStamina_;
    if (label_) label_->setBar(1, false);
    spedUp_ = slowedDown_ = false;
    calcMass();
    calcSpeed();
    // Cancelling the pending call alone would leave a closed gate shut for good, and
    // decStaminaNormal() would then ignore every drain. Hence the gate is opened by hand.
    gateCall_.cancel();
    gate_ = true;
    _moveFlag = true;
    // The start value is a whole number from 40 to 69; a draw of 0.5 gives 55.
    _t = static_cast<int>(std::floor(40 + 30 * arena_.random().nextDouble()));
    ani("run");
    if (idx_ == 0) {
        arrowCall_.cancel();
        arrowCall_ = figure_.fadeArrowLater(lifetimeRef());
    }
}

// Power, empty stamina and charging all enter the mass, so a change to any of them needs this
// call. Charging is not part of calcSpeed(), which is why slamOn() and slamOff() refresh the mass
// alone.
void SlamVuvidu::calcMass() {
    _m = slamrules::mass(defaultM_, powerOn_, stamina_ <= 0, charging_);
}

void SlamVuvidu::calcSpeed() {
    _speed = slamrules::speed(defaultSpeed_, powerOn_, stamina_ <= 0, spedUp_, slowedDown_);
}

void SlamVuvidu::resetSlamTime() {
    _tf = slamrules::resetSlamTime(arena_.random().nextDouble());
    chargeAsked_ = false;
}

// Overrides the drawn countdown and marks the charge as asked for; resetSlamTime() clears the mark
// and draws a new countdown.
void SlamVuvidu::askCharge() {
    _tf = -1;
    chargeAsked_ = true;
}

void SlamVuvidu::setBarTo(bool animate) {
    if (label_) label_->setBar(defaultStamina_ > 0 ? stamina_ / defaultStamina_ : 0, animate);
}

void SlamVuvidu::resetStamina(bool animate) {
    stamina_ = defaultStamina_;
    calcMass();
    calcSpeed();
    if (label_) label_->setBar(1, animate);
}

// Lets one drain through per 0.1 s, so contact reported on many frames in a row does not empty the
// bar at once. Two drains of 5 within that time cost 5 in total. decStamina() itself has no such
// gate.
void SlamVuvidu::decStaminaNormal(double amount) {
    if (stamina_ <= 0 || !gate_) return;
    gate_ = false;
    gateCall_.cancel();
    gateCall_ = eng::Tweens::delayedCall(0.1, [this] { gate_ = true; }, lifetimeRef());
    decStamina(amount);
}

void SlamVuvidu::decStamina(double amount) {
    if (stamina_ <= 0) return;
    stamina_ -= amount;
    // Stamina is held at 0 so the bar's ratio cannot go negative. Mass and speed depend on empty
    // or not, so they change only here and not with each drain.
    if (stamina_ <= 0) {
        stamina_ = 0;
        calcSpeed();
        calcMass();
    }
    setBarTo(true);
}

void SlamVuvidu::slamOn() {
    charging_ = true;
    calcMass();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_SLAM_ACT);
    ani("push");
}

void SlamVuvidu::slamOff() {
    charging_ = false;
    calcMass();
    // A charge can end while power is still on, and the pusher then returns to the power animation
    // instead of the normal run.
    ani(powerOn_ ? "move" : "run");
}

void SlamVuvidu::powerOn() {
    powerOn_ = true;
    _powerT = POWER_ACTIVE_T;
    calcMass();
    ani("move");
    eyeAni("good");
    calcSpeed();
    eng::Tweens::to(*this, 0.3, {.scale = 1});
}

void SlamVuvidu::powerOff() {
    powerOn_ = false;
    calcMass();
    ani("run");
    eyeAni("return");
    calcSpeed();
    eng::Tweens::to(*this, 0.3, {.scale = 0.7});
}

void SlamVuvidu::eatItemEff(int type) {
    fx_.flash();
    if (type != TYPE_BOX) return;
    // Without this, the hide call of an earlier box would end the new effect before its 3 s are
    // over.
    popupCall_.cancel();
    if (fx_.popup) {
        eng::Tweens::killTweensOf(*fx_.popup);
        fx_.popup->setScale(0);
        eng::Tweens::to(*fx_.popup, 0.3, {.scale = 1}, eng::Easing::backOut);
    }
    eng::Random& rnd = arena_.random();
    eng::ParticleSystem* ps = nullptr;
    // The odds are 0.33 for a refill and 0.67 * 0.5 = 0.335 each for speedup and slowdown. A
    // refill uses up one random number, the other two cases use two.
    if (rnd.nextDouble() < 0.33) {
        lastBox_ = BOX_REFILL;
        ps = fx_.energy;
        stamina_ = defaultStamina_;
        calcMass();
        calcSpeed();
        if (label_) label_->setBar(1, true);
    } else if (rnd.nextDouble() < 0.5) {
        lastBox_ = BOX_SPEEDUP;
        ps = fx_.inc;
        spedUp_ = true;
        calcSpeed();
        figure_.setTimeScale(2);
    } else {
        lastBox_ = BOX_SLOWDOWN;
        ps = fx_.dec;
        slowedDown_ = true;
        calcSpeed();
        figure_.setTimeScale(0.3);
    }
    // lastBox_ doubles as the popup's frame number, so the BOX_ constants have to match the order
    // of its frames.
    if (fx_.popup) fx_.popup->setCurrentFrame(lastBox_);
    if (ps) ps->start(3);
    popupCall_ = eng::Tweens::delayedCall(3.0, [this] { hidePopup(); }, lifetimeRef());
}

void SlamVuvidu::hidePopup() {
    if (fx_.popup) eng::Tweens::to(*fx_.popup, 0.3, {.scale = 0});
    stopActive();
}

// Ends both speed effects together and returns the figure to normal time, whichever box had
// started them.
void SlamVuvidu::stopActive() {
    fx_.stopParticles();
    spedUp_ = slowedDown_ = false;
    calcSpeed();
    figure_.setTimeScale(1);
}

void SlamVuvidu::reinputVuvidu(std::shared_ptr<VuviduData> data) {
    // A running power tween would go on changing the scale after it is set to 0.7 below, so tweens
    // are stopped first.
    eng::Tweens::killTweensOf(*this);
    setAlpha(1);
    setScale(0.7);
    data_ = std::move(data);
    showLook();
    ani("drop");
    if (eng::DisplayObject* body = figure_.display()) {
        body->setY(-80);
        eng::Tweens::to(*body, 0.3, {.y = 0});
    }
    // The pusher is out of play during the 0.3 s drop; init() sets the flag again.
    _moveFlag = false;
    doubleHit_ = -1;
    _vx = _vy = 0;
    setPosition(0, 0);
    _powerT = 0;
    _tf = slamrules::reentrySlamTime(arena_.random().nextDouble());
    chargeAsked_ = false;
    charging_ = false;
    if (powerOn_) {
        powerOn_ = false;
        eyeAni("return");
    }
    stamina_ = defaultStamina_;
    if (label_) label_->setBar(1, false);
    // These values still rest on the previous animal's defaults, because the new stats are read by
    // init() after the drop.
    calcMass();
    calcSpeed();
    if (idx_ == 0)
        if (eng::DisplayObject* arrow = figure_.bone("arrow")) {
            eng::Tweens::killTweensOf(*arrow);
            arrow->setAlpha(1);
        }
    // The old fade must not hide the arrow that was just made visible again; init() starts a new
    // one for pusher 0.
    arrowCall_.cancel();
    // If another animal enters during the drop, the earlier start is dropped and the wait begins
    // again.
    initCall_.cancel();
    initCall_ = eng::Tweens::delayedCall(0.3, [this] { init(); }, lifetimeRef());
}

void SlamVuvidu::ani(const std::string& name) {
    aniType_ = name;
    figure_.ani(name);
}

void SlamVuvidu::eyeAni(const std::string& name) { figure_.eyeAni(name); }

void SlamVuvidu::gotoGameover() {
    // A pusher out of play, for example one still dropping in, does not join the final pose.
    if (!_moveFlag) return;
    ani("act");
    eyeAni("good");
}

void SlamVuvidu::changeDir(bool left) { figure_.changeDir(left); }

int SlamVuvidu::getLv() const { return data_ ? data_->lv() : 0; }

void SlamVuvidu::changeVuviduSkin() { showLook(); }

std::string SlamVuvidu::nickText() const { return "LV." + std::to_string(getLv()) + "  " + nick_; }

void SlamVuvidu::cancelCalls() {
    gateCall_.cancel();
    popupCall_.cancel();
    arrowCall_.cancel();
    initCall_.cancel();
}

void SlamVuvidu::destroy() {
    // The delayed calls work on the figure and effects, so they end before those are released.
    // Clearing data_ also makes a later init() return without putting the pusher back in play.
    cancelCalls();
    _moveFlag = false;
    data_.reset();
    figure_.release(*this);
    fx_.release();
}

void SlamVuvidu::dispose() {
    cancelCalls();
    SlamObj::dispose();
}

} // namespace vn
