#pragma once
// Stand-in for the item enhancement popup: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopUpgrade : public PopBase {
public:
    explicit PopUpgrade(Game* game) : PopBase(game, "PopUpgrade", true) {}
};

} // namespace vn
