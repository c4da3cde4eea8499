// Picture kinds of the contest result popup: the place badge (a medal on a ribbon in gold, silver
// or bronze with its caption) and the trophy row with five slots waiting to be filled.
#include "PictureKinds.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void placeBadge(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Colour medal = f.colour;
    // Two ribbon tails behind the plate.
    for (int side = -1; side <= 1; side += 2) {
        const double x = w / 2 + side * w * 0.3;
        cairo_move_to(cr, x - w * 0.12, h * 0.45);
        cairo_line_to(cr, x + w * 0.12, h * 0.45);
        cairo_line_to(cr, x + w * 0.12 + side * w * 0.06, h * 0.98);
        cairo_line_to(cr, x + side * w * 0.02, h * 0.84);
        cairo_line_to(cr, x - w * 0.12 + side * w * 0.06, h * 0.98);
        cairo_close_path(cr);
        setColour(cr, Colour{0.85, 0.22, 0.25, 1}.darker(side > 0 ? 0.15 : 0));
        cairo_fill(cr);
    }
    roundedRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.72, h * 0.3);
    fillVertical(cr, h * 0.06, h * 0.78, medal.lighter(0.45), medal.darker(0.15), true);
    setColour(cr, medal.darker(0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.12, h * 0.12, w * 0.76, h * 0.22, h * 0.1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    if (!f.text.empty())
        drawText(cr, f.text, f.language, w * 0.1, h * 0.1, w * 0.8, h * 0.62, {1, 1, 1, 1}, medal.darker(0.6), 2);
}

void trophySlots(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 1, 1, w - 2, h - 2, h * 0.35);
    fillVertical(cr, 0, h, f.colour.lighter(0.12), f.colour.darker(0.2), true);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The five places, 35 apart from 25, where the trophies stand once won.
    for (int k = 0; k < 5; ++k) {
        const double cx = 25 + 35 * k, cy = h / 2;
        cairo_arc(cr, cx, cy, h * 0.36, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        drawGlyph(cr, "trophy", cx, cy, h * 0.5, Colour{1, 1, 1, 0.18});
    }
}

} // namespace

void addResultKinds(KindTable& t) {
    t["placeBadge"] = placeBadge;
    t["trophySlots"] = trophySlots;
}

} // namespace gen
