// The race's simulation: bumps, hurdles, steering, pickups, ranking and the game over.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "contest/ContestRun.h"
#include "contest/RunRules.h"
#include "contest/obj/RunHurdle.h"
#include "contest/obj/RunItem.h"
#include "contest/obj/RunMap.h"
#include "contest/obj/RunVuvidu.h"
#include "engine/anim/Tweens.h"
#include "manager/SoundMgr.h"

namespace vn {

namespace {

// Advances a runner by one step: chkVuvidu settles bumps and hurdles, then moveVuvidu steers
// through moveCom, applies the speed, collects pickups and damps the speed for the next step. The
// velocity on the runner links these stages, so their order matters. vRankVuvidu holds the runners
// without a final place; a finisher takes its place and leaves the list. gotoGameover ends play
// and reports the player's place a second later.
double dist(const eng::DisplayObject& a, const eng::DisplayObject& b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

} // namespace

void ContestRun::chkVuvidu(int i) {
    RunVuvidu& a = *vVuvidu[static_cast<size_t>(i)];
    // Starting after i tests a pair once when the caller goes through the indices in turn: 0-1,
    // 0-2, then 1-2.
    for (size_t j = static_cast<size_t>(i) + 1; j < vVuvidu.size(); ++j) {
        RunVuvidu& b = *vVuvidu[j];
        if (b.moveFlag() && a.moveFlag() && !a.jumpFlag() && !a.spurtFlag()) collisionCheck(a, b, 0);
    }
    if (a.getPowerOn()) {
        for (RunHurdle* h : vHurdle) {
            // Power is tested before the jump and changeTi conditions, so a powered runner smashes
            // hurdles in the air too, and without a bounce.
            if (!h->moveFlag() || dist(a, *h) > 2 * a.si()) continue;
            h->destroyHurdle();
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_SLAM_HIT4);
            incScore(500);
            log(Event::Smash, true);
        }
    } else if (a.changeTi() <= 0 && !a.jumpFlag()) {
        for (RunHurdle* h : vHurdle) collisionCheck(a, *h, 1);
    }
    moveVuvidu(a);
}

bool ContestRun::collisionCheck(RunVuvidu& a, RunHitObj& b, int kind) {
    double d = dist(a, b);
    // Coinciding centres would divide by zero. With d = 1 the normal is (0, 0), both normal speeds
    // are 0 and no bounce follows.
    if (d == 0) d = 1;
    const double nx = (b.x() - a.x()) / d, ny = (b.y() - a.y()) / d;
    const double tx = -ny, ty = nx;
    // The sizes act as diameters: 40 and 60 touch at a distance of 50.
    if (d > (a.si() + b.si()) / 2) return false;
    const double va = nx * a.vx() + ny * a.vy(), ta = tx * a.vx() + ty * a.vy();
    const double vb = nx * b.vx() + ny * b.vy(), tb = tx * b.vx() + ty * b.vy();
    // Only a closing pair bounces; without this, two that still overlap while parting would be
    // bounced again.
    if (va - vb <= 0) return false;
    attachLight(kind, a, b);
    const runrules::Bounce out = runrules::bounce(va, vb, a.m(), b.m());
    // Only the part along the line of centres changes. With b straight to the right, vx is
    // replaced and vy stays.
    a.setVx(out.va * nx + ta * tx);
    a.setVy(out.va * ny + ta * ty);
    b.setVx(out.vb * nx + tb * tx);
    b.setVy(out.vb * ny + tb * ty);
    return true;
}

void ContestRun::attachLight(int kind, RunVuvidu& a, RunHitObj& b) {
    if (kind == 0) {
        if (a.chkSound(1)) SoundMgr::getInstance().playSound(SoundMgr::SOUND_SLAM_HIT0);
        return;
    }
    // A refusal here also drops the flash, stamina loss and shake, but the bounce still happens.
    if (!a.chkSound(2)) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_SLAM_HIT1);
    playHit((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    a.decStaminaNormal(0.1);
    if (a.vuviduIdx() == 0) shakeNum_ = 20;
}

void ContestRun::moveVuvidu(RunVuvidu& r) {
    moveCom(r);
    r.setPosition(r.x() + r.vx(), r.y() + r.vy());
    r.move();
    const bool powered = r.getPowerOn();
    // Power widens the reach for coins only: a size of 40 reaches 60, while boxes keep 40.
    const double reach = powered ? 1.5 * r.si() : r.si();
    const bool mine = r.vuviduIdx() == 0;
    if ((r.jumpFlag() || powered) && r.moveFlag()) {
        for (RunItem* c : vGold) {
            if (!c->moveFlag() || !r.moveFlag() || dist(r, *c) >= reach) continue;
            c->eatItem();
            r.eatItemEff(c->type());
            // Rivals remove coins from the track too, but only the player's runner scores.
            if (!mine) continue;
            upRubyGold(c->type());
            incScore(powered ? 40 : 20);
            log(c->type() == TYPE_RUBY ? Event::Ruby : Event::Coin, powered);
        }
    }
    if (!r.jumpFlag()) {
        for (RunItem* box : vItem) {
            if (!r.moveFlag() || !box->moveFlag() || dist(r, *box) >= r.si()) continue;
            box->eatItem();
            if (r.eatItemEff(TYPE_ITEM) == 4)
                for (RunVuvidu* other : vVuvidu)
                    if (other != &r) other->iceAct();
            if (mine) {
                incScore(300);
                log(Event::Box, powered);
            }
        }
    }
    double vx = r.vx(), vy = r.vy();
    // Both components are halved together, which keeps the direction: (12, 4) becomes (6, 2).
    if (std::abs(vx) > 10 || std::abs(vy) > 10) {
        vx *= 0.5;
        vy *= 0.5;
    } else {
        vx *= runrules::RATIO;
        vy *= runrules::RATIO;
    }
    // Damping alone would never reach zero, so a crawl is cut to a stop.
    if (std::abs(vx) < 0.1 && std::abs(vy) < 0.1) vx = vy = 0;
    r.setVx(vx);
    r.setVy(vy);
}

void ContestRun::moveCom(RunVuvidu& r) {
    if (!r.moveFlag() || !_playFlag) return;
    RunItem* target = r.target();
    if (!target) return;
    if (r.spurtFlag()) {
        if (dist(r, *target) < 40) {
            r.gotoGameover(true);
            // The place is read before the erase: three runners left give 4 - 3 = 1, two give 2.
            r.setRank(4 - static_cast<int>(vRankVuvidu.size()));
            std::erase(vRankVuvidu, &r);
            const bool onlyMeLeft = vRankVuvidu.size() == 1 && vRankVuvidu.front() == vVuvidu[0];
            if (&r == vVuvidu[0] || onlyMeLeft) {
                chkRank();
                gotoGameover();
            }
        }
    } else if (dist(r, *target) < 80) {
        if (!r.nextPath()) mapSp->setGoal(r);
    }
    // nextPath or setGoal may have changed the target, so it is read again before steering.
    target = r.target();
    // This gives the heading towards the target: one straight to the right yields 180 - 180 = 0
    // degrees, so ax is the full speed.
    const double ang = std::atan2(r.y() - target->y(), r.x() - target->x()) * 180 / std::numbers::pi - 180;
    const double rad = ang * std::numbers::pi / 180;
    const double ax = r.speed() * std::cos(rad), ay = r.speed() * std::sin(rad);
    if (r.powerT() > 0) {
        r.setPowerT(r.powerT() - 1);
        if (r.powerT() == 0) r.powerOff();
    }
    r.setVx(r.vx() + ax);
    r.setVy(r.vy() + ay);
    r.changeDir(!(target->x() > r.x()));
}

void ContestRun::chkRank() {
    // Fewer waypoints left first, then nearer to the current target; the team index settles ties
    // so the same race always ranks the same way.
    std::vector<std::pair<RunVuvidu*, double>> keyed;
    for (RunVuvidu* r : vRankVuvidu) keyed.emplace_back(r, r->target() ? dist(*r, *r->target()) : 0.0);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->getPathCnt() != b.first->getPathCnt()) return a.first->getPathCnt() < b.first->getPathCnt();
        if (a.second != b.second) return a.second < b.second;
        return a.first->vuviduIdx() < b.first->vuviduIdx();
    });
    const int n = static_cast<int>(keyed.size());
    for (int p = 0; p < n; ++p) {
        vRankVuvidu[static_cast<size_t>(p)] = keyed[static_cast<size_t>(p)].first;
        // Places already taken are skipped: with one runner home n is 2, and the others get 2 and
        // 3.
        vRankVuvidu[static_cast<size_t>(p)]->setRank(4 - n + p);
    }
    // Read from the runner, since a player who has finished is no longer in the list.
    showRank(vVuvidu[0]->rank());
}

void ContestRun::gotoGameover() {
    _playFlag = false;
    connectButtons(false);
    for (RunVuvidu* r : vVuvidu) r->gotoGameover(false);
    const int myPlace = vVuvidu[0]->rank();
    if (myPlace != 3) {
        const int64_t bonus = runrules::timeBonus(millis_() - nTi);
        if (bonus > 0) {
            incScore(bonus);
            log(Event::TimeBonus, false, bonus);
        }
    }
    finishCall_ = eng::Tweens::delayedCall(
        1.0,
        [this, myPlace] {
            if (_inContest && !destroyed_) _inContest->finishStart(myPlace);
        },
        lifetimeRef());
}

} // namespace vn
