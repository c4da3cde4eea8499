/*
 * Draws the pictures for the reveal effects and builds the animated armatures that use them.
 * Everything is joined by name: a bone shows a picture or a nested armature by its name, and a
 * track moves the bone whose name is its key, so a name changed in one place has to change in the
 * others. Small helpers build keys and bones, boxTracks and burstTracks fill in the motion shared
 * by the two box scenes, and addRevealEffects puts it all into the set. Times are frame numbers,
 * and parts that must act together are timed from shared constants such as kOpen and kFlash.
 */
#include "RevealArt.h"

#include "CreatureRig.h"
#include "Painter.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>

namespace gen {
namespace {

constexpr double kPi = std::numbers::pi;

// Takes the colour as 0xRRGGBB and the alpha separately. 0xFFD85A splits into 255, 216 and 90,
// giving about (1, 0.847, 0.353).
Colour hex(uint32_t c, double a = 1) {
    return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a};
}

PackedImage take(Canvas& c, const std::string& name) { return imageFromSurface(name, c.surface()); }

// Gradient and disc share the radius r, so the outer colour is reached exactly at the rim. Callers
// pass an outer alpha of 0 to avoid a visible edge.
void radial(cairo_t* cr, double cx, double cy, double r, const Colour& inner, const Colour& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases just the one made here.
    cairo_pattern_destroy(p);
}

// Soft rays fanning out of the centre; `count` rays so that a turn by 360 / count looks the same.
PackedImage drawRays(const std::string& name, int size, int count, const Colour& col, double width) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    cairo_translate(cr, r, r);
    for (int i = 0; i < count; ++i) {
        const double a = 2 * kPi * i / count;
        const double half = width * kPi / count;
        cairo_move_to(cr, 0, 0);
        // The arc continues from the centre point set above, which makes a wedge. All wedges stay
        // in one path so that a single gradient fill colours them together.
        cairo_arc(cr, 0, 0, r, a - half, a + half);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, r * 0.08, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.55, col.r, col.g, col.b, 0.45);
    // Alpha reaches 0 at the radius of the wedges, so the rays fade out before the picture ends
    // instead of stopping at a hard arc.
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return take(c, name);
}

// A glow with a bright core and a coloured halo.
PackedImage drawGlow(const std::string& name, int size, const Colour& col) {
    Canvas c(size, size);
    const double r = size / 2.0;
    // The white core covers the full radius and the coloured halo goes over it at 0.8 of that.
    // Both end at alpha 0, so the square picture shows no border.
    radial(c.cr(), r, r, r, hex(0xFFFFFF, 0.95), {col.r, col.g, col.b, 0});
    radial(c.cr(), r, r, r * 0.8, {col.r, col.g, col.b, 0.55}, {col.r, col.g, col.b, 0});
    return take(c, name);
}

// A four-pointed twinkle with a round glint.
PackedImage drawTwinkle(const std::string& name, int size, const Colour& col) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    radial(cr, r, r, r * 0.6, {col.r, col.g, col.b, 0.7}, {col.r, col.g, col.b, 0});
    // The inner radius of 0.16 against 0.98 outside makes long thin points. The soft glow is drawn
    // first so that it lies behind them.
    star(cr, r, r, r * 0.98, r * 0.16, 4);
    setColour(cr, hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    setColour(cr, col, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return take(c, name);
}

// A ring that glows on both edges.
PackedImage drawGlowRing(const std::string& name, int size, const Colour& col) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    // Four strokes on one circle, each narrower and stronger than the last: widths 0.3, 0.23, 0.16
    // and 0.09 of r, with alphas from 0.18 to 0.78. The widest ends at 0.82 + 0.15 = 0.97 of r,
    // still inside the picture.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, r, r, r * 0.82, 0, 2 * kPi);
        setColour(cr, col, 0.18 + 0.2 * i);
        cairo_set_line_width(cr, r * (0.3 - 0.07 * i));
        cairo_stroke(cr);
    }
    cairo_arc(cr, r, r, r * 0.82, 0, 2 * kPi);
    setColour(cr, hex(0xFFFFFF), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return take(c, name);
}

// A cardboard adoption box with a paw on its front.
PackedImage drawAdoptBox(const std::string& name) {
    Canvas c(140, 110);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 8, 128, 96, 8);
    fillVertical(cr, 8, 104, hex(0xE7B36A), hex(0xB9803F), true);
    setColour(cr, hex(0x7A4E22));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The red band is centred at x = 70, the middle of the box, and is 20 wide like the one on the
    // lid. The two line up when their bones share the same x.
    cairo_rectangle(cr, 60, 8, 20, 96);
    setColour(cr, hex(0xE8473C));
    cairo_fill(cr);
    cairo_move_to(cr, 12, 22);
    cairo_line_to(cr, 128, 22);
    setColour(cr, hex(0xFFFFFF), 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // paw
    const double px = 34, py = 64;
    cairo_arc(cr, px, py + 8, 11, 0, 2 * kPi);
    setColour(cr, hex(0x7A4E22), 0.75);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The middle toe is raised by 4 more. The toes use the colour set for the pad, as cairo
        // keeps its source after a fill.
        cairo_arc(cr, px - 11 + i * 11, py - 9 - (i == 1 ? 4 : 0), 5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    return take(c, name);
}

// The lid with a ribbon bow.
PackedImage drawAdoptLid(const std::string& name) {
    Canvas c(156, 70);
    cairo_t* cr = c.cr();
    // The lid is 148 wide against 128 for the box, so it overhangs by 10 on each side.
    roundedRect(cr, 4, 34, 148, 32, 7);
    fillVertical(cr, 34, 66, hex(0xF0C27E), hex(0xC58A45), true);
    setColour(cr, hex(0x7A4E22));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 68, 34, 20, 32);
    setColour(cr, hex(0xE8473C));
    cairo_fill(cr);
    // Side -1 and 1 mirror the same loop about x = 78. The knot is drawn after both and covers the
    // point where they meet.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 78, 34);
        cairo_curve_to(cr, 78 + side * 10, 2, 78 + side * 44, 6, 78 + side * 30, 30);
        cairo_close_path(cr);
        fillVertical(cr, 4, 34, hex(0xFF7468), hex(0xC92F26), true);
        setColour(cr, hex(0x8E1D17));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 78, 32, 7, 0, 2 * kPi);
    setColour(cr, hex(0xFF5A4E));
    cairo_fill(cr);
    return take(c, name);
}

// The colours of one chest as 0xRRGGBB, shared by the chest and its lid so that the two pictures
// match.
struct ChestLook {
    uint32_t top, bottom, line, trim, gem;
};
// Normal, premium and platinum lotteries.
const ChestLook kChests[3] = {
    {0xC98A4B, 0x8A5428, 0x4F2C10, 0xE2B34A, 0x59B7FF},
    {0xFFD85A, 0xD89A1C, 0x7A4A00, 0xFFF2B0, 0xFF4F6A},
    {0xF7B5E6, 0xB656C8, 0x5A1E6A, 0xE9F4FF, 0x7FF2FF},
};

PackedImage drawChest(const std::string& name, const ChestLook& l) {
    Canvas c(132, 92);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 4, 120, 82, 10);
    fillVertical(cr, 4, 86, hex(l.top), hex(l.bottom), true);
    setColour(cr, hex(l.line));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The bands sit 44 either side of the centre at 66. drawChestLid places its own 44 either side
    // of 70, so they continue across the seam when both pictures are centred on the same x.
    for (double x : {22.0, 110.0}) {
        cairo_rectangle(cr, x - 6, 4, 12, 82);
        setColour(cr, hex(l.trim));
        cairo_fill_preserve(cr);
        setColour(cr, hex(l.line), 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // lock plate with a gem
    roundedRect(cr, 52, 10, 28, 34, 6);
    setColour(cr, hex(l.trim));
    cairo_fill_preserve(cr);
    setColour(cr, hex(l.line));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    star(cr, 66, 26, 9, 4.5, 4);
    setColour(cr, hex(l.gem));
    cairo_fill(cr);
    cairo_arc(cr, 63, 22, 2.5, 0, 2 * kPi);
    setColour(cr, hex(0xFFFFFF), 0.9);
    cairo_fill(cr);
    return take(c, name);
}

PackedImage drawChestLid(const std::string& name, const ChestLook& l) {
    Canvas c(140, 56);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 6, 52);
    // The outline goes up the left side, over the domed top and down the right side. Closing it
    // gives the straight lower edge.
    cairo_line_to(cr, 6, 28);
    cairo_curve_to(cr, 6, 2, 134, 2, 134, 28);
    cairo_line_to(cr, 134, 52);
    cairo_close_path(cr);
    fillVertical(cr, 4, 52, hex(l.top).lighter(0.25), hex(l.bottom), true);
    setColour(cr, hex(l.line));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {26.0, 114.0}) {
        cairo_rectangle(cr, x - 6, 10, 12, 42);
        setColour(cr, hex(l.trim));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 18, 18);
    cairo_curve_to(cr, 40, 8, 100, 8, 122, 18);
    setColour(cr, hex(0xFFFFFF), 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return take(c, name);
}

// The defaults describe the rest pose, so key(20) means back in place, full size, opaque and
// upright. The order after the frame is x, y, scale, alpha, rotation.
SkKey key(int frame, double x = 0, double y = 0, double scale = 1, double alpha = 1, double rotation = 0) {
    SkKey k{frame};
    k.x = x;
    k.y = y;
    k.scaleX = k.scaleY = scale;
    k.alpha = alpha;
    k.rotation = rotation;
    return k;
}
// Stretches one axis while shrinking the other, as in 1.18 by 0.82, so the box seems to keep its
// bulk as it lands.
SkKey squash(int frame, double y, double sx, double sy) {
    SkKey k = key(frame, 0, y);
    k.scaleX = sx;
    k.scaleY = sy;
    return k;
}

// The type "armature" makes the display name refer to another armature instead of a picture; that
// armature must be added to the set as well.
SkBone bone(const std::string& name, const std::string& display, double x = 0, double y = 0, const char* type = "image") {
    SkBone b{name, {}};
    b.x = x;
    b.y = y;
    b.displays.push_back({type, display});
    return b;
}

// The box drops in, bounces, shakes, bursts open: the same beat for the adoption box and the chests.
constexpr int kOpen = 40, kEnd = 66;

void boxTracks(SkAnim& a, const std::string& body, const std::string& lid) {
    // The last two keys repeat the same pose, so the faded box stays hidden until the animation
    // ends.
    a.tracks[body] = {key(0, 0, -300, 0.9, 0), key(8, 0, -40, 1, 1), squash(12, 6, 1.18, 0.82), squash(16, 0, 0.94, 1.06),
                      key(20), key(23, 0, 0, 1, 1, -6), key(26, 0, 0, 1, 1, 6), key(29, 0, 0, 1, 1, -8),
                      key(32, 0, 0, 1, 1, 8), key(35, 0, 0, 1, 1, -4), squash(38, 4, 1.1, 0.9),
                      key(kOpen + 2, 0, -6, 1.05), key(kOpen + 16, 0, 10, 1.1, 0), key(kEnd, 0, 10, 1.1, 0)};
    // From frame 20 to 35 the lid has the same keys as the body, so the two shake as one; change
    // them together. On impact the lid sinks to 10 and the body to 6, because the squashed body is
    // lower at the top. After kOpen the lid flies off turning while the body fades.
    a.tracks[lid] = {key(0, 0, -300, 0.9, 0), key(8, 0, -40, 1, 1), key(12, 0, 10), key(16, 0, -2), key(20),
                     key(23, 0, 0, 1, 1, -6), key(26, 0, 0, 1, 1, 6), key(29, 0, 0, 1, 1, -8), key(32, 0, 0, 1, 1, 8),
                     key(35, 0, 0, 1, 1, -4), key(38, 0, 6), key(kOpen + 6, 40, -150, 1.1, 1, 35),
                     key(kOpen + 18, 90, -260, 1, 0, 80), key(kEnd, 90, -260, 1, 0, 80)};
}

// The first two keys of a track here are equal and transparent, which keeps the part hidden until
// kOpen. The caller must have made bones named spark0 and up for the same count.
void burstTracks(SkAnim& a, const std::string& rays, const std::string& flash, int sparks) {
    a.tracks[rays] = {key(0, 0, 0, 0.2, 0), key(kOpen, 0, 0, 0.2, 0), key(kOpen + 8, 0, 0, 1.2, 1, 20),
                      key(kEnd, 0, 0, 1.6, 0, 60)};
    a.tracks[flash] = {key(0, 0, 0, 0.1, 0), key(kOpen, 0, 0, 0.1, 0), key(kOpen + 4, 0, 0, 1.4, 1),
                       key(kOpen + 20, 0, 0, 2.4, 0), key(kEnd, 0, 0, 2.4, 0)};
    for (int i = 0; i < sparks; ++i) {
        const double ang = 2 * kPi * i / sparks + 0.3;
        // The sparks end on an ellipse of 170 by 150 that is raised by 30. Spark 0 starts at an
        // angle of 0.3 and ends at about (162, 14).
        const double dx = std::cos(ang) * 170, dy = std::sin(ang) * 150 - 30;
        a.tracks["spark" + std::to_string(i)] = {key(0, 0, 0, 0.2, 0), key(kOpen, 0, 0, 0.2, 0),
                                                  key(kOpen + 3, dx * 0.2, dy * 0.2, 1.2, 1, 0),
                                                  key(kOpen + 20, dx, dy, 0.6, 0, 90), key(kEnd, dx, dy, 0.6, 0, 90)};
    }
}

// Builds the scene in two forms. Without child bones it shows the adoption box pictures directly;
// with them it uses nested armatures named after this one, which lets a chest or light be one of
// several looks.
SkArmature showArmature(const std::string& name, bool childBones) {
    SkArmature a;
    a.name = name;
    a.bones.push_back(bone("rays", "rvRaysGold"));
    if (childBones) a.bones.push_back(bone("light", name + "_light", 0, -10, "armature"));
    if (childBones) {
        a.bones.push_back(bone("box", name + "_box", 0, 10, "armature"));
        a.bones.push_back(bone("box_cover", name + "_box_cover", 0, -35, "armature"));
    } else {
        a.bones.push_back(bone("body", "rvAdoptBox", 0, 10));
        a.bones.push_back(bone("lid", "rvAdoptLid", 0, -48));
    }
    a.bones.push_back(bone("flash", "rvFlash"));
    const int sparks = 6;
    for (int i = 0; i < sparks; ++i) a.bones.push_back(bone("spark" + std::to_string(i), "rvTwinkle"));
    SkAnim an;
    an.name = "a1";
    an.duration = kEnd;
    an.loop = 1;
    // These names have to match the bones added above, which differ between the two forms.
    boxTracks(an, childBones ? "box" : "body", childBones ? "box_cover" : "lid");
    burstTracks(an, "rays", "flash", sparks);
    // The light bone exists only in the form with child bones. It starts to appear at kOpen - 2,
    // just before the burst.
    if (childBones)
        an.tracks["light"] = {key(0, 0, 0, 0.3, 0), key(kOpen - 2, 0, 0, 0.3, 0), key(kOpen + 6, 0, -20, 1.3, 1),
                              key(kEnd, 0, -20, 1.8, 0)};
    a.anims.push_back(an);
    return a;
}

// Rays turning slowly behind a card, with twinkles that come and go; one turn of a ray's spacing per loop.
SkArmature lightArmature(const std::string& name, const std::string& rays, bool child) {
    SkArmature a;
    a.name = name;
    if (child) a.bones.push_back(bone("light", name + "_light", 0, 0, "armature"));
    a.bones.push_back(bone("rays", rays));
    a.bones.push_back(bone("rays2", rays));
    // back() is the rays2 bone added just above, so nothing may be inserted between that line and
    // these.
    a.bones.back().alpha = 0.5;
    a.bones.back().scaleX = a.bones.back().scaleY = 0.8;
    const double tw[4][2] = {{-70, -60}, {76, -40}, {-60, 66}, {64, 70}};
    for (int i = 0; i < 4; ++i) a.bones.push_back(bone("tw" + std::to_string(i), "rvTwinkle", tw[i][0], tw[i][1]));
    SkAnim an;
    an.name = "a1";
    an.duration = 120;
    an.loop = 0;
    // The turn of 30 degrees equals the spacing of the 12 rays in rvRaysWhite, so frame 120 looks
    // like frame 0 and the loop has no jump. A picture with another number of rays would need
    // another angle here and in rays2.
    an.tracks["rays"] = {key(0, 0, 0, 1, 1, 0), key(60, 0, 0, 1.04, 0.85, 15), key(120, 0, 0, 1, 1, 30)};
    an.tracks["rays2"] = {key(0, 0, 0, 1, 1, 0), key(120, 0, 0, 1, 1, -30)};
    if (child) an.tracks["light"] = {key(0, 0, 0, 0.95), key(60, 0, 0, 1.08, 0.8), key(120, 0, 0, 0.95)};
    for (int i = 0; i < 4; ++i) {
        // Each twinkle gets its own 30 frames: the first runs from 0 to 30 and the last from 90 to
        // 120. It is transparent at both ends, so its jump from 90 degrees back to 0 is not seen.
        const int o = i * 30;
        an.tracks["tw" + std::to_string(i)] = {key(0, 0, 0, 0.2, 0), key(o, 0, 0, 0.2, 0), key(o + 15, 0, 0, 1, 1, 45),
                                                key(o + 30, 0, 0, 0.2, 0, 90), key(120, 0, 0, 0.2, 0, 90)};
    }
    a.anims.push_back(an);
    return a;
}

// The partner's light flows from slot B into slot A, rings close in, the flash ("act1") swallows both
// slots and a burst of rays and twinkles opens from the evolved animal.
SkArmature evolArmature() {
    // The label act1 sits on kFlash, the frame where the flash is at full strength, so a change
    // hung on the label happens behind it. The rest of the timing must keep to this frame.
    constexpr int kFlash = 54, kDur = 90;
    constexpr double kSlotB = 210;
    SkArmature a;
    a.name = "A_evol";
    a.bones.push_back(bone("rays", "rvRaysCyan"));
    a.bones.push_back(bone("orbA", "rvOrb"));
    a.bones.push_back(bone("orbB", "rvOrb", kSlotB, 0));
    a.bones.push_back(bone("ring0", "rvRing"));
    a.bones.push_back(bone("ring1", "rvRing"));
    a.bones.push_back(bone("flash", "rvFlash"));
    const int sparks = 8;
    for (int i = 0; i < sparks; ++i) a.bones.push_back(bone("spark" + std::to_string(i), "rvTwinkle"));
    SkAnim an;
    an.name = "a1";
    an.duration = kDur;
    an.loop = 1;
    an.labels = {{kFlash, "act1"}};
    an.tracks["orbA"] = {key(0, 0, 0, 0.3, 0), key(14, 0, 0, 0.8, 1), key(44, 0, 0, 1.1, 1), key(kFlash, 0, 0, 1.6, 1),
                         key(kFlash + 10, 0, 0, 0.6, 0), key(kDur, 0, 0, 0.6, 0)};
    // Keys are offsets from the bone, which stands at kSlotB, so -kSlotB brings the orb to slot A
    // at the origin. It rises by 30, arrives at frame 44 and is gone by 46, before the flash.
    an.tracks["orbB"] = {key(0, 0, 0, 0.3, 0), key(14, 0, 0, 0.8, 1), key(22, 0, -30, 0.8, 1),
                         key(44, -kSlotB, 0, 0.5, 1), key(46, -kSlotB, 0, 0.2, 0), key(kDur, -kSlotB, 0, 0.2, 0)};
    for (int r = 0; r < 2; ++r) {
        // The second ring starts 18 frames after the first. They close at frames 31 and 49, so
        // both are gone before the flash at 54.
        const int o = r * 18;
        an.tracks["ring" + std::to_string(r)] = {key(0, 0, 0, 2.2, 0), key(o, 0, 0, 2.2, 0), key(o + 6, 0, 0, 2.0, 1),
                                                  key(o + 30, 0, 0, 0.3, 0.2), key(o + 31, 0, 0, 0.3, 0),
                                                  key(kDur, 0, 0, 0.3, 0)};
    }
    an.tracks["rays"] = {key(0, 0, 0, 0.3, 0), key(30, 0, 0, 0.5, 0.5, 10), key(kFlash, 0, 0, 1.4, 1, 30),
                         key(kDur, 0, 0, 2.0, 0, 70)};
    // The flash already glimmers at alpha 0.4 six frames early, then jumps to full size and
    // strength on kFlash and keeps growing as it fades.
    an.tracks["flash"] = {key(0, 0, 0, 0.1, 0), key(kFlash - 6, 0, 0, 0.3, 0.4), key(kFlash, 0, 0, 2.2, 1),
                          key(kFlash + 22, 0, 0, 3.4, 0), key(kDur, 0, 0, 3.4, 0)};
    for (int i = 0; i < sparks; ++i) {
        // Eight sparks 45 degrees apart fly out to 150. Spark 2 goes straight down, to (0, 150).
        const double ang = 2 * kPi * i / sparks;
        const double dx = std::cos(ang) * 150, dy = std::sin(ang) * 150;
        an.tracks["spark" + std::to_string(i)] = {key(0, 0, 0, 0.2, 0), key(kFlash, 0, 0, 0.2, 0),
                                                   key(kFlash + 4, dx * 0.25, dy * 0.25, 1.3, 1),
                                                   key(kFlash + 28, dx, dy, 0.5, 0, 120), key(kDur, dx, dy, 0.5, 0, 120)};
    }
    a.anims.push_back(an);
    return a;
}

} // namespace

// Appends to the set and leaves what is already there. The pictures are drawn once and shared by
// name, so rvTwinkle serves the box, light and evolution scenes alike.
void addRevealEffects(SkeletonSet& set) {
    auto& p = set.pictures;
    p.push_back(drawRays("rvRaysWhite", 300, 12, hex(0xFFFBE8), 0.45));
    p.push_back(drawRays("rvRaysGold", 320, 16, hex(0xFFE27A), 0.5));
    p.push_back(drawRays("rvRaysCyan", 300, 14, hex(0xA8F4FF), 0.45));
    p.push_back(drawGlow("rvFlash", 200, hex(0xFFF6D0)));
    p.push_back(drawGlow("rvOrb", 120, hex(0x9FEFFF)));
    p.push_back(drawGlowRing("rvRing", 200, hex(0x8FE8FF)));
    p.push_back(drawTwinkle("rvTwinkle", 44, hex(0xFFE070)));
    // The light colours of the premium grades and of the three lotteries: blue, violet, gold.
    const uint32_t glows[3] = {0x4FA8FF, 0xE070FF, 0xFFE050};
    for (int i = 0; i < 3; ++i) {
        // The suffixes run from 1 to 3 and complete the prefixes handed to variantArmature below.
        // A fourth look would need an entry in kChests and glows, a larger bound here and a larger
        // count in those calls.
        const std::string n = std::to_string(i + 1);
        p.push_back(drawGlow("rvGlow_c" + n, 260, hex(glows[i])));
        p.push_back(drawChest("rvChest_b" + n, kChests[i]));
        p.push_back(drawChestLid("rvChestLid_b" + n, kChests[i]));
    }
    p.push_back(drawAdoptBox("rvAdoptBox"));
    p.push_back(drawAdoptLid("rvAdoptLid"));

    auto& a = set.armatures;
    a.push_back(showArmature("A_show_01", false));
    // This one refers to A_show_02_light, A_show_02_box and A_show_02_box_cover, names it builds
    // itself, so the three calls that follow must use exactly these.
    a.push_back(showArmature("A_show_02", true));
    a.push_back(variantArmature("A_show_02_light", "rvGlow_c", "c", 3));
    a.push_back(variantArmature("A_show_02_box", "rvChest_b", "b", 3));
    a.push_back(variantArmature("A_show_02_box_cover", "rvChestLid_b", "b", 3));
    a.push_back(lightArmature("A_light1", "rvRaysWhite", false));
    a.push_back(lightArmature("A_light2", "rvRaysWhite", true));
    a.push_back(variantArmature("A_light2_light", "rvGlow_c", "c", 3));
    a.push_back(evolArmature());
}

} // namespace gen
