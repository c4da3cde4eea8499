#pragma once
// Stand-in for the item draw popup: the host's calls, and a labelled panel when opened.
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;

class PopDrawItem : public PopBase, public DrawView {
public:
    PopDrawItem(Game* game, InGame* room) : PopBase(game, "PopDrawItem", true, Reopen::Flag), room_(room) {}
    InGame* room() const { return room_; }
    // The single-draw buttons follow the free-draw counts.
    void updateBtn() override { note("updateBtn"); }

private:
    InGame* room_;
};

} // namespace vn
