#pragma once
// Stand-in for the top currency bar: hidden until init, with the figure kinds its callers name.
#include "gameManager/DataMgr.h"
#include "gameManager/PurseListener.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class TopInter : public PopBase, public PurseListener {
public:
    static constexpr int TYPE_FEED = 0, TYPE_GOLD = 1, TYPE_RUBY = 2;

    // Subscribes to the purse as soon as it exists, before any request is sent; hidden, it still
    // takes every update. Its lifetime unsubscribes it.
    explicit TopInter(Game* game) : PopBase(game, "TopInter", false) { DataMgr::getInstance().addPurseListener(this); }
    void drawScreen() override {}
    void updateShow(int kind = -1) override {
        lastShown_ = kind;
        ++shows_;
    }
    int lastShown() const { return lastShown_; }
    int shows() const { return shows_; }

private:
    int lastShown_ = -1;
    int shows_ = 0;
};

} // namespace vn
