/*
 * Builds and clears two scenes, the title strip and the player's room, over one shared list of
 * room objects, and runs both from a single enter-frame listener. Objects join the list with a
 * lifetime token; the frame step lets them act, scales animals, angels and makers by their height,
 * and re-sorts the list for drawing on each tenth frame. VuviduMgr makes and removes the animal
 * actors while the list only points at them, so a removal takes the entry out first and then hands
 * the actor over. Set-up clears the old objects and sets the floor rectangle before new ones are
 * placed.
 */
#include "gameManager/RoomMgr.h"

#include <algorithm>
#include <cmath>

#include "GameContext.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/RoomView.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/AngelObj.h"
#include "objects/AniSprite.h"
#include "objects/CoinObj.h"
#include "objects/ani/VuviduAni.h"

namespace vn {

namespace {
struct RoomMgrHolder {
    DisplaySingleton<RoomMgr> s;
};

double rnd() { return eng::Random::global().nextDouble(); }
// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }
} // namespace

RoomMgr& RoomMgr::getInstance() { return GameContext::current().get<RoomMgrHolder>().s.instance(); }

std::unique_ptr<RoomMgr> RoomMgr::takeInstance() { return GameContext::current().get<RoomMgrHolder>().s.take(); }

RoomMgr::RoomMgr() {
    // The order of these two calls sets the drawing order: flying things in overSp cover the room
    // in ctlSp. overSp ignores touches so that it does not block what lies beneath it.
    ctlSp = addChild(std::make_unique<eng::Sprite>());
    overSp = addChild(std::make_unique<eng::Sprite>());
    overSp->setTouchable(false);
    initFever();
}

// Counted in frames: 7200 plus a random share of 5400, so a draw of 0.5 waits 9900 frames.
void RoomMgr::initFever() { _feverWaitT = 60 * 120 + static_cast<int>(60 * 90 * rnd()); }

// --- the list

void RoomMgr::prune() const {
    std::erase_if(vRoomObj, [](const Entry& e) { return !e.alive.alive(); });
}

void RoomMgr::addToList(AniSprite* obj) {
    if (obj) vRoomObj.push_back({obj, obj->lifetimeRef()});
}

bool RoomMgr::takeFromList(const AniSprite* obj) {
    const auto before = vRoomObj.size();
    // Compares addresses without following them, so an entry whose object is already destroyed can
    // be taken out too. The result tells whether anything was removed.
    std::erase_if(vRoomObj, [obj](const Entry& e) { return e.obj == obj; });
    return vRoomObj.size() != before;
}

std::vector<AniSprite*> RoomMgr::roomObjects() const {
    prune();
    std::vector<AniSprite*> out;
    out.reserve(vRoomObj.size());
    for (const Entry& e : vRoomObj) out.push_back(e.obj);
    return out;
}

std::vector<VuviduAni*> RoomMgr::introActors() const {
    std::vector<VuviduAni*> out;
    for (AniSprite* o : roomObjects())
        if (o->roomKind() == AniSprite::Kind::Vuvidu) {
            auto* a = static_cast<VuviduAni*>(o);
            if (!a->getVuviduData()) out.push_back(a);
        }
    return out;
}

// --- animals

VuviduAni* RoomMgr::makeVuvidu(bool mini, std::shared_ptr<VuviduData> data) {
    // Both flags are read before data is moved into the call below, which leaves it empty.
    const bool box = data && data->lv() <= 0;
    const bool withRecord = data != nullptr;
    VuviduAni* actor = VuviduMgr::getInstance().makeMyVuviduAni(mini, std::move(data));
    if (!actor) return nullptr;
    const double x = 40 + 400 * rnd();
    const double r = rnd();
    // The bands match the rectangles in the header: y 410 to 580 for the title strip, 280 to 510
    // for boxes and 230 to 490 for the floor. Changing a rectangle there does not move these.
    if (!withRecord) actor->setPosition(x, 410 + 170 * r);
    else if (box) actor->setPosition(x, 280 + 230 * r);
    else actor->setPosition(x, 230 + 260 * r);
    addToList(actor);
    if (!withRecord) actor->setTouchable(false);
    return actor;
}

bool RoomMgr::removeVuvidu(VuviduAni* actor) {
    if (!actor) return false;
    // Entries of destroyed objects go first, so a stale pointer finds no match and is never passed
    // on to VuviduMgr.
    prune();
    if (!takeFromList(actor)) return false;
    VuviduMgr::getInstance().removeMyVuviduAni(actor, true);
    return true;
}

void RoomMgr::actSellAni(VuviduAni* actor) {
    if (!actor) return;
    actor->actSellAni();
    // Handles of finished calls are dropped here, so the list holds pending sales rather than
    // growing with each sale.
    std::erase_if(sales_, [](const eng::CallHandle& h) { return !h.active(); });
    const eng::LifetimeRef alive = actor->lifetimeRef();
    // Gone by then (the room was left, or it was replaced): nothing to do.
    sales_.push_back(eng::Tweens::delayedCall(SELL_REMOVE_DELAY, [this, actor, alive] {
        if (alive.alive()) removeVuvidu(actor);
    }, lifetimeRef()));
}

void RoomMgr::removeAllVuvidu() {
    prune();
    // Every caller tears the scene down or rebuilds it: no panel refresh for the selection.
    VuviduMgr::getInstance().dropSelection();
    // Walks a copy because removeVuvidu erases from vRoomObj. The token is tested before roomKind,
    // in case an earlier removal destroyed this object as well.
    const std::vector<Entry> walk = vRoomObj;
    for (const Entry& e : walk)
        if (e.alive.alive() && e.obj->roomKind() == AniSprite::Kind::Vuvidu) removeVuvidu(static_cast<VuviduAni*>(e.obj));
}

// --- order and scale

double RoomMgr::yScale(double y) const { return yScale(y, _room_rect.y); }

void RoomMgr::changeYScale(AniSprite& obj) const { obj.setScale(yScale(obj.y())); }

void RoomMgr::ctlRoomDepth() {
    prune();
    // Lower on the screen means later in the list and so drawn in front; at equal height the
    // object further left is in front. Rounding keeps tiny movements from swapping neighbours: y
    // 300.2 and 300.4 count as the same row.
    std::stable_sort(vRoomObj.begin(), vRoomObj.end(), [](const Entry& a, const Entry& b) {
        const double ay = roundHalfUp(a.obj->y()), by = roundHalfUp(b.obj->y());
        if (ay != by) return ay < by;
        return roundHalfUp(a.obj->x()) > roundHalfUp(b.obj->x());
    });
    // Moving each object to the top in list order leaves the last one in front. Objects on another
    // layer keep their list place but are not touched.
    for (const Entry& e : vRoomObj)
        if (e.obj->parent() == ctlSp) ctlSp->setChildIndex(e.obj, ctlSp->numChildren() - 1);
}

// --- the frame

void RoomMgr::frameStep() {
    for (size_t i = 0; i < vRoomObj.size(); ++i) {
        // A copy, since act() may add or remove entries and so move the vector's storage. Its
        // token also shows, after act(), whether the object still exists to be scaled.
        const Entry e = vRoomObj[i];
        if (!e.alive.alive()) continue;
        switch (e.obj->roomKind()) {
        case AniSprite::Kind::Vuvidu:
        case AniSprite::Kind::Angel:
            e.obj->act();
            if (e.alive.alive()) changeYScale(*e.obj);
            break;
        case AniSprite::Kind::Maker:
            // Makers act on one frame in sixty but are scaled on each frame, so a maker being
            // moved keeps the right size.
            if (cnt % 60 == 0) e.obj->act();
            if (e.alive.alive()) changeYScale(*e.obj);
            break;
        case AniSprite::Kind::Other: e.obj->act(); break;
        }
    }
    if (dropsReady_) {
        // A drop landing or leaving changes the room list, never this one.
        for (size_t i = 0; i < vCoin.size(); ++i) vCoin[i]->update();
    }
    ++cnt;
    if (cnt % 10 == 0) ctlRoomDepth();
    // Wrapping at 600, a multiple of both 60 and 10, keeps the makers' and the sort's rhythm even.
    if (cnt % 600 == 0) {
        if (_inGame) _inGame->aniFreerubyBtn();
        cnt = 0;
    }
    // The wait runs only while fever checks are on. Once it reaches zero the angel is asked for on
    // each frame until the wait is drawn again.
    if (_feverFlag && --_feverWaitT <= 0) initFeverAngel();
    if (feverT > 0 && --feverT == 0 && _inGame) _inGame->endFever();
    // Counts from 0, calls on the 600th counted frame, then parks at -1 so it stays quiet until a
    // scene set-up puts it back to 0.
    if (_feverFlag && eventAngelT >= 0 && ++eventAngelT >= 600) {
        initEventAngel();
        eventAngelT = -1;
    }
    eng::SkeletonClock::shared().tick();
}

void RoomMgr::startLoop() {
    if (loop_) return;
    loop_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) { frameStep(); });
}

void RoomMgr::stopLoop() {
    if (loop_) removeEventListener(eng::events::EnterFrame, loop_);
    loop_ = 0;
}

// --- scenes

void RoomMgr::initIntro(RoomView* room) {
    _inGame = room;
    feverT = 0;
    eventAngelT = 0;
    _room_rect = ROOM_RECT_INTRO;
    ItemMgr::getInstance().init(room);
    VuviduMgr::getInstance().init(room);
    removeAllVuvidu();
    VuviduMgr::getInstance().resetMyVuviduAni();
    makeVuvidu(true);
    for (int i = 0; i < 3; ++i) makeVuvidu(false);
    ctlRoomDepth();
    cnt = 0;
    scene_ = Scene::Intro;
    startLoop();
}

void RoomMgr::destroyIntro() {
    removeAllVuvidu();
    stopLoop();
    if (scene_ == Scene::Intro) scene_ = Scene::None;
}

void RoomMgr::initGame() {
    // A second call while the room shows rebuilds it from scratch.
    for (eng::CallHandle& h : sales_) h.cancel();
    sales_.clear();
    removeAllVuvidu();
    removeAllMakersAndAngels();
    feverT = 0;
    eventAngelT = 0;
    creditAndReleaseDrops();
    removeAllPoo();
    VuviduMgr& animals = VuviduMgr::getInstance();
    animals.resetMyVuviduAni();
    // Must come before the animals and poo are made: makePoo scales by this top edge. With the
    // title's 410 still set, a poo at y 230 would get 0.62 instead of 0.8.
    _room_rect = ROOM_RECT;
    bool grownUp = false;
    for (const auto& v : animals.getMyVuviduData()) {
        // Level 0 is a box and passes mini as true, level 5 is mini on the floor, and level 11 is
        // not mini. One record above level 0 is enough for poo to be considered.
        makeVuvidu(v->lv() <= 10, v);
        grownUp = grownUp || v->lv() > 0;
    }
    if (grownUp) chkRoomPoo();
    const DataMgr& data = DataMgr::getInstance();
    if (!(_inGame && _inGame->tutorialRuns()) && data.getTutoAct() == 0) {
        makeAngel(AngelObj::TYPE_FEVER);
        makeAngel(AngelObj::TYPE_EVENT);
    }
    animals.chkInitAct();
    initDrops();
    if (data.getFeedMakerLv() > 0) makeMaker(MAKER_FEED);
    if (data.getGoldMakerLv() > 0) makeMaker(MAKER_GOLD);
    ctlRoomDepth();
    cnt = 0;
    feverChkStart();
    scene_ = Scene::Game;
    startLoop();
}

void RoomMgr::destroyGame() {
    feverChkStop();
    // A fever cut short by leaving ends here, so the next scene starts undimmed.
    if (feverT > 0) {
        feverT = 0;
        if (_inGame) _inGame->endFever();
    }
    // Credits the drops still in the room before their objects are destroyed, so leaving does not
    // cost the player their value.
    creditAndReleaseDrops();
    for (eng::CallHandle& h : sales_) h.cancel();
    sales_.clear();
    removeAllMakersAndAngels();
    removeAllVuvidu();
    removeAllPoo();
    stopLoop();
    if (scene_ == Scene::Game) scene_ = Scene::None;
}

} // namespace vn
