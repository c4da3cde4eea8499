#pragma once
// Stand-in for the help popup: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopHelp : public PopBase {
public:
    explicit PopHelp(Game* game) : PopBase(game, "PopHelp", true) {}
};

} // namespace vn
