#pragma once
// Stand-in for the reveal of new animals and items: opens with the reveal kind, the records and
// the flag it was given.
#include <any>
#include <string>

#include "events/PopupPort.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopNewInfo : public PopBase {
public:
    // The reveal keys of the host's registry.
    static inline const std::string &EVOL_VUVIDU = PopupKey::EVOL_VUVIDU, &NEW_VUVIDU = PopupKey::NEW_VUVIDU,
                                    &NEW_ITEM_GOLD1 = PopupKey::NEW_ITEM_GOLD1, &NEW_ITEM_GOLD2 = PopupKey::NEW_ITEM_GOLD2,
                                    &NEW_ITEM_RUBY1 = PopupKey::NEW_ITEM_RUBY1;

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
