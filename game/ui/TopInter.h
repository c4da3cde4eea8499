#pragma once
// Stand-in for the top currency bar: hidden until init, with the figure kinds its callers name.
#include "ui/PopBase.h"

namespace vn {

class Game;

class TopInter : public PopBase {
public:
    static constexpr int TYPE_FEED = 0, TYPE_GOLD = 1, TYPE_RUBY = 2;

    explicit TopInter(Game* game) : PopBase(game, "TopInter", false) {}
    void drawScreen() override {}
    void updateShow(int kind = -1) { lastShown_ = kind; }
    int lastShown() const { return lastShown_; }

private:
    int lastShown_ = -1;
};

} // namespace vn
