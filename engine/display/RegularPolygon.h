#pragma once
// A filled regular polygon of a colour (0xRRGGBB) around its origin, its first corner on the +x
// axis; touches and point tests hit only inside its edge.
#include <cstdint>

#include "engine/display/DisplayObject.h"

namespace eng {

class RegularPolygon : public DisplayObject {
public:
    RegularPolygon(double radius, int sides, uint32_t color = 0xFFFFFF);

    double radius() const { return radius_; }
    int sides() const { return sides_; }
    uint32_t color() const { return color_; }
    Point corner(int i) const;
    // Inside or on the edge, in local coordinates.
    bool containsLocal(Point p) const;

    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, double parentAlpha) override;

protected:
    Rect localBounds() const override { return {-radius_, -radius_, 2 * radius_, 2 * radius_}; }

private:
    double radius_;
    int sides_;
    uint32_t color_;
};

} // namespace eng
