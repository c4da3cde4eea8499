// Picture kinds of the pushing contest: the hexagonal arena floating on water (its top surface
// centred 48 units above the picture's centre), the counter plates of the display, the sparkling
// ruby and the bobbing item box.
#include "PictureKinds.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The arena's edge in picture pixels: circumradius, vertical squash, side wall height.
constexpr double kRadius = 245, kSquash = 0.87, kWall = 46;

// Adds a closed hexagon to the current path and leaves the fill or stroke to the caller. Corner 0
// points right and the rest follow in steps of 60 degrees, clockwise on screen since y grows
// downward, so the top and bottom are flat edges. With r 245, corner 1 lies 122.5 right of and
// about 184.6 below the centre. dy is added after the squash and so shifts the shape by full
// pixels.
void hexPath(cairo_t* cr, double cx, double cy, double r, double dy = 0) {
    for (int i = 0; i < 6; ++i) {
        const double a = kPi / 3 * i;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a) * kSquash + dy;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Same formula as in hexPath without dy; the two must stay in step or walls and rim leave the edge
// of the top. Index 6 lands on corner 0 again, so callers can pass i + 1 without wrapping.
void corner(double cx, double cy, double r, int i, double& x, double& y) {
    const double a = kPi / 3 * i;
    x = cx + r * std::cos(a);
    y = cy + r * std::sin(a) * kSquash;
}

// Paints from back to front, each layer covering part of the one before, so the order of the
// blocks matters. The platform has a fixed pixel size and does not scale with the canvas: its
// shadow reaches 12 + 271 = 283 to the right of the centre, so a canvas narrower than 566 cuts it
// off.
void slamArena(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double cx = w / 2, cy = h / 2 - 48;
    // Water all around, deeper toward the bottom, with ripples.
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, Colour{0.16, 0.55, 0.78, 1}, Colour{0.05, 0.27, 0.52, 1});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int row = 0; row < 26; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows move by half the 86 pixel step, and the fmod term adds a shift below 30
            // that depends on the row: row 1 starts at 43 + 7 = 50, row 3 at 43 + 21 = 64. No
            // random numbers are involved, so the picture is the same on every run.
            const double x = col * 86 + (row % 2) * 43 + std::fmod(row * 37.0, 30.0);
            const double y = row * 32 + 10;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 10, y - 5, x + 20, y - 5, x + 30, y);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.16 + 0.06 * ((row + col) % 3));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    // The platform's shadow on the water and a ring of foam.
    cairo_save(cr);
    cairo_translate(cr, cx + 12, cy + kWall + 30);
    cairo_scale(cr, 1, kSquash);
    cairo_arc(cr, 0, 0, kRadius + 26, 0, 2 * kPi);
    // The path is not part of the state that cairo_restore brings back, so the squashed ellipse
    // stays and is filled below.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.02, 0.12, 0.25, 0.45);
    cairo_fill(cr);
    // Stroked before the walls and the top, which then hide the part of this line that runs behind
    // the platform.
    hexPath(cr, cx, cy, kRadius + 10, kWall + 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Side walls of the three front edges, lit from the upper left.
    const Colour wall{0.36, 0.27, 0.22, 1};
    // Corners 0 to 3 run from the right across the bottom to the left, so edges 0 to 2 are the
    // ones that face the viewer.
    for (int i = 0; i < 3; ++i) {
        double x0, y0, x1, y1;
        corner(cx, cy, kRadius, i, x0, y0);
        corner(cx, cy, kRadius, i + 1, x1, y1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x1, y1 + kWall);
        cairo_line_to(cr, x0, y0 + kWall);
        cairo_close_path(cr);
        // The left wall (i 2) is the lightest, the bottom one (i 1) lies between and the right one
        // (i 0) is the darkest.
        const Colour face = wall.lighter(i == 1 ? 0.18 : i == 0 ? 0.02 : 0.28);
        // The trailing true keeps the path, which the outline stroke below still needs.
        fillVertical(cr, std::min(y0, y1), std::max(y0, y1) + kWall, face, face.darker(0.35), true);
        setColour(cr, wall.darker(0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Planks across the wall.
        for (int k = 1; k < 6; ++k) {
            // k runs from 1 to 5, so the lines sit at one to five sixths of the edge and none
            // falls on a corner.
            const double t = k / 6.0;
            const double px = x0 + (x1 - x0) * t, py = y0 + (y1 - y0) * t;
            cairo_move_to(cr, px, py + 2);
            cairo_line_to(cr, px, py + kWall - 2);
            setColour(cr, wall.darker(0.4), 0.8);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    // The top: a hazard rim, then rings of tiles in two mints, then a paw in the centre.
    hexPath(cr, cx, cy, kRadius);
    setColour(cr, Colour{0.95, 0.83, 0.22, 1});
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        double x0, y0, x1, y1;
        corner(cx, cy, kRadius, i, x0, y0);
        corner(cx, cy, kRadius, i + 1, x1, y1);
        // Dark dashes cover 0 to 0.1, 0.2 to 0.3 and so on up to 0.8 to 0.9 of the edge. The last
        // tenth stays yellow, so the first dash of the next edge does not run into this one.
        for (int k = 0; k < 10; k += 2) {
            const double t0 = k / 10.0, t1 = (k + 1) / 10.0;
            double ix0, iy0, ix1, iy1;
            // The inner edge lies at radius 231 and the tiles start at 229, which leaves a thin
            // yellow line between dashes and tiles.
            corner(cx, cy, kRadius - 14, i, ix0, iy0);
            corner(cx, cy, kRadius - 14, i + 1, ix1, iy1);
            cairo_move_to(cr, x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0);
            cairo_line_to(cr, x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1);
            cairo_line_to(cr, ix0 + (ix1 - ix0) * t1, iy0 + (iy1 - iy0) * t1);
            cairo_line_to(cr, ix0 + (ix1 - ix0) * t0, iy0 + (iy1 - iy0) * t0);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
            cairo_fill(cr);
        }
    }
    const Colour mint = f.colour;
    for (int ring = 0; ring < 5; ++ring) {
        // Radii fall from 229 through 183.2, 137.4 and 91.6 to 45.8. Each smaller hexagon covers
        // the middle of the one before, so drawing from large to small is what leaves visible
        // rings.
        const double r = (kRadius - 16) * (1 - ring / 5.0);
        hexPath(cr, cx, cy, r);
        const Colour tile = ring % 2 == 0 ? mint : mint.darker(0.1);
        fillVertical(cr, cy - r, cy + r, tile.lighter(0.2), tile.darker(0.05));
    }
    // Grout lines from the centre to every corner.
    for (int i = 0; i < 6; ++i) {
        double x, y;
        corner(cx, cy, kRadius - 16, i, x, y);
        // All six lines form one path with a single stroke, so the translucent white does not
        // build up where they meet.
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, x, y);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The start ring and the paw emblem.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, kSquash);
    cairo_arc(cr, 0, 0, 54, 0, 2 * kPi);
    // The scale is undone before the stroke, so the line keeps an even width of 5; under the
    // squash it would be thinner at top and bottom.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    const Colour paw = mint.darker(0.35);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, kSquash);
    cairo_arc(cr, 0, 10, 17, 0, 2 * kPi);
    setColour(cr, paw, 0.8);
    cairo_fill(cr);
    for (int t = -1; t <= 1; ++t) {
        // The middle toe sits 6 units higher than the outer two, at -20 against -14. Each fill
        // clears the path, so no line joins one toe to the next.
        cairo_arc(cr, t * 16, -14 - (t == 0 ? 6 : 0), 7.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // A gloss across the upper half.
    hexPath(cr, cx, cy, kRadius - 16);
    // The gradient starts above the hexagon, whose top edge is about 172.5 over the centre, so the
    // gloss begins there at an opacity near 0.155. Below the centre the last stop carries on with
    // opacity 0, which leaves the lower half unchanged.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - kRadius, 0, cy);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
}

// A caption over a dark plate that holds the counters drawn on it; "slash" splits two counters.
void counterPlate(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 4, 34, w - 8, h - 36, 12);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.18, 0.72);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (!f.text.empty()) drawText(cr, f.text, f.language, 2, 0, w - 4, 32, {1, 1, 1, 1}, f.colour.darker(0.5), 2);
    // The offset is the x position of the slash, and 0 or less means a plate for one counter. The
    // line leans by 8 pixels, from offset + 6 at the top to offset - 2 at the bottom.
    if (r.offset > 0) {
        cairo_move_to(cr, r.offset + 6, 40);
        cairo_line_to(cr, r.offset - 2, h - 6);
        setColour(cr, f.colour);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// A cut gem with a glint that travels over it frame by frame.
void gem(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double cx = w / 2, top = h * 0.14, mid = h * 0.38, bottom = h * 0.9;
    const double hw = w * 0.42, tw = w * 0.24;
    cairo_move_to(cr, cx - tw, top);
    cairo_line_to(cr, cx + tw, top);
    cairo_line_to(cr, cx + hw, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - hw, mid);
    cairo_close_path(cr);
    fillVertical(cr, top, bottom, f.colour.lighter(0.35), f.colour.darker(0.3), true);
    setColour(cr, f.colour.darker(0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - hw, mid);
    cairo_line_to(cr, cx + hw, mid);
    cairo_move_to(cr, cx - tw, top);
    cairo_line_to(cr, cx - tw * 0.5, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx + tw * 0.5, mid);
    cairo_line_to(cr, cx + tw, top);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // t stays below 1: with a count of 4 the frames give 0, 0.25, 0.5 and 0.75. A count of 1 or
    // less gives 0 and avoids a division by zero.
    const double t = r.count > 1 ? double(f.index) / r.count : 0;
    const double gx = cx - hw + 2 * hw * t, gy = mid - h * 0.12 + h * 0.2 * t;
    // The glint starts at about 0.3 of its full size, because of the 0.3 added to the angle, and
    // is largest near t 0.4.
    star(cr, gx, gy, w * 0.16 * std::sin(kPi * t + 0.3), w * 0.04, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

// The item box, bobbing and glowing in turn, with its question mark.
void itemBox(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double t = r.count > 1 ? double(f.index) / r.count : 0;
    const double bob = std::sin(2 * kPi * t) * h * 0.05;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.93);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, w * (0.36 - 0.04 * std::sin(2 * kPi * t)), 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    const double x = w * 0.14, y = h * 0.26 + bob, bw = w * 0.72, bh = h * 0.58;
    roundedRect(cr, x, y, bw, bh, 5);
    fillVertical(cr, y, y + bh, f.colour.lighter(0.3), f.colour.darker(0.2), true);
    setColour(cr, f.colour.darker(0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The lid is drawn over the body and juts out 3 pixels on each side. Its outline uses the line
    // width of 2 set for the body.
    roundedRect(cr, x - 3, y - 2, bw + 6, bh * 0.26, 4);
    fillVertical(cr, y - 2, y + bh * 0.24, f.colour.lighter(0.5), f.colour.lighter(0.1), true);
    setColour(cr, f.colour.darker(0.55));
    cairo_stroke(cr);
    // Comes after both outlines so that the ribbon crosses them, and before the question mark,
    // which has to stay on top.
    cairo_rectangle(cr, w / 2 - w * 0.06, y - 2, w * 0.12, bh + 2);
    cairo_set_source_rgb(cr, 1.0, 0.42, 0.45);
    cairo_fill(cr);
    drawText(cr, "?", 1, x, y + bh * 0.28, bw, bh * 0.7, {1, 1, 1, 1}, f.colour.darker(0.6), 2);
    const double glow = 0.5 + 0.5 * std::sin(2 * kPi * t);
    // The added 1 keeps the star's outer radius above zero when glow is 0.
    star(cr, x + bw * 0.9, y + 4, w * 0.1 * glow + 1, w * 0.03, 4);
    cairo_set_source_rgba(cr, 1, 1, 0.8, glow);
    cairo_fill(cr);
}

} // namespace

// The drawing functions have internal linkage, so this table is how code outside gets at them.
void addSlamKinds(KindTable& t) {
    t["slamArena"] = slamArena;
    t["counterPlate"] = counterPlate;
    t["gem"] = gem;
    t["itemBox"] = itemBox;
}

} // namespace gen
