// The room's two angels and the fever: their crossings, the touch that starts a fever, the drops
// each tap on the fever angel throws, and the video offer of the event angel.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/TouchEvent.h"
#include "events/MsgPort.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/RoomView.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "objects/AngelObj.h"

namespace vn {

namespace {

// Every random choice here, the wait and the drops alike, draws from the one global generator.
double rnd() { return eng::Random::global().nextDouble(); }

} // namespace

AngelObj* RoomMgr::makeAngel(int type) {
    // This is a reference to the member itself, so the assignment below fills it. A type other
    // than TYPE_EVENT lands in the fever slot.
    AngelObj*& slot = type == AngelObj::TYPE_EVENT ? eventAngel : feverAngel;
    if (slot) return slot;
    slot = ctlSp->addChild(std::make_unique<AngelObj>(type));
    slot->setPosition(150, 0);
    addToList(slot);
    changeYScale(*slot);
    return slot;
}

void RoomMgr::listenAngel(AngelObj* angel, ListenerId& id, void (RoomMgr::*handler)()) {
    // A nonzero id means the listener of an earlier crossing is still attached. Keeping it lets
    // one touch run the handler once, however many crossings went by untouched.
    if (!angel || id) return;
    id = angel->addEventListener(eng::events::Touch, [this, handler](eng::Event& e) {
        if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Began) (this->*handler)();
    });
}

// Zeroing the id, even when there is no angel, is what lets listenAngel attach again on the next
// crossing.
void RoomMgr::forgetAngel(AngelObj* angel, ListenerId& id) {
    if (angel && id) angel->removeEventListener(eng::events::Touch, id);
    id = 0;
}

// The pointer comes by value, so it stays usable after the member is nulled. Listener, member and
// list entry go before the angel is destroyed and leaves its parent.
void RoomMgr::removeAngel(AngelObj* angel) {
    if (!angel) return;
    if (angel == feverAngel) {
        forgetAngel(angel, feverTouch_);
        feverAngel = nullptr;
    }
    if (angel == eventAngel) {
        forgetAngel(angel, eventTouch_);
        eventAngel = nullptr;
    }
    takeFromList(angel);
    angel->destroy();
    angel->removeFromParent(true);
}

void RoomMgr::removeAllMakersAndAngels() {
    removeAngel(feverAngel);
    removeAngel(eventAngel);
    removeMaker(feedMakerObj);
    removeMaker(goldMakerObj);
}

void RoomMgr::initFeverAngel() {
    // Without an angel the wait stays run out: it crosses as soon as there is one.
    if (!feverAngel) return;
    listenAngel(feverAngel, feverTouch_, &RoomMgr::feverAngelTouch);
    feverAngel->show();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_FEVER_ANGEL);
    // The wait is 14400 plus a random part of up to 7200, so a draw of 0.5 gives 18000.
    _feverWaitT = 60 * 240 + static_cast<int>(std::floor(60 * 120 * rnd()));
}

void RoomMgr::initEventAngel() {
    const AdMgr& ads = AdMgr::getInstance();
    if (!eventAngel || !ads.hasVideoAd() || !ads.chkVideoDelay()) return;
    listenAngel(eventAngel, eventTouch_, &RoomMgr::eventAngelTouch);
    eventAngel->show();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_FEVER_ANGEL);
}

void RoomMgr::feverAngelTouch() {
    // One fever per crossing.
    forgetAngel(feverAngel, feverTouch_);
    VuviduMgr& animals = VuviduMgr::getInstance();
    // The average level counts only between 10 and 35. Level 20 gives a = 10, so a feed drop is
    // worth 100 and a gold drop 45; from level 35 up they stay at 220 and 97.
    const int a = std::clamp(animals.getAvgLv(), 10, 35) - 10;
    tFeed = 20 + 8 * a;
    tGold = static_cast<int>(std::floor(10 + 3.5 * a));
    thrown_ = {};
    if (_inGame) _inGame->startFever();
    animals.startFever();
    feverT = FEVER_TIME;
    if (feverAngel) feverAngel->startFever();
}

void RoomMgr::eventAngelTouch() {
    // One offer per crossing; the angel flies on either way.
    forgetAngel(eventAngel, eventTouch_);
    msgPort().showMsg("ready_video");
}

void RoomMgr::throwDrop(double x, double y) {
    ++thrown_.drops;
    if (rnd() < 0.5) {
        thrown_.feed += tFeed;
        makeFeed(tFeed, x, y);
    } else {
        thrown_.gold += tGold;
        makeCoin(x, y, tGold);
    }
}

bool RoomMgr::chkFeverAngel(eng::Point stagePoint) {
    // A tap counts only while feverT, set by feverAngelTouch, is above zero.
    if (!feverAngel || feverT <= 0) return false;
    const eng::Point local = feverAngel->globalToLocal(stagePoint);
    if (!feverAngel->hitBounds(feverAngel).contains(local)) return false;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_SLAM_HIT1);
    feverAngel->hit();
    const double x = feverAngel->x(), y = feverAngel->y() - 80;
    throwDrop(x, y);
    // One drop is certain and a second follows half the time, with its own draw between feed and
    // gold.
    if (rnd() < 0.5) throwDrop(x, y);
    return true;
}

void RoomMgr::endFeverAngel() {
    // The angel is hidden, not removed, so its slot stays filled and initFeverAngel can show it
    // again.
    if (feverAngel) feverAngel->hide();
    VuviduMgr::getInstance().endFever();
}

} // namespace vn
