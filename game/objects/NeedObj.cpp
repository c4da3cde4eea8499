/*
 * Turns finger touches into the use of a care object. One clip shows the chosen kind at the
 * player's level; a drag moves that clip inside this sprite, which itself stays put, and the drop
 * passes the finger's stage position to VuviduMgr before the clip goes home. Touches arrive either
 * through the listener that wireDrag() adds or straight from a caller of tutorialTouch(), and both
 * routes share held_, so moves and releases count after an accepted press.
 */
#include "objects/NeedObj.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "gameManager/DataMgr.h"
#include "gameManager/VuviduMgr.h"

namespace vn {

NeedObj::NeedObj(bool bubbles) {
    if (bubbles) {
        // If the config is absent or cannot be parsed, bubblePs_ stays null, as it does without
        // bubbles; later uses test for that.
        if (const auto xml = Assets::createText("ParticleConfigBubble")) {
            if (auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture("bubblePS0000"))) {
                ps->setEmitterPosition(0, -30);
                ps->setTouchable(false);
                bubblePs_ = addChild(std::move(ps));
                eng::Juggler::main().add(*bubblePs_, bubblePs_->lifetimeRef());
            }
        }
    }
    auto clip = std::make_unique<eng::MovieClip>(Assets::getGame().getTextures("stageItem"));
    clip->pause();
    // With the pivot in the middle, setting the position during a drag puts the picture's centre
    // under the finger.
    clip->setPivot(clip->width() / 2, clip->height() / 2);
    clip_ = addChild(std::move(clip));
    goHome();
    updateFrame();
}

// Ten frames per kind, levels counted from 1: kind 1 at level 3 gives 1 * 10 + 3 - 1 = 12. Values
// out of range are clamped, so level 0 shows the level 1 frame.
int NeedObj::frameFor(int kind, int careLevel) { return std::clamp(kind, 0, 2) * 10 + std::clamp(careLevel, 1, 10) - 1; }

void NeedObj::changeNeedObj(int step) {
    // The remainder of a negative number is negative in C++, hence the added 3: from kind 0 with
    // step -1, -1 + 3 = 2.
    setKind(((kind_ + step) % 3 + 3) % 3);
    goHome();
}

void NeedObj::setKind(int kind) {
    kind_ = std::clamp(kind, 0, 2);
    updateFrame();
}

void NeedObj::updateFrame() {
    const DataMgr& d = DataMgr::getInstance();
    const int lv = kind_ == NEED_CLEAN ? d.getWashLv() : kind_ == NEED_DRUG ? d.getDrugLv() : d.getToyLv();
    clip_->setCurrentFrame(frameFor(kind_, lv));
}

void NeedObj::goHome() {
    clip_->setPosition(NEED_OBJ_SX, NEED_OBJ_SY);
    if (bubblePs_) bubblePs_->setPosition(0, 0);
}

void NeedObj::wireDrag(std::function<bool()> heldBack) {
    heldBack_ = std::move(heldBack);
    // A second call replaces the predicate but adds no second listener, which would handle each
    // touch twice.
    if (!touchId_)
        touchId_ = addEventListener(eng::events::Touch, [this](eng::Event& e) { onTouch(static_cast<eng::TouchEvent&>(e)); });
}

void NeedObj::unwireDrag() {
    if (touchId_) removeEventListener(eng::events::Touch, touchId_);
    touchId_ = 0;
    held_ = false;
}

eng::Point NeedObj::inParent(const eng::TouchEvent& e) const { return e.getLocation(this); }

void NeedObj::begin() {
    SoundMgr::getInstance().playSound(kind_ == NEED_TOY ? SoundMgr::SOUND_TOY : SoundMgr::SOUND_WEAK_CLICK);
}

void NeedObj::onTouch(eng::TouchEvent& e) {
    // Asked on every touch event, so a drag can be cut off midway: with held_ cleared, its
    // remaining moves and release do nothing.
    if (heldBack_ && heldBack_()) {
        held_ = false;
        return;
    }
    const eng::Point finger{e.touch.globalX, e.touch.globalY};
    switch (e.phase()) {
    case eng::TouchPhase::Began:
        held_ = true;
        begin();
        break;
    case eng::TouchPhase::Moved: {
        if (!held_) break;
        const eng::Point at = inParent(e);
        clip_->setPosition(at.x, at.y);
        if (kind_ == NEED_CLEAN) wash(finger);
        break;
    }
    case eng::TouchPhase::Ended:
        if (!held_) break;
        held_ = false;
        VuviduMgr::getInstance().chkHitNeedObj(finger, kind_);
        goHome();
        break;
    }
}

void NeedObj::wash(eng::Point stagePt) {
    // The hit test comes first and so runs even without particles; in that case neither bubbles
    // nor sound follow.
    if (!VuviduMgr::getInstance().chkHitClean(stagePt) || !bubblePs_) return;
    bubblePs_->setEmitterPosition(clip_->x(), clip_->y() - 30);
    bubblePs_->start(BUBBLE_TIME);
    // One washing sound at a time: a new one only once the last has finished.
    if (bubbleSound_ && SoundMgr::getInstance().isPlaying(*bubbleSound_)) return;
    bubbleSound_ = SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUBBLE);
}

void NeedObj::releaseSound() { bubbleSound_.reset(); }

bool NeedObj::tutorialTouch(const eng::TouchEvent& e) {
    const eng::Point finger{e.touch.globalX, e.touch.globalY};
    switch (e.phase()) {
    case eng::TouchPhase::Began:
        // The press must land on the clip itself; a miss does not set held_.
        if (!clip_->hitTestStagePoint(finger)) return false;
        held_ = true;
        begin();
        return false;
    case eng::TouchPhase::Moved:
        if (held_) {
            const eng::Point at = inParent(e);
            clip_->setPosition(at.x, at.y);
        }
        return false;
    case eng::TouchPhase::Ended: {
        if (!held_) return false;
        held_ = false;
        const bool done = VuviduMgr::getInstance().chkHitNeedObj(finger, kind_);
        goHome();
        return done;
    }
    }
    return false;
}

} // namespace vn
