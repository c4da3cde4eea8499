#pragma once
// Stand-in for the evolution popup: opens for the room actor chosen as target.
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class VuviduAni;

class PopEvol : public PopBase, public EvolView {
public:
    explicit PopEvol(Game* game) : PopBase(game, "PopEvol", true) {}

    using PopBase::init;
    void init(VuviduAni* target) {
        target_ = target;
        PopBase::init();
    }
    VuviduAni* target() const { return target_; }
    // The evolution animation after a successful evolution.
    void afterAni() override { note("afterAni"); }

private:
    VuviduAni* target_ = nullptr;
};

} // namespace vn
