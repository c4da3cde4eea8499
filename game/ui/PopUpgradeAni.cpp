// The enhancement popup's answer and its staged level-up: the used materials shrink away, sparks
// fly from them into the target, the bar fills level by level, and the popup is ready again.
// Every stage is a delayed call the popup holds, so closing it cancels what still waits.
#include <algorithm>

#include "Game.h"
#include "custom/InGameConst.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "gameManager/ItemMgr.h"
#include "manager/SoundMgr.h"
#include "objects/BarObj.h"
#include "objects/ItemBoxB.h"
#include "objects/ItemBoxS.h"
#include "objects/NumObj.h"
#include "objects/StatusObj.h"
#include "ui/PopUpgrade.h"
#include "ui/PopVuviduInfo.h"

namespace vn {

namespace {
constexpr double kMaskAlpha = 0.7;
// Where each flight bends on its way to the target.
constexpr eng::Point kSide[3] = {{100, 350}, {330, 350}, {440, 350}};

void playSound(const std::string& s) { SoundMgr::getInstance().playSound(s); }

double fillOf(const ItemData& item, int lv, int exp) {
    return static_cast<double>(exp) / ItemMgr::getNeedExp(item.grade(), std::max(1, lv));
}
} // namespace

void PopUpgrade::after(double seconds, std::function<void()> fn) {
    steps_.push_back(eng::Tweens::delayedCall(seconds, std::move(fn), lifetimeRef()));
}

void PopUpgrade::cancelSteps() {
    for (auto& h : steps_) h.cancel();
    steps_.clear();
    stage_ = -1;
    for (ItemBoxS* b : boxes_) eng::Tweens::killTweensOf(*b);
}

void PopUpgrade::afterUpgradeItem(int itemIdx, int lv, int, int, int, int, const std::vector<int>& usedMats) {
    if (!isDrawn() || !visible() || !item_) return;
    const ItemMgr::Item item = ItemMgr::getInstance().getItemDataAsIdx(itemIdx);
    // Consumed materials in the order they were picked (the request's order).
    std::vector<std::shared_ptr<ItemData>> used;
    for (int idx : usedMats)
        for (const auto& m : mats_)
            if (m->idx() == idx) used.push_back(m);
    mats_.clear();
    cancelSteps();
    // An answer about another item, or one that would count the level down, cannot be animated:
    // the popup shows what the inventory holds and is ready again.
    if (item != item_ || lv < shownLv_) {
        finishAni();
        return;
    }
    newLv_ = lv;
    newFill_ = fillOf(*item_, item_->lv(), item_->exp());
    stage_ = 0;
    mask_->setVisible(true);
    mask_->setAlpha(0);
    eng::Tweens::to(*mask_, 0.3, {.alpha = kMaskAlpha});
    for (size_t i = 0; i < boxes_.size(); ++i) {
        ItemBoxS* b = boxes_[i];
        if (i < used.size()) {
            b->setVisible(true);
            b->setScale(1);
            b->setAlpha(1);
            b->setX(BOX_STEP * static_cast<double>(i));
            b->initItem(used[i]);
            b->chkEqp(nullptr);
            b->selectItem(true);
        } else {
            b->initItem(nullptr);
            b->setVisible(false);
            b->setX(0);
        }
    }
    scSp_->update(true, false);
    scSp_->destroy();
    after(0.3, [this] { ani(0); });
}

void PopUpgrade::ani(int stage, int which) {
    stage_ = stage;
    switch (stage) {
    case 0:
        for (ItemBoxS* b : boxes_)
            if (b->visible()) eng::Tweens::to(*b, 0.3, {.alpha = 0, .scale = 0.2});
        after(0.3, [this] { ani(1); });
        break;
    case 1: {
        if (flights_.empty()) {
            after(0.3, [this] { ani(4); });
            break;
        }
        playSound(SoundMgr::SOUND_I_START);
        int m = 0;
        for (ItemBoxS* b : boxes_) {
            if (m >= static_cast<int>(flights_.size())) break;
            if (!b->visible()) continue;
            eng::ParticleSystem* ps = flights_[static_cast<size_t>(m)];
            ps->setEmitterPosition(LIST_X + BOX_STEP * m, LIST_Y);
            ps->start();
            const int k = m;
            after(0.3 * k, [this, k] { ani(2, k); });
            ++m;
        }
        after(0.3 * m + 0.8 + 0.5, [this] { ani(4); });
        break;
    }
    case 2: {
        // The emitter travels, so the sparks it leaves trace the curve.
        eng::ParticleSystem* ps = flights_[static_cast<size_t>(which)];
        const eng::Point from{ps->emitterX(), ps->emitterY()}, via = kSide[which % 3], to{TARGET_X, TARGET_Y};
        auto t = std::make_shared<double>(0);
        eng::Tweens::value(
            ps, "flight", 0.8, [t] { return *t; },
            [ps, t, from, via, to](double v) {
                *t = v;
                const double u = 1 - v;
                ps->setEmitterPosition(u * u * from.x + 2 * u * v * via.x + v * v * to.x,
                                       u * u * from.y + 2 * u * v * via.y + v * v * to.y);
            },
            1, eng::Easing::circIn, ps->lifetimeRef());
        after(0.8, [this, which] { ani(3, which); });
        break;
    }
    case 3:
        flights_[static_cast<size_t>(which)]->stop();
        if (burst_) burst_->start(0.1);
        if (eff_) {
            eff_->setVisible(true);
            eff_->gotoAndPlay("a1", 1);
        }
        playSound(SoundMgr::SOUND_I_MID);
        break;
    case 4: levelStep(); break;
    case 5:
        lvTxt_->setVisible(true);
        lvTxt_->setCurrentFrame(0);
        lvTxt_->play();
        targetBox_->setLv(which);
        playSound(SoundMgr::SOUND_I_LEVELUP);
        break;
    case 6: finishAni(); break;
    case 7:
        mask_->setVisible(false);
        stage_ = -1;
        break;
    default: break;
    }
}

void PopUpgrade::levelStep() {
    if (shownLv_ < newLv_) {
        ++shownLv_;
        const bool top = shownLv_ >= InGameConst::ITEM_MAX_LEVEL;
        bar_->setBar(1, true, true, top);
        const int reached = shownLv_;
        after(0.8, [this, reached] { ani(5, reached); });
        if (top) after(1.1, [this] { ani(6); });
        else after(1.1, [this] { ani(4); });
        return;
    }
    bar_->setBar(newFill_, true, false, shownLv_ >= InGameConst::ITEM_MAX_LEVEL);
    after(0.9, [this] { ani(6); });
}

void PopUpgrade::finishAni() {
    stage_ = 6;
    eng::Tweens::to(*mask_, 0.2, {.alpha = 0});
    mats_.clear();
    shownLv_ = item_->lv();
    targetBox_->initItem(item_.get());
    if (mask_->alpha() <= 0 || !mask_->visible()) {
        // Nothing to fade: an answer that ended the animation before it began.
        bar_->setBar(fillOf(*item_, item_->lv(), item_->exp()), false, false,
                     item_->lv() >= InGameConst::ITEM_MAX_LEVEL);
    }
    status_->init(item_->p_num(), item_->e_num(), item_->s_num());
    setOrder(order_);
    updateSelection();
    scSp_->init(true);
    if (auto* my = game_ ? dynamic_cast<PopVuviduInfo*>(game_->getCustomPopup("my")) : nullptr) my->updateItemPos();
    after(0.2, [this] { ani(7); });
}

} // namespace vn
