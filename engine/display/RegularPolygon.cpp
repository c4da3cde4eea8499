/*
 * Builds a regular polygon from corners computed on demand from radius and side count, and uses
 * the same corners for hit testing and drawing, so the two agree.
 */
#include "engine/display/RegularPolygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/RenderSupport.h"

namespace eng {

RegularPolygon::RegularPolygon(double radius, int sides, uint32_t color)
    : radius_(std::max(0.0, radius)), sides_(std::max(3, sides)), color_(color & 0xFFFFFFu) {}

Point RegularPolygon::corner(int i) const {
    // Index sides_ comes round to corner 0, so loops can ask for i + 1 without wrapping.
    const double a = 2 * std::numbers::pi * i / sides_;
    return {radius_ * std::cos(a), radius_ * std::sin(a)};
}

bool RegularPolygon::containsLocal(Point p) const {
    // Convex and counter-clockwise in y-down space: inside when left of no edge.
    for (int i = 0; i < sides_; ++i) {
        const Point a = corner(i), b = corner(i + 1);
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // The cross product grows with the square of the size, so the tolerance does too: radius
        // 10 allows -1e-7.
        if (cross < -1e-9 * radius_ * radius_) return false;
    }
    return true;
}

DisplayObject* RegularPolygon::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return containsLocal(local) ? this : nullptr;
}

void RegularPolygon::render(RenderSupport& support, double parentAlpha) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    const uint8_t a = static_cast<uint8_t>(std::clamp(parentAlpha, 0.0, 1.0) * 255 + 0.5);
    const uint32_t rgba = (color_ << 8) | a;
    const uint32_t colours[4] = {rgba, rgba, rgba, rgba};
    const Point uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    // One fan slice per side, each as a quad folded onto the centre.
    for (int i = 0; i < sides_; ++i) {
        const Point c{0, 0};
        const Point corners[4] = {c, corner(i), c, corner(i + 1)};
        support.drawQuad(nullptr, corners, uv, colours);
    }
}

} // namespace eng
