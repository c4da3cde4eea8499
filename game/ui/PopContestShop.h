#pragma once
// Stand-in for the power-up shop: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopContestShop : public PopBase {
public:
    explicit PopContestShop(Game* game) : PopBase(game, "PopContestShop", true, Reopen::Flag) {}
};

} // namespace vn
