/*
 * Draws the pictures of the upgrade burst with cairo and builds the armature that animates them.
 * Names tie the parts together: each bone shows a picture by the name its draw function gave it,
 * and each track is filed under its bone's name, so a rename has to be made in both places. Every
 * track ends at frame kFrames with alpha 0, so the whole burst is invisible at its end.
 */
#include "UpgradeArt.h"

#include "Painter.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>

namespace gen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kFrames = 27;   // 0.9 s at the skeletons' 30 frames per second
// Used by both the bone loop and the track loop, so that every spark bone has its track.
constexpr int kSparks = 6;

const Colour kGold{1.0, 0.80, 0.22, 1};
const Colour kCream{1.0, 0.97, 0.78, 1};
const Colour kAmber{0.93, 0.52, 0.05, 1};

PackedImage take(Canvas& c, const std::string& name) { return imageFromSurface(name, c.surface()); }

// Paints a disc that runs from inner through mid, reached at the fraction midAt of the radius, to
// transparent. The arc would join a path still pending on the context, so callers fill or stroke
// theirs first.
void radialFill(cairo_t* cr, double cx, double cy, double r, const Colour& inner, const Colour& mid,
                double midAt) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, midAt, mid.r, mid.g, mid.b, mid.a);
    // Repeats mid's colour with alpha 0, so the rim fades without shifting in hue.
    cairo_pattern_add_color_stop_rgba(p, 1, mid.r, mid.g, mid.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    // Drops only this function's reference; the context keeps its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

// A soft golden light that fades to nothing at its rim.
PackedImage drawGlow(int size) {
    Canvas c(size, size);
    const double r = size / 2.0;
    radialFill(c.cr(), r, r, r, {1, 1, 1, 1}, {kGold.r, kGold.g, kGold.b, 0.55}, 0.35);
    return take(c, "fxUpgradeGlow");
}

// A thin bright ring set with twelve glints.
PackedImage drawRing(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The 14 pixel inset leaves room for the largest glints, which reach 11 beyond the ring's
    // line.
    const double r = size / 2.0, ring = r - 14;
    cairo_arc(cr, r, r, ring, 0, 2 * kPi);
    cairo_set_line_width(cr, 7);
    setColour(cr, kGold, 0.55);
    // Keeps the circle so that the narrow cream line runs along the middle of the wide gold one.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, kCream, 0.95);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        const double x = r + ring * std::cos(a), y = r + ring * std::sin(a);
        radialFill(cr, x, y, i % 2 ? 7 : 11, {1, 1, 1, 1}, {kGold.r, kGold.g, kGold.b, 0.6}, 0.4);
    }
    return take(c, "fxUpgradeRing");
}

// A bold up arrow: amber to gold, white rim, a shine on its left flank.
PackedImage drawArrow(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // shaft is half the shaft's width. For the 64 by 84 picture, cx is 32, the head ends at about
    // y = 40 and the shaft spans roughly 19 to 45.
    const double m = 5, cx = w / 2.0, head = h * 0.48, shaft = w * 0.2;
    cairo_move_to(cr, cx, m);
    cairo_line_to(cr, w - m, head);
    cairo_line_to(cr, cx + shaft, head);
    cairo_line_to(cr, cx + shaft, h - m);
    cairo_line_to(cr, cx - shaft, h - m);
    cairo_line_to(cr, cx - shaft, head);
    cairo_line_to(cr, m, head);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillVertical(cr, m, h - m, kCream.mix(kGold, 0.3), kAmber, true);
    cairo_set_line_width(cr, 4);
    setColour(cr, {1, 1, 1, 1});
    // The darker line follows the same outline, 1.5 wide inside 4, which leaves 1.25 of white on
    // either side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, kAmber.mix({0.4, 0.2, 0, 1}, 0.5));
    cairo_stroke(cr);
    // An open path just inside the outline: down the left slope from the tip, in to the shaft,
    // then down along it.
    cairo_move_to(cr, cx - 3, m + 10);
    cairo_line_to(cr, m + 12, head - 4);
    cairo_line_to(cr, cx - shaft + 3, head - 4);
    cairo_line_to(cr, cx - shaft + 3, h - m - 6);
    cairo_set_line_width(cr, 3);
    setColour(cr, {1, 1, 1, 1}, 0.7);
    cairo_stroke(cr);
    return take(c, "fxUpgradeArrow");
}

// A four-pointed flare with a round core.
PackedImage drawSpark(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    star(cr, r, r, r - 1, r * 0.18, 4);
    setColour(cr, kCream);
    cairo_fill(cr);
    // Comes after the star so that the core's light lies over the points where they meet.
    radialFill(cr, r, r, r * 0.55, {1, 1, 1, 1}, {kGold.r, kGold.g, kGold.b, 0.8}, 0.45);
    return take(c, "fxUpgradeSpark");
}

SkKey key(int frame, double x, double y, double scale, double alpha, double rotation = 0) {
    SkKey k{frame};
    k.x = x;
    k.y = y;
    k.scaleX = k.scaleY = scale;
    k.alpha = alpha;
    k.rotation = rotation;
    return k;
}

SkBone bone(const std::string& name, const std::string& picture) {
    SkBone b{name, {}};
    b.displays.push_back({"image", picture});
    return b;
}

} // namespace

// Appends to the set and leaves its existing entries alone; a second call would add the same names
// again.
void addUpgradeEffect(SkeletonSet& set) {
    set.pictures.push_back(drawGlow(170));
    set.pictures.push_back(drawRing(190));
    set.pictures.push_back(drawArrow(64, 84));
    set.pictures.push_back(drawSpark(36));

    SkArmature a;
    a.name = "A_upgrade";
    a.bones.push_back(bone("glow", "fxUpgradeGlow"));
    a.bones.push_back(bone("ring", "fxUpgradeRing"));
    for (int i = 0; i < kSparks; ++i) a.bones.push_back(bone("spark" + std::to_string(i), "fxUpgradeSpark"));
    a.bones.push_back(bone("arrow", "fxUpgradeArrow"));

    SkAnim an;
    an.name = "a1";
    an.duration = kFrames;
    an.loop = 1;
    // The light swells and fades; the ring opens out and turns; the sparks fly apart; the arrow
    // rises through the middle.
    an.tracks["glow"] = {key(0, 0, 0, 0.3, 1), key(6, 0, 0, 1.2, 0.9), key(kFrames, 0, 0, 1.5, 0)};
    an.tracks["ring"] = {key(0, 0, 0, 0.3, 0), key(4, 0, 0, 0.7, 1, 0.2), key(kFrames, 0, 0, 1.6, 0, 0.9)};
    for (int i = 0; i < kSparks; ++i) {
        // Spreads the sparks 60 degrees apart, beginning straight up, since y grows downwards.
        const double ang = 2 * kPi * i / kSparks - kPi / 2;
        // Odd sparks fly 12 further, which makes the burst uneven: spark 0 ends at (0, -95), spark
        // 1 at about (93, -54).
        const double near = 20, far = 95 + 12 * (i % 2);
        an.tracks["spark" + std::to_string(i)] = {
            key(0, near * std::cos(ang), near * std::sin(ang), 0.4, 0),
            key(5, 45 * std::cos(ang), 45 * std::sin(ang), 1.1, 1, 0.8),
            key(kFrames, far * std::cos(ang), far * std::sin(ang), 0.5, 0, 2.4)};
    }
    // Falling y values lift the arrow from 30 below the centre to 60 above it. It is fully opaque
    // from frame 5 to 14, the stretch in which it is meant to be read, and fades over the rest.
    an.tracks["arrow"] = {key(0, 0, 30, 0.7, 0), key(5, 0, 0, 1.15, 1), key(14, 0, -22, 1, 1),
                          key(kFrames, 0, -60, 0.9, 0)};
    // The tracks must be complete by now, as the animation is added by value.
    a.anims.push_back(an);
    set.armatures.push_back(a);
}

} // namespace gen
