/*
 * Paints one frame of a recipe picture onto a Canvas with cairo, in a style picked by the recipe's
 * kind string. drawFrame looks the kind up in a table that is built on first use from the painters
 * here and those the add...Kinds functions put in, then calls the match. The painters share one
 * signature and keep nothing between calls: they take colour, words, glyph and index from the
 * FrameSpec, and a few also read the PictureRecipe. Since a cairo fill or stroke consumes the
 * path, a shape with both body and rim must preserve its path in between.
 */
#include "PictureKinds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite{1, 1, 1, 1};
const Colour kBrown{0.35, 0.22, 0.1, 1};

// Weighs the channels by how bright they look. A pale yellow (1, 0.85, 0.45) gives 0.85 and gets
// the brown outline; a red (0.85, 0.15, 0.12) gives 0.36 and gets white. Exactly 0.6 still counts
// as dark.
Colour textOutlineFor(const Colour& fill) {
    const double lum = 0.3 * fill.r + 0.59 * fill.g + 0.11 * fill.b;
    return lum > 0.6 ? Colour{0.3, 0.18, 0.08, 1} : Colour{1, 1, 1, 1};
}

// A frame with a negative state, or one past the recipe's states, counts as on. The ids are
// compared exactly, so a state spelled any other way is drawn in full colour.
bool isOff(const PictureRecipe& r, const FrameSpec& f) {
    return f.state >= 0 && f.state < int(r.states.size()) &&
           (r.states[f.state].id == "off" || r.states[f.state].id == "inactive");
}

void button(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Colour base = f.colour;
    if (isOff(r, f)) base = base.mix({0.6, 0.6, 0.6, 1}, 0.8);
    drawButtonFace(cr, 0, 0, w, h, base, false);
    double tx = 8, tw = w - 16;
    // The recipe's glyph decides whether room is kept, the frame's glyph is what gets drawn. At h
    // = 58 the glyph is 35 wide and centred at x 29.5, so the word starts at 51 and stops 10 short
    // of the right edge.
    if (!r.glyph.empty()) {
        const double gs = (h - 8) * 0.7;
        drawGlyph(cr, f.glyph, 8 + gs / 2 + 4, (h - 3) / 2, gs, kWhite);
        tx = 8 + gs + 8;
        tw = w - tx - 10;
    }
    // The outline is taken from the mixed base, so it greys together with the face of an off
    // button.
    drawText(cr, f.text, f.language, tx, 5, tw, h - 14, kWhite, base.darker(0.55), std::max(1.5, h * 0.05));
}

// A button the game lays a price over (a mark and digits across its middle): the word keeps to a
// band along the top. Frames from `offset` on, when it is set, carry no price and centre the word.
void midPriceButton(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    // An offset of 0 means unset. With offset 3, frames 0 to 2 leave room for a price and frame 3
    // onwards are drawn as plain buttons.
    if (r.offset > 0 && f.index >= r.offset) {
        button(c, r, f);
        return;
    }
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawButtonFace(cr, 0, 0, w, h, f.colour, false);
    // The word must stay above the price line: at h = 50 it takes y 2 to 16, while the currency
    // glyph below is 18 in size and centred on y 30.
    drawText(cr, f.text, f.language, 10, 2, w - 20, h * 0.28, kWhite, f.colour.darker(0.55), 1.0);
    // The currency, when the picture carries it, at the left end of the price's line.
    if (!f.glyph.empty()) {
        const double gs = h * 0.36;
        drawGlyph(cr, f.glyph, 8 + gs / 2, h * 0.6, gs, kWhite);
    }
}

void iconButton(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawButtonFace(cr, 0, 0, w, h, f.colour, true);
    // A caption makes the glyph smaller and lifts it. On a 100 x 100 canvas it goes from size 55
    // centred at y 48.5 to size 45 at y 38, which frees y 58 to 83 for the word.
    const bool caption = !f.text.empty();
    const double gs = std::min(w, h) * (caption ? 0.45 : 0.55);
    drawGlyph(cr, f.glyph, w / 2, caption ? h * 0.38 : (h - 3) / 2, gs, kWhite);
    if (caption) drawText(cr, f.text, f.language, w * 0.15, h * 0.58, w * 0.7, h * 0.25, kWhite, f.colour.darker(0.5), 1.2);
}

void toggle(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool off = isOff(r, f);
    const Colour base = off ? f.colour.mix({0.55, 0.55, 0.55, 1}, 0.8) : f.colour;
    drawButtonFace(cr, 0, 0, w, h, base, true);
    drawGlyph(cr, f.glyph, w / 2, h * 0.36, std::min(w, h) * 0.42, kWhite);
    // The slash runs from (0.3, 0.16) to (0.7, 0.56) of the canvas, so its middle is (0.5, 0.36),
    // the glyph's centre. Moving the glyph means moving both ends. It is drawn after the glyph to
    // lie on top of it.
    if (off) {
        cairo_set_source_rgb(cr, 0.85, 0.15, 0.12);
        cairo_set_line_width(cr, w * 0.06);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.3, h * 0.16);
        cairo_line_to(cr, w * 0.7, h * 0.56);
        cairo_stroke(cr);
    }
    drawText(cr, f.text, f.language, w * 0.12, h * 0.6, w * 0.76, h * 0.24, kWhite, base.darker(0.55), 1.2);
}

void title(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // sparkles behind the logo type, then a creature peeking over the first letter
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.9);
    // star only adds an outline to the path, so the single fill after the third one paints them
    // all.
    star(cr, w * 0.08, h * 0.25, h * 0.1, h * 0.04, 4);
    star(cr, w * 0.92, h * 0.3, h * 0.12, h * 0.045, 4);
    star(cr, w * 0.85, h * 0.8, h * 0.07, h * 0.03, 4);
    cairo_fill(cr);
    drawText(cr, f.text, f.language, 10, h * 0.28, w - 20, h * 0.66, f.colour, kBrown, h * 0.05);
    drawCreature(cr, w / 2, h * 0.17, h * 0.14, {0.55, 0.85, 0.45, 1}, 0);
}

// The outline grows with the height but never goes under 1.5, which is the floor up to a height of
// about 21; at 40 it is 2.8.
void text(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    drawText(c.cr(), f.text, f.language, 2, 2, c.width() - 4, c.height() - 4, f.colour, textOutlineFor(f.colour),
             std::max(1.5, c.height() * 0.07));
}

// Stacks shadow, rim, body and stitches, each drawn over the last. At h = 200 the rim covers y 0
// to 196, leaving the shadow 4 rows at the bottom, and the body covers 6 to 190, so the rim shows
// 6 wide on every side.
void panel(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) * 0.08;
    roundedRect(cr, 0, 4, w, h - 4, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 4, r);
    setColour(cr, {0.55, 0.35, 0.15, 1});
    cairo_fill(cr);
    roundedRect(cr, 6, 6, w - 12, h - 16, r * 0.75);
    fillVertical(cr, 6, h - 10, f.colour.lighter(0.4), f.colour);
    // stitched inner edge
    roundedRect(cr, 12, 12, w - 24, h - 28, r * 0.6);
    cairo_set_source_rgba(cr, 0.55, 0.35, 0.15, 0.45);
    const double dash[] = {6, 4};
    // The dash stays set on the context after this stroke, so a solid line added later has to
    // clear it first.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void inner(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) * 0.08;
    roundedRect(cr, 1, 1, w - 2, h - 2, r);
    setColour(cr, f.colour);
    cairo_fill_preserve(cr);
    setColour(cr, f.colour.darker(0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The heading is optional. Its height is 16% of the canvas, capped at 32, which is reached at
    // h = 200.
    if (!f.text.empty())
        drawText(cr, f.text, f.language, 12, 8, w - 24, std::min(32.0, h * 0.16), {0.45, 0.3, 0.15, 1}, kWhite, 1.5);
}

void plate(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // ribbon tails, then the plate
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the tail for the right side. At w = 200 the left tail runs from x 2 to 26
        // with its notch at 12, the right one from 198 to 174 with its notch at 188. The plate,
        // from 16 to 184, is drawn afterwards and hides the inner ends.
        const double x0 = side ? w - 2 : 2, dir = side ? -1 : 1;
        cairo_move_to(cr, x0, h * 0.2);
        cairo_line_to(cr, x0 + dir * w * 0.12, h * 0.2);
        cairo_line_to(cr, x0 + dir * w * 0.12, h * 0.9);
        cairo_line_to(cr, x0, h * 0.9);
        cairo_line_to(cr, x0 + dir * w * 0.05, h * 0.55);
        cairo_close_path(cr);
        setColour(cr, f.colour.darker(0.3));
        cairo_fill(cr);
    }
    roundedRect(cr, w * 0.08, 2, w * 0.84, h * 0.8, h * 0.3);
    // The last argument keeps the path, which the rim's stroke below needs.
    fillVertical(cr, 2, h * 0.8, f.colour.lighter(0.3), f.colour.darker(0.1), true);
    setColour(cr, f.colour.darker(0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void backdrop(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    Colour top = f.colour.darker(0.55), bottom = f.colour.darker(0.25);
    // Slightly see-through, so what lies behind the cover still shows faintly.
    top.a = bottom.a = 0.92;
    fillVertical(cr, 0, h, top, bottom);
    // a soft pattern of paw prints so the cover is not a flat fill
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 5; ++col) {
            // Odd rows shift by half a column. The grid is in pixels rather than fractions of the
            // canvas: the last print sits at x 475, y 786, and anything farther out stays plain.
            const double px = col * 100 + (row % 2) * 50 + 25, py = row * 84 + 30;
            cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
            cairo_arc(cr, px, py + 8, 10, 0, 2 * kPi);
            cairo_fill(cr);
            // Three toes above the pad, the middle one 3 higher. The circles are filled one by one
            // but none overlap, so the faint white has the same strength throughout.
            for (int t = -1; t <= 1; ++t) {
                cairo_arc(cr, px + t * 9, py - 6 - (t == 0 ? 3 : 0), 4, 0, 2 * kPi);
                cairo_fill(cr);
            }
        }
}

// Only the disc at the left carries the text; the rest of the strip stays empty. The disc's centre
// is fixed at x 40 while its radius follows the height, so it is cut at the left edge once h
// passes about 111. The text is drawn with language 1 whatever the frame's language is.
void tip(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h, h * 0.25);
    setColour(cr, f.colour, 0.55);
    cairo_fill(cr);
    cairo_arc(cr, 40, h / 2, h * 0.36, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1.0, 0.8, 0.15);
    cairo_fill(cr);
    drawText(cr, f.text, 1, 40 - h * 0.3, h / 2 - h * 0.2, h * 0.6, h * 0.4, kBrown, kWhite, 0);
}

void spinner(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.34;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first pass is a wider dark arc and the second the coloured one, which leaves a dark edge
    // of 0.07 r on both sides. The arc leaves a gap of 54 degrees on the right.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, pass ? r * 0.26 : r * 0.4);
        if (pass) setColour(cr, f.colour); else cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_arc(cr, cx, cy, r, 0.15 * kPi, 1.85 * kPi);
        cairo_stroke(cr);
    }
    // The arrow head sits on the arc's end at 333 degrees, which is up and to the right because y
    // grows downwards. That end is 0.45 r above the centre and the tip reaches 0.45 r lower, so
    // the head points down into the gap and ends about level with the centre.
    const double a = 1.85 * kPi, ax = cx + r * std::cos(a), ay = cy + r * std::sin(a);
    cairo_move_to(cr, ax - r * 0.38, ay - r * 0.1);
    cairo_line_to(cr, ax + r * 0.38, ay - r * 0.1);
    cairo_line_to(cr, ax + r * 0.05, ay + r * 0.45);
    cairo_close_path(cr);
    setColour(cr, f.colour);
    cairo_fill(cr);
}

void photo(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 1, 1, w - 2, h - 2, w * 0.1);
    setColour(cr, f.colour);
    cairo_fill_preserve(cr);
    setColour(cr, f.colour.darker(0.35));
    cairo_set_line_width(cr, std::max(1.5, w * 0.04));
    cairo_stroke(cr);
    // a person's silhouette
    cairo_save(cr);
    // The stroke consumed the first outline, so it is built again as the clip. The clip is what
    // keeps the shoulders inside the rounded corners.
    roundedRect(cr, 1, 1, w - 2, h - 2, w * 0.1);
    cairo_clip(cr);
    setColour(cr, f.colour.lighter(0.55));
    cairo_arc(cr, w / 2, h * 0.4, w * 0.18, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.98);
    cairo_scale(cr, 1, 0.7);
    cairo_arc(cr, 0, 0, w * 0.34, 0, 2 * kPi);
    // Restoring undoes the scale but not the path, which is not part of cairo's saved state, so
    // the flattened circle is still there to fill. Its centre is almost at the bottom edge, so
    // only the upper half shows as shoulders.
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void arrow(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // points down, its tip at the bottom centre
    cairo_move_to(cr, w * 0.3, 2);
    cairo_line_to(cr, w * 0.7, 2);
    cairo_line_to(cr, w * 0.7, h * 0.45);
    cairo_line_to(cr, w - 2, h * 0.45);
    cairo_line_to(cr, w / 2, h - 1);
    cairo_line_to(cr, 2, h * 0.45);
    cairo_line_to(cr, w * 0.3, h * 0.45);
    cairo_close_path(cr);
    // The path is kept after the fill so that the white rim follows the same outline.
    fillVertical(cr, 0, h, f.colour.lighter(0.35), f.colour, true);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Uses the recipe's own outline colour instead of one derived from the fill, fills the canvas
// without a margin, and draws with language 1 for every frame.
void digits(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    drawText(c.cr(), f.text, 1, 0, 0, c.width(), c.height(), f.colour, r.outline, std::max(1.0, c.height() * 0.08));
}

// Bar layers by frame: 0 cover, 1 main fill, 2 target fill, 3 flash, 4 highlight, 5 background.
void bar(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = h / 2;
    // Indexed by frame number. Entry 0 only keeps the others in step, since frame 0 returns before
    // the table is read.
    static const Colour fills[] = {{0, 0, 0, 0},       {1.0, 0.45, 0.2, 1}, {1.0, 0.85, 0.45, 1},
                                   {1, 1, 1, 1},       {0.3, 0.8, 1.0, 1},  {0.25, 0.16, 0.1, 1}};
    // The cover is just a rim and a gloss strip; the rest of the canvas is left untouched so the
    // layers beneath it can be seen.
    if (f.index == 0) {
        roundedRect(cr, 1, 1, w - 2, h - 2, r);
        setColour(cr, {0.35, 0.2, 0.08, 1});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        roundedRect(cr, 4, 3, w - 8, h * 0.3, r * 0.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
        return;
    }
    // Frame numbers above 5 are clamped and drawn like the background.
    const Colour fill = fills[std::clamp(f.index, 0, 5)];
    roundedRect(cr, 2, 2, w - 4, h - 4, r - 1);
    fillVertical(cr, 2, h - 2, fill.lighter(0.25), fill.darker(f.index == 5 ? 0.0 : 0.15));
}

void particle(Canvas& c, const PictureRecipe& r, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, s = std::min(w, h) / 2;
    const Colour col = f.colour;
    // Fades to zero alpha exactly at the radius, so the disc has no visible edge. Strength comes
    // from the argument, not from the colour's own alpha. The context holds its own reference to
    // the pattern, so ours is released here.
    auto glow = [&](double radius, double alpha) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    const std::string& shape = r.shape;
    if (shape == "glow") {
        glow(s, 1.0);
    } else if (shape == "star") {
        glow(s, 0.4);
        star(cr, cx, cy, s * 0.9, s * 0.4, 5);
        setColour(cr, col);
        cairo_fill(cr);
    } else if (shape == "sparkle") {
        glow(s * 0.6, 0.8);
        star(cr, cx, cy, s, s * 0.18, 4);
        setColour(cr, col);
        cairo_fill(cr);
    } else if (shape == "cross") {
        // Both bars go into one path and one fill, so a translucent colour is not doubled where
        // they cross.
        glow(s * 0.7, 0.6);
        cairo_rectangle(cr, cx - s * 0.15, cy - s * 0.85, s * 0.3, s * 1.7);
        cairo_rectangle(cr, cx - s * 0.85, cy - s * 0.15, s * 1.7, s * 0.3);
        setColour(cr, col);
        cairo_fill(cr);
    } else if (shape == "bubble") {
        cairo_arc(cr, cx, cy, s * 0.9, 0, 2 * kPi);
        setColour(cr, col, 0.25);
        cairo_fill_preserve(cr);
        setColour(cr, col.lighter(0.4), 0.9);
        cairo_set_line_width(cr, s * 0.1);
        cairo_stroke(cr);
        cairo_arc(cr, cx - s * 0.35, cy - s * 0.35, s * 0.18, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    } else if (shape == "diamond" || shape == "ruby") {
        // Both names give the same stone; only the frame's colour tells them apart.
        cairo_move_to(cr, cx, cy - s * 0.9);
        cairo_line_to(cr, cx + s * 0.7, cy);
        cairo_line_to(cr, cx, cy + s * 0.9);
        cairo_line_to(cr, cx - s * 0.7, cy);
        cairo_close_path(cr);
        fillVertical(cr, cy - s, cy + s, col.lighter(0.5), col.darker(0.2), true);
        setColour(cr, col.darker(0.5));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The stroke consumed the outline, so the facet line starts a new path. It is left open
        // and keeps the line width of 1.2.
        cairo_move_to(cr, cx, cy - s * 0.9);
        cairo_line_to(cr, cx + s * 0.2, cy);
        cairo_line_to(cr, cx, cy + s * 0.9);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_stroke(cr);
    } else { // crumb
        // Also the fallback for an unknown or empty shape name. The four discs step round by about
        // 97 degrees and shrink from 0.45 s to 0.27 s, which gives an uneven lump reaching at most
        // 0.8 s from the centre.
        for (int i = 0; i < 4; ++i) {
            const double a = i * 1.7, d = s * 0.35;
            cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * (0.45 - i * 0.06), 0, 2 * kPi);
        }
        setColour(cr, col);
        cairo_fill(cr);
    }
}

void check(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The ring is sized by the width alone and reaches 0.47 w with its stroke, so the canvas must
    // be at least 0.94 w high to hold it.
    cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * kPi);
    setColour(cr, f.colour, 0.25);
    cairo_fill_preserve(cr);
    setColour(cr, f.colour);
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    cairo_set_line_width(cr, w * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, w * 0.27, h * 0.52);
    cairo_line_to(cr, w * 0.45, h * 0.7);
    cairo_line_to(cr, w * 0.76, h * 0.32);
    cairo_stroke(cr);
}

void slot(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 2, 2, w - 4, h - 4, 10);
    fillVertical(cr, 2, h - 2, f.colour.lighter(0.4), f.colour, true);
    setColour(cr, f.colour.darker(0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The mark is a fixed white ruby; the frame's own glyph is not used for this kind.
    drawGlyph(cr, "ruby", w / 2, h * 0.58, std::min(w, h) * 0.45, kWhite);
}

void field(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 1, 1, w - 2, h - 2, h * 0.25);
    setColour(cr, f.colour);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.5, 0.4);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The glyph is placed from the right edge in units of the height: at 200 x 40 it is 24 in size
    // and centred at x 178, leaving the left part free.
    drawGlyph(cr, f.glyph, w - h * 0.55, h / 2, h * 0.6, {0.45, 0.35, 0.25, 1});
}

void footer(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    // Both ends keep the same colour and differ only in alpha, so the strip fades in from nothing
    // at the top without changing hue.
    Colour a = f.colour, b = f.colour;
    a.a = 0.0;
    b.a = 0.75;
    fillVertical(cr, 0, c.height(), a, b);
    drawText(cr, f.text, 1, 20, c.height() * 0.3, c.width() - 40, c.height() * 0.6, kWhite, f.colour.darker(0.3), 1);
}

} // namespace

bool drawFrame(Canvas& canvas, const PictureRecipe& recipe, const FrameSpec& frame) {
    // Built once, on the first call, and constant afterwards. Kinds match by exact name, and an
    // unmatched one returns before the canvas is touched.
    static const KindTable kinds = [] {
        KindTable t = {
        {"button", button}, {"midPriceButton", midPriceButton}, {"iconButton", iconButton}, {"toggle", toggle},   {"title", title},
        {"text", text},     {"panel", panel},           {"inner", inner},     {"plate", plate},
        {"backdrop", backdrop}, {"tip", tip},           {"spinner", spinner}, {"photo", photo},
        {"arrow", arrow},   {"digits", digits},         {"bar", bar},         {"particle", particle},
        {"check", check},   {"slot", slot},             {"field", field},     {"footer", footer},
        };
        // Kinds from the other groups exist only through these calls; a new group needs its own
        // line here, or drawFrame returns false for its kinds.
        addRoomKinds(t);
        addRaceKinds(t);
        addItemKinds(t);
        addSlamKinds(t);
        addResultKinds(t);
        addTutorialKinds(t);
        addAttendKinds(t);
        return t;
    }();
    auto it = kinds.find(recipe.kind);
    if (it == kinds.end()) return false;
    it->second(canvas, recipe, frame);
    return true;
}

} // namespace gen
