#pragma once
// Stand-in for the reveal of new animals and items: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopNewInfo : public PopBase {
public:
    explicit PopNewInfo(Game* game) : PopBase(game, "PopNewInfo", true) {}
};

} // namespace vn
