#pragma once
// Stand-in for the evolution popup: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopEvol : public PopBase {
public:
    explicit PopEvol(Game* game) : PopBase(game, "PopEvol", true) {}
};

} // namespace vn
