#pragma once
// Stand-in for the reveal of new animals and items: opens with the reveal kind, the records and
// the flag it was given.
#include <any>
#include <string>

#include "ui/PopBase.h"

namespace vn {

class Game;

class PopNewInfo : public PopBase {
public:
    static inline const std::string EVOL_VUVIDU = "evol_vuvidu", NEW_VUVIDU = "new_vuvidu",
                                    NEW_ITEM_GOLD1 = "new_item_gold1", NEW_ITEM_GOLD2 = "new_item_gold2",
                                    NEW_ITEM_RUBY1 = "new_item_ruby1";

    explicit PopNewInfo(Game* game) : PopBase(game, "PopNewInfo", true) {}

    using PopBase::init;
    void init(const std::string& kind, std::any records, bool flag = false) {
        kind_ = kind;
        records_ = std::move(records);
        flag_ = flag;
        PopBase::init();
    }
    const std::string& kind() const { return kind_; }
    const std::any& records() const { return records_; }
    bool flag() const { return flag_; }

private:
    std::string kind_;
    std::any records_;
    bool flag_ = false;
};

} // namespace vn
