#pragma once
// A coin, ruby, item box or invisible goal marker of the race. A box shows for 300 cycle frames
// and hides for 300, in turn; an eaten box comes back 120 cycle frames later.
#include "contest/obj/RunObj.h"
#include "engine/anim/DelayedCall.h"
#include "engine/display/MovieClip.h"

namespace vn {

class RunItem : public RunObj {
public:
    static constexpr int TYPE_GOLD = 0;
    static constexpr int TYPE_RUBY = 1;
    static constexpr int TYPE_HURDLE = 2;
    static constexpr int TYPE_ITEM = 3;
    static constexpr int TYPE_GOAL = 4;
    static constexpr int BOX_CYCLE = 300;
    static constexpr int BOX_EATEN_TI = 180;

    explicit RunItem(int kind, int extra = 0);

    // One frame of a box's show-and-hide cycle.
    void update();
    // A coin or ruby stops spinning and hides for good.
    void destroy();
    void eatItem() override;
    int type() const { return _type; }
    int ti() const { return _ti; }
    const eng::MovieClip* picture() const { return pic_; }
    void dispose() override;

private:
    int _type;
    eng::MovieClip* pic_ = nullptr;
    int _ti = 0;
    eng::CallHandle hideCall_;
};

} // namespace vn
