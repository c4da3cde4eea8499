#pragma once
// A solid rectangle of a colour (0xRRGGBB); alpha comes from the object. Alpha 0 still takes touches.
#include "engine/display/DisplayObject.h"

namespace eng {

class Quad : public DisplayObject {
public:
    Quad(double w, double h, uint32_t color = 0xFFFFFF);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb & 0xFFFFFFu; }
    // The unscaled size.
    double quadWidth() const { return w_; }
    double quadHeight() const { return h_; }
    void setSize(double w, double h) { w_ = w; h_ = h; }
    void render(RenderSupport& support, double parentAlpha) override;

protected:
    Rect localBounds() const override { return {0, 0, w_, h_}; }
    double w_, h_;
    uint32_t color_;
};

} // namespace eng
