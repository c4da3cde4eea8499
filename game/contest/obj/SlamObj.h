#pragma once
// Anything on the pushing arena: a pickup, a pusher or a bare point a pusher can steer at.
// moveFlag: a pickup can be taken, a pusher is in play; a bare point never has it. A pursuer
// steers at the object's position moved by its aim offset.
#include "engine/core/Random.h"
#include "engine/display/Sprite.h"

namespace vn {

class SlamObj : public eng::Sprite {
public:
    bool moveFlag() const { return _moveFlag; }
    void setMoveFlag(bool v) { _moveFlag = v; }
    double randX() const { return x() + aimX_; }
    double randY() const { return y() + aimY_; }
    double aimX() const { return aimX_; }
    double aimY() const { return aimY_; }
    // A fresh aim offset, x then y, each in (-10, 10].
    void setRandPos(eng::Random& r) {
        aimX_ = 10 - 20 * r.nextDouble();
        aimY_ = 10 - 20 * r.nextDouble();
    }
    virtual void eatItem() {}

protected:
    bool _moveFlag = false;

private:
    double aimX_ = 0, aimY_ = 0;
};

} // namespace vn
