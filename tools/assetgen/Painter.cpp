/*
 * Draws vector shapes, symbols, text and a small creature through cairo, with pango laying out the
 * text. Canvas owns a surface and its context, while the free functions take a bare cairo_t and so
 * work on whatever target the caller has. roundedRect and star just append a path and leave the
 * filling or stroking to the caller; the draw functions paint in the order of their statements,
 * later parts covering earlier ones. Cairo's current path is not part of what cairo_save keeps, so
 * callers should have no unfinished path pending when they call a helper that paints.
 */
#include "Painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Works on raw bytes without decoding: 0xE3 cannot be a UTF-8 continuation byte, so a match is
// always the start of a character. The bound i + 1 < size() keeps the second byte in range and
// also copes with an empty string, where size() - 1 would wrap around.
bool hasKana(const std::string& s) {
    // Hiragana and katakana live in U+3040..U+30FF: UTF-8 lead bytes E3 81..E3 83.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) == 0xE3) {
            // The casts matter where char is signed: 0xE3 would otherwise read as -29 and never
            // equal the constant.
            const unsigned char b = static_cast<unsigned char>(s[i + 1]);
            if (b >= 0x81 && b <= 0x83) return true;
        }
    return false;
}

// An explicit language wins over the text, so kana with language 1 still gets the Korean face.
// With a negative language, Japanese text written purely in kanji has no kana to detect and also
// gets the Korean face.
const char* familyFor(int language, const std::string& text) {
    if (language == 2 || (language < 0 && hasKana(text))) return "Noto Sans CJK JP";
    return "Noto Sans CJK KR";
}

} // namespace

// The initialisers run in the order the members are declared, so surface_ must stay declared
// before cr_, which is created from it.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_)) {
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    // The operator has to go back to OVER, because under CLEAR later drawing through this context
    // would erase pixels instead of painting them.
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

// Drops the canvas's own references. A pointer obtained from cr() or surface() must not be used
// after this unless the caller took a reference of its own.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void setColour(cairo_t* cr, const Colour& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. For a 10 by 40 box
    // and r = 8 it becomes 5, which gives a pill shape.
    r = std::min({r, w / 2, h / 2});
    // The new sub-path stops cairo from drawing a line from an earlier point to the first corner.
    // The straight sides are never drawn explicitly: cairo_arc adds a line from the current point
    // to the start of its arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// y0 and y1 are coordinates in user space, not relative to the path. Parts of the path outside
// that span take the nearer end colour. With preserve the path survives, so the caller can stroke
// the same outline afterwards.
void fillVertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    if (preserve) cairo_fill_preserve(cr); else cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so the local one
    // can be released here.
    cairo_pattern_destroy(p);
}

void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c, double a0, double aMid) {
    // Scaling by zero would give a matrix that cannot be inverted, which puts the context into an
    // error state where all later drawing is ignored.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Circle and gradient are both defined at radius 1 and stretched together, so the fade follows
    // the ellipse. With rx = 20 and ry = 10, the 0.6 stop lies 12 units out sideways and 6 units
    // vertically. The alphas come from a0 and aMid; c.a is not used.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, aMid);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first tip straight up when rotation is 0, since y
        // grows downwards. Tips and notches alternate in steps of pi / points, so five points give
        // ten vertices 36 degrees apart.
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void drawText(cairo_t* cr, const std::string& text, int language, double x, double y, double w, double h,
              const Colour& fill, const Colour& outline, double outlineWidth, bool bold) {
    // Leaving before anything is allocated means the layout and font description need no cleanup
    // on this path.
    if (text.empty() || w <= 2 || h <= 2) return;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, familyFor(language, text));
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Start from the box height and shrink until the ink fits inside the box.
    double size = h * 0.78;
    PangoRectangle ink{}, logical{};
    for (int tries = 0; tries < 40; ++tries) {
        // The absolute size is in device units rather than points, so the font resolution does not
        // influence the result. A box 40 high starts at 31.2, then tries about 28.7 and 26.4.
        pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, fd);
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // The outline sticks out by outlineWidth on both sides of the ink, hence twice the width
        // in each direction. If none of the 40 tries fits, the text is drawn at the last size
        // tried, about 4 percent of the first, and may still overflow.
        if (ink.width + outlineWidth * 2 <= w && ink.height + outlineWidth * 2 <= h) break;
        size *= 0.92;
    }
    // Centres the visible ink rather than the logical line box, which includes spacing around the
    // letters. ink.x and ink.y are the offsets of the ink from the layout origin and must be taken
    // off again: with x = 0, w = 100, ink.width = 60 and ink.x = 3, the origin is 17 and the ink
    // starts at 20.
    const double tx = x + (w - ink.width) / 2.0 - ink.x;
    const double ty = y + (h - ink.height) / 2.0 - ink.y;
    cairo_save(cr);
    cairo_move_to(cr, tx, ty);
    pango_cairo_layout_path(cr, layout);
    if (outlineWidth > 0) {
        setColour(cr, outline);
        // A stroke is centred on the letter's edge, so half of it falls inside. Doubling the width
        // leaves outlineWidth visible outside once the fill covers the inner half, which is why
        // the stroke must come before the fill. Round joins keep sharp letter corners from growing
        // spikes.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    // The layout made its own copy of the description, so this one is still ours to free.
    pango_font_description_free(fd);
    g_object_unref(layout);
}

void drawButtonFace(cairo_t* cr, double x, double y, double w, double h, const Colour& base, bool round) {
    const double r = round ? std::min(w, h) / 2 : h * 0.38;
    // Offsets are relative to the button's corner. In the round case the disc takes the smaller
    // side as its diameter and is centred in the given box.
    auto path = [&](double dx, double dy, double dw, double dh) {
        if (round) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + dx + dw / 2, y + dy + dh / 2, std::min(dw, dh) / 2, 0, 2 * kPi);
        } else {
            roundedRect(cr, x + dx, y + dy, dw, dh, r);
        }
    };
    // shadow, rim, body, gloss
    path(0, 3, w, h - 3);
    setColour(cr, base.darker(0.55), 0.9);
    cairo_fill(cr);
    path(0, 0, w, h - 3);
    setColour(cr, base.darker(0.35));
    cairo_fill(cr);
    path(2.5, 2.5, w - 5, h - 8);
    fillVertical(cr, y, y + h, base.lighter(0.35), base.darker(0.08));
    cairo_save(cr);
    // The previous fill consumed the path, so the body shape is built again to serve as the clip.
    // The gloss needs it: on a round 60 by 60 button its circle is centred at 10.8 with radius
    // 25.2 and would reach 14.4 above the button. The restore below lifts the clip.
    path(2.5, 2.5, w - 5, h - 8);
    cairo_clip(cr);
    cairo_new_path(cr);
    if (round) {
        cairo_arc(cr, x + w / 2, y + h * 0.18, w * 0.42, 0, 2 * kPi);
    } else {
        roundedRect(cr, x + 6, y + 4, w - 12, (h - 8) * 0.42, r * 0.7);
    }
    setColour(cr, {1, 1, 1, 1}, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The name selects one branch, and an unknown name draws nothing. Coordinates are fractions of s
// around the centre, so the symbols scale as a whole. The colour c is set before the branches, and
// those that set no source first rely on it; the outer save and restore keep colour, line style
// and transforms from reaching the caller.
void drawGlyph(cairo_t* cr, const std::string& g, double cx, double cy, double s, const Colour& c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Colour shade = c.darker(0.6);
    setColour(cr, c);
    if (g == "plus" || g == "cross") {
        cairo_translate(cr, cx, cy);
        if (g == "cross") cairo_rotate(cr, kPi / 4);
        // The wide dark pass goes first and the narrower bright one on top, leaving a rim. For s =
        // 50 the strokes are 15 and 9 wide, so 3 units of shade show on each side.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, -s * 0.42, 0); cairo_line_to(cr, s * 0.42, 0);
            cairo_move_to(cr, 0, -s * 0.42); cairo_line_to(cr, 0, s * 0.42);
            setColour(cr, pass == 0 ? shade : c);
            cairo_set_line_width(cr, pass == 0 ? s * 0.3 : s * 0.18);
            cairo_stroke(cr);
        }
    } else if (g == "note") {
        cairo_set_line_width(cr, s * 0.1);
        cairo_move_to(cr, cx - s * 0.12, cy + s * 0.3); cairo_line_to(cr, cx - s * 0.12, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.45); cairo_line_to(cr, cx + s * 0.3, cy + s * 0.2);
        cairo_stroke(cr);
        // The second arc is joined to the first by a line, but closing the path for the fill runs
        // back along the same line, so it encloses no area. Stroking this path would make the line
        // visible; the same holds for the cart wheels and the soap bubbles.
        cairo_arc(cr, cx - s * 0.24, cy + s * 0.3, s * 0.14, 0, 2 * kPi);
        cairo_arc(cr, cx + s * 0.18, cy + s * 0.2, s * 0.14, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (g == "speaker") {
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.14); cairo_line_to(cr, cx - s * 0.2, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.38); cairo_line_to(cr, cx + s * 0.05, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.14); cairo_line_to(cr, cx - s * 0.4, cy + s * 0.14);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.08);
        for (int i = 1; i <= 2; ++i) {
            cairo_arc(cr, cx + s * 0.05, cy, s * 0.18 * i, -kPi / 4, kPi / 4);
            // Stroking inside the loop empties the path, otherwise a line would link the two sound
            // waves.
            cairo_stroke(cr);
        }
    } else if (g == "camera") {
        roundedRect(cr, cx - s * 0.42, cy - s * 0.22, s * 0.84, s * 0.55, s * 0.1);
        cairo_fill(cr);
        roundedRect(cr, cx - s * 0.16, cy - s * 0.34, s * 0.32, s * 0.16, s * 0.05);
        cairo_fill(cr);
        setColour(cr, shade);
        cairo_arc(cr, cx, cy + s * 0.05, s * 0.17, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (g == "pencil") {
        cairo_translate(cr, cx, cy);
        // The pencil is built lying along the x axis with its tip to the right; the negative angle
        // turns it counterclockwise on screen, so the tip points up and right.
        cairo_rotate(cr, -kPi / 4);
        cairo_rectangle(cr, -s * 0.3, -s * 0.08, s * 0.5, s * 0.16);
        cairo_fill(cr);
        cairo_move_to(cr, s * 0.2, -s * 0.08); cairo_line_to(cr, s * 0.36, 0); cairo_line_to(cr, s * 0.2, s * 0.08);
        cairo_close_path(cr);
        setColour(cr, shade);
        cairo_fill(cr);
    } else if (g == "play") {
        cairo_move_to(cr, cx - s * 0.22, cy - s * 0.3); cairo_line_to(cr, cx + s * 0.3, cy);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.3);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (g == "ruby") {
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.12); cairo_line_to(cr, cx - s * 0.2, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.2, cy - s * 0.36); cairo_line_to(cr, cx + s * 0.4, cy - s * 0.12);
        cairo_line_to(cr, cx, cy + s * 0.4);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.93, 0.14, 0.38);
        // The path is kept so that the dark edge follows the same outline; the facet after it
        // needs a new path.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.5, 0.02, 0.18);
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - s * 0.2, cy - s * 0.12); cairo_line_to(cr, cx + s * 0.2, cy - s * 0.12);
        cairo_line_to(cr, cx, cy + s * 0.3);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.7, 0.8, 0.7);
        cairo_fill(cr);
    } else if (g == "picture") {
        roundedRect(cr, cx - s * 0.4, cy - s * 0.3, s * 0.8, s * 0.6, s * 0.06);
        cairo_fill(cr);
        setColour(cr, shade);
        cairo_move_to(cr, cx - s * 0.32, cy + s * 0.22); cairo_line_to(cr, cx - s * 0.1, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.1); cairo_line_to(cr, cx + s * 0.18, cy);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.22);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (g == "bubble") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - s * 0.05);
        cairo_scale(cr, 1, 0.75);
        cairo_arc(cr, 0, 0, s * 0.4, 0, 2 * kPi);
        // Path points are transformed as they are added, and cairo_restore does not discard the
        // path. Undoing the scale here leaves a flattened ellipse ready to fill in normal
        // coordinates.
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.2, cy + s * 0.18); cairo_line_to(cr, cx - s * 0.32, cy + s * 0.42);
        cairo_line_to(cr, cx, cy + s * 0.22);
        // Filling closes the open tail implicitly, so no closing line is needed.
        cairo_fill(cr);
    } else if (g == "coin") {
        cairo_arc(cr, cx, cy, s * 0.45, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.85, 0.6, 0.05);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 1.0, 0.82, 0.2);
        cairo_fill(cr);
        // With an outline width of 0 the white outline colour has no effect. drawText skips boxes
        // of 2 units or less, so a coin with s up to about 3.3 has no letter.
        drawText(cr, "G", 1, cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.6, {0.8, 0.5, 0.0, 1}, {1, 1, 1, 1}, 0);
    } else if (g == "star") {
        star(cr, cx, cy, s * 0.46, s * 0.2, 5);
        cairo_fill_preserve(cr);
        setColour(cr, shade);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
    } else if (g == "trophy") {
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
        cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.05, cx + s * 0.1, cy + s * 0.1, cx, cy + s * 0.1);
        cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.1, cx - s * 0.3, cy + s * 0.05, cx - s * 0.3, cy - s * 0.38);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.07);
        cairo_arc(cr, cx - s * 0.3, cy - s * 0.2, s * 0.12, kPi / 2, 3 * kPi / 2);
        cairo_stroke(cr);
        // Running from pi/2 down to -pi/2 passes through angle 0, so the handle bulges right.
        // Plain cairo_arc with these angles would raise the end to 3 pi/2 and bulge left, into the
        // cup.
        cairo_arc_negative(cr, cx + s * 0.3, cy - s * 0.2, s * 0.12, kPi / 2, -kPi / 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - s * 0.05, cy + s * 0.1, s * 0.1, s * 0.18);
        cairo_rectangle(cr, cx - s * 0.2, cy + s * 0.28, s * 0.4, s * 0.1);
        cairo_fill(cr);
    } else if (g == "cart") {
        cairo_set_line_width(cr, s * 0.08);
        cairo_move_to(cr, cx - s * 0.45, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.18, cy + s * 0.15);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.15);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.18);
        cairo_line_to(cr, cx - s * 0.25, cy - s * 0.18);
        cairo_stroke(cr);
        cairo_arc(cr, cx - s * 0.12, cy + s * 0.3, s * 0.08, 0, 2 * kPi);
        cairo_arc(cr, cx + s * 0.26, cy + s * 0.3, s * 0.08, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (g == "gift" || g == "box") {
        cairo_rectangle(cr, cx - s * 0.38, cy - s * 0.12, s * 0.76, s * 0.5);
        cairo_rectangle(cr, cx - s * 0.44, cy - s * 0.28, s * 0.88, s * 0.18);
        cairo_fill(cr);
        setColour(cr, g == "gift" ? Colour{0.95, 0.25, 0.3, 1} : shade);
        // The ribbon runs from the top of the lid at -0.28 to the bottom of the box at 0.38, hence
        // the height of 0.66. The gift's bow loops below reuse its colour.
        cairo_rectangle(cr, cx - s * 0.07, cy - s * 0.28, s * 0.14, s * 0.66);
        cairo_fill(cr);
        if (g == "gift") {
            cairo_set_line_width(cr, s * 0.07);
            cairo_arc(cr, cx - s * 0.13, cy - s * 0.36, s * 0.1, 0, 2 * kPi);
            cairo_stroke(cr);
            cairo_arc(cr, cx + s * 0.13, cy - s * 0.36, s * 0.1, 0, 2 * kPi);
            cairo_stroke(cr);
        }
    } else if (g == "bag") {
        roundedRect(cr, cx - s * 0.36, cy - s * 0.18, s * 0.72, s * 0.58, s * 0.1);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.07);
        cairo_arc(cr, cx, cy - s * 0.18, s * 0.18, kPi, 2 * kPi);
        cairo_stroke(cr);
    } else if (g == "feed" || g == "bowl") {
        cairo_arc(cr, cx, cy - s * 0.02, s * 0.4, 0, kPi);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.85, 0.55, 0.2);
        for (int i = -2; i <= 2; ++i) {
            // i % 2 is -1 for i = -1, which also counts as true, so the pieces at -2, 0 and 2 sit
            // higher and those at -1 and 1 lower.
            cairo_arc(cr, cx + i * s * 0.13, cy - s * 0.08 - (i % 2 ? 0 : s * 0.06), s * 0.1, 0, 2 * kPi);
            cairo_fill(cr);
        }
    } else if (g == "gear") {
        // Eight points with a shallow inner radius make the star read as gear teeth.
        star(cr, cx, cy, s * 0.45, s * 0.33, 8);
        cairo_fill(cr);
        setColour(cr, shade);
        cairo_arc(cr, cx, cy, s * 0.14, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (g == "crown") {
        cairo_move_to(cr, cx - s * 0.42, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.42, cy - s * 0.25);
        cairo_line_to(cr, cx - s * 0.2, cy);
        cairo_line_to(cr, cx, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.2, cy);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.3);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (g == "up" || g == "down") {
        // y grows downwards, so d = -1 puts the tip above the centre at cy - 0.35 s and the base
        // below it at cy + 0.25 s. The left and right arrows do the same along x.
        const double d = g == "up" ? -1 : 1;
        cairo_move_to(cr, cx - s * 0.4, cy - d * s * 0.25);
        cairo_line_to(cr, cx, cy + d * s * 0.35);
        cairo_line_to(cr, cx + s * 0.4, cy - d * s * 0.25);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (g == "left" || g == "right") {
        const double d = g == "left" ? -1 : 1;
        cairo_move_to(cr, cx - d * s * 0.25, cy - s * 0.4);
        cairo_line_to(cr, cx + d * s * 0.35, cy);
        cairo_line_to(cr, cx - d * s * 0.25, cy + s * 0.4);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        setColour(cr, shade);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
    } else if (g == "bolt") {
        cairo_move_to(cr, cx + s * 0.1, cy - s * 0.45);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.05);
        cairo_line_to(cr, cx - s * 0.02, cy + s * 0.05);
        cairo_line_to(cr, cx - s * 0.12, cy + s * 0.45);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.08);
        cairo_line_to(cr, cx + s * 0.02, cy - s * 0.08);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (g == "fist") {
        roundedRect(cr, cx - s * 0.32, cy - s * 0.25, s * 0.64, s * 0.5, s * 0.15);
        cairo_fill(cr);
        setColour(cr, shade);
        cairo_set_line_width(cr, s * 0.04);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, cx - s * 0.32 + i * s * 0.16, cy - s * 0.25);
            cairo_line_to(cr, cx - s * 0.32 + i * s * 0.16, cy - s * 0.05);
        }
        cairo_stroke(cr);
    } else if (g == "shoe") {
        cairo_move_to(cr, cx - s * 0.35, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.05, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.05, cy);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.1);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.28);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.28);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (g == "clock") {
        cairo_arc(cr, cx, cy, s * 0.4, 0, 2 * kPi);
        cairo_fill(cr);
        setColour(cr, shade);
        cairo_set_line_width(cr, s * 0.07);
        cairo_move_to(cr, cx, cy - s * 0.28);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.1);
        cairo_stroke(cr);
    } else if (g == "soap") {
        roundedRect(cr, cx - s * 0.38, cy - s * 0.12, s * 0.76, s * 0.4, s * 0.15);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_arc(cr, cx - s * 0.15, cy - s * 0.3, s * 0.12, 0, 2 * kPi);
        cairo_arc(cr, cx + s * 0.12, cy - s * 0.36, s * 0.08, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (g == "pill") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -kPi / 4);
        roundedRect(cr, -s * 0.42, -s * 0.16, s * 0.84, s * 0.32, s * 0.16);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, -s * 0.16, s * 0.42, s * 0.32);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (g == "ball") {
        cairo_arc(cr, cx, cy, s * 0.4, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_set_line_width(cr, s * 0.07);
        // Both arcs lie on the ball's own rim, each covering 0.6 radians, about 34 degrees, above
        // and below the horizontal.
        cairo_arc(cr, cx, cy, s * 0.4, -0.6, 0.6);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, s * 0.4, kPi - 0.6, kPi + 0.6);
        cairo_stroke(cr);
    } else if (g == "exclaim") {
        cairo_set_line_width(cr, s * 0.16);
        cairo_move_to(cr, cx, cy - s * 0.35);
        cairo_line_to(cr, cx, cy + s * 0.1);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy + s * 0.32, s * 0.09, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (g == "hat") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + s * 0.2);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, s * 0.45, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
        roundedRect(cr, cx - s * 0.25, cy - s * 0.35, s * 0.5, s * 0.55, s * 0.08);
        cairo_fill(cr);
        setColour(cr, shade);
        cairo_rectangle(cr, cx - s * 0.25, cy + s * 0.04, s * 0.5, s * 0.08);
        cairo_fill(cr);
    } else if (g == "bow") {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx - s * 0.42, cy - s * 0.28);
        cairo_line_to(cr, cx - s * 0.42, cy + s * 0.28);
        cairo_close_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.28);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.28);
        cairo_close_path(cr);
        cairo_fill(cr);
        setColour(cr, shade);
        cairo_arc(cr, cx, cy, s * 0.1, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (g == "glasses") {
        cairo_set_line_width(cr, s * 0.07);
        cairo_arc(cr, cx - s * 0.22, cy, s * 0.17, 0, 2 * kPi);
        // Each ring is stroked on its own so that no line joins them; the bridge then spans
        // exactly the gap left between them, since 0.22 - 0.17 = 0.05.
        cairo_stroke(cr);
        cairo_arc(cr, cx + s * 0.22, cy, s * 0.17, 0, 2 * kPi);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - s * 0.05, cy);
        cairo_line_to(cr, cx + s * 0.05, cy);
        cairo_stroke(cr);
    } else if (g == "flower" || g == "daisy") {
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            cairo_arc(cr, cx + s * 0.24 * std::cos(a), cy + s * 0.24 * std::sin(a), s * 0.16, 0, 2 * kPi);
            cairo_fill(cr);
        }
        // The petals leave a hole of radius 0.08 s around the centre, which the yellow disc of
        // 0.14 s covers. It has to be drawn last.
        cairo_set_source_rgb(cr, 1.0, 0.8, 0.1);
        cairo_arc(cr, cx, cy, s * 0.14, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (g == "egg") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + s * 0.05);
        cairo_scale(cr, 0.75, 1);
        cairo_arc(cr, 0, 0, s * 0.4, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
        setColour(cr, shade);
        cairo_set_line_width(cr, s * 0.05);
        cairo_move_to(cr, cx - s * 0.28, cy);
        // Six steps of 0.093 s carry the zigzag from -0.28 s to about 0.28 s, just inside the
        // shell's half width of 0.3 s; odd steps go up.
        for (int i = 1; i <= 6; ++i) cairo_line_to(cr, cx - s * 0.28 + i * s * 0.093, cy + ((i % 2) ? -s * 0.08 : 0));
        cairo_stroke(cr);
    } else if (g == "wing") {
        cairo_move_to(cr, cx - s * 0.4, cy + s * 0.2);
        cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.4, cx + s * 0.3, cy - s * 0.45, cx + s * 0.42, cy - s * 0.2);
        cairo_curve_to(cr, cx + s * 0.2, cy, cx, cy + s * 0.2, cx - s * 0.4, cy + s * 0.2);
        cairo_fill(cr);
    } else if (g == "heart") {
        cairo_move_to(cr, cx, cy + s * 0.38);
        cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.05, cx - s * 0.25, cy - s * 0.5, cx, cy - s * 0.18);
        cairo_curve_to(cr, cx + s * 0.25, cy - s * 0.5, cx + s * 0.6, cy - s * 0.05, cx, cy + s * 0.38);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Painted from back to front: the body covers the inner parts of ears and feet, and the face goes
// on top of it. Proportions are multiples of r. A mood other than 1 or 2 gives the smiling face.
void drawCreature(cairo_t* cr, double cx, double cy, double r, const Colour& body, int mood) {
    cairo_save(cr);
    const Colour edge = body.darker(0.45);
    // The width has a floor of 1 so that outlines stay visible on small creatures: r = 50 gives 3,
    // while r = 10 would give 0.6 and is raised to 1.
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    // ears
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.55, cy - r * 0.75);
        cairo_rotate(cr, side * 0.35);
        cairo_scale(cr, 0.32, 0.5);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        // The scale is undone before stroking; otherwise the pen would be squashed too and the
        // outline would vary in thickness. The feet, body and belly are built the same way.
        cairo_restore(cr);
        setColour(cr, body);
        cairo_fill_preserve(cr);
        setColour(cr, edge);
        cairo_stroke(cr);
    }
    // feet
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.45, cy + r * 0.9);
        cairo_scale(cr, 0.3, 0.18);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, body.darker(0.15));
        cairo_fill_preserve(cr);
        setColour(cr, edge);
        cairo_stroke(cr);
    }
    // body
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.92);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    // The path is preserved because the edge stroke that follows needs it.
    fillVertical(cr, cy - r, cy + r, body.lighter(0.3), body.darker(0.05), true);
    setColour(cr, edge);
    cairo_stroke(cr);
    // belly
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.35);
    cairo_scale(cr, 0.55, 0.42);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, body.lighter(0.6));
    cairo_fill(cr);
    // eyes
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * r * 0.32, ey = cy - r * 0.15;
        if (mood == 1) {
            cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
            // Angles between 0 and pi lie below the centre on screen, so a sleepy eye is a
            // downward curve. It has no pupil or highlight, hence the continue.
            cairo_arc(cr, ex, ey, r * 0.12, 0.15 * kPi, 0.85 * kPi);
            cairo_stroke(cr);
            continue;
        }
        cairo_set_source_rgb(cr, 0.12, 0.08, 0.08);
        cairo_arc(cr, ex, ey, r * (mood == 2 ? 0.16 : 0.13), 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The highlight is shifted up and left on both eyes instead of being mirrored, as if lit
        // from one side.
        cairo_arc(cr, ex - r * 0.04, ey - r * 0.05, r * 0.05, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // cheeks
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * r * 0.55, cy + r * 0.08, r * 0.12, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 0.45, 0.5, 0.55);
        cairo_fill(cr);
    }
    // mouth
    cairo_set_source_rgb(cr, 0.35, 0.1, 0.1);
    if (mood == 2) {
        cairo_arc(cr, cx, cy + r * 0.12, r * 0.09, 0, 2 * kPi);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, cx - r * 0.08, cy + r * 0.05, r * 0.08, 0.1 * kPi, 0.9 * kPi);
        // Without a new sub-path, a line would be stroked from the end of the left curve to the
        // start of the right one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * 0.08, cy + r * 0.05, r * 0.08, 0.1 * kPi, 0.9 * kPi);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace gen
