#pragma once
// Stand-in for the ranking popup: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopRank : public PopBase {
public:
    explicit PopRank(Game* game) : PopBase(game, "PopRank", true) {}
};

} // namespace vn
