#pragma once
// Stand-in for the power-up shop: the host's calls, and a labelled panel when opened.
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopContestShop : public PopBase, public ContestShopView {
public:
    explicit PopContestShop(Game* game) : PopBase(game, "PopContestShop", true, Reopen::Flag) {}
    // Restarts the free power-up video's cool-down (recorded until the shop is built).
    void updateTimer() override { note("updateTimer"); }
};

} // namespace vn
