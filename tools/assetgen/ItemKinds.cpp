// Kinds of the item popups' pictures: buttons that carry a price, the stat fields and the lottery
// panels.
#include "PictureKinds.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite{1, 1, 1, 1};

// A button whose caption sits in its upper part, over a recessed well where the owner lays the
// price counter (and its currency icon).
void priceButton(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawButtonFace(cr, 0, 0, w, h, f.colour, false);
    const double wellY = h * 0.6, wellH = h - wellY - 8;
    roundedRect(cr, 10, wellY, w - 20, wellH, wellH / 2);
    setColour(cr, f.colour.darker(0.45), 0.75);
    cairo_fill_preserve(cr);
    setColour(cr, f.colour.lighter(0.5), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    double tx = 10, tw = w - 20;
    const double th = wellY - 6;
    if (!r.glyph.empty()) {
        const double gs = th * 0.7;
        drawGlyph(cr, f.glyph, 12 + gs / 2, 4 + th / 2, gs, kWhite);
        tx = 16 + gs;
        tw = w - tx - 12;
    }
    drawText(cr, f.text, f.language, tx, 4, tw, th, kWhite, f.colour.darker(0.55), std::max(1.5, h * 0.04));
}

// Three fields side by side, each opening with its stat's round letter: P red, E green, S blue.
void statFields(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), fw = w / 3;
    roundedRect(cr, 1, 1, w - 2, h - 2, h * 0.3);
    fillVertical(cr, 1, h - 1, f.colour.lighter(0.3), f.colour, true);
    setColour(cr, f.colour.darker(0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Colour letters[3] = {{0.91, 0.27, 0.22, 1}, {0.25, 0.68, 0.29, 1}, {0.23, 0.53, 0.83, 1}};
    const char* names[3] = {"P", "E", "S"};
    const double rad = std::min(h * 0.34, fw * 0.14);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            cairo_move_to(cr, fw * i, h * 0.2);
            cairo_line_to(cr, fw * i, h * 0.8);
            setColour(cr, f.colour.darker(0.25), 0.8);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        const double cx = fw * i + rad + 5, cy = h / 2;
        cairo_arc(cr, cx, cy, rad, 0, 2 * kPi);
        fillVertical(cr, cy - rad, cy + rad, letters[i].lighter(0.3), letters[i].darker(0.1), true);
        setColour(cr, letters[i].darker(0.45));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        drawText(cr, names[i], 1, cx - rad, cy - rad, rad * 2, rad * 2, kWhite, letters[i].darker(0.5), 1);
    }
}

// A lottery's panel: a framed card with a tinted header band and a few sparkles; the richer the
// lottery (frame), the more sparkles.
void lotteryPanel(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = 14;
    roundedRect(cr, 1, 3, w - 2, h - 3, r);
    setColour(cr, {0, 0, 0, 1}, 0.2);
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 2, h - 4, r);
    fillVertical(cr, 1, h - 3, f.colour.lighter(0.45), f.colour, true);
    setColour(cr, f.colour.darker(0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRect(cr, 3, 3, w - 6, h - 8, r - 2);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, 38);
    fillVertical(cr, 0, 38, f.colour.darker(0.08), f.colour.darker(0.2));
    cairo_restore(cr);
    for (int i = 0; i <= f.index; ++i) {
        const double x = w - 18 - i * 16, y = 52 + (i % 2) * 10;
        star(cr, x, y, 6, 2, 4);
        setColour(cr, kWhite, 0.9);
        cairo_fill(cr);
        star(cr, 16 + i * 14, h - 66 + (i % 2) * 8, 5, 1.8, 4);
        cairo_fill(cr);
    }
}

// The frame of an item or animal box: a rim, a soft inner glow from the top and a thin light edge.
// The last frame of a locked box set carries a padlock.
void boxFrame(Canvas& c, const PictureRecipe& rec, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) * 0.14;
    roundedRect(cr, 1, 2.5, w - 2, h - 2.5, r);
    setColour(cr, {0, 0, 0, 1}, 0.22);
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 2, h - 3, r);
    setColour(cr, f.colour.darker(0.42));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 9, r * 0.8);
    fillVertical(cr, 4, h - 5, f.colour.lighter(0.55), f.colour.darker(0.06));
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.3, 0, w / 2, h * 0.3, w * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    roundedRect(cr, 4, 4, w - 8, h - 9, r * 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, 6, 6, w - 12, h - 13, r * 0.7);
    setColour(cr, kWhite, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const bool locked = rec.count > 1 && f.index == rec.count - 1;
    if (!locked) return;
    const double cx = w / 2, cy = h / 2 + 4, bw = w * 0.3, bh = h * 0.24;
    cairo_arc(cr, cx, cy - bh / 2, bw * 0.32, kPi, 2 * kPi);
    setColour(cr, f.colour.darker(0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, cx - bw / 2, cy - bh / 2, bw, bh, 4);
    fillVertical(cr, cy - bh / 2, cy + bh / 2, {1, 0.85, 0.35, 1}, {0.85, 0.6, 0.15, 1}, true);
    setColour(cr, {0.45, 0.3, 0.05, 1});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 2.5, 0, 2 * kPi);
    setColour(cr, {0.35, 0.22, 0.05, 1});
    cairo_fill(cr);
}

} // namespace

void addItemKinds(KindTable& t) {
    t["boxFrame"] = boxFrame;
    t["priceButton"] = priceButton;
    t["statFields"] = statFields;
    t["lotteryPanel"] = lotteryPanel;
}

} // namespace gen
