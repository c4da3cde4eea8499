#pragma once
// Stand-in for the new-games promotion: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopNewGame : public PopBase {
public:
    explicit PopNewGame(Game* game) : PopBase(game, "PopNewGame", true) {}
};

} // namespace vn
