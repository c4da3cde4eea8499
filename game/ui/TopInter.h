#pragma once
// The currency bar across the top of the room: feed, gold and rubies, each counter also a button
// to the shop's matching tab, and the settings button. Every shown balance change reaches it
// from DataMgr: that counter rolls to its new value in 0.2 s and its background (and icon)
// flashes. Built once for the run and never destroyed; hidden, it still follows every update.
#include <array>
#include <cstdint>

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "gameManager/DataMgr.h"
#include "gameManager/PurseListener.h"
#include "objects/NumObj.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class TopInter : public PopBase, public PurseListener {
public:
    static constexpr int TYPE_FEED = 0, TYPE_GOLD = 1, TYPE_RUBY = 2;
    static constexpr double ROLL_TIME = 0.2;

    // Subscribes to the purse as soon as it exists, before any request is sent; its lifetime
    // unsubscribes it.
    explicit TopInter(Game* game);
    void drawScreen() override;
    void destroy() override {}
    void init() override;
    void hide(bool reopen = true) override;
    void updateShow(int kind = -1) override;

    // The pieces, for tests and scripts (null before the bar is built).
    NumObj* counter(int type) const { return parts_[idx(type)].num; }
    eng::MovieClip* background(int type) const { return parts_[idx(type)].bg; }
    eng::MovieClip* icon(int type) const { return parts_[idx(type)].icon; }
    eng::Button* button(int type) const { return parts_[idx(type)].btn; }
    eng::Button* setupButton() const { return setupBtn_; }
    bool wired() const { return wired_; }
    // How many updates of each kind (and of all three) arrived.
    int shows() const { return shows_; }
    int lastShown() const { return lastShown_; }

private:
    struct Part {
        eng::Button* btn = nullptr;
        eng::MovieClip* bg = nullptr;
        eng::MovieClip* icon = nullptr;
        NumObj* num = nullptr;
        double rolled = 0;  // the value shown while rolling
    };
    static size_t idx(int type) { return static_cast<size_t>(type < 0 || type > 2 ? 0 : type); }
    static int64_t balance(int type);
    void setAtOnce(int type);
    void roll(int type);
    void press(int type);

    std::array<Part, 3> parts_{};
    eng::Button* setupBtn_ = nullptr;
    bool wired_ = false;
    int shows_ = 0;
    int lastShown_ = -1;
    std::array<eng::DisplayObject::ListenerId, 4> taps_{};
};

} // namespace vn
