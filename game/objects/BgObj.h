#pragma once
// The room background: the picture of the cage level at the bottom and a black dimming layer
// (at opacity 0 until a fever darkens it). It takes touches; the title and room screens listen.
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace vn {

class BgObj : public eng::Sprite {
public:
    BgObj();

    // Shows "GameBgA" + level; nothing when that level shows already.
    void setBg(int level);
    void removeBg();
    int level() const { return level_; }
    eng::Quad* dim() const { return dim_; }

private:
    eng::Image* picture_ = nullptr;
    eng::Quad* dim_ = nullptr;
    int level_ = 0;
};

} // namespace vn
