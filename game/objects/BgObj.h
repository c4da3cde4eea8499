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
    // Drops the picture and its bitmap; the next setBg builds it again, even for the same level.
    void removeBg();
    void startFever();
    void endFever();
    // The level shown, 0 while no picture shows.
    int level() const { return picture_ ? bgIdx : 0; }
    eng::Quad* dim() const { return dim_; }

private:
    eng::Image* picture_ = nullptr;
    eng::Quad* dim_ = nullptr;
    int bgIdx = -1;
};

} // namespace vn
