#pragma once
// Stand-in for the my-items popup: the host's calls, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;

class PopVuviduInfo : public PopBase {
public:
    PopVuviduInfo(Game* game, InGame* room) : PopBase(game, "PopVuviduInfo", true), room_(room) {}
    InGame* room() const { return room_; }

private:
    InGame* room_;
};

} // namespace vn
