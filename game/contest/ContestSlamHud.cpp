// The pushing contest as the player sees and touches it: score and animal counters, the SLAM and
// POWER buttons with their cooldowns, the power-up pause, the camera with its shake, the drawing
// order and the ring of hit flashes.
#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "contest/ContestHud.h"
#include "contest/ContestSlam.h"
#include "contest/obj/SlamVuvidu.h"
#include "engine/anim/Tweens.h"
#include "engine/input/TouchEvent.h"
#include "gameManager/DataMgr.h"
#include "manager/SoundMgr.h"
#include "objects/NumObj.h"

namespace vn {

using namespace contesthud;

void ContestSlam::makeHud() {
    // A spent flash rests on its last frame until it is used again.
    vCol = makeFlashes(*mapSp, 0.98, false);
    for (eng::MovieClip* c : vCol) sortObj.push_back(c);
    eng::TextureAtlas& atlas = Assets::getContestSlam();
    const int lang = langIndex();
    addPicture(*this, atlas, frameName("scoreTxt", lang), 13, 1);
    scoreObj = addCounter(*this, 6, NumObj::CSW, false, 22, 39);
    addPicture(*this, atlas, frameName("vuviduTxt", lang), 342, 1);
    usedObj = addCounter(*this, 1, NumObj::CSY, true, 374, 40);
    myObj = addCounter(*this, 1, NumObj::CSY, true, 414, 40);
    buttons_.build(*this, atlas, "slamBtn", NumObj::CSW, SLAM_MAX_T, POWER_MAX_T);
}

void ContestSlam::connectButtons(bool on) {
    buttons_.connect(on, [this] { slamMyVuvidu(); }, [this] { pressPower(); });
}

void ContestSlam::slamMyVuvidu() {
    if (!_playFlag || vVuvidu.empty()) return;
    SlamVuvidu& me = *vVuvidu[0];
    if (!me.moveFlag() || buttons_.actionT() != 0) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    buttons_.actionUsed();
    me.askCharge();
}

void ContestSlam::pressPower() {
    // A touch already on the button during the pause still counts: the cooldown starts only
    // when the pause ends.
    if (!_playFlag || vVuvidu.empty()) return;
    SlamVuvidu& me = *vVuvidu[0];
    if (!me.moveFlag() || buttons_.powerT() != 0 || DataMgr::getInstance().getPowerup() < 1) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POWEREFF);
    const eng::Point at = me.localToGlobal({0, -30});
    if (_inContest) _inContest->usePowerEff(at.x, at.y);
    _powerEffDelay = true;
    std::erase_if(powerCalls_, [](const eng::CallHandle& c) { return !c.active(); });
    powerCalls_.push_back(eng::Tweens::delayedCall(
        0.4,
        [this] {
            _powerEffDelay = false;
            if (vVuvidu.empty() || destroyed_) return;
            vVuvidu[0]->powerOn();
            buttons_.powerUsed();
        },
        lifetimeRef()));
}

void ContestSlam::incScore(int64_t n) {
    scoreNum += n;
    countTo(scoreObj, scoreNum % 1000000);
}

void ContestSlam::moveCamera() {
    if (!mapSp || vVuvidu.empty()) return;
    const SlamVuvidu& me = *vVuvidu[0];
    double x = mapSp->x() + (240 - me.x() - mapSp->x()) * 0.1;
    double y = mapSp->y() + (400 - me.y() - mapSp->y()) * 0.1;
    if (shakeNum_ > 0) {
        shakeNum_ -= 0.6;
        if (shakeNum_ > 0) {
            const double s = shakeNum_;
            x += std::trunc(fx_.nextDouble() * s - s / 2);
            y += std::trunc(fx_.nextDouble() * s - s / 2);
        } else {
            shakeNum_ = 0;
        }
    }
    mapSp->setPosition(std::clamp(x, -10.0, 490.0), std::clamp(y, 315.0, 485.0));
    overSp->setPosition(mapSp->x(), mapSp->y());
}

void ContestSlam::ctlDepth() {
    if (!mapSp || sortObj.empty()) return;
    std::vector<eng::DisplayObject*> order = sortObj;
    std::stable_sort(order.begin(), order.end(), [](const eng::DisplayObject* a, const eng::DisplayObject* b) {
        const double ay = std::round(a->y()), by = std::round(b->y());
        if (ay != by) return ay < by;
        return std::round(a->x()) > std::round(b->x());
    });
    // Each in turn to the front: the lowest ends in front, and at equal height the leftmost.
    for (eng::DisplayObject* o : order)
        if (o->parent() == mapSp) mapSp->setChildIndex(o, mapSp->numChildren() - 1);
}

eng::MovieClip* ContestSlam::nextFlash() {
    if (vCol.empty()) return nullptr;
    eng::MovieClip* c = vCol[static_cast<size_t>(colIdx)];
    colIdx = (colIdx + 1) % static_cast<int>(vCol.size());
    return c;
}

void ContestSlam::playHit(double x, double y) {
    eng::MovieClip* c = nextFlash();
    if (!c) return;
    c->setPosition(x, y);
    c->setCurrentFrame(0);
    c->play();
    c->setVisible(true);
}

} // namespace vn
