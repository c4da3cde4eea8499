// Picture kinds of the daily check-in and the partner offers: the calendar's day card (a torn-off
// page with its binding, the day's ruby and, once reached, a golden glow), the premium panel (a
// violet card with a crown ribbon), the partner picture's empty tile and the event button's badge.
#include "PictureKinds.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite{1, 1, 1, 1};

// state 0: not reached yet (a pale page); 1: reached (a golden page with rays behind the ruby).
void daySlot(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool reached = f.state == 1;
    const Colour page = f.colour;
    roundedRect(cr, 3, 6, w - 6, h - 8, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    roundedRect(cr, 2, 3, w - 4, h - 8, 10);
    fillVertical(cr, 3, h - 5, page.lighter(0.55), page, true);
    setColour(cr, page.darker(0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The binding strip across the top with two rings.
    const Colour strip = reached ? Colour{0.92, 0.36, 0.18, 1} : Colour{0.55, 0.62, 0.72, 1};
    cairo_save(cr);
    roundedRect(cr, 2, 3, w - 4, h - 8, 10);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.17);
    fillVertical(cr, 0, h * 0.17, strip.lighter(0.25), strip.darker(0.1));
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, w / 2 + side * w * 0.24, h * 0.09, w * 0.05, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        setColour(cr, strip.darker(0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    const double cy = h * 0.45, s = std::min(w, h) * 0.5;
    if (reached) {
        // Rays behind the ruby.
        cairo_save(cr);
        cairo_translate(cr, w / 2, cy);
        for (int i = 0; i < 12; ++i) {
            cairo_rotate(cr, kPi / 6);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -s * 0.12, -s * 0.75);
            cairo_line_to(cr, s * 0.12, -s * 0.75);
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
        softEllipse(cr, w / 2, cy, s * 0.6, s * 0.6, {1, 1, 0.8, 1}, 0.8, 0.3);
    } else {
        // A dotted circle where the reward waits.
        cairo_arc(cr, w / 2, cy, s * 0.5, 0, 2 * kPi);
        const double dash[] = {3, 4};
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, page.darker(0.3));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    drawGlyph(cr, "ruby", w / 2, cy, s * (reached ? 0.95 : 0.8), kWhite);
    if (!reached) {
        // The ruby waits behind frosted glass.
        cairo_arc(cr, w / 2, cy, s * 0.45, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    // The strip for the day's label.
    roundedRect(cr, w * 0.08, h * 0.7, w * 0.84, h * 0.24, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, reached ? 0.7 : 0.55);
    cairo_fill(cr);
}

void premiumPanel(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = 18;
    roundedRect(cr, 0, 5, w, h - 5, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 5, r);
    setColour(cr, {0.96, 0.74, 0.2, 1});
    cairo_fill(cr);
    roundedRect(cr, 5, 5, w - 10, h - 15, r * 0.8);
    fillVertical(cr, 5, h - 10, f.colour.lighter(0.25), f.colour.darker(0.25));
    // Sparkles scattered over the card.
    const double spots[][3] = {{0.06, 0.22, 7}, {0.93, 0.2, 9}, {0.1, 0.84, 6}, {0.9, 0.8, 7}, {0.5, 0.9, 5}, {0.22, 0.5, 4}, {0.78, 0.5, 4}};
    for (const auto& s : spots) {
        star(cr, w * s[0], h * s[1], s[2], s[2] * 0.35, 4);
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.8);
        cairo_fill(cr);
    }
    // Stitched inner edge in gold.
    roundedRect(cr, 11, 11, w - 22, h - 27, r * 0.6);
    const double dash[] = {7, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The partner picture's empty tile: a framed white card with a download arrow.
void partnerTile(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 1, 1, w - 2, h - 2, 12);
    fillVertical(cr, 1, h - 1, f.colour.lighter(0.6), f.colour, true);
    setColour(cr, f.colour.darker(0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 8, 8, w - 16, h - 16, 8);
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, f.colour.darker(0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double cx = w / 2, cy = h / 2, s = std::min(w, h) * 0.55;
    cairo_arc(cr, cx, cy, s * 0.5, 0, 2 * kPi);
    setColour(cr, f.colour.darker(0.2));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, s * 0.1);
    cairo_move_to(cr, cx, cy - s * 0.28);
    cairo_line_to(cr, cx, cy + s * 0.12);
    cairo_move_to(cr, cx - s * 0.17, cy - s * 0.02);
    cairo_line_to(cr, cx, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.17, cy - s * 0.02);
    cairo_move_to(cr, cx - s * 0.25, cy + s * 0.28);
    cairo_line_to(cr, cx + s * 0.25, cy + s * 0.28);
    cairo_stroke(cr);
}

// The room's event button: a round ruby badge with a gift ribbon and its caption.
void eventBadge(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.46;
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    // A scalloped golden rim.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        cairo_arc(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9, r * 0.16, 0, 2 * kPi);
        cairo_close_path(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi);
    setColour(cr, {1, 0.78, 0.2, 1});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * kPi);
    fillVertical(cr, cy - r, cy + r, f.colour.lighter(0.35), f.colour.darker(0.2));
    cairo_arc(cr, cx, cy - r * 0.2, r * 0.55, kPi, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    drawGlyph(cr, "ruby", cx, cy - r * 0.15, r * 0.85, kWhite);
    if (!f.text.empty()) {
        roundedRect(cr, cx - r * 0.85, cy + r * 0.35, r * 1.7, r * 0.45, r * 0.2);
        setColour(cr, {0.95, 0.2, 0.25, 1});
        cairo_fill(cr);
        drawText(cr, f.text, 1, cx - r * 0.8, cy + r * 0.37, r * 1.6, r * 0.41, kWhite, {0.5, 0.05, 0.1, 1}, 1.5);
    }
}

} // namespace

void addAttendKinds(KindTable& table) {
    table["daySlot"] = daySlot;
    table["premiumPanel"] = premiumPanel;
    table["partnerTile"] = partnerTile;
    table["eventBadge"] = eventBadge;
}

} // namespace gen
