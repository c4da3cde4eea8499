#pragma once
// Evolution: an animal whose level is a multiple of ten gives up another of the player's animals of
// the same level and gains one level, the next star grade and the stats the server returns. Shows
// both animals, the possible partners, the stats with the next level's gain and the gold price; a
// success plays the evolution animation and then opens the reveal on the evolved animal.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/DelayedCall.h"
#include "engine/core/Geometry.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "engine/text/TextField.h"
#include "events/ReplyViews.h"
#include "objects/ScrollSprite.h"
#include "objects/TapFilter.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class ItemBoxB;
class ItemBoxS;
class NumObj;
class StatusObj;
class VuviduAni;
class VuviduData;

class PopEvol : public PopBase, public EvolView {
public:
    // The most animals a room holds; the partner list has one box fewer.
    static constexpr int MAX_VUVIDU = 7;
    static constexpr double BOX_STEP = 90, LIST_W = 366, LIST_H = 100;
    static constexpr const char* TUTO_STEP = "tuto_8_1";

    explicit PopEvol(Game* game);

    void drawScreen() override;
    void destroy() override;
    using PopBase::init;
    void init(VuviduAni* target);
    // Also when a shop opens over it: a running animation stops there with every pending step.
    void hide(bool reopen = true) override;
    // The evolution animation after the server agreed (or the tutorial's local evolution).
    void afterAni() override;
    // The tutorial's forwarded touch (a stage point) at its step.
    void chkHit(const std::string& step, eng::Point stagePoint);

    // The message shown when no animal of the target's level is there.
    static std::string noPartnerText(int lv, const std::string& lang);

    // State and parts, for checks.
    const std::shared_ptr<VuviduData>& target() const { return target_; }
    int selected() const { return selIdx_; }
    const std::vector<std::shared_ptr<VuviduData>>& candidates() const { return cands_; }
    bool animating() const { return animating_; }
    ItemBoxS* box(int i) const { return boxes_.at(static_cast<size_t>(i)); }
    ItemBoxB* slot(int i) const { return i == 0 ? slotA_ : slotB_; }
    eng::MovieClip* label(int i) const { return i == 0 ? labelA_ : labelB_; }
    eng::Button* evolButton() const { return evolBtn_; }
    eng::Button* closeButton() const { return closeBtn_; }
    NumObj* priceNum() const { return priceNum_; }
    StatusObj* stats() const { return status_; }
    eng::TextField* message() const { return msgTxt_; }
    ScrollSprite* list() const { return list_; }
    eng::Armature* evolArmature() const { return evolAni_; }
    eng::Quad* effectMask() const { return mask_; }
    eng::ParticleSystem* sparkle(int i) const { return i == 0 ? psA_ : psB_; }

private:
    void clickHandler(bool evolve);
    void touchHandler(int box, eng::Event& e);
    void selectVuvidu(int box);
    void chkEvol();
    void frameHandler(const std::string& label);
    void compHandler();
    void stopAni();
    void listen(bool on);

    std::shared_ptr<VuviduData> target_;
    std::vector<std::shared_ptr<VuviduData>> cands_;
    int selIdx_ = -1;
    double touchX_ = 0;
    bool animating_ = false;

    eng::Button* closeBtn_ = nullptr;
    eng::Button* evolBtn_ = nullptr;
    NumObj* priceNum_ = nullptr;
    StatusObj* status_ = nullptr;
    eng::MovieClip* labelA_ = nullptr;
    eng::MovieClip* labelB_ = nullptr;
    ScrollSprite* list_ = nullptr;
    ScrollSprite::Rows rows_;
    std::array<ItemBoxS*, MAX_VUVIDU - 1> boxes_{};
    eng::TextField* msgTxt_ = nullptr;
    ItemBoxB* slotA_ = nullptr;
    ItemBoxB* slotB_ = nullptr;
    eng::ParticleSystem* psA_ = nullptr;
    eng::ParticleSystem* psB_ = nullptr;
    eng::Quad* mask_ = nullptr;
    eng::Armature* evolAni_ = nullptr;

    std::array<ListenerId, MAX_VUVIDU - 1> boxIds_{};
    std::array<TapFilter, MAX_VUVIDU - 1> taps_;
    ListenerId closeId_ = 0, evolId_ = 0;
    eng::Armature::ListenerId frameId_ = 0, compId_ = 0;
    eng::TweenHandle maskTween_;
};

} // namespace vn
