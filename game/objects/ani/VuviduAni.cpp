/*
 * Builds one animal from an armature, an invisible touch area and, when there is a record,
 * bubbles, bar and effects, then keeps its look in step with its state. The constructor assembles
 * the parts in drawing order and starts the idle animation. After that, ani() changes the body,
 * eyeAni() the face and changeVuviduSkin() the skin number both depend on, while frame labels in
 * the animation call back into the same methods. The skeleton clock and the juggler hold plain
 * pointers to the parts, so destroy() must unregister them before the parts go.
 */
#include "objects/ani/VuviduAni.h"

#include <algorithm>
#include <array>

#include "Assets.h"
#include "custom/GameIdentity.h"
#include "custom/InGameConst.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/particles/GpuCheck.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/AniMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/RoomView.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ArrowObj.h"
#include "objects/ani/VuviduBarObj.h"

namespace vn {

namespace {

// Bones are named body0 to body24.
constexpr int kBodyBones = 25;

double rnd() { return eng::Random::global().nextDouble(); }

// A stopped clip used as a set of still pictures; callers choose one with setCurrentFrame().
std::unique_ptr<eng::MovieClip> frameHolder(const char* stem) {
    auto clip = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures(stem));
    clip->stop();
    clip->setTouchable(false);
    return clip;
}

// A one-shot effect, hidden and stopped until it is needed, with its centre at (cx, cy).
std::unique_ptr<eng::MovieClip> effect(const char* stem, double fps, bool additive, double scale, double cx, double cy) {
    auto clip = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures(stem), fps);
    clip->stop();
    clip->setLoop(false);
    clip->setTouchable(false);
    clip->setVisible(false);
    if (additive) clip->setBlendMode(eng::BlendMode::Add);
    clip->setScale(scale);
    clip->setPosition(cx - clip->width() / 2, cy - clip->height() / 2);
    return clip;
}

// Gives null when the config text is absent or can't be parsed, so callers test the result before
// adding it.
std::unique_ptr<eng::ParticleSystem> particles(const char* config, const char* texture, double ex, double ey) {
    const auto xml = Assets::createText(config);
    if (!xml) return nullptr;
    auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture(texture));
    if (ps) ps->setEmitterPosition(ex, ey);
    return ps;
}

// Need bubble positions by the body's mirror and the species.
eng::Point needPopPos(bool mirrorMinus) {
    const std::string& id = GameIdentity::VUVIDU_ID;
    if (mirrorMinus) {
        if (id == "A0034") return {60, -80};
        if (id == "A0040") return {70, -55};
        return {44, -55};
    }
    if (id == "A0034") return {24, -80};
    return {24, -55};
}

} // namespace

VuviduAni::VuviduAni(RoomView* room, bool mini, std::shared_ptr<VuviduData> data, bool displayOnly)
    : _inGame(room), _vuviduMgr(&VuviduMgr::getInstance()), _vuviduData(std::move(data)), _miniFlag(mini),
      _displayOnly(displayOnly), _isHardwareRendering(eng::hardwareRendering()) {
    auto body = std::make_unique<eng::Sprite>();
    body->setTouchable(false);
    sp = addChild(std::move(body));
    // Without a factory or armature aData stays null, and the look methods check for that before
    // using it.
    if (eng::SkeletonFactory* f = AniMgr::getInstance().getMyFactory()) {
        if (auto arm = f->buildArmature(mini ? "A_vuvidu_mini" : "A_vuvidu")) {
            arm->setTouchable(false);
            aData = sp->addChild(std::move(arm));
        }
    }
    if (aData && !mini) {
        // The worn item is a child of the bone's display and so moves with the body. A mini animal
        // has none, which leaves itemEqp null.
        if (eng::Bone* item = aData->getBone("item")) {
            auto eqp = frameHolder("vuviduEqp");
            const std::string fcode = _vuviduData ? _vuviduData->fcode() : GameIdentity::VUVIDU_ID;
            const auto pos = VuviduMgr::getEqpPos(fcode);
            eqp->setPosition(pos[0], pos[1]);
            eqp->setScale(pos[2]);
            itemEqp = item->display()->addChild(std::move(eqp));
        }
    }
    if (aData) {
        eng::SkeletonClock::shared().add(aData);
        aData->onFrameEvent([this](eng::Armature&, const std::string& label) { frameEvent(label); });
        aData->onComplete([this](eng::Armature&, const std::string& name) { aniCompleteHandler(name); });
        setBoneAlpha("arrow", 0);
    }
    const double w = mini ? 86 : 110, h = mini ? 75 : 120;
    auto touch = std::make_unique<eng::Quad>(w, h, 0xffffff);
    touch->setAlpha(0);
    // Centred on x and reaching 10 below the origin: a full-size animal covers y -110 to 10, a
    // mini one -65 to 10.
    touch->setPosition(-w / 2, 10 - h);
    touchSp = addChild(std::move(touch));
    if (!displayOnly) touchSp->addEventListener(eng::events::Touch, [this](eng::Event& e) { touchHandler(e); });

    // _skin is still 1 here, so a full-size body starts with look "i1" until changeVuviduSkin()
    // picks another.
    ani("d");
    setBoneAlpha("select", 0);
    setBoneAlpha("dust", 0);
    setActT();
    // The random facing has to be settled before addonInter(), which places the need bubble by it.
    if (!displayOnly) sp->setScaleX(rnd() < 0.5 ? -1 : 1);
    if (_vuviduData) addonInter();
    if (displayOnly) {
        auto bar = std::make_unique<VuviduBarObj>();
        bar->setPosition(0, mini ? InGameConst::VUVIDU_BAR_MINI_Y : InGameConst::VUVIDU_BAR_Y);
        barObj = addChild(std::move(bar));
        setTouchable(false);
    }
    if (aData)
        if (eng::Bone* bubble = aData->getBone("bubble")) {
            bubble->display()->setAlpha(1);
            // The handle lets destroy() cancel the call if the animal goes within the 2 seconds.
            bubbleStart_ = eng::Tweens::delayedCall(2, [this] { startBubble(); }, lifetimeRef());
        }
}

bool VuviduAni::tutorialRuns() const { return _inGame && _inGame->tutorialRuns(); }

double VuviduAni::mirror() const { return sp->scaleX() < 0 ? -1 : 1; }

void VuviduAni::setBoneAlpha(const char* bone, double alpha) const {
    if (!aData) return;
    if (eng::Bone* b = aData->getBone(bone)) b->display()->setAlpha(alpha);
}

void VuviduAni::popIn(eng::DisplayObject& obj) {
    obj.setScale(0.3);
    eng::Tweens::to(obj, 0.3, {.scale = 1}, eng::Easing::backOut);
}

// The bubble is a child of the animal, not of the mirrored body, so it doesn't flip along and
// needs its own position for each facing.
void VuviduAni::placeNeedPop(bool mirrorMinus) {
    if (!needPop) return;
    const eng::Point p = needPopPos(mirrorMinus);
    // The bubble hangs from its bottom-left corner.
    needPop->setPivot(0, needPop->quadHeight());
    needPop->setPosition(p.x, p.y);
}

// Needs a record, whose level is read without a check. It adds new children on each call, later
// ones drawn over earlier ones.
void VuviduAni::addonInter() {
    auto bar = std::make_unique<VuviduBarObj>();
    const double barY = _miniFlag ? InGameConst::VUVIDU_BAR_MINI_Y : InGameConst::VUVIDU_BAR_Y;
    bar->setPosition(0, barY);
    bar->setAlpha(0);
    barObj = addChild(std::move(bar));

    auto need = frameHolder("charNeedPop");
    need->setVisible(false);
    needPop = addChild(std::move(need));

    auto gold = frameHolder("charGetPop");
    gold->setPivot(gold->quadWidth() / 2, gold->quadHeight());
    gold->setPosition(0, _miniFlag ? InGameConst::VUVIDU_GETPOP_MINI_Y : InGameConst::VUVIDU_GETPOP_Y);
    gold->setVisible(false);
    getPop = addChild(std::move(gold));

    // Whatever is added to this juggler must also be in the list that destroy() removes from it.
    eng::Juggler& clock = eng::Juggler::main();
    healEff = addChild(effect("healEff", 30, true, 2, 0, -58));
    clock.add(*healEff);
    healEff->addEventListener(eng::events::Complete, [this](eng::Event&) { healEff->setVisible(false); });
    levelupEff = addChild(effect("levelupEff", 60, true, 2, 0, -40));
    clock.add(*levelupEff);
    levelupEff->addEventListener(eng::events::Complete, [this](eng::Event&) { levelupEff->setVisible(false); });
    levelupTxt = addChild(effect("levelupTxt", 30, false, 1, 0, 0));
    // Replaces the centring done by effect(): centred on x only, with y 20 above the level bar.
    levelupTxt->setPosition(-levelupTxt->width() / 2, barY - 20);
    clock.add(*levelupTxt);

    // Without hardware rendering eatPs and evolPS stay null.
    if (_isHardwareRendering) {
        if (auto ps = particles("ParticleConfigEat", "eatPS0000", 0, -30)) {
            eatPs = addChild(std::move(ps));
            clock.add(*eatPs);
        }
        if (auto ps = particles(_miniFlag ? "ParticleConfigEvol2S" : "ParticleConfigEvol2", "crossPS0000", 0,
                                _miniFlag ? -30 : -40)) {
            evolPS = addChild(std::move(ps));
            clock.add(*evolPS);
        }
    }
    if (tutorialRuns()) {
        auto arrow = std::make_unique<ArrowObj>();
        arrow->setPosition(0, -68);
        boxArrow = addChild(std::move(arrow));
    }
    placeNeedPop(mirror() < 0);

    if (_vuviduData->lv() <= 0) {
        addonBox();
        actT = 0;
        // The box drops in.
        box->setScaleX(0.8);
        box->setScaleY(1.2);
        const double restY = box->y();
        box->setY(restY - 40);
        eng::Tweens::to(*box, 0.5, {.y = restY, .scaleX = 1, .scaleY = 1}, eng::Easing::bounceOut);
    } else if (!_displayOnly) {
        _dragable = true;
        _dragingFlag = false;
        if (_inGame && !_inGame->getLowMenuLeft()) {
            updateLevelUI(false);
            showLevelUi(true);
        }
    }
}

void VuviduAni::startBubble() {
    if (!aData) return;
    eng::Bone* bubble = aData->getBone("bubble");
    if (!bubble) return;
    bubble->setDisplayIndex(1);
    if (eng::Armature* child = bubble->childArmature()) child->gotoAndPlay("a1", 0);
}

// --- look

void VuviduAni::changeVuviduSkin() {
    // The skin comes from the record for a mini animal and from the level for a full-size one.
    // Without a record a mini gets 1 and a full-size one a random 1 to 5: a draw of 0.5 gives 1 +
    // 2 = 3.
    ++skinChanges_;
    if (_vuviduData) {
        if (_miniFlag) {
            _skin = _vuviduData->skin();
        } else {
            _skin = InGameConst::starForLevel(_vuviduData->lv());
            const auto item = ItemMgr::getInstance().getItemDataAsIdx(_vuviduData->item_idx());
            if (itemEqp) {
                if (item) {
                    // Item codes start at 1 and frames at 0, so code 1 shows frame 0.
                    itemEqp->setCurrentFrame(item->itemcode() - 1);
                    itemEqp->setVisible(true);
                } else {
                    itemEqp->setVisible(false);
                }
            }
        }
    } else if (_miniFlag) {
        _skin = 1;
    } else {
        _skin = 1 + static_cast<int>(5 * rnd());
        const int frame = static_cast<int>(InGameConst::VUVIDU_MAX_ITEM * rnd());
        if (itemEqp) itemEqp->setCurrentFrame(frame);
    }
    if (!_miniFlag) changeVuviduSkinOnly();
    // The face follows the skin for mini animals too, though their body bones are left alone.
    eyeAni(skinFace());
}

void VuviduAni::changeVuviduSkinOnly() {
    if (!aData || _miniFlag) return;
    // Skin 3 stops the child armature of each body bone on the first frame of "i3"; bones that are
    // absent are skipped.
    const std::string anim = "i" + std::to_string(_skin);
    for (int i = 0; i < kBodyBones; ++i) {
        eng::Bone* b = aData->getBone("body" + std::to_string(i));
        if (!b) continue;
        if (eng::Armature* child = b->childArmature()) child->gotoAndStop(anim, 0);
    }
}

// Changes only the picture, not the record, so the next changeVuviduSkin() brings back the item
// the record holds. Null hides it.
void VuviduAni::setTempEqp(const ItemData* item) {
    if (_miniFlag || !itemEqp) return;
    if (item) {
        itemEqp->setCurrentFrame(item->itemcode() - 1);
        itemEqp->setVisible(true);
    } else {
        itemEqp->setVisible(false);
    }
}

void VuviduAni::ani(const std::string& name) {
    _aniType = name;
    if (!aData) return;
    // Keeps a speed set for the previous animation from carrying over.
    aData->setTimeScale(1);
    aData->gotoAndPlay(name);
    changeVuviduSkinOnly();
}

void VuviduAni::applyFace(const std::string& name) {
    // The name is stored even when there is no face to show it, because eyeAni() decides by it.
    _eyeAniType = name;
    if (!aData) return;
    eng::Bone* face = aData->getBone("face");
    eng::Armature* child = face ? face->childArmature() : nullptr;
    if (!child) return;
    // Eating is a running animation; the other faces are a still first frame.
    if (name == "eat") child->gotoAndPlay("eat");
    else child->gotoAndStop(name, 0);
}

// Takes a face name or a "return_" request, which falls back to the face the state calls for:
// "bad" for NEED_DRUG, "ang" for NEED_TOY, else the skin's own, such as "e3" for skin 3. The inner
// calls pass plain names, so they go only one level deep.
void VuviduAni::eyeAni(const std::string& request) {
    const bool medicine = needPopType == NEED_DRUG, toy = needPopType == NEED_TOY;
    if (request == "return_good") {
        if (medicine) eyeAni("bad");
        else if (toy) eyeAni("ang");
        else if (_eyeAniType != "eat") applyFace(skinFace());
    } else if (request == "return_eat") {
        // If another face has replaced the eating one meanwhile, it stays and no sound plays.
        if (_eyeAniType != "eat") return;
        if (medicine) eyeAni("bad");
        else if (toy) eyeAni("ang");
        else applyFace(skinFace());
        SoundMgr::getInstance().playSound(rnd() < 0.5 ? SoundMgr::SOUND_EAT_END0 : SoundMgr::SOUND_EAT_END1);
    } else if (request == "eat") {
        applyFace("eat");
        // A second "eat" restarts the 1.6 seconds; otherwise the first call would end the new meal
        // early.
        faceReturn_.cancel();
        faceReturn_ = eng::Tweens::delayedCall(1.6, [this] { eyeAni("return_eat"); }, lifetimeRef());
    } else {
        applyFace(request);
    }
    if (GameIdentity::VUVIDU_ID == "A0005" && !_miniFlag && aData)
        if (eng::Bone* face = aData->getBone("face"))
            if (eng::Armature* child = face->childArmature())
                if (eng::Bone* nose = child->getBone("nose")) nose->display()->setAlpha(_skin == 6 ? 1 : 0);
}

void VuviduAni::frameEvent(const std::string& label) {
    // "eye_d" goes through "return_good" rather than naming a face, so the body animation respects
    // an open need or a meal in progress.
    if (label == "eye_sleep") eyeAni("sleep");
    else if (label == "eye_good") eyeAni("good");
    else if (label == "eye_d") eyeAni("return_good");
    else if (label == "change_skin") changeVuviduSkinOnly();
}

bool VuviduAni::chkHit(eng::Point p) const {
    const eng::Rect r = touchArea();
    // Points on the edges count as inside.
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

eng::Rect VuviduAni::touchArea() const { return touchSp->getBounds(nullptr); }

// --- teardown

void VuviduAni::destroy() {
    // Cancelled first, so that no delayed step runs on parts removed below.
    boxAfter_.cancel();
    bubbleStart_.cancel();
    faceReturn_.cancel();
    levelupHide_.cancel();
    if (aData) {
        // Off the clock before it is disposed, or the clock would keep a pointer to a dead
        // armature.
        eng::SkeletonClock::shared().remove(aData);
        aData->removeAllListeners();
        sp->removeChild(aData, true);
        aData = nullptr;
    }
    if (sellBox) {
        eng::SkeletonClock::shared().remove(sellBox);
        sellBox->removeFromParent(true);
        sellBox = nullptr;
    }
    if (boxArrow) boxArrow->destroy();
    eng::Juggler& clock = eng::Juggler::main();
    // Entries are null where the effect was not created, for example without a record.
    for (eng::Animatable* a : std::array<eng::Animatable*, 6>{eatPs, evolPS, sellPS, healEff, levelupEff, levelupTxt})
        if (a) clock.remove(a);
    if (touchSp) touchSp->removeEventListeners();
    // Must stay last: this disposes the animal itself, so its members can't be used afterwards.
    if (parent()) removeFromParent(true);
    else dispose();
}

} // namespace vn
