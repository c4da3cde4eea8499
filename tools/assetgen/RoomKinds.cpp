// Picture kinds of the room and its creatures: menu buttons, coins, poo, makers, angels, bubbles, effects, icons.
#include "PictureKinds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite{1, 1, 1, 1};

// Hue-rotated variant of a colour, for frame series that need distinct looks.
Colour hueShift(const Colour& c, double turns) {
    const double angle = turns * 2 * kPi, cs = std::cos(angle), sn = std::sin(angle);
    // rotation around the grey axis
    const double k = (1 - cs) / 3, q = std::sqrt(1.0 / 3) * sn;
    // The three weights add up to 1, so greys, black and white pass through unchanged and only the
    // hue of real colours turns. A third of a turn gives weights 0, 0 and 1: red takes the old
    // blue, green the old red, blue the old green. The clamp is needed because a strong colour can
    // be rotated outside 0 to 1.
    auto ch = [&](double a, double b, double d) { return std::clamp(a * (cs + k) + b * (k - q) + d * (k + q), 0.0, 1.0); };
    // Each channel uses the same weights with the arguments moved on by one place, so their cyclic
    // order matters; swapping two of them would turn one channel the other way.
    return {ch(c.r, c.g, c.b), ch(c.g, c.b, c.r), ch(c.b, c.r, c.g), c.a};
}

// Runs from 0 at the first frame to exactly 1 at the last: with 5 frames, index 2 gives 0.5. A
// single picture yields 0, which also avoids dividing by count - 1 = 0.
double progress(const PictureRecipe& r, const FrameSpec& f) { return r.count > 1 ? double(f.index) / (r.count - 1) : 0.0; }

// Without a caption the glyph is larger and sits near the middle; with one it shrinks and moves
// up, leaving the band from 0.64 h to 0.9 h to the text.
void menuButton(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    menuPlate(cr, w, h, f.colour);
    const bool caption = !f.text.empty();
    drawGlyph(cr, f.glyph, w / 2, caption ? h * 0.38 : h * 0.47, std::min(w, h) * (caption ? 0.48 : 0.6), kWhite);
    if (caption) drawText(cr, f.text, f.language, 6, h * 0.64, w - 12, h * 0.26, kWhite, f.colour.darker(0.55), 1.5);
}

// The feed-production button: caption on top, a dark window for the time left and one for the
// price with its icon below; the room draws the figures into them.
void chargeButton(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    menuPlate(cr, w, h, f.colour);
    drawText(cr, f.text, f.language, 6, h * 0.04, w - 12, h * 0.22, kWhite, f.colour.darker(0.55), 1.5);
    // Each pair is the top and bottom edge as a fraction of the height. The caption ends at 0.26
    // h, so the first window may start at 0.27 h; changing one of these numbers means checking its
    // neighbours.
    for (const auto& [y0, y1] : {std::pair{0.27, 0.53}, std::pair{0.58, 0.88}}) {
        roundedRect(cr, 6, h * y0, w - 12, h * (y1 - y0), 6);
        setColour(cr, f.colour.darker(0.6), 0.85);
        // Preserving the path lets the same rectangle be stroked afterwards; a plain fill would
        // clear it and the light rim would vanish.
        cairo_fill_preserve(cr);
        setColour(cr, f.colour.lighter(0.4), 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void coin(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Half a turn is spread over the series, dividing by count and not count - 1, because the
    // frame after the last would look like frame 0 again. With 8 frames, frame 2 is 0.71 wide and
    // frame 4 would be 0, so the floor of 0.15 leaves a visible edge and keeps the scale matrix
    // invertible, which cairo requires.
    const double squash = r.count > 1 ? std::max(0.15, std::abs(std::cos(kPi * f.index / r.count))) : 1.0;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, squash, 1);
    cairo_arc(cr, 0, 0, std::min(w, h) * 0.46, 0, 2 * kPi);
    setColour(cr, f.colour.darker(0.3));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, std::min(w, h) * 0.38, 0, 2 * kPi);
    fillVertical(cr, -h / 2, h / 2, f.colour.lighter(0.45), f.colour);
    cairo_restore(cr);
    // The letter is drawn after the restore, so its box is narrowed by hand: at squash 1 it runs
    // from 0.28 w to 0.72 w, at 0.71 from about 0.34 w to 0.66 w. At half width or less there is
    // no room for it and it is left out.
    if (squash > 0.5)
        drawText(cr, f.text.empty() ? "G" : f.text, 1, w * (0.5 - 0.22 * squash), h * 0.28, w * 0.44 * squash, h * 0.44,
                 f.colour.darker(0.35), f.colour.lighter(0.6), 0.8);
    cairo_arc(cr, w * 0.36, h * 0.3, std::min(w, h) * 0.07, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

void poo(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Each row holds centre x, centre y and radius as fractions of the canvas, from the bottom
    // tier up. The order is the painting order, so each smaller tier overlaps the one beneath it.
    const double tiers[3][3] = {{0.5, 0.78, 0.42}, {0.5, 0.55, 0.32}, {0.5, 0.34, 0.2}};
    for (const auto& t : tiers) {
        cairo_save(cr);
        cairo_translate(cr, w * t[0], h * t[1]);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, w * t[2], 0, 2 * kPi);
        // The path survives the restore while the flattening does not. Stroking after it gives an
        // outline of even thickness; inside the scale the line would be thinner at top and bottom.
        // The other squashed shapes here rely on the same order.
        cairo_restore(cr);
        fillVertical(cr, 0, h, f.colour.lighter(0.25), f.colour.darker(0.2), true);
        setColour(cr, f.colour.darker(0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, w * 0.5, h * 0.22);
    cairo_curve_to(cr, w * 0.55, h * 0.08, w * 0.62, h * 0.1, w * 0.6, h * 0.02);
    setColour(cr, f.colour.darker(0.2));
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    // The pupils sit 0.01 h lower than the whites and are painted after them, which makes the eyes
    // look slightly down.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, w * (0.5 + side * 0.13), h * 0.55, w * 0.06, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_arc(cr, w * (0.5 + side * 0.13), h * 0.56, w * 0.03, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.05);
        cairo_fill(cr);
    }
}

// The glow of a maker lit as a drop target: a warm halo behind it and a few twinkles.
void makerGlow(cairo_t* cr, double w, double h, double cy) {
    softEllipse(cr, w / 2, cy, w * 0.5, h * 0.5, {1, 0.9, 0.4, 1}, 0.85, 0.5);
    // Centre x, centre y and outer radius; the radius is a fraction of the width alone, so the
    // twinkles keep their shape on a canvas that is not square.
    const double twinkles[3][3] = {{0.16, 0.2, 0.07}, {0.86, 0.3, 0.06}, {0.8, 0.78, 0.05}};
    for (const auto& t : twinkles) {
        star(cr, w * t[0], h * t[1], w * t[2], w * t[2] * 0.3, 4);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.95);
        cairo_fill(cr);
    }
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    softEllipse(cr, cx, cy, rx, ry, {0, 0, 0, 1}, 0.35, 0.15);
}

// The gold maker: a big daisy with a golden heart growing from a clay pot.
void daisyMaker(cairo_t* cr, double w, double h, const Colour& leaf) {
    const Colour clay{0.78, 0.42, 0.24, 1}, outline{0.35, 0.2, 0.08, 1};
    // Painting order builds the picture from back to front: shadow, stem, leaves, pot, rim,
    // petals, heart. The pot hides the foot of the stem and the flower hides its top, so neither
    // end needs to be finished neatly. Only the leaves and stem follow the colour passed in; pot
    // and flower are fixed.
    groundShadow(cr, w / 2, h * 0.85, w * 0.36, h * 0.06);
    // stem and leaves
    cairo_move_to(cr, w * 0.5, h * 0.6);
    cairo_curve_to(cr, w * 0.47, h * 0.5, w * 0.53, h * 0.45, w * 0.5, h * 0.36);
    setColour(cr, leaf.darker(0.35));
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h * 0.55);
        cairo_rotate(cr, side * 0.9);
        cairo_scale(cr, 1, 0.42);
        // The centre lies exactly one radius from the pivot, so the circle passes through the
        // pivot and the leaf stays attached to the stem whatever the rotation or squash. Change
        // both numbers together.
        cairo_arc(cr, 0, -w * 0.17, w * 0.17, 0, 2 * kPi);
        cairo_restore(cr);
        fillVertical(cr, h * 0.4, h * 0.65, leaf.lighter(0.3), leaf.darker(0.15), true);
        setColour(cr, leaf.darker(0.55));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // the pot: rim and tapering body
    cairo_move_to(cr, w * 0.26, h * 0.64);
    cairo_line_to(cr, w * 0.74, h * 0.64);
    cairo_line_to(cr, w * 0.66, h * 0.84);
    cairo_curve_to(cr, w * 0.6, h * 0.87, w * 0.4, h * 0.87, w * 0.34, h * 0.84);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.64, h * 0.86, clay.lighter(0.15), clay.darker(0.25), true);
    setColour(cr, outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The rim is wider than the body (0.2 w to 0.8 w against 0.26 w to 0.74 w) and overlaps its
    // upper edge, so it has to be painted after it. Its outline reuses the line width of 2 set for
    // the body.
    roundedRect(cr, w * 0.2, h * 0.58, w * 0.6, h * 0.08, 4);
    fillVertical(cr, h * 0.58, h * 0.66, clay.lighter(0.35), clay, true);
    setColour(cr, outline);
    cairo_stroke(cr);
    // petals around a golden heart
    const double cx = w * 0.5, cy = h * 0.29, pr = w * 0.32;
    for (int i = 0; i < 14; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * 2 * kPi / 14);
        cairo_scale(cr, 0.32, 1);
        // A petal reaches from 0.18 to 1.02 of pr, measured from the flower's centre. The heart,
        // with radius 0.36 pr, is painted later and covers the inner ends, so a smaller heart
        // could uncover them.
        cairo_arc(cr, 0, -pr * 0.6, pr * 0.42, 0, 2 * kPi);
        cairo_restore(cr);
        // The gradient spans the whole flower and not the single petal, because it is set after
        // the rotation is undone; all 14 petals are therefore lit from the same side.
        fillVertical(cr, cy - pr, cy + pr, {1, 1, 1, 1}, {0.93, 0.92, 0.98, 1}, true);
        cairo_set_source_rgba(cr, 0.55, 0.52, 0.6, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, pr * 0.36, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - pr * 0.1, cy - pr * 0.12, 1, cx, cy, pr * 0.36);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.62, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so this only gives up ours.
    // Leaving it out would leak one pattern per picture.
    cairo_pattern_destroy(g);
    setColour(cr, {0.6, 0.35, 0.02, 1});
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    drawText(cr, "G", 1, cx - pr * 0.22, cy - pr * 0.22, pr * 0.44, pr * 0.44, {0.75, 0.45, 0.02, 1},
             {1, 0.9, 0.5, 1}, 0.8);
    cairo_arc(cr, cx - pr * 0.14, cy - pr * 0.16, pr * 0.07, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
}

// The feed maker: half an eggshell with a jagged rim, full of feed, sitting in a straw nest.
void eggshellMaker(cairo_t* cr, double w, double h, const Colour& shell) {
    const Colour straw{0.82, 0.62, 0.3, 1}, outline{0.4, 0.26, 0.1, 1}, grain{0.72, 0.42, 0.16, 1};
    // Painted from back to front: shadow, shell, feed, crack and shine, then the nest. The shell
    // ends at 0.86 h and the nest covers 0.74 h to 0.94 h, so the nest must come last to make the
    // shell sit in it.
    groundShadow(cr, w / 2, h * 0.9, w * 0.42, h * 0.07);
    // the shell: the lower two thirds of an egg, cut by a zig-zag
    const double cx = w * 0.5, cy = h * 0.5, rx = w * 0.34, ry = h * 0.36;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // With y pointing down, this arc runs from the right end through the bottom to the left end.
    // The zig-zag continues from there, left to right, so reversing either one would make the
    // outline cross itself.
    cairo_arc(cr, 0, 0, 1, 0.05 * kPi, 0.95 * kPi);
    cairo_restore(cr);
    const int teeth = 7;
    const double rimY = cy - ry * 0.15;
    // Fifteen points make seven teeth: even ones lie on the rim line, odd ones 0.09 h above it.
    // Starting and ending on an even point brings both ends back to the rim, where they join the
    // arc; the factor 0.99 roughly matches the arc's ends at cos(0.05 pi) = 0.988 of rx.
    for (int i = 0; i <= 2 * teeth; ++i) {
        const double t = double(i) / (2 * teeth);
        const double x = cx - rx * 0.99 + 2 * rx * 0.99 * t;
        cairo_line_to(cr, x, rimY + (i % 2 == 0 ? 0 : -h * 0.09));
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.35, cy, 2, cx, cy + ry * 0.2, rx * 1.2);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 1, shell.r, shell.g, shell.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, shell.darker(0.55));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // a heap of feed grains peeking over the rim
    const double grains[9][2] = {{-0.5, 0.02}, {-0.3, -0.06}, {-0.1, -0.1}, {0.1, -0.09}, {0.3, -0.05}, {0.5, 0.02},
                                 {-0.2, 0.0},  {0.0, -0.02},  {0.2, 0.01}};
    for (const auto& gr : grains) {
        cairo_save(cr);
        cairo_translate(cr, cx + gr[0] * rx, rimY - h * 0.05 + gr[1] * h);
        // The tilt follows the horizontal offset: the grains at -0.5 and 0.5 lean one radian to
        // opposite sides, those near the middle hardly at all, which rounds the heap.
        cairo_rotate(cr, gr[0] * 2);
        cairo_scale(cr, 1, 0.7);
        cairo_arc(cr, 0, 0, w * 0.075, 0, 2 * kPi);
        cairo_restore(cr);
        fillVertical(cr, rimY - h * 0.2, rimY, grain.lighter(0.35), grain.darker(0.1), true);
        setColour(cr, grain.darker(0.5));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // a crack across the shell
    cairo_move_to(cr, cx - rx * 0.45, cy + ry * 0.05);
    cairo_line_to(cr, cx - rx * 0.3, cy + ry * 0.25);
    cairo_line_to(cr, cx - rx * 0.38, cy + ry * 0.4);
    cairo_line_to(cr, cx - rx * 0.22, cy + ry * 0.55);
    setColour(cr, shell.darker(0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + rx * 0.42, cy + ry * 0.18);
    cairo_scale(cr, 0.5, 1);
    cairo_arc(cr, 0, 0, rx * 0.16, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    // the nest: woven straw strokes around the base
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.84);
    cairo_scale(cr, w * 0.46, h * 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillVertical(cr, h * 0.74, h * 0.94, straw.lighter(0.2), straw.darker(0.25), true);
    setColour(cr, outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Eleven strokes start from x = 0.1 w to 0.9 w. The remainders by 3 and by 2 vary the end
    // heights and alternate light and dark, so the straw looks irregular yet comes out the same on
    // each run.
    for (int i = 0; i < 11; ++i) {
        const double x = w * (0.1 + 0.08 * i);
        cairo_move_to(cr, x - w * 0.05, h * (0.8 + 0.02 * (i % 3)));
        cairo_curve_to(cr, x, h * 0.76, x + w * 0.03, h * 0.9, x + w * 0.07, h * (0.84 + 0.02 * (i % 2)));
        setColour(cr, (i % 2 ? straw.lighter(0.35) : straw.darker(0.35)));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void maker(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Frames come in pairs: even indices show the plain maker, odd ones the lit maker. The glow
    // goes down first so that it stays behind the object.
    if (f.index % 2 == 1) makerGlow(cr, w, h, h * 0.48);
    // The shape is chosen by the recipe's own glyph, not the frame's; any name other than "daisy"
    // gives the eggshell.
    if (r.glyph == "daisy") daisyMaker(cr, w, h, f.colour);
    else eggshellMaker(cr, w, h, f.colour);
}

void angel(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // One full sine wave is spread over count frames, so the frame following the last equals frame
    // 0 and the flapping loops without a repeated picture. With 4 frames the values are 0, 1, 0
    // and -1, and the wing angle ranges from 0.15 to 0.85 radians.
    const double flap = std::sin(2 * kPi * (r.count > 0 ? double(f.index) / r.count : 0));
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, w / 2 + side * w * 0.2, h * 0.52);
        cairo_rotate(cr, side * (0.5 + 0.35 * flap));
        // A scale of -1 mirrors the left wing, so one glyph and one positive x offset serve both
        // sides. Both wings are drawn before the body, which covers their roots.
        cairo_scale(cr, side, 1);
        drawGlyph(cr, "wing", w * 0.18, 0, w * 0.42, {1, 1, 1, 0.95});
        cairo_restore(cr);
    }
    drawCreature(cr, w / 2, h * 0.58, w * 0.24, f.colour, 0);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.16);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, w * 0.16, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void shadow(Canvas& c, const PictureRecipe&, const FrameSpec&) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
    // Scaling to a unit circle turns the round gradient into an ellipse that fits the canvas. The
    // source must be set while this scale is active, because cairo fixes a pattern to the matrix
    // in force at that moment.
    cairo_scale(cr, c.width() / 2.0, c.height() / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A burst: a ring that grows and fades with sparkles thrown outwards.
void effect(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, s = std::min(w, h) / 2;
    // Over the series the opacity falls from 1 to 0.2, while the ring grows from 0.2 s to 0.9 s
    // and its line thins from 0.18 s to 0.06 s. Its outer edge ends at 0.93 s, still inside the
    // canvas.
    const double t = progress(r, f), fade = 1.0 - 0.8 * t;
    cairo_arc(cr, cx, cy, s * (0.2 + 0.7 * t), 0, 2 * kPi);
    setColour(cr, f.colour, fade);
    cairo_set_line_width(cr, s * (0.18 - 0.12 * t));
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // Adding t to the angle turns the eight sparkles by one radian in total as they fly out
        // from 0.25 s to 0.85 s.
        const double a = i * kPi / 4 + t, d = s * (0.25 + 0.6 * t);
        // The constant 1.5 and 0.5 keep the sparkles from vanishing on small canvases once the
        // fade has shrunk them.
        star(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * 0.12 * fade + 1.5, s * 0.04 + 0.5, 4);
        setColour(cr, f.colour.lighter(0.5), fade);
        cairo_fill(cr);
    }
}

void popText(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    const double t = progress(r, f);
    const double scale = t < 0.3 ? 0.6 + 1.5 * t : 1.05 - 0.05 * t; // pops up, then settles
    // The cap keeps the text box within the canvas even where the scale passes 1. The drawn box
    // therefore grows from 60 percent and is at full size from t of about 0.27 onwards.
    const double w = c.width() * std::min(1.0, scale), h = c.height() * std::min(1.0, scale);
    drawText(c.cr(), f.text, f.language, (c.width() - w) / 2, (c.height() - h) / 2, w, h, f.colour,
             f.colour.darker(0.6), std::max(1.5, h * 0.07));
}

// A speech bubble holding a symbol, and a small number when the frame carries text.
void popBubble(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 2, 2, w - 4, h * 0.78, w * 0.25);
    // The tail is a second part of the same path, so one fill covers bubble and tail together. It
    // starts slightly above the bubble's lower edge so that the two overlap without a gap.
    cairo_move_to(cr, w * 0.25, h * 0.76);
    cairo_line_to(cr, w * 0.18, h - 2);
    cairo_line_to(cr, w * 0.45, h * 0.78);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setColour(cr, f.colour.darker(0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const bool number = !f.text.empty();
    // A wide bubble carries the game's figure in its lower part: the glyph keeps to the top.
    if (w > 1.25 * h) drawGlyph(cr, f.glyph, w / 2, h * 0.2, h * 0.3, f.colour);
    else drawGlyph(cr, f.glyph, number ? w * 0.42 : w / 2, h * 0.41, h * 0.55, f.colour);
    // The number's box starts at 0.62 w, which is why the glyph of a narrow bubble moves left to
    // 0.42 w when text is present.
    if (number) drawText(cr, f.text, 1, w * 0.62, h * 0.38, w * 0.34, h * 0.36, f.colour.darker(0.3), kWhite, 1.5);
}

// Star grade: count - 1 + offset slots, frame k fills k + offset of them.
void starRow(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    // With count 6 and offset 0 there are 5 slots, frame 0 is empty and frame 5 full. With count 5
    // and offset 1 there are again 5 slots, but frame 0 already shows one star. The minimum of 1
    // avoids a division by zero for a single picture without offset.
    const int slots = std::max(1, r.count - 1 + r.offset);
    const double w = c.width(), h = c.height(), step = w / slots;
    for (int i = 0; i < slots; ++i) {
        star(cr, step * (i + 0.5), h / 2, std::min(step, h) * 0.46, std::min(step, h) * 0.2, 5);
        if (i < f.index + r.offset) setColour(cr, f.colour);
        else cairo_set_source_rgba(cr, 0.4, 0.4, 0.4, 0.6);
        // Empty slots get the same outline as filled ones, so the highest possible grade can be
        // read from any frame.
        cairo_fill_preserve(cr);
        setColour(cr, f.colour.darker(0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void badge(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Twelve points with an inner radius close to the outer one give a scalloped seal rather than
    // a star, leaving a wide middle for the text.
    star(cr, w / 2, h / 2, std::min(w, h) * 0.48, std::min(w, h) * 0.4, 12);
    fillVertical(cr, 0, h, f.colour.lighter(0.3), f.colour, true);
    setColour(cr, f.colour.darker(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    drawText(cr, f.text, 1, w * 0.18, h * 0.22, w * 0.64, h * 0.56, kWhite, f.colour.darker(0.5), 1.2);
}

void giftBox(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, w * 0.1, h * 0.38, w * 0.8, h * 0.6, 6);
    fillVertical(cr, h * 0.38, h, f.colour.lighter(0.25), f.colour.darker(0.1), true);
    setColour(cr, f.colour.darker(0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The lid overlaps the box by 0.04 h, and the ribbon is painted over both, so body, lid,
    // ribbon has to stay the order.
    roundedRect(cr, w * 0.04, h * 0.24, w * 0.92, h * 0.18, 5);
    fillVertical(cr, h * 0.24, h * 0.42, f.colour.lighter(0.4), f.colour, true);
    setColour(cr, f.colour.darker(0.5));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.25);
    cairo_rectangle(cr, w * 0.44, h * 0.24, w * 0.12, h * 0.74);
    cairo_fill(cr);
    // The bow loops are stroked in the ribbon's gold, which is still the current source. Their
    // inner edges lie at 0.48 w and 0.52 w, and the line adds 0.03 w to either side, so the two
    // loops just meet in the middle.
    cairo_set_line_width(cr, w * 0.06);
    cairo_arc(cr, w * 0.38, h * 0.16, w * 0.1, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.62, h * 0.16, w * 0.1, 0, 2 * kPi);
    cairo_stroke(cr);
    drawText(cr, "?", 1, w * 0.15, h * 0.5, w * 0.25, h * 0.4, kWhite, f.colour.darker(0.5), 1.5);
}

// A care object or other symbol on its own, with an optional level number.
void icon(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // frames after the first of a one-symbol series flash brighter, then settle
    const bool flash = r.glyphs.empty() && r.count > 1;
    // Half a sine wave: 0 at the first frame, 1 in the middle, back to 0 at the last. With 3
    // frames only the middle one is bright and enlarged. When the recipe lists several glyphs, the
    // frames are different symbols and stay steady.
    const double t = flash ? std::sin(kPi * progress(r, f)) : 0.0;
    const Colour col = f.colour.lighter(0.5 * t);
    const double size = std::min(w, h) * (0.86 + 0.1 * t);
    // A darker copy, shifted slightly right and down, goes first and serves as a drop shadow.
    drawGlyph(cr, f.glyph, w / 2 + 1, h / 2 + 1.5, size, col.darker(0.6));
    drawGlyph(cr, f.glyph, w / 2, h / 2, size, col);
    if (!f.text.empty()) drawText(cr, f.text, 1, w * 0.55, h * 0.55, w * 0.45, h * 0.45, kWhite, {0.2, 0.1, 0.05, 1}, 1.5);
}

void pile(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Each frame adds two rows, and each row upwards holds one ball fewer: frame 0 has rows of 4
    // and 3, frame 1 rows of 6, 5, 4 and 3.
    const int rows = 2 + f.index * 2;
    for (int row = 0; row < rows; ++row) {
        const int n = rows - row + 2;
        const double y = h - 8 - row * (h * 0.7 / rows);
        for (int i = 0; i < n; ++i) {
            // Centres the row around w / 2. The step is derived from the bottom row, which holds
            // rows + 2 balls, so the heap keeps within 0.8 w between centres and 0.7 h in height
            // however many rows there are; fuller heaps are packed more tightly.
            const double x = w / 2 + (i - (n - 1) / 2.0) * (w * 0.8 / (rows + 2));
            cairo_arc(cr, x, y, w * 0.055 + 2, 0, 2 * kPi);
            fillVertical(cr, y - 6, y + 6, f.colour.lighter(0.3), f.colour.darker(0.1), true);
            setColour(cr, f.colour.darker(0.5));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
}

void counterBg(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The plate brightens towards the middle of a series and returns to its base colour; a single
    // picture stays at the base colour.
    const double t = r.count > 1 ? std::sin(kPi * progress(r, f)) : 0.0;
    roundedRect(cr, 2, 2, w - 4, h - 4, h / 2);
    setColour(cr, f.colour.lighter(0.6 * t), 0.8);
    cairo_fill_preserve(cr);
    setColour(cr, {1, 0.9, 0.6, 1});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The corner radius is about half the height, so this position centres the symbol in the
    // rounded right end and leaves the rest of the plate free.
    if (!f.glyph.empty()) drawGlyph(cr, f.glyph, w - h * 0.5, h / 2, h * 0.6, {0.4, 0.9, 0.3, 1});
}

void mark(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) / 2);
    fillVertical(cr, 0, h, f.colour.lighter(0.3), f.colour, true);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A glyph takes precedence: text is drawn only when the frame has none.
    if (!f.glyph.empty()) drawGlyph(cr, f.glyph, w / 2, h / 2, std::min(w, h) * 0.7, kWhite);
    else drawText(cr, f.text, f.language, 4, 3, w - 8, h - 6, kWhite, f.colour.darker(0.5), 1);
}

// Status panel backgrounds: a translucent plate with the symbols of its rows.
void statusPanel(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 1, 1, w - 2, h - 2, 10);
    setColour(cr, f.colour, 0.72);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const size_t n = r.glyphs.size();
    for (size_t i = 0; i < n; ++i) {
        // first row holds all but the last symbol, the last goes on the second row
        const bool second = n > 1 && i == n - 1 && h > 36;
        // Above 36 pixels of height the last symbol has a row of its own and the others share the
        // width. With w = 120 and four symbols, the first three stand at 20, 53 and 87 and the
        // last at 20 below; on a lower panel all four stand at 20, 45, 70 and 95. The maximum
        // avoids dividing by zero for a single symbol on a tall panel.
        const double x = second ? 20 : 20 + double(i) * (w - 20) / std::max<size_t>(1, n - (h > 36 ? 1 : 0));
        const double y = second ? h * 0.72 : (h > 36 ? h * 0.3 : h / 2);
        drawGlyph(cr, r.glyphs[i], x, y, std::min(18.0, h * 0.45), {1, 0.9, 0.5, 1});
    }
}

// Equipment: a wearable chosen by frame, coloured by frame.
void equipment(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    static const char* wearables[] = {"hat", "bow", "glasses", "crown", "flower", "star", "heart", "wing", "ball", "bag", "shoe"};
    const int n = int(sizeof wearables / sizeof *wearables);
    const std::string g = r.glyphs.empty() ? wearables[f.index % n] : f.glyph;
    // The integer division gives the tier and the remainder the place in the list. Frame 25 is
    // tier 2, place 3: a crown, turned by 0.4 + 0.27 = 0.67. Tier 5 would be a full turn and
    // repeat the colours of tier 0. Adding a wearable changes n and so the shape and colour of
    // later frames.
    const Colour col = hueShift(f.colour, double(f.index / n) / 5.0 + 0.09 * (f.index % n));
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawGlyph(cr, g, w / 2 + 1, h / 2 + 1.5, std::min(w, h) * 0.9, col.darker(0.6));
    drawGlyph(cr, g, w / 2, h / 2, std::min(w, h) * 0.9, col);
    if (f.index / n > 0) { // higher tiers get sparkles
        for (int i = 0; i < f.index / n; ++i) {
            star(cr, w * (0.15 + 0.17 * i), h * 0.12, 4, 1.5, 4);
            cairo_set_source_rgb(cr, 1, 0.95, 0.5);
            cairo_fill(cr);
        }
    }
}

// One species keeps its colour in every frame, as the room draws it; the frames differ in pose.
void creature(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    const double w = c.width(), h = c.height();
    drawCreature(c.cr(), w / 2, h * 0.52, std::min(w, h) * 0.36, f.colour, f.index % 3);
}

// A fence that stands at frame 0 and breaks apart over the later frames.
void hurdle(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), t = progress(r, f);
    // The pieces move sideways evenly, but the fall grows with the square of t, so it starts
    // slowly and speeds up as under gravity. At t = 0.5 only a quarter of the drop is reached.
    const double spread = t * w * 0.35, drop = t * t * h * 0.3;
    for (int post = 0; post < 3; ++post) {
        // The factor post - 1 is -1, 0 or 1: the outer posts slide and tilt away from the centre,
        // while the middle one only falls.
        const double x = w * (0.18 + 0.32 * post) + (post - 1) * spread;
        cairo_save(cr);
        cairo_translate(cr, x, h * 0.55 + drop);
        cairo_rotate(cr, (post - 1) * t * 0.9);
        roundedRect(cr, -w * 0.05, -h * 0.4, w * 0.1, h * 0.8, 3);
        setColour(cr, f.colour);
        cairo_fill_preserve(cr);
        setColour(cr, f.colour.darker(0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    for (int bar = 0; bar < 2; ++bar) {
        cairo_save(cr);
        // The lower bar falls twice as far as the upper one and tilts the other way. Unlike the
        // posts, the bars also fade, down to half opacity.
        cairo_translate(cr, w / 2, h * (0.35 + 0.3 * bar) + drop * (1 + bar));
        cairo_rotate(cr, (bar ? -1 : 1) * t * 0.6);
        roundedRect(cr, -w * 0.45 - spread * 0.3, -h * 0.07, w * 0.9 + spread * 0.6, h * 0.14, 3);
        setColour(cr, f.colour.lighter(0.2), 1.0 - 0.5 * t);
        cairo_fill_preserve(cr);
        setColour(cr, f.colour.darker(0.5), 1.0 - 0.5 * t);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// Race track pieces by frame: 0 straight, 1 up corner, 2 down corner, 3 left corner, 4 right corner.
void track(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), band = std::min(w, h) * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Stroking clears the path, so it is built again for each of the three layers. In the corner
    // pieces both control points lie at the canvas centre, which pulls the curve towards it: frame
    // 1 starts and ends at the bottom and peaks at 0.625 h.
    auto path = [&] {
        switch (f.index % 5) {
        case 0: cairo_move_to(cr, 0, h); cairo_line_to(cr, w, 0); break;
        case 1: cairo_move_to(cr, 0, h); cairo_curve_to(cr, w * 0.5, h * 0.5, w * 0.5, h * 0.5, w, h); break;
        case 2: cairo_move_to(cr, 0, 0); cairo_curve_to(cr, w * 0.5, h * 0.5, w * 0.5, h * 0.5, w, 0); break;
        case 3: cairo_move_to(cr, w, 0); cairo_curve_to(cr, w * 0.5, h * 0.5, w * 0.5, h * 0.5, w, h); break;
        default: cairo_move_to(cr, 0, 0); cairo_curve_to(cr, w * 0.5, h * 0.5, w * 0.5, h * 0.5, 0, h); break;
        }
    };
    path();
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The white layer is 6 wider than the coloured band painted over it, which leaves a white edge
    // of 3 on each side.
    cairo_set_line_width(cr, band + 6);
    cairo_stroke(cr);
    path();
    setColour(cr, f.colour);
    cairo_set_line_width(cr, band);
    cairo_stroke(cr);
    path();
    const double dash[] = {10, 10};
    // The dash pattern stays set on the context, so the centre line has to remain the last stroke;
    // a solid line added after it would come out dashed.
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, f.colour.darker(0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace

// Stacks three layers: a shade reaching to the bottom edge, a dark rim ending 3 above it, and the
// face inset by 3 within the rim. The offsets are fixed pixels, so the face needs a canvas wider
// than 6 and higher than 9. Callers draw their glyphs and text on top afterwards.
void menuPlate(cairo_t* cr, double w, double h, const Colour& colour) {
    roundedRect(cr, 0, 3, w, h - 3, w * 0.22);
    setColour(cr, colour.darker(0.55), 0.9);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 3, w * 0.22);
    setColour(cr, colour.darker(0.3));
    cairo_fill(cr);
    roundedRect(cr, 3, 3, w - 6, h - 9, w * 0.19);
    fillVertical(cr, 0, h, colour.lighter(0.4), colour);
}

// The drawing functions above are local to this file and are reached only through this table. They
// share one signature: canvas, recipe for the whole series, and the single frame to draw. A new
// kind needs that signature and a line here. The key is what counts, not the function's name:
// starRow is entered as "stars".
void addRoomKinds(KindTable& t) {
    t["hurdle"] = hurdle;
    t["track"] = track;
    t["menuButton"] = menuButton;
    t["chargeButton"] = chargeButton;
    t["coin"] = coin;
    t["poo"] = poo;
    t["maker"] = maker;
    t["angel"] = angel;
    t["shadow"] = shadow;
    t["effect"] = effect;
    t["popText"] = popText;
    t["popBubble"] = popBubble;
    t["stars"] = starRow;
    t["badge"] = badge;
    t["giftBox"] = giftBox;
    t["icon"] = icon;
    t["pile"] = pile;
    t["counterBg"] = counterBg;
    t["mark"] = mark;
    t["statusPanel"] = statusPanel;
    t["equipment"] = equipment;
    t["creature"] = creature;
}

} // namespace gen
