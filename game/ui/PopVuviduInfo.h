#pragma once
// Stand-in for the my-items popup: the host's calls, the message box's item actions, and a
// labelled panel when opened.
#include <memory>

#include "gameManager/ItemData.h"
#include "gameManager/VuviduData.h"
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;

class PopVuviduInfo : public PopBase, public MyItemsView {
public:
    PopVuviduInfo(Game* game, InGame* room) : PopBase(game, "PopVuviduInfo", true, Reopen::Flag), room_(room) {}
    InGame* room() const { return room_; }

    // The item the popup has selected (none: nothing to sell).
    void setSelectedItem(std::shared_ptr<ItemData> item) { selected_ = std::move(item); }
    const std::shared_ptr<ItemData>& selectedItem() const { return selected_; }

    void continueEqp() { note("continueEqp"); }
    // Grade 3 (S) or higher asks once more before the price.
    void sellItem();
    void actSellItem() { note("actSellItem"); }

    // The animal the popup shows.
    void setShownVuvidu(std::shared_ptr<VuviduData> v) { shown_ = std::move(v); }
    const std::shared_ptr<VuviduData>& shownVuvidu() const { return shown_; }
    // Applies the confirmed equip or unequip of the selected item on the shown animal.
    void setNowItem() override;
    // The sold item leaves its wearer and the inventory; the selection is dropped.
    void afterSellItem(int itemIdx) override;
    // The slot count follows the new slot level while the popup is visible.
    void afterUpgradeSlot() override;

private:
    InGame* room_;
    std::shared_ptr<ItemData> selected_;
    std::shared_ptr<VuviduData> shown_;
};

} // namespace vn
