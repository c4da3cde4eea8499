#pragma once
// A hint arrow that bounces down onto its position: the tip touches the position at the bottom of
// each 0.8 s cycle and rises 30 points above it in between. Hidden until init().
#include "engine/anim/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace vn {

class ArrowObj : public eng::Sprite {
public:
    ArrowObj();

    void init();
    // Hides the arrow and stops the bounce; nothing happens while it is hidden.
    void destroy();

    // The arrow picture's offset above the spot (0 at the bottom of the bounce).
    double offset() const { return arrow_->y(); }

private:
    void bounce();

    eng::Image* arrow_ = nullptr;
    eng::CallHandle up_, again_;
};

} // namespace vn
