// What the player does with an animal: a press opens or offers its box, collects its gold and
// selects it; a drag carries it with its feet below the finger and drops it onto a maker; and the
// effects of eating, the sale and an evolution.
#include <algorithm>

#include "Assets.h"
#include "custom/GameIdentity.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonClock.h"
#include "events/MsgPort.h"
#include "gameManager/AniMgr.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ani/VuviduAni.h"
#include "objects/ani/VuviduBarObj.h"
#include "util/UloUtil.h"

namespace vn {

namespace {

// The finger holds the animal this far above its feet.
constexpr double kHoldAbove = 80;
// A drag starts only beyond this distance from the press, so a small tremor still counts as a tap.
constexpr double kDragStart = 10;

bool species(const char* code) { return GameIdentity::VUVIDU_ID == code; }

} // namespace

void VuviduAni::touchHandler(eng::Event& e) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&e);
    // Once actSellAni() has cleared _actFlag, no touch has an effect any more.
    if (!te || !_actFlag) return;
    const eng::Point at = te->getLocation(nullptr);
    switch (te->phase()) {
    case eng::TouchPhase::Began: pressed(at); break;
    case eng::TouchPhase::Moved: moved(at); break;
    case eng::TouchPhase::Ended: released(); break;
    }
}

void VuviduAni::pressed(eng::Point at) {
    if (_isBox) {
        if (!_vuviduData) return;
        const int64_t left = boxRemaining(_vuviduData->regtime(), BoardMgr::getInstance().getSvrTime());
        // An expired timer opens the box at once: the animal gets level 1 and is saved before
        // openBox() announces it. While time is left, only a message is shown, with a different
        // key when a video ad is available.
        if (left < 0) {
            _vuviduData->setLv(1);
            ConnectMgr::getInstance().saveOneVuvidu(_vuviduData.get());
            openBox();
        } else {
            const char* key = AdMgr::getInstance().hasVideoAd() ? "open_box_vuvidu_ads" : "open_box_vuvidu";
            msgPort().showMsgFor(key, _vuviduData, this);
        }
        _vuviduMgr->selectMyVuvidu(this);
        return;
    }
    touchPosX = at.x;
    touchPosY = at.y;
    // A working animal gives no gold and makes no sound, but the press point is already stored, so
    // it can still be dragged.
    if (makerFlag) return;
    getVuviduGold();
    if (evolPS) evolPS->stop();
    if (_miniFlag) SoundMgr::getInstance().playMiniVuvidu();
    else SoundMgr::getInstance().playVuvidu();
    eyeAni("return_good");
    _vuviduMgr->selectMyVuvidu(this);
}

void VuviduAni::moved(eng::Point at) {
    if (!_dragingFlag) {
        // A negative touchPosX means that no press is held; the drop methods set it to -1 when a
        // drag ends.
        if (!_dragable || touchPosX < 0) return;
        if (UloUtil::getDistance(touchPosX, touchPosY, at.x, at.y) <= kDragStart) return;
        _dragingFlag = true;
        // A working animal keeps its work animation and face while it is carried.
        if (!makerFlag) {
            ani("draw");
            const bool plain = _eyeAniType.starts_with("e") && _eyeAniType != "eat";
            if (plain || _eyeAniType == "sleep") eyeAni("good");
        }
    }
    // With the finger at y = 200 the feet are put at 280, so the body stays in view above them.
    setPosition(at.x, at.y + kHoldAbove);
}

// A free animal is simply dropped. A working one is squashed and springs back, and if it was being
// dragged its maker moves along with it.
void VuviduAni::released() {
    if (!makerFlag) {
        dropVuvidu();
        return;
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_TOY);
    // The poke keeps the mirror the work gave the body.
    const bool goldLike = makerType == RoomMgr::MAKER_GOLD || species("A0019") || species("A0020") || species("A0021");
    const double sx = goldLike ? 1 : -1;
    sp->setScaleX(1.2 * sx);
    sp->setScaleY(0.8);
    eng::Tweens::to(*sp, 0.5, {.scaleX = sx, .scaleY = 1}, eng::Easing::bounceOut);
    dropMaker();
}

// A drag follows the finger anywhere, even off the floor, so the position is limited only at the
// drop. The edges themselves are allowed.
void VuviduAni::clampToFloor() {
    const eng::Rect& r = RoomMgr::ROOM_RECT;
    setPosition(std::clamp(x(), r.x, r.x + r.width), std::clamp(y(), r.y, r.y + r.height));
}

void VuviduAni::dropVuvidu() {
    ++drops_;
    // A tap without a drag ends here and plays no drop animation.
    if (!_dragingFlag) return;
    clampToFloor();
    _dragingFlag = false;
    touchPosX = touchPosY = -1;
    // A maker that takes the animal starts its own animation, which "drop" would replace.
    if (RoomMgr::getInstance().chkHitMaker(this, false)) return;
    ani("drop");
}

// Reached from released() and also from makerStep() when the work ends in mid-drag. Without a drag
// it does nothing, so the maker stays where it is.
void VuviduAni::dropMaker() {
    if (!_dragingFlag) return;
    clampToFloor();
    _dragingFlag = false;
    touchPosX = touchPosY = -1;
    RoomMgr::getInstance().dropMaker(makerType, x(), y());
}

// --- effects

void VuviduAni::eatAni(bool levelUp) {
    ++eats_;
    eyeAni("eat");
    if (eatPs) eatPs->start(0.1);
    SoundMgr::getInstance().playSound(eng::Random::global().nextDouble() < 0.5 ? SoundMgr::SOUND_EAT0
                                                                                : SoundMgr::SOUND_EAT1);
    if (!levelUp) return;
    ++levelUpEats_;
    if (levelupTxt) {
        levelupTxt->stop();
        levelupTxt->setVisible(true);
        levelupTxt->play();
        // A second level-up within 1.2 seconds would otherwise have its text hidden by the first
        // one's timer.
        levelupHide_.cancel();
        levelupHide_ = eng::Tweens::delayedCall(1.2, [this] { levelupTxt->setVisible(false); }, lifetimeRef());
    }
    if (levelupEff) {
        levelupEff->stop();
        levelupEff->setVisible(true);
        levelupEff->play();
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_A_LEVELUP);
}

void VuviduAni::actSellAni() {
    if (touchSp) touchSp->removeEventListeners(eng::events::Touch);
    _dragable = false;
    _dragingFlag = false;
    // Stops both act() and touchHandler(), so nothing moves the animal or reacts to it during the
    // sale.
    _actFlag = false;
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(needPop), static_cast<eng::DisplayObject*>(getPop),
                                  static_cast<eng::DisplayObject*>(barObj)})
        if (o) o->setVisible(false);
    // The armature is built once and kept, so a repeated call does not stack a second one on top.
    if (!sellBox)
        if (eng::SkeletonFactory* f = AniMgr::getInstance().getMyFactory())
            if (auto arm = f->buildArmature("A_sell")) {
                arm->setTouchable(false);
                arm->setPosition(0, -20);
                sellBox = addChild(std::move(arm));
                eng::SkeletonClock::shared().add(sellBox);
                sellBox->gotoAndPlay("a1");
            }
    eng::Tweens::delayedCall(0.3, [] { SoundMgr::getInstance().playSound(SoundMgr::SOUND_A_SELL_1); }, lifetimeRef());
    eng::Tweens::delayedCall(1.6, [] { SoundMgr::getInstance().playSound(SoundMgr::SOUND_A_SELL_2); }, lifetimeRef());
    eng::Tweens::to(*sp, 0.3, {.alpha = 0.0});
    // The particles are optional: without hardware rendering, the configuration or a usable
    // system, the sale goes on with the armature, the sounds and the fade alone.
    if (!_isHardwareRendering || sellPS) return;
    const auto xml = Assets::createText("ParticleConfigSellVuvidu");
    if (!xml) return;
    auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getVuviduAddon().texture("diamondPS0000"));
    if (!ps) return;
    ps->setEmitterPosition(0, -20);
    ps->setTouchable(false);
    sellPS = addChild(std::move(ps));
    eng::Juggler::main().add(*sellPS);
    // The system is created now but emits only after 1.8 seconds, just behind the second sound at
    // 1.6.
    eng::Tweens::delayedCall(1.8, [this] { sellPS->start(0.1); }, lifetimeRef());
}

void VuviduAni::afterEvol() {
    if (evolPS) evolPS->start(30);
}

} // namespace vn
