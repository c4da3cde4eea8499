#pragma once
// Stand-in for the collection book: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopCollect : public PopBase {
public:
    explicit PopCollect(Game* game) : PopBase(game, "PopCollect", true) {}
};

} // namespace vn
