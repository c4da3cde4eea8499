#pragma once
// The my-items popup: the player's animals one at a time with a preview, stats and the worn item,
// and the item inventory in a grid of 60 boxes, of which the slot level opens some. The item
// selected in the grid is equipped, taken off, enhanced or sold here, and the slots are extended.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"
#include "events/ReplyViews.h"
#include "gameManager/ItemData.h"
#include "gameManager/VuviduData.h"
#include "objects/ScrollSprite.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;
class ItemBoxS;
class StatusObj;
class VuviduAni;

class PopVuviduInfo : public PopBase, public MyItemsView {
public:
    static constexpr int BTN_EQP = 0, BTN_UNEQP = 1, BTN_NONE = 2;
    static constexpr int DOTS = 6;
    static constexpr int COLS = 5;
    static constexpr double BOX_STEP = 92, GRID_W = 480, GRID_H = 350;
    // Stage points of the grid's first box centre.
    static constexpr double GRID_X = 56, GRID_Y = 438;
    // The first dot of a full row; each dot fewer moves the row 7 points right.
    static constexpr double DOT_X = 105;

    PopVuviduInfo(Game* game, InGame* room);
    InGame* room() const { return room_; }

    void drawScreen() override;
    void destroy() override;
    void init() override;
    void hide(bool reopen = true) override;

    // Re-sorts and refills the grid; the selection is cancelled.
    void updateItemPos();
    // Tutorial steps "tuto_10_1", "tuto_10_2" and "tuto_11_1"; true when the touch did something.
    bool chkHit(const std::string& step, eng::Point stagePoint);

    // Actions on the selected item and on the slots.
    void upgradeSlot();
    void eqpVuvidu();
    void uneqpVuvidu();
    void continueEqp();
    void chkSellItem();
    // Grade 3 (S) or higher asks once more before the price.
    void sellItem();
    void actSellItem();
    void upgradeItem();
    // Wears the selected item on the shown animal, or takes it off when it wears it already, at
    // once and without a request (the tutorial's step).
    void setNowItem();
    // The records changed as the request asked; the popup shows it.
    void setNowItem(int vuviduIdx, int itemIdx) override;
    void afterSellItem(int itemIdx) override;
    // The slot count and the grid follow the new slot level while the popup is visible.
    void afterUpgradeSlot() override;

    // The selection and the animal shown. setSelectedItem is also the grid's own way in.
    void setSelectedItem(std::shared_ptr<ItemData> item) { selected_ = std::move(item); }
    const std::shared_ptr<ItemData>& selectedItem() const { return selected_; }
    std::shared_ptr<VuviduData> shownVuvidu() const;
    // Shows that animal when it is in the list (tests and the tutorial; no selection change).
    void setShownVuvidu(const std::shared_ptr<VuviduData>& v);

    // State and parts, for checks.
    const std::vector<std::shared_ptr<VuviduData>>& vuviduList() const { return list_; }
    int shownIndex() const { return index_; }
    int buttonSet() const { return btnSet_; }
    eng::MovieClip* dot(int i) const { return dots_.at(static_cast<size_t>(i)); }
    double dotRowX() const;
    ItemBoxS* box(int k) const { return boxes_.at(static_cast<size_t>(k)); }
    ItemBoxS* eqpBox() const { return eqpBox_; }
    StatusObj* status() const { return status_; }
    VuviduAni* grownPreview() const { return grown_; }
    VuviduAni* babyPreview() const { return baby_; }
    eng::TextField* slotText() const { return slotTxt_; }
    ScrollSprite* grid() const { return scSp_; }
    double badgeAlpha() const { return badgeAlpha_; }
    eng::Button* backButton() const { return backBtn_; }
    eng::Button* drawButton() const { return drawBtn_; }
    eng::Button* leftButton() const { return leftBtn_; }
    eng::Button* rightButton() const { return rightBtn_; }
    eng::Button* slotButton() const { return slotBtn_; }
    eng::Button* upgradeButton() const { return upgBtn_; }
    eng::Button* sellButton() const { return sellBtn_; }
    eng::Button* eqpButton() const { return eqpBtn_; }
    eng::Button* uneqpButton() const { return uneqpBtn_; }

private:
    void showVuviduInfo(const std::shared_ptr<VuviduData>& v);
    void setSlotPos();
    void updateStatus(const std::shared_ptr<VuviduData>& v);
    void setBtn(int set);
    void chkEqpMark();
    void selectItemEqp(ItemBoxS* tapped);
    void cancelSelectItem();
    void updateSlotNum();
    void stepShown(int by);
    void enterHandler();
    void listen(bool on);
    void onBoxTouch(ItemBoxS* box, eng::TouchEvent& e);
    // Plays the popup's click and runs fn on the button's trigger.
    void onTap(eng::Button* btn, std::function<void()> fn);

    InGame* room_;
    std::vector<std::shared_ptr<VuviduData>> list_;
    int index_ = 0;
    std::shared_ptr<ItemData> selected_;
    double blinkPhase_ = 0, badgeAlpha_ = 0;
    eng::Point touchStart_;
    int btnSet_ = BTN_NONE;

    eng::Button *backBtn_ = nullptr, *drawBtn_ = nullptr, *leftBtn_ = nullptr, *rightBtn_ = nullptr;
    eng::Button *slotBtn_ = nullptr, *upgBtn_ = nullptr, *sellBtn_ = nullptr, *eqpBtn_ = nullptr,
                *uneqpBtn_ = nullptr;
    std::array<eng::MovieClip*, DOTS> dots_{};
    eng::Sprite* dotRow_ = nullptr;
    StatusObj* status_ = nullptr;
    ItemBoxS* eqpBox_ = nullptr;
    VuviduAni* grown_ = nullptr;
    VuviduAni* baby_ = nullptr;
    eng::TextField* slotTxt_ = nullptr;
    ScrollSprite* scSp_ = nullptr;
    std::vector<ItemBoxS*> boxes_;
    ScrollSprite::Rows rows_;
    struct Listening {
        eng::DisplayObject* target;
        const char* type;
        ListenerId id;
    };
    std::vector<Listening> listening_;
};

} // namespace vn
