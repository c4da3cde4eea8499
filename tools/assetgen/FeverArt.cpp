/*
 * Paints the fever pictures with cairo and assembles two armatures that move them: a burst of 45
 * frames played once and a light of 120 frames that loops. addFeverEffects appends both pictures
 * and armatures to the caller's set. The armatures find their pictures by name only, so each "fv"
 * name must be the same in the painting call and in imageBone. "fvSpark" is painted once and
 * shared by the spark bones of both armatures.
 */
#include "FeverArt.h"

#include "Painter.h"

#include <cmath>
#include <numbers>

namespace gen {
namespace {

constexpr double kPi = std::numbers::pi;

PackedImage take(const std::string& name, Canvas& c) { return imageFromSurface(name, c.surface()); }

void radialGlow(cairo_t* cr, double cx, double cy, double r, const Colour& inner, double a0, double a1) {
    softEllipse(cr, cx, cy, r, r, inner, a0, a1);
}

// A word mark: a dark outline, a white rim and a top-to-bottom gold-to-orange fill.
PackedImage wordMark(const std::string& name, const std::string& text, int w, int h, const Colour& top,
                     const Colour& bottom, const Colour& outline) {
    Canvas c(w, h);
    const double pad = h * 0.08;
    drawText(c.cr(), text, 1, pad, pad, w - 2 * pad, h - 2 * pad, {1, 1, 1, 1}, outline, h * 0.09);
    drawText(c.cr(), text, 1, pad, pad, w - 2 * pad, h - 2 * pad, {1, 1, 1, 1}, {1, 1, 1, 1}, h * 0.035);
    // The fill alone, then the gradient painted only where it lies.
    Canvas fill(w, h);
    drawText(fill.cr(), text, 1, pad, pad, w - 2 * pad, h - 2 * pad, {1, 1, 1, 1}, {1, 1, 1, 0}, 0);
    // ATOP keeps the alpha already on the canvas, so painting the whole canvas colours only the
    // letters. This is why the fill needs its own canvas: on the main one the gradient would also
    // cover the outline.
    cairo_set_operator(fill.cr(), CAIRO_OPERATOR_ATOP);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.2, 0, h * 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, top.mix(bottom, 0.5).r, top.mix(bottom, 0.5).g, top.mix(bottom, 0.5).b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(fill.cr(), g);
    cairo_paint(fill.cr());
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(g);
    // A glossy band over the upper half.
    cairo_rectangle(fill.cr(), 0, h * 0.18, w, h * 0.2);
    // ATOP is still in force, which keeps the band inside the letters.
    cairo_set_source_rgba(fill.cr(), 1, 1, 1, 0.35);
    cairo_fill(fill.cr());
    cairo_surface_flush(fill.surface());
    cairo_set_source_surface(c.cr(), fill.surface(), 0, 0);
    cairo_paint(c.cr());
    return take(name, c);
}

// A sunburst of alternating warm rays, fading towards the rim.
PackedImage sunburst(const std::string& name, int size, int rays, const Colour& a, const Colour& b, double alpha) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    for (int i = 0; i < rays; ++i) {
        // Each ray fills 62 percent of its slot and leaves the rest clear: 18 rays make slots of
        // 20 degrees with rays of 12.4. Even rays take colour b and odd ones a, so an odd number
        // of rays would put two b rays side by side where the circle closes.
        const double a0 = 2 * kPi * i / rays, a1 = a0 + 2 * kPi / rays * 0.62;
        cairo_move_to(cr, r, r);
        cairo_arc(cr, r, r, r, a0, a1);
        cairo_close_path(cr);
        setColour(cr, i % 2 ? a : b, alpha);
        cairo_fill(cr);
    }
    // Fade the rim and the middle into light.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    // DEST_IN multiplies what is already drawn by the alpha of this mask; its colour does not
    // matter. Rays painted at 0.9 keep 0.72 at 60 percent of the radius and reach 0 at the rim, so
    // no hard edge shows.
    cairo_pattern_t* m = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(m, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(m, 0.6, 0, 0, 0, 0.8);
    cairo_pattern_add_color_stop_rgba(m, 1, 0, 0, 0, 0);
    cairo_set_source(cr, m);
    cairo_paint(cr);
    cairo_pattern_destroy(m);
    // Normal drawing must be restored before the glow, or the glow would act as another mask and
    // erase the rays outside it.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    radialGlow(cr, r, r, r * 0.45, {1, 1, 0.85, 1}, 0.95, 0.5);
    return take(name, c);
}

// A shock ring: bright at its middle radius, soft on both sides.
PackedImage shockRing(const std::string& name, int size, const Colour& col) {
    Canvas c(size, size);
    const double r = size / 2.0;
    // Stops are measured between the two circles, not from the centre. At size 300 the gradient
    // runs from 82.5 to 150, so the white stop at 0.55 lies near radius 120. Inside the inner
    // circle the first stop continues with alpha 0, which leaves the hole clear.
    cairo_pattern_t* p = cairo_pattern_create_radial(r, r, r * 0.55, r, r, r);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.7, col.r, col.g, col.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(c.cr(), p);
    cairo_arc(c.cr(), r, r, r, 0, 2 * kPi);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
    return take(name, c);
}

// A four-pointed twinkle with a soft glow.
PackedImage twinkle(const std::string& name, int size, const Colour& col) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    radialGlow(cr, r, r, r, col, 0.7, 0.25);
    star(cr, r, r, r * 0.95, r * 0.16, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    // The second star is about half as long and turned by 45 degrees, so its points fall between
    // those of the first.
    star(cr, r, r, r * 0.5, r * 0.1, 4, kPi / 4);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.9);
    cairo_fill(cr);
    return take(name, c);
}

// The bone has no parent and a single picture, so its tracks need no display index.
SkBone imageBone(const std::string& name, const std::string& picture, double x = 0, double y = 0) {
    SkBone b{name, {}};
    b.x = x;
    b.y = y;
    b.displays.push_back({"image", picture});
    return b;
}

// Scales both axes alike and leaves the position alone, so a bone stays where imageBone put it.
SkKey key(int frame, double scale, double alpha, double rotation = 0) {
    SkKey k{frame};
    k.scaleX = k.scaleY = scale;
    k.alpha = alpha;
    k.rotation = rotation;
    return k;
}

// Both armatures use the same animation name, "a1"; the caller adds the tracks.
SkAnim clip(int duration, int loop) {
    SkAnim an;
    an.name = "a1";
    an.duration = duration;
    an.loop = loop;
    return an;
}

SkArmature burstArmature() {
    SkArmature a;
    a.name = "A_fever";
    a.bones.push_back(imageBone("rays", "fvRays"));
    a.bones.push_back(imageBone("ring", "fvRing"));
    a.bones.push_back(imageBone("title", "fvTitle"));
    const double sparks[4][2] = {{-120, -40}, {125, -30}, {-85, 45}, {95, 50}};
    for (int i = 0; i < 4; ++i)
        a.bones.push_back(imageBone("spark" + std::to_string(i), "fvSpark", sparks[i][0], sparks[i][1]));
    SkAnim an = clip(45, 1);
    // Rays, ring, title and sparks all reach alpha 0 by frame 45, so nothing is left on screen
    // after the single play.
    an.tracks["rays"] = {key(0, 0.2, 0), key(8, 1.0, 1, 15), key(36, 1.1, 0.9, 45), key(45, 1.3, 0, 55)};
    an.tracks["ring"] = {key(0, 0.3, 1), key(14, 1.8, 0), key(45, 1.8, 0)};
    // The title overshoots to 1.35 at frame 6, dips to 0.95 at 10 and settles at 13. It stays
    // readable until 36, then grows and fades.
    an.tracks["title"] = {key(0, 0.1, 0), key(6, 1.35, 1), key(10, 0.95, 1), key(13, 1, 1), key(36, 1.05, 1),
                          key(45, 1.5, 0)};
    for (int i = 0; i < 4; ++i) {
        // Sparks start 5 frames apart: at 4, 9, 14 and 19. Each peaks 6 frames later and is gone
        // after 14, the last one at 33. Keys must stay in order before the closing one at 45,
        // which leaves room for six sparks at this spacing; a seventh would end at 48.
        const int s = 4 + 5 * i;
        an.tracks["spark" + std::to_string(i)] = {key(0, 0, 0), key(s, 0, 0), key(s + 6, 1.1, 1, 45),
                                                  key(s + 14, 0, 0, 90), key(45, 0, 0)};
    }
    a.anims.push_back(an);
    return a;
}

SkArmature lightArmature() {
    SkArmature a;
    a.name = "A_fever_light";
    a.bones.push_back(imageBone("glow", "fvGlow"));
    a.bones.push_back(imageBone("halo", "fvHalo"));
    a.bones.push_back(imageBone("badge", "fvBadge", 0, 4));
    a.bones.push_back(imageBone("spark0", "fvSpark", -95, -18));
    a.bones.push_back(imageBone("spark1", "fvSpark", 100, 20));
    SkAnim an = clip(120, 0);
    // The halo turns 120 degrees every 40 frames, a full circle per loop, so its angle meets the
    // start again.
    an.tracks["halo"] = {key(0, 1, 0.85, 0), key(40, 1.06, 0.95, 120), key(80, 1, 0.85, 240), key(120, 1.06, 0.85, 360)};
    an.tracks["glow"] = {key(0, 1, 0.6), key(60, 1.1, 0.95), key(120, 1, 0.6)};
    // The badge beats every 30 frames, four times per loop, while the glow swells once.
    an.tracks["badge"] = {key(0, 1, 1), key(15, 1.08, 1), key(30, 1, 1), key(45, 1.08, 1), key(60, 1, 1),
                          key(75, 1.08, 1), key(90, 1, 1), key(105, 1.08, 1), key(120, 1, 1)};
    // The two sparks take turns: this one peaks at 20 and is gone by 40, the other appears after
    // 60 and peaks at 80. Their angle jumps back at the loop unseen, as the scale is 0 there.
    an.tracks["spark0"] = {key(0, 0, 0), key(20, 1, 1, 45), key(40, 0, 0, 90), key(120, 0, 0, 90)};
    an.tracks["spark1"] = {key(0, 0, 0), key(60, 0, 0), key(80, 1, 1, 45), key(100, 0, 0, 90), key(120, 0, 0, 90)};
    a.anims.push_back(an);
    return a;
}

} // namespace

// Entries are appended without looking for existing names, so a second call on the same set would
// add everything twice.
void addFeverEffects(SkeletonSet& set) {
    const Colour gold{1, 0.86, 0.2, 1}, orange{1, 0.45, 0.1, 1}, pink{1, 0.55, 0.8, 1}, plum{0.45, 0.08, 0.25, 1};
    // This must stay a reference; a copy would lose the pictures.
    auto& p = set.pictures;
    p.push_back(wordMark("fvTitle", "FEVER!", 300, 110, {1, 0.97, 0.55, 1}, orange, plum));
    p.push_back(sunburst("fvRays", 360, 18, gold, orange, 0.9));
    p.push_back(shockRing("fvRing", 300, {1, 0.9, 0.5, 1}));
    p.push_back(twinkle("fvSpark", 56, {1, 0.95, 0.6, 1}));
    p.push_back(wordMark("fvBadge", "FEVER TIME", 200, 58, {1, 1, 0.75, 1}, {1, 0.6, 0.15, 1}, plum));
    p.push_back(sunburst("fvHalo", 260, 14, {1, 0.95, 0.6, 1}, pink, 0.55));
    {
        Canvas c(220, 140);
        // The half sizes 110 and 70 make the oval just fill its 220 by 140 canvas.
        softEllipse(c.cr(), 110, 70, 110, 70, {1, 0.92, 0.6, 1}, 0.8, 0.35);
        p.push_back(take("fvGlow", c));
    }
    set.armatures.push_back(burstArmature());
    set.armatures.push_back(lightArmature());
}

} // namespace gen
