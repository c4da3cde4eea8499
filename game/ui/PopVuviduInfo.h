#pragma once
// Stand-in for the my-items popup: the host's calls, the message box's item actions, and a
// labelled panel when opened.
#include <memory>

#include "gameManager/ItemData.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;

class PopVuviduInfo : public PopBase {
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

private:
    InGame* room_;
    std::shared_ptr<ItemData> selected_;
};

} // namespace vn
