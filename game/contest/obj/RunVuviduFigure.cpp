// The runner's look: its children, the species figure with skins, eyes and equipment, its body
// animations and its teardown.
#include <memory>

#include "Assets.h"
#include "contest/obj/ContestBarObj.h"
#include "contest/obj/RunVuvidu.h"
#include "engine/anim/Juggler.h"
#include "engine/particles/GpuCheck.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/AniMgr.h"
#include "gameManager/ResourceData.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"

namespace vn {

namespace {

std::unique_ptr<eng::Image> centred(const std::string& picture) {
    auto img = std::make_unique<eng::Image>(Assets::getContestRun().texture(picture));
    img->setPivot(img->width() / 2, img->height() / 2);
    img->setTouchable(false);
    return img;
}

std::unique_ptr<eng::ParticleSystem> particles(const std::string& config, const std::string& texture, double y) {
    const auto xml = Assets::createText(config);
    if (!xml) return nullptr;
    auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture(texture));
    if (!ps) return nullptr;
    ps->setEmitterPosition(0, y);
    ps->setScale(1.3);
    return ps;
}

} // namespace

RunVuvidu::RunVuvidu(std::shared_ptr<VuviduData> data, int idx, std::string nick, RunRace& race)
    : race_(race), data_(std::move(data)), nick_(std::move(nick)) {
    _vuviduIdx = idx;
    _m = DEFAULT_M;
    setTouchable(false);
    addEventListener(eng::events::Added, [this](eng::Event& e) {
        if (e.target == this && !built_) build();
    });
}

void RunVuvidu::build() {
    built_ = true;
    auto shadow = centred("shadow0000");
    shadow->setVisible(false);
    shadow_ = addChild(std::move(shadow));
    setFigure(data_);
    auto ice = centred("ice0000");
    ice->setScale(1.2);
    ice->setY(-40);
    ice->setVisible(false);
    ice_ = addChild(std::move(ice));
    auto label = std::make_unique<ContestBarObj>(nickText(), _vuviduIdx == 0);
    label->setPosition(0, -140);
    label_ = addChild(std::move(label));
    resetStamina(false);
    label_->setNick(nickText());
    auto pop = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures("effPopup"), 30);
    pop->stop();
    pop->setPivot(pop->width() / 2, pop->height());
    pop->setPosition(30, -70);
    pop->setScale(0);
    pop->setTouchable(false);
    popup_ = addChild(std::move(pop));
    if (eng::hardwareRendering()) {
        psDec_ = addChild(particles("ParticleConfigDec", "starPS0000", -50));
        psInc_ = addChild(particles("ParticleConfigInc", "starPS0000", 0));
        psEnergy_ = addChild(particles("ParticleConfigInc", "energyPS0000", 0));
        if (psEnergy_) {
            psEnergy_->setStartColor({0.7, 1, 0, 1});
            psEnergy_->setEndColor({0.7, 1, 0, 0});
        }
        for (eng::ParticleSystem* ps : {psDec_, psInc_, psEnergy_})
            if (ps) eng::Juggler::main().add(*ps);
    }
    if (eng::SkeletonFactory* f = AniMgr::getInstance().getTempFactory()) {
        if (auto eff = f->buildArmature("A_item")) {
            eff->setY(-50);
            eff->setVisible(false);
            eff->setTouchable(false);
            itemEff_ = addChild(std::move(eff));
            eng::SkeletonClock::shared().add(itemEff_);
        }
    }
    ani("d");
    _moveFlag = false;
    _jumpFlag = false;
    _spurtFlag = false;
    _eff1T = _eff2T = 0;
    pathCnt_ = 0;
    _changeTi = 0;
    resetJumpTime();
    _vx = _vy = 0;
    _powerT = 0;
}

eng::DisplayObject* RunVuvidu::figureDisplay() const {
    if (arm_) return arm_;
    return blank_;
}

void RunVuvidu::setFigure(std::shared_ptr<VuviduData> data) {
    data_ = std::move(data);
    const std::string code = data_ ? data_->fcode() : std::string();
    if (!figureDisplay() || code != species_) {
        if (arm_) {
            eng::SkeletonClock::shared().remove(arm_);
            removeChild(arm_, true);
            arm_ = nullptr;
        }
        if (blank_) {
            removeChild(blank_, true);
            blank_ = nullptr;
        }
        species_ = code;
        eng::SkeletonFactory* f = AniMgr::getInstance().getTempFactory();
        std::unique_ptr<eng::Armature> a = f ? f->buildArmature("A_" + code) : nullptr;
        const ResourceData* row = ResourceMgr::getInstance().findData(code);
        _body_scale = row && row->contest_scale() > 0 ? row->contest_scale() : 1;
        // Just above the shadow, also when rebuilt at a relay.
        const size_t at = shadow_ ? static_cast<size_t>(getChildIndex(shadow_) + 1) : 0;
        if (a) {
            if (eng::Bone* item = a->getBone("item")) {
                auto eqp = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures("vuviduEqp"), 30);
                eqp->stop();
                const auto pos = VuviduMgr::getEqpPos(code);
                eqp->setPosition(pos[0], pos[1]);
                eqp->setScale(pos[2]);
                eqp->setTouchable(false);
                item->display()->addChild(std::move(eqp));
            }
            a->setTouchable(false);
            a->setScale(_body_scale);
            arm_ = addChildAt(std::move(a), at);
            eng::SkeletonClock::shared().add(arm_);
        } else {
            auto b = std::make_unique<eng::Sprite>();
            b->setScale(_body_scale);
            blank_ = addChildAt(std::move(b), at);
        }
    }
    _skin = data_ ? VuviduMgr::getStarForLevel(data_->lv()) : 0;
    if (arm_) {
        if (eng::Bone* dust = arm_->getBone("dust")) dust->display()->setAlpha(0);
        for (const char* name : {"select", "arrow"})
            if (eng::Bone* b = arm_->getBone(name)) b->display()->setAlpha(_vuviduIdx == 0 ? 1 : 0);
        if (eng::Bone* item = arm_->getBone("item"); item && item->display()->numChildren() > 0) {
            auto* eqp = dynamic_cast<eng::MovieClip*>(item->display()->getChildAt(item->display()->numChildren() - 1));
            const int itemCode = data_ ? data_->itemcode() : 0;
            if (eqp) {
                eqp->setVisible(itemCode > 0);
                if (itemCode > 0) eqp->setCurrentFrame(itemCode - 1);
            }
        }
    }
    applySkins();
    eyeAni("e" + std::to_string(_skin));
    // The new look shows in this very frame.
    if (arm_) arm_->updatePose();
    if (label_) label_->setNick(nickText());
}

void RunVuvidu::applySkins() {
    if (!arm_) return;
    for (int n = 0; n < 20; ++n) {
        eng::Bone* b = arm_->getBone("body" + std::to_string(n));
        if (!b) continue;
        if (eng::Armature* child = b->childArmature()) child->gotoAndStop("i" + std::to_string(_skin));
    }
}

void RunVuvidu::eyeAni(const std::string& name) {
    if (!arm_) return;
    const std::string shown = name == "return" ? "e" + std::to_string(_skin) : name;
    eng::Bone* face = arm_->getBone("face");
    eng::Armature* eyes = face ? face->childArmature() : nullptr;
    if (!eyes) return;
    eyes->gotoAndStop(shown);
    if (species_ == "A0005")
        if (eng::Bone* nose = eyes->getBone("nose")) nose->display()->setAlpha(_skin == 6 ? 1 : 0);
}

void RunVuvidu::ani(const std::string& name) {
    _aniType = name;
    if (!arm_) return;
    arm_->setTimeScale(1);
    arm_->gotoAndPlay(name);
    applySkins();
}

void RunVuvidu::changeDir(bool left) {
    if (eng::DisplayObject* f = figureDisplay()) f->setScaleX(left ? _body_scale : -_body_scale);
}

std::string RunVuvidu::nickText() const {
    return "LV." + std::to_string(data_ ? data_->lv() : 0) + "  " + nick_;
}

void RunVuvidu::cancelCalls() {
    landCall_.cancel();
    iceCall_.cancel();
    popupCall_.cancel();
    arrowCall_.cancel();
}

void RunVuvidu::destroy() {
    cancelCalls();
    data_.reset();
    if (arm_) {
        eng::SkeletonClock::shared().remove(arm_);
        removeChild(arm_, true);
        arm_ = nullptr;
    }
    if (itemEff_) eng::SkeletonClock::shared().remove(itemEff_);
    for (eng::ParticleSystem* ps : {psDec_, psInc_, psEnergy_})
        if (ps) eng::Juggler::main().remove(ps);
}

void RunVuvidu::dispose() {
    cancelCalls();
    RunHitObj::dispose();
}

} // namespace vn
