#pragma once
// The item enhancement popup: one target item is fed other items of the inventory. It lists the
// materials in two sort orders, previews the level, the stat gain and the gold price of the ones
// picked, warns before rare materials, sends the enhancement and plays a staged level-up on the
// server's answer. Closing it cancels whatever stage is still waiting.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "events/ReplyViews.h"
#include "gameManager/ItemData.h"
#include "objects/ScrollSprite.h"
#include "ui/PopBase.h"

namespace eng {
class Armature;
class ParticleSystem;
} // namespace eng

namespace vn {

class BarObj;
class Game;
class ItemBoxB;
class ItemBoxS;
class NumObj;
class StatusObj;

class PopUpgrade : public PopBase, public UpgradeView {
public:
    static constexpr double BOX_STEP = 90, LIST_W = 278, LIST_H = 100;
    // Popup points of the first material box and of the target box's centre.
    static constexpr double LIST_X = 188, LIST_Y = 460, TARGET_X = 240, TARGET_Y = 233;

    explicit PopUpgrade(Game* game);

    void drawScreen() override;
    void destroy() override;
    using PopBase::init;
    void init(std::shared_ptr<ItemData> item);
    void hide(bool reopen = true) override;

    // Re-sorts the shared inventory and lists the materials in that order.
    void setOrder(int order);
    void pressGradeOrder();
    void pressLevelOrder();
    // A tap on the material box at that position toggles its item.
    void toggleMaterial(int box);
    void chkUpgrade();
    void actUpgrade();
    void afterUpgradeItem(int itemIdx, int lv, int exp, int p, int e, int s, const std::vector<int>& usedMats) override;

    const std::shared_ptr<ItemData>& item() const { return item_; }
    // The materials picked, in the order they were picked.
    void setMaterials(std::vector<std::shared_ptr<ItemData>> mats);
    const std::vector<std::shared_ptr<ItemData>>& materials() const { return mats_; }

    // State and parts, for checks.
    int order() const { return order_; }
    int shownLevel() const { return shownLv_; }
    bool animating() const { return stage_ >= 0; }
    int stage() const { return stage_; }
    int64_t price() const { return price_; }
    // The items listed, box by box.
    std::vector<std::shared_ptr<ItemData>> listed() const;
    ItemBoxS* materialBox(int i) const { return boxes_.at(static_cast<size_t>(i)); }
    ItemBoxB* targetBox() const { return targetBox_; }
    StatusObj* status() const { return status_; }
    BarObj* expBar() const { return bar_; }
    eng::TextField* selectText() const { return selTxt_; }
    eng::TextField* emptyText() const { return emptyTxt_; }
    eng::Quad* mask() const { return mask_; }
    eng::MovieClip* levelUpText() const { return lvTxt_; }
    eng::Armature* effect() const { return eff_; }
    ScrollSprite* list() const { return scSp_; }
    NumObj* priceNum() const { return priceNum_; }
    eng::Button* upgradeButton() const { return upBtn_; }
    eng::Button* gradeButton() const { return gradeBtn_; }
    eng::Button* levelButton() const { return levelBtn_; }
    eng::Button* closeButton() const { return xBtn_; }
    bool hasParticles() const { return !flights_.empty(); }

private:
    void updateSelection();
    void setOrderLooks();
    void listen(bool on);
    void stopEffects();
    void cancelSteps();
    void after(double seconds, std::function<void()> fn);
    void ani(int stage, int which = 0);
    void levelStep();
    void finishAni();

    std::shared_ptr<ItemData> item_;
    std::vector<std::shared_ptr<ItemData>> mats_;
    int order_ = 1;   // ItemMgr::ORDER_GRADE_UP
    int64_t price_ = 0;
    int shownLv_ = 0, newLv_ = 0;
    double newFill_ = 0;
    int stage_ = -1;
    eng::Point touchStart_;
    std::vector<eng::CallHandle> steps_;

    eng::Button *xBtn_ = nullptr, *upBtn_ = nullptr, *gradeBtn_ = nullptr, *levelBtn_ = nullptr;
    NumObj* priceNum_ = nullptr;
    StatusObj* status_ = nullptr;
    eng::TextField *selTxt_ = nullptr, *emptyTxt_ = nullptr;
    eng::Quad* mask_ = nullptr;
    BarObj* bar_ = nullptr;
    ItemBoxB* targetBox_ = nullptr;
    ScrollSprite* scSp_ = nullptr;
    std::vector<ItemBoxS*> boxes_;
    ScrollSprite::Rows rows_;
    eng::Armature* eff_ = nullptr;
    eng::MovieClip* lvTxt_ = nullptr;
    std::vector<eng::ParticleSystem*> flights_;
    eng::ParticleSystem* burst_ = nullptr;
    struct Listening {
        eng::DisplayObject* target;
        const char* type;
        ListenerId id;
    };
    std::vector<Listening> listening_;
};

} // namespace vn
