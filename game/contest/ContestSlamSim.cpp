// The pushers' step of the pushing contest: pair checks with their springy bounce and contact
// effects, steering at targets, the charge and power clocks, moving, pickups and damping.
#include <cmath>
#include <numbers>

#include "contest/ContestSlam.h"
#include "contest/RunRules.h"
#include "contest/obj/SlamItem.h"
#include "contest/obj/SlamVuvidu.h"
#include "manager/SoundMgr.h"
#include "util/UloUtil.h"

namespace vn {

namespace {

double dist(const eng::DisplayObject& a, const eng::DisplayObject& b) {
    return UloUtil::getDistance(a.x(), a.y(), b.x(), b.y());
}

constexpr double kFar = 10000;

} // namespace

// Each pair is checked before either of its two pushers moves, so a bounce already shapes this
// step's movement. The order also fixes the order of the draws from rnd_. With fewer than three
// pushers nothing happens.
void ContestSlam::stepPushers() {
    if (vVuvidu.size() < 3) return;
    pairStep(0, 1);
    pairStep(0, 2);
    moveVuvidu(*vVuvidu[0]);
    pairStep(1, 2);
    moveVuvidu(*vVuvidu[1]);
    moveVuvidu(*vVuvidu[2]);
}

// Callers pass the lower index first; attachLight relies on that when it scores. A pusher out of
// play takes no part, and b then loses its mark of the last opponent hit.
void ContestSlam::pairStep(int i, int j) {
    SlamVuvidu& a = *vVuvidu[static_cast<size_t>(i)];
    SlamVuvidu& b = *vVuvidu[static_cast<size_t>(j)];
    if (!b.moveFlag()) return;
    if (!a.moveFlag()) {
        b.setDoubleHit(-1);
        return;
    }
    if (!collisionCheck(a, b) && i == 1 && j == 2) b.setDoubleHit(-1);
}

// Splits both velocities into a part along the line from a to b and a part across it. Contact
// needs overlap and closing speed, so a pair already drifting apart while still overlapping is
// left alone. Two pushers on the same spot get a zero normal, hence no closing speed and no
// contact.
bool ContestSlam::collisionCheck(SlamVuvidu& a, SlamVuvidu& b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double L = std::hypot(dx, dy);
    if (L == 0) L = 1;
    const double nx = dx / L, ny = dy / L;
    const double tx = -ny, ty = nx;
    const double an = nx * a.vx() + ny * a.vy(), at = tx * a.vx() + ty * a.vy();
    const double bn = nx * b.vx() + ny * b.vy(), bt = tx * b.vx() + ty * b.vy();
    if (!(L <= (a.si() + b.si()) / 2 && an - bn > 0)) {
        a.setDoubleHit(-1);
        return false;
    }
    a.setCmc(&b);
    b.setCmc(&a);
    // The effects run on a repeated contact too, before the repeat is detected, so score, coins
    // and stamina loss apply even when the velocities stay as they are.
    attachLight(a, b);
    // The masses after the contact effects: an emptied stamina already lightens this bounce.
    const runrules::Bounce out = runrules::bounce(an, bn, a.m(), b.m());
    // A mark equal to b's index means the last contact of a was with b and has not been cleared
    // since. Such a pair is not bounced again; the marks are wiped and both get new targets.
    if (a.doubleHit() == b.vuviduIdx()) {
        a.setDoubleHit(-1);
        b.setDoubleHit(-1);
        // Each steps aside: a bare point 50 away from the other, dropped at its next steering,
        // which makes it choose a new target.
        const auto aside = [](const SlamVuvidu& p, const SlamVuvidu& q, SlamObj* point) {
            point->setPosition(p.x() + (p.x() >= q.x() ? 50 : -50), p.y() + (p.y() >= q.y() ? 50 : -50));
            return point;
        };
        a.setTarget(aside(a, b, scratch_[0]));
        b.setTarget(aside(b, a, scratch_[1]));
        return true;
    }
    // The bounce changes the normal parts and keeps the tangential ones. With equal masses, an = 2
    // and bn = 0 give -2.5 and 4.5: the sum stays 2, while the pair separates 3.5 times as fast as
    // it closed.
    a.setVx(out.va * nx + at * tx);
    a.setVy(out.va * ny + at * ty);
    b.setVx(out.vb * nx + bt * tx);
    b.setVy(out.vb * ny + bt * ty);
    a.setDoubleHit(b.vuviduIdx());
    b.setDoubleHit(a.vuviduIdx());
    return true;
}

// A positive tf means charging. If both charge, a's branch alone runs: the spray follows a's level
// and both lose 0.25. Points for a charge are given just in that branch, because pusher 0 is
// passed as a in every pair it belongs to.
void ContestSlam::attachLight(SlamVuvidu& a, SlamVuvidu& b) {
    a.setRandPos(*rnd_);
    b.setRandPos(*rnd_);
    const double hx = (a.x() + b.x()) / 2, hy = (a.y() + b.y()) / 2;
    SoundMgr& sound = SoundMgr::getInstance();
    if (a.tf() > 0) {
        sound.playSound(a.getPowerOn() ? SoundMgr::SOUND_SLAM_HIT4 : SoundMgr::SOUND_SLAM_HIT3);
        makeRubyGold(hx, hy, a.getLv());
        playHit(hx, hy);
        if (a.vuviduIdx() == 0) {
            shakeNum_ = 20;
            const int64_t pts = a.getPowerOn() ? 300 : 100;
            incScore(pts);
            log(Event::ChargeHit, pts);
        }
        b.decStamina(0.25);
        if (b.tf() > 0) a.decStamina(0.25);
    } else if (b.tf() > 0) {
        sound.playSound(SoundMgr::SOUND_SLAM_HIT3);
        makeRubyGold(hx, hy, b.getLv());
        playHit(hx, hy);
        a.decStamina(0.25);
    } else {
        sound.playSound(SoundMgr::SOUND_SLAM_HIT0);
        a.decStaminaNormal(0.02);
        b.decStaminaNormal(0.02);
        if (a.vuviduIdx() == 0 || b.vuviduIdx() == 0) {
            const int64_t pts = a.getPowerOn() || b.getPowerOn() ? 5 : 1;
            incScore(pts);
            log(Event::Touch, pts);
        }
    }
}

// An active item box beats everything, whatever its distance. Next comes the nearest opponent in
// play, then the nearest start spot, and the centre if nothing lies within kFar.
void ContestSlam::findEnemy(SlamVuvidu& p) {
    if (itemBox_ && itemBox_->moveFlag()) {
        p.setTarget(itemBox_);
        return;
    }
    SlamObj* best = nullptr;
    double bestD = kFar;
    for (SlamVuvidu* other : vVuvidu) {
        if (other == &p || !other->moveFlag()) continue;
        const double d = dist(p, *other);
        if (d < bestD) {
            bestD = d;
            best = other;
        }
    }
    if (!best) {
        for (SlamObj* spot : defaultPos_) {
            const double d = dist(p, *spot);
            if (d < bestD) {
                bestD = d;
                best = spot;
            }
        }
    }
    p.setTarget(best ? best : centre_);
}

void ContestSlam::moveCom(SlamVuvidu& p) {
    if (!p.moveFlag() || !_playFlag) return;
    if (outVuvidu(p)) return;
    p.setT(p.t() - 1);
    // A target that has gone out of play ends the countdown at once; otherwise a choice holds for
    // 60 to 79 steps.
    if (p.target() && !p.target()->moveFlag()) p.setT(0);
    if (p.t() <= 0) {
        p.setT(60 + static_cast<int>(std::floor(20 * rnd_->nextDouble())));
        findEnemy(p);
    }
    SlamObj* target = p.target();
    const double ax = target ? target->randX() : 0, ay = target ? target->randY() : 0;
    // atan2 gives the direction from the aim point to the pusher, and taking off 180 turns it
    // round. For a pusher at (0, 0) aiming at (10, 0) that is 180 - 180 = 0, a push to the right.
    const double ang = std::atan2(p.y() - ay, p.x() - ax) * 180 / std::numbers::pi - 180;
    const double rad = ang * std::numbers::pi / 180;
    double sx = p.speed() * std::cos(rad), sy = p.speed() * std::sin(rad);
    const bool mine = p.vuviduIdx() == 0;
    const int tf = p.tf();
    // Below zero, tf is a wait counting up to the charge. Opponents count by themselves; pusher 0
    // counts once a charge was asked for. The step that reaches zero starts the charge with a kick
    // of 4 times the steering, or 6 in power mode.
    if (tf < 0 && (!mine || p.chargeAsked())) {
        p.setTf(tf + 1);
        if (p.tf() == 0) {
            p.clearChargeAsk();
            p.setTf(SlamVuvidu::CHARGE_T);
            p.slamOn();
            const double k = p.getPowerOn() ? 6 : 4;
            sx *= k;
            sy *= k;
        }
        p.setVx(p.vx() + sx);
        p.setVy(p.vy() + sy);
    } else if (tf < 0) {
        if (p.getPowerOn()) {
            sx *= 1.5;
            sy *= 1.5;
        }
        double vx = p.vx() + sx, vy = p.vy() + sy;
        const double v = std::hypot(vx, vy);
        // This cap applies to pusher 0 while it waits unasked. It keeps the direction: (12, 9) has
        // length 15 and becomes (8, 6).
        if (v > LIMIT_SPEED) {
            vx *= LIMIT_SPEED / v;
            vy *= LIMIT_SPEED / v;
        }
        p.setVx(vx);
        p.setVy(vy);
    } else if (tf > 0) {
        p.setTf(tf - 1);
        // Charging steps push twice as hard, except the last, which ends the charge and resets the
        // clock.
        const double k = p.tf() == 0 ? 1 : 2;
        if (p.tf() == 0) {
            p.slamOff();
            p.resetSlamTime();
        }
        p.setVx(p.vx() + sx * k);
        p.setVy(p.vy() + sy * k);
    } else {
        p.setVx(p.vx() + sx);
        p.setVy(p.vy() + sy);
    }
    if (p.powerT() > 0) {
        p.setPowerT(p.powerT() - 1);
        if (p.powerT() == 0) p.powerOff();
    }
    if (target) p.changeDir(!(target->x() > p.x()));
    else p.changeDir(!(p.vx() >= 0));
}

// The position advances even when moveCom returns early, so leftover velocity still carries a
// pusher that did not steer.
void ContestSlam::moveVuvidu(SlamVuvidu& p) {
    moveCom(p);
    p.setPosition(p.x() + p.vx(), p.y() + p.vy());
    const bool mine = p.vuviduIdx() == 0;
    for (size_t k = 0; k < vItem.size(); ++k) {
        SlamItem* item = vItem[k];
        // Pickup reach is the full si, whereas two pushers touch at the mean of theirs. Any pusher
        // uses up an item, but just pusher 0 is credited for it.
        if (!p.moveFlag() || !item->moveFlag() || dist(p, *item) >= p.si()) continue;
        const int type = item->type();
        item->eatItem();
        p.eatItemEff(type);
        if (!mine) continue;
        upRubyGold(type);
        if (type == SlamItem::TYPE_BOX) {
            incScore(500);
            log(Event::Box, 500);
        }
    }
    // Damping balances steady steering: an acceleration of 0.5 levels off at 5 per step, since 0.9
    // * 5 = 4.5 remains for the next. Tiny leftovers on both axes become a full stop.
    double vx = p.vx() * RATIO, vy = p.vy() * RATIO;
    if (std::abs(vx) < 0.1 && std::abs(vy) < 0.1) vx = vy = 0;
    p.setVx(vx);
    p.setVy(vy);
}

} // namespace vn
