// The race as the player sees and touches it: score, clock and place, the JUMP and POWER buttons
// with their cooldowns, the power-up pause, the camera with its shake, the drawing order and the
// ring of hit effects.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Assets.h"
#include "contest/ContestHud.h"
#include "util/RunSettings.h"
#include "contest/ContestRun.h"
#include "contest/obj/RunMap.h"
#include "contest/obj/RunVuvidu.h"
#include "engine/anim/Tweens.h"
#include "engine/input/TouchEvent.h"
#include "gameManager/DataMgr.h"
#include "manager/SoundMgr.h"
#include "objects/NumObj.h"

namespace vn {

using namespace contesthud;


// Builds the score, clock, place and button displays, then turns presses and race state into what
// they show. The index 0 entry of vVuvidu is the player's own runner: jump, power and camera act
// on it alone. mapSp must exist before makeHud, which dereferences it for the hit effects. Score,
// clock and place are pushed in from outside, while a power press runs in two steps joined by
// _powerEffDelay.
void ContestRun::makeHud() {
    // Its last frame is not left standing on the track.
    vCol = makeFlashes(*mapSp, 0.7 * 1.4, true);
    const int lang = langIndex();
    addPicture(*this, Assets::getContestRun(), frameName("scoreTxt", lang), 13, 1);
    scoreObj = addCounter(*this, 6, NumObj::CRW, false, 22, 39);
    addPicture(*this, Assets::getContestRun(), frameName("timeTxt", lang), 332, 1);
    mObj = addCounter(*this, 2, NumObj::CRY, true, 349, 43);
    sObj = addCounter(*this, 2, NumObj::CRY, true, 386, 43);
    msObj = addCounter(*this, 2, NumObj::CRY, true, 424, 43);
    auto rank = std::make_unique<eng::MovieClip>(Assets::getContestSlam().getTextures("rankTxt"), 30);
    rank->stop();
    rank->setPivot(rank->width() / 2, rank->height() / 2);
    rank->setPosition(240, 43);
    rank->setTouchable(false);
    rankTxt = addChild(std::move(rank));
    buttons_.build(*this, Assets::getContestRun(), "jumpBtn", NumObj::CRW, JUMP_BTN_MAX_T, POWER_MAX_T);
}

void ContestRun::connectButtons(bool on) {
    buttons_.connect(on, [this] { pressJump(); }, [this] { pressPower(); });
}

void ContestRun::pressJump() {
    if (!_playFlag || vVuvidu.empty()) return;
    RunVuvidu& me = *vVuvidu[0];
    // The cooldown must read 0 and the runner must be free to move; a refused press returns before
    // the sound and costs nothing.
    if (!me.moveFlag() || buttons_.actionT() != 0) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    buttons_.actionUsed();
    me.startJump();
}

void ContestRun::pressPower() {
    // A second tap while the pause runs spends nothing.
    if (!_playFlag || _powerEffDelay || vVuvidu.empty()) return;
    RunVuvidu& me = *vVuvidu[0];
    if (!me.moveFlag() || buttons_.powerT() != 0 || DataMgr::getInstance().getPowerup() < 1) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POWEREFF);
    const eng::Point at = me.localToGlobal({0, -30});
    if (_inContest) _inContest->usePowerEff(at.x, at.y);
    // The cooldown starts only in the callback 0.4 s later, so until then this flag is what turns
    // a further press away.
    _powerEffDelay = true;
    powerCall_ = eng::Tweens::delayedCall(
        0.4,
        [this] {
            _powerEffDelay = false;
            // The runner is looked up again rather than captured, because the list may have been
            // emptied during the wait.
            if (vVuvidu.empty()) return;
            vVuvidu[0]->powerOn();
            buttons_.powerUsed();
        },
        lifetimeRef());
}

void ContestRun::incScore(int64_t n) {
    scoreNum += n;
    // The counter has six digits, so 1,234,567 shows as 234567 while scoreNum keeps the full sum.
    countTo(scoreObj, scoreNum % 1000000);
}

void ContestRun::setTimer() {
    // A clock reading before nTi counts as 0. For 83,456 ms the counters show 1, 23 and 45;
    // minutes stop at 99 while seconds keep wrapping.
    const int64_t t = std::max<int64_t>(0, millis_() - nTi);
    mObj->setNum(std::min<int64_t>(t / 60000, 99));
    sObj->setNum((t / 1000) % 60);
    msObj->setNum((t / 10) % 100);
}

void ContestRun::showRank(int place) {
    if (!rankTxt || place < 1 || place > 3) return;
    // Frames lie in blocks of three per language: place 2 in language 1 is frame 1 + 3 = 4.
    rankTxt->setCurrentFrame(place - 1 + 3 * langIndex());
}

void ContestRun::moveCamera() {
    if (!mapSp || vVuvidu.empty()) return;
    const RunVuvidu& me = *vVuvidu[0];
    // Each call covers a tenth of the remaining way: with the map at 0 and the runner at 100, the
    // goal is 140 and the map moves 14.
    mapSp->setX(mapSp->x() + (240 - me.x() - mapSp->x()) * 0.1);
    mapSp->setY(mapSp->y() + (400 - me.y() - mapSp->y()) * 0.1);
    if (shakeNum_ <= 0) return;
    shakeNum_ -= 0.6;
    if (shakeNum_ <= 0) {
        shakeNum_ = 0;
        return;
    }
    const double s = shakeNum_;
    // fx_ supplies the jitter, so shaking draws nothing from the race's own rnd_. The offset spans
    // about half of s either way, and the easing above pulls the map back.
    mapSp->setX(mapSp->x() + std::trunc(fx_.nextDouble() * s - s / 2));
    mapSp->setY(mapSp->y() + std::trunc(fx_.nextDouble() * s - s / 2));
}

void ContestRun::ctlDepth() {
    if (!mapSp || sortObj.empty()) return;
    std::vector<eng::DisplayObject*> order = sortObj;
    std::stable_sort(order.begin(), order.end(), [](const eng::DisplayObject* a, const eng::DisplayObject* b) {
        // Rounding keeps differences below a pixel from swapping neighbours; full ties keep their
        // order in sortObj.
        const double ay = std::round(a->y()), by = std::round(b->y());
        if (ay != by) return ay > by;
        return std::round(a->x()) < std::round(b->x());
    });
    // Each goes to the lowest index in turn, so the last placed ends lowest: larger y in front.
    for (eng::DisplayObject* o : order) mapSp->setChildIndex(o, static_cast<size_t>(sortDep));
}

void ContestRun::playHit(double x, double y) {
    if (vCol.empty()) return;
    // The clips are used in a ring, so a hit takes the one used longest ago, even if it still
    // plays.
    eng::MovieClip* c = vCol[static_cast<size_t>(colIdx)];
    colIdx = (colIdx + 1) % static_cast<int>(vCol.size());
    c->setPosition(x, y);
    c->stop();
    c->play();
    c->setVisible(true);
}

} // namespace vn
