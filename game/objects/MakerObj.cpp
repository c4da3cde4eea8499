/*
 * Runs one feed or gold maker in the room: chkAct sets an animal to work, and a later press
 * collects the product. _actTime is the state, 0 for idle and -1 for working or ready; the maker
 * is hidden during the work, and showGetPop brings it back with the bubble. The state is also kept
 * in DataMgr and saved when work starts and when it is collected, so init can restore it. init
 * attaches the touch listener and destroy removes it.
 */
#include "objects/MakerObj.h"

#include <algorithm>

#include "Assets.h"
#include "custom/InGameConst.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Container.h"
#include "engine/input/TouchEvent.h"
#include "gameManager/DataMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/RoomView.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ani/VuviduAni.h"
#include "util/UloUtil.h"

namespace vn {

namespace {

DataMgr& data() { return DataMgr::getInstance(); }

} // namespace

// A type other than MAKER_GOLD becomes MAKER_FEED, so later code needs to test for one of them
// only.
MakerObj::MakerObj(int type, RoomView* inGame) : _type(type == MAKER_GOLD ? MAKER_GOLD : MAKER_FEED), _inGame(inGame) {
    const bool gold = _type == MAKER_GOLD;
    auto body = std::make_unique<eng::MovieClip>(Assets::getGame().getTextures(gold ? "goldMaker" : "feedMaker"));
    body->stop();
    // The maker stands on a point a little above the bottom of its picture.
    const double dx = gold ? InGameConst::ROOM_GOLD_MAKER_XDIST : InGameConst::ROOM_FEED_MAKER_XDIST;
    const double dy = gold ? InGameConst::ROOM_GOLD_MAKER_YDIST : InGameConst::ROOM_FEED_MAKER_YDIST;
    body->setPivot(body->quadWidth() / 2 + dx, body->quadHeight() + dy);
    _body = addChild(std::move(body));

    auto pop = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures("charGetPop"));
    pop->stop();
    pop->setPivot(pop->quadWidth() / 2, pop->quadHeight());
    pop->setPosition(0, -60);
    pop->setTouchable(false);
    pop->setVisible(false);
    getPop = addChild(std::move(pop));
}

int64_t MakerObj::value(int type, int level) {
    return type == MAKER_GOLD ? InGameConst::at(InGameConst::ROOM_GOLD_MAKER_VALUE, level)
                              : InGameConst::at(InGameConst::ROOM_FEED_MAKER_VALUE, level);
}

void MakerObj::init() {
    setVisible(true);
    _dragingFlag = false;
    touchPosX = touchPosY = -1;
    // init may run again on the same maker; the test prevents a second listener, which would
    // handle each touch twice.
    if (!touch_)
        touch_ = _body->addEventListener(eng::events::Touch,
                                         [this](eng::Event& e) { touchHandler(static_cast<eng::TouchEvent&>(e)); });
    const int stored = _type == MAKER_GOLD ? data().getGoldMakerT() : data().getFeedMakerT();
    if (stored == -1) {
        // A work left unfinished when the room was left is done by now.
        showGetPop();
    } else {
        _actTime = 0;
        getPop->setVisible(false);
    }
}

void MakerObj::destroy() {
    if (touch_) _body->removeEventListener(eng::events::Touch, touch_);
    touch_ = 0;
    _dragingFlag = false;
    // The squash tween works on _body and could otherwise go on after the maker is put away.
    eng::Tweens::killTweensOf(*_body);
}

void MakerObj::storePlace(int type, double x, double y) {
    if (type == MAKER_GOLD) {
        data().setGoldMakerX(x);
        data().setGoldMakerY(y);
    } else {
        data().setFeedMakerX(x);
        data().setFeedMakerY(y);
    }
    SaveMgr::getInstance().saveMakerdataLocal();
}

// Starts wide and flat and springs back to full size; with the pivot near the foot, the maker
// keeps its standing point.
void MakerObj::squash() {
    _body->setScaleX(1.2);
    _body->setScaleY(0.8);
    eng::Tweens::to(*_body, 0.5, {.scaleX = 1, .scaleY = 1}, eng::Easing::bounceOut);
}

void MakerObj::showGetPop() {
    _actTime = -1;
    getPop->setCurrentFrame(_type == MAKER_GOLD ? 0 : 1);
    getPop->setVisible(true);
    setVisible(true);
    squash();
}

// With hover set, this only lights up the maker under the animal; without it, the work starts.
// Both need an idle maker, and true means the animal's point lies on the picture.
bool MakerObj::chkAct(VuviduAni* animal, bool hover) {
    if (!animal || _actTime != 0) return false;
    // The animal and the maker share the room layer; the picture is tested as it is drawn there.
    const eng::Point p{animal->x(), animal->y() - HOVER_RISE};
    const eng::Rect r = _body->getBounds(parent());
    if (!r.contains(p)) {
        if (hover) _body->setCurrentFrame(0);
        return false;
    }
    if (hover) {
        _body->setCurrentFrame(1);
        return true;
    }
    // Set before the animal starts, so a second one is turned away. While hidden, the maker cannot
    // be collected from, since touchHandler asks for visible() too.
    _actTime = -1;
    _body->setCurrentFrame(0);
    setVisible(false);
    VuviduMgr& animals = VuviduMgr::getInstance();
    if (animals.getSelectedVuvidu() == animal) animals.selectMyVuvidu(nullptr);
    animal->makerAni(_type);
    animal->setPosition(x(), y());
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_TOY);
    // Written at the start of the work, not at its end, which is what lets init find it finished.
    if (_type == MAKER_GOLD) data().setGoldMakerT(-1);
    else data().setFeedMakerT(-1);
    SaveMgr::getInstance().saveMakerdataLocal();
    return true;
}

void MakerObj::collect() {
    RoomMgr& room = RoomMgr::getInstance();
    if (_type == MAKER_FEED) {
        const int64_t v = value(MAKER_FEED, data().getFeedMakerLv());
        if (_inGame) _inGame->showPlusItem(RoomView::TYPE_FEED, v, x(), y() - 40);
        // One big piece and three small ones, so the pile of drops looks like a harvest.
        if (v > 3) {
            // The pieces add up to v: 10 falls as 7 + 1 + 1 + 1, 3 falls as one piece, and 0 drops
            // nothing.
            room.makeFeed(v - 3, x(), y() - 60);
            for (int i = 0; i < 3; ++i) room.makeFeed(1, x(), y() - 60);
        } else if (v > 0) {
            room.makeFeed(v, x(), y() - 60);
        }
        data().setFeedMakerT(0);
    } else {
        const int64_t v = value(MAKER_GOLD, data().getGoldMakerLv());
        if (_inGame) _inGame->showPlusItem(RoomView::TYPE_GOLD, v, x(), y() - 40);
        room.makeCoin(x(), y() - 60, v);
        data().setGoldMakerT(0);
    }
    getPop->setVisible(false);
    _actTime = 0;
    SaveMgr::getInstance().saveMakerdataLocal();
}

// The drag distance is measured on the stage, but positions are set in the parent's space, so a
// shifted or scaled room still puts the maker under the finger. A press that collects can go on as
// a drag.
void MakerObj::touchHandler(eng::TouchEvent& e) {
    const eng::Point stage{e.touch.globalX, e.touch.globalY};
    const eng::Point local = parent() ? parent()->globalToLocal(stage) : stage;
    switch (e.phase()) {
    case eng::TouchPhase::Began:
        if (_actTime == -1 && visible()) collect();
        touchPosX = stage.x;
        touchPosY = stage.y;
        break;
    case eng::TouchPhase::Moved:
        if (_dragingFlag) {
            setPosition(local.x, local.y);
        } else if (touchPosX >= 0 && UloUtil::getDistance(touchPosX, touchPosY, stage.x, stage.y) > DRAG_START) {
            _dragingFlag = true;
            setPosition(local.x, local.y);
        }
        break;
    case eng::TouchPhase::Ended:
        touchPosX = touchPosY = -1;
        if (!_dragingFlag) break;
        _dragingFlag = false;
        {
            const eng::Rect& f = RoomMgr::ROOM_RECT;
            // The maker follows the finger freely and is brought back into the room only here,
            // before its place is stored: with a left edge of 20 and a width of 600, a drop at 700
            // ends at 620.
            setPosition(std::clamp(x(), f.x, f.x + f.width), std::clamp(y(), f.y, f.y + f.height));
        }
        storePlace(_type, x(), y());
        squash();
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_TOY);
        break;
    }
}

} // namespace vn
