#include "ui/PopVuviduInfo.h"

#include "ui/PopMsg.h"

namespace vn {

void PopVuviduInfo::sellItem() {
    note("sellItem");
    if (!selected_) return;
    PopMsg::getInstance().init(selected_->grade() >= 3 ? "rare_sell_item" : "sell_item", selected_);
}

} // namespace vn
