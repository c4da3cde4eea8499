#pragma once
// Stand-in for the item enhancement popup: opens for one item; the enhancement the message box
// confirms is recorded.
#include <memory>

#include "gameManager/ItemData.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopUpgrade : public PopBase {
public:
    explicit PopUpgrade(Game* game) : PopBase(game, "PopUpgrade", true) {}

    using PopBase::init;
    void init(std::shared_ptr<ItemData> item) {
        item_ = std::move(item);
        PopBase::init();
    }
    const std::shared_ptr<ItemData>& item() const { return item_; }
    void actUpgrade() { note("actUpgrade"); }

private:
    std::shared_ptr<ItemData> item_;
};

} // namespace vn
