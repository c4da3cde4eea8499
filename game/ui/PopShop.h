#pragma once
// Stand-in for the shop: the host's calls, and a labelled panel when opened.
#include <string>

#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;

class PopShop : public PopBase {
public:
    static inline const std::string SHOP_UPGRADE = "shop_upgrade", SHOP_FEED = "shop_feed", SHOP_GOLD = "shop_gold",
                                    SHOP_RUBY = "shop_ruby";
    PopShop(Game* game, InGame* room) : PopBase(game, "PopShop", true), room_(room) {}
    InGame* room() const { return room_; }

private:
    InGame* room_;
};

} // namespace vn
