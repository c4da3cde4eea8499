// The guided tutorial's caption banner: a signboard hanging from two ropes, with room for two
// lines of caption on the left and the guide creature on the right, talking.
#include <cmath>

#include "PictureKinds.h"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void captionBanner(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Colour wood{0.55, 0.35, 0.15, 1}, rope{0.78, 0.62, 0.38, 1};
    const double top = 24, r = 22;
    // ropes up and out of the picture, where the banner hangs from
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {w * 0.16, w * 0.84}) {
        cairo_set_line_width(cr, 7);
        setColour(cr, rope.darker(0.35));
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, top + 10);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 4);
        setColour(cr, rope);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, top + 10);
        cairo_stroke(cr);
    }
    // shadow, rim, board
    roundedRect(cr, 2, top + 5, w - 4, h - top - 6, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 2, top, w - 4, h - top - 6, r);
    fillVertical(cr, top, h - 6, wood.lighter(0.15), wood.darker(0.15));
    roundedRect(cr, 9, top + 7, w - 18, h - top - 20, r * 0.7);
    fillVertical(cr, top + 7, h - 13, f.colour.lighter(0.5), f.colour);
    roundedRect(cr, 15, top + 13, w - 30, h - top - 32, r * 0.5);
    setColour(cr, wood, 0.4);
    const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // rope knots on the rim
    for (double x : {w * 0.16, w * 0.84}) {
        cairo_arc(cr, x, top + 4, 6, 0, 2 * kPi);
        setColour(cr, rope.darker(0.2));
        cairo_fill(cr);
    }
    // the guide on the right, in a round window, with a speech tail towards the caption
    const double gx = w - 68, gy = top + (h - top - 6) / 2, gr = 42;
    cairo_move_to(cr, gx - gr + 6, gy - 12);
    cairo_line_to(cr, gx - gr - 18, gy + 2);
    cairo_line_to(cr, gx - gr + 8, gy + 14);
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill_preserve(cr);
    setColour(cr, wood, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, gx, gy, gr, 0, 2 * kPi);
    fillVertical(cr, gy - gr, gy + gr, {0.85, 0.95, 1, 1}, {0.6, 0.82, 0.98, 1}, true);
    setColour(cr, wood);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_arc(cr, gx, gy, gr - 2, 0, 2 * kPi);
    cairo_clip(cr);
    drawCreature(cr, gx, gy + 8, gr * 0.62, {0.55, 0.85, 0.45, 1}, 0);
    cairo_restore(cr);
    // sparkles around the window
    cairo_set_source_rgba(cr, 1, 0.85, 0.25, 0.95);
    star(cr, gx - gr + 2, gy - gr + 6, 8, 3, 4);
    star(cr, gx + gr - 4, gy + gr - 10, 6, 2.4, 4);
    cairo_fill(cr);
}

} // namespace

void addTutorialKinds(KindTable& table) { table["captionBanner"] = captionBanner; }

} // namespace gen
