#pragma once
// Stand-in for the shop: opens on a tab, and its closing always reopens the popup that made room
// for it; the pack purchase the message box confirms is recorded.
#include <string>
#include <utility>
#include <vector>

#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;

class PopShop : public PopBase {
public:
    static inline const std::string SHOP_UPGRADE = "shop_upgrade", SHOP_FEED = "shop_feed", SHOP_GOLD = "shop_gold",
                                    SHOP_RUBY = "shop_ruby";
    PopShop(Game* game, InGame* room) : PopBase(game, "PopShop", true, Reopen::Always), room_(room) {}
    InGame* room() const { return room_; }

    using PopBase::init;
    void init(const std::string& tab) {
        tab_ = tab;
        PopBase::init();
    }
    const std::string& tab() const { return tab_; }

    // ask: the shop's own rows ask first with "buy_shop_item".
    void buyItem(const std::string& tab, int row, bool ask = false) {
        note("buyItem:" + tab + ":" + std::to_string(row) + (ask ? ":ask" : ""));
    }

private:
    InGame* room_;
    std::string tab_;
};

} // namespace vn
