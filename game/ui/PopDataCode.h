#pragma once
// Stand-in for the data-transfer code popup: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopDataCode : public PopBase {
public:
    explicit PopDataCode(Game* game) : PopBase(game, "PopDataCode", true) {}
};

} // namespace vn
