/*
 * Builds an animal's skeleton inside the actor's sprite and lays the changeable look over it:
 * equipment frame, marker bones, body skins and eyes. show decides whether the old figure can
 * stay, then refreshes the look in either case; the grade it stores in skin_ is what applySkins
 * and eyeAni read afterwards. With no skeleton an empty sprite takes its place, and the calls that
 * need bones do nothing.
 */
#include "contest/obj/ContestFigure.h"

#include "Assets.h"
#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/display/MovieClip.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/AniMgr.h"
#include "gameManager/ResourceData.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"

namespace vn {

void ContestFigure::show(eng::Sprite& owner, const VuviduData* data, bool mine, size_t at) {
    const std::string code = data ? data->fcode() : std::string();
    if (!display() || code != species_) {
        release(owner);
        species_ = code;
        eng::SkeletonFactory* f = AniMgr::getInstance().getTempFactory();
        std::unique_ptr<eng::Armature> a = f ? f->buildArmature("A_" + code) : nullptr;
        const ResourceData* row = ResourceMgr::getInstance().findData(code);
        bodyScale_ = row && row->contest_scale() > 0 ? row->contest_scale() : 1;
        // Clamped only now, because release may just have removed a child: with 3 children left,
        // an index of 5 becomes 3.
        at = std::min(at, owner.numChildren());
        if (a) {
            if (eng::Bone* item = a->getBone("item")) {
                auto eqp = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures("vuviduEqp"), 30);
                eqp->stop();
                const auto pos = VuviduMgr::getEqpPos(code);
                eqp->setPosition(pos[0], pos[1]);
                eqp->setScale(pos[2]);
                eqp->setTouchable(false);
                // Added last, since the refresh below looks for the clip as the last child of this
                // bone.
                item->display()->addChild(std::move(eqp));
            }
            a->setTouchable(false);
            a->setScale(bodyScale_);
            arm_ = owner.addChildAt(std::move(a), at);
            eng::SkeletonClock::shared().add(arm_);
        } else {
            auto b = std::make_unique<eng::Sprite>();
            b->setScale(bodyScale_);
            blank_ = owner.addChildAt(std::move(b), at);
        }
    }
    skin_ = data ? VuviduMgr::getStarForLevel(data->lv()) : 0;
    if (arm_) {
        if (eng::DisplayObject* dust = bone("dust")) dust->setAlpha(0);
        for (const char* name : {"select", "arrow"})
            if (eng::DisplayObject* b = bone(name)) b->setAlpha(mine ? 1 : 0);
        if (eng::Container* item = bone("item"); item && item->numChildren() > 0) {
            auto* eqp = dynamic_cast<eng::MovieClip*>(item->getChildAt(item->numChildren() - 1));
            const int itemCode = data ? data->itemcode() : 0;
            if (eqp) {
                eqp->setVisible(itemCode > 0);
                // Item codes count from 1 and frames from 0, so code 3 shows frame 2; code 0 hides
                // the clip.
                if (itemCode > 0) eqp->setCurrentFrame(itemCode - 1);
            }
        }
    }
    applySkins();
    eyeAni("e" + std::to_string(skin_));
    // The new look shows in this very frame.
    if (arm_) arm_->updatePose();
}

void ContestFigure::release(eng::Sprite& owner) {
    if (arm_) {
        // The clock lets go of the skeleton before the owner removes it. species_ keeps its old
        // value, yet the null display makes the next show build anew.
        eng::SkeletonClock::shared().remove(arm_);
        owner.removeChild(arm_, true);
        arm_ = nullptr;
    }
    if (blank_) {
        owner.removeChild(blank_, true);
        blank_ = nullptr;
    }
}

eng::Container* ContestFigure::bone(const std::string& name) const {
    eng::Bone* b = arm_ ? arm_->getBone(name) : nullptr;
    return b ? b->display() : nullptr;
}

void ContestFigure::applySkins() {
    if (!arm_) return;
    // A skeleton may lack some of body0 to body19; the gaps are skipped. At grade 3 the children
    // stand on "i3".
    for (int n = 0; n < 20; ++n) {
        eng::Bone* b = arm_->getBone("body" + std::to_string(n));
        if (!b) continue;
        if (eng::Armature* child = b->childArmature()) child->gotoAndStop("i" + std::to_string(skin_));
    }
}

void ContestFigure::eyeAni(const std::string& name) {
    if (!arm_) return;
    const std::string shown = name == "return" ? "e" + std::to_string(skin_) : name;
    eng::Bone* face = arm_->getBone("face");
    eng::Armature* eyes = face ? face->childArmature() : nullptr;
    if (!eyes) return;
    eyes->gotoAndStop(shown);
    if (species_ == "A0005")
        if (eng::Bone* nose = eyes->getBone("nose")) nose->display()->setAlpha(skin_ == 6 ? 1 : 0);
}

void ContestFigure::ani(const std::string& name) {
    if (!arm_) return;
    // The pace is reset here, so a call to setTimeScale has to follow ani, not precede it.
    arm_->setTimeScale(1);
    arm_->gotoAndPlay(name);
    applySkins();
}

void ContestFigure::changeDir(bool left) {
    // The sign is set outright, not flipped, so repeated calls change nothing: at body scale 0.8,
    // right is -0.8.
    if (eng::DisplayObject* f = display()) f->setScaleX(left ? bodyScale_ : -bodyScale_);
}

void ContestFigure::setTimeScale(double pace) {
    if (arm_) arm_->setTimeScale(pace);
}

eng::CallHandle ContestFigure::fadeArrowLater(eng::LifetimeRef owner) {
    return eng::Tweens::delayedCall(
        3.0,
        [this] {
            // The bone is looked up when the call fires, so a skeleton swapped during the wait is
            // handled. The figure itself must still exist then.
            if (eng::DisplayObject* arrow = bone("arrow")) eng::Tweens::to(*arrow, 0.3, {.alpha = 0});
        },
        owner);
}

std::array<double, 3> ContestFigure::stats(const VuviduData& d, bool mine, int64_t maxStat) {
    std::array<int64_t, 3> v{d.total_p_num(), d.total_e_num(), d.total_s_num()};
    if (mine && d.isOwnSpecies()) {
        const auto t = d.getTotalStatus();
        v = {t[0], t[1], t[2]};
    }
    std::array<double, 3> out{};
    // With maxStat 1000, a total of 1200 becomes 1000 and -5 becomes 0. maxStat must not be
    // negative.
    for (size_t i = 0; i < 3; ++i) out[i] = static_cast<double>(std::clamp<int64_t>(v[i], 0, maxStat));
    return out;
}

std::unique_ptr<eng::ParticleSystem> ContestFigure::particles(const std::string& config, const std::string& texture,
                                                              double y) {
    const auto xml = Assets::createText(config);
    if (!xml) return nullptr;
    auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture(texture));
    if (!ps) return nullptr;
    ps->setEmitterPosition(0, y);
    ps->setScale(1.3);
    return ps;
}

} // namespace vn
