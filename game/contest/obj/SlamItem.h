#pragma once
// A ruby, gold coin or the item box of the pushing arena. Rubies and coins fly out of a charge
// hit, land, lie for MOVE_T frames and go back to their pool when taken or expired; the box pops
// up where the contest places it and can be taken 0.3 s later.
#include "contest/obj/SlamObj.h"
#include "engine/anim/DelayedCall.h"
#include "engine/display/MovieClip.h"

namespace vn {

class SlamArena;

class SlamItem : public SlamObj {
public:
    static constexpr int TYPE_RUBY = 0, TYPE_GOLD = 1, TYPE_BOX = 2;
    static constexpr int MOVE_T = 800;

    SlamItem(int type, SlamArena& owner);

    // Activation: a ruby or coin takes off from (x, y); the box (placed by the caller) pops up.
    void init(double x = 0, double y = 0);
    // One frame of flight and life (rubies and coins only).
    void update();
    void eatItem() override;
    // Stops the frame cycle, leaves play, hides; again does nothing more.
    void destroy();

    int type() const { return _type; }
    bool flying() const { return flying_; }
    bool lifeCounting() const { return counting_; }
    int life() const { return life_; }
    double landLine() const { return line_; }
    double sx() const { return sx_; }
    double sy() const { return sy_; }
    const eng::MovieClip* picture() const { return pic_; }
    void dispose() override;

private:
    void stopCycle();

    int _type;
    SlamArena& owner_;
    eng::MovieClip* pic_ = nullptr;
    double sx_ = 0, sy_ = 0, line_ = 0;
    bool flying_ = false, counting_ = false, cycling_ = false;
    int life_ = MOVE_T;
    eng::CallHandle boxCall_;
};

} // namespace vn
