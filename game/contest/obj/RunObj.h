#pragma once
// Anything that lies or runs on the race track. moveFlag: a coin still lies there, a box is
// active, a hurdle stands, a runner moves.
#include "engine/display/Sprite.h"

namespace vn {

class RunObj : public eng::Sprite {
public:
    bool moveFlag() const { return _moveFlag; }
    void setMoveFlag(bool v) { _moveFlag = v; }
    virtual void eatItem() {}

protected:
    bool _moveFlag = false;
};

} // namespace vn
