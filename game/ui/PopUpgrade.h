#pragma once
// Stand-in for the item enhancement popup: opens for one item; the enhancement the message box
// confirms is recorded.
#include <memory>
#include <vector>

#include "gameManager/ItemData.h"
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopUpgrade : public PopBase, public UpgradeView {
public:
    explicit PopUpgrade(Game* game) : PopBase(game, "PopUpgrade", true) {}

    using PopBase::init;
    void init(std::shared_ptr<ItemData> item) {
        item_ = std::move(item);
        PopBase::init();
    }
    const std::shared_ptr<ItemData>& item() const { return item_; }
    void actUpgrade() { note("actUpgrade"); }

    // The materials chosen, which leave the inventory when the enhancement succeeds.
    void setMaterials(std::vector<std::shared_ptr<ItemData>> mats) { mats_ = std::move(mats); }
    const std::vector<std::shared_ptr<ItemData>>& materials() const { return mats_; }
    // The server's result for the item; the popup's own materials go (matIdx is not read).
    void afterUpgradeItem(int itemIdx, int lv, int exp, int p, int e, int s, const std::vector<int>& matIdx) override;

private:
    std::shared_ptr<ItemData> item_;
    std::vector<std::shared_ptr<ItemData>> mats_;
};

} // namespace vn
