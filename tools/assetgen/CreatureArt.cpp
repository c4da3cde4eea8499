/*
 * Draws cartoon animals with cairo from a species' colours and shape, either as separate named
 * parts or as one small finished portrait, along with a few simple effect pictures. Each drawing
 * function makes its own canvas, lays down shapes from back to front and hands the surface over as
 * a named image. The skin grade is blended into the body colour by the same 35 percent in the
 * torso, ears and portrait, so they match. The path helpers only add to the current path; the fill
 * or stroke that follows paints it and clears it for the next shape.
 */
#include "CreatureArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gen {
namespace {

constexpr double kPi = std::numbers::pi;

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into channels from 0 to 1, ignoring the top byte: 0xFFE040 gives 1, 0.88 and
// 0.25.
Rgb rgb(uint32_t c) { return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0}; }
// A t of 0 gives a and 1 gives b; t is not clamped, so callers keep it within that range.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// The factor is the share of brightness kept, not the amount removed: 0.6 leaves 60 percent and
// 1.0 changes nothing.
Rgb darker(Rgb a, double f) { return {a.r * f, a.g * f, a.b * f}; }
void source(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Tints that make each skin grade look different while staying the species' colour.
Rgb skinTint(int skin) {
    // Grades outside 0 to 7 take the nearest end of the table. Grade 0 is white, not "no tint":
    // mixed in at 0.35 it still lightens the body, turning a channel of 0.2 into 0.48.
    static const uint32_t tints[] = {0xFFFFFF, 0xFFF0A0, 0xA0E0FF, 0xC0FFA0, 0xFFB0E0, 0xD0B0FF, 0xFFD060, 0xFF8080};
    return rgb(tints[std::clamp(skin, 0, 7)]);
}

// Owns one surface and its context and frees both at the end of the scope. The member s must stay
// declared before cr, because members are initialised in that order and cr is created from s. Do
// not copy it, as both copies would destroy the same pair.
struct Canvas {
    cairo_surface_t* s;
    cairo_t* cr;
    Canvas(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(s)) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    // Call this while the canvas is still in scope, since the surface goes away with it.
    PackedImage take(const std::string& name) { return imageFromSurface(name, s); }
};

// Adds a unit circle under a scaled matrix. The matrix is restored before the caller strokes,
// which keeps the line width even all round, and the path survives the restore. Both radii must be
// nonzero, as cairo rejects a zero scale. The path should be empty beforehand, or the arc joins to
// the current point with a line.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// The line is centred on the path, so half of its width covers the fill and half lies outside;
// pictures need that much margin.
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
    source(cr, fill);
    cairo_fill_preserve(cr);
    source(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A five-pointed star with its first tip at the top. Ten corners, 36 degrees apart, alternate
// between r and 0.45 r.
void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 == 0 ? r : r * 0.45;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Shapes other than "wide" and "tall" keep the plain proportions of 1.0 in both directions.
double shapeW(const SpeciesLook& l) { return l.shape == "wide" ? 1.08 : l.shape == "tall" ? 0.9 : 1.0; }
double shapeH(const SpeciesLook& l) { return l.shape == "tall" ? 1.06 : l.shape == "wide" ? 0.92 : 1.0; }

PackedImage torso(const SpeciesLook& l, const std::string& name, int skin) {
    const int w = CreatureParts::kTorsoW, h = CreatureParts::kTorsoH;
    Canvas c(w, h);
    const Rgb body = mix(rgb(l.body), skinTint(skin), 0.35);
    const double rx = 46 * shapeW(l), ry = 42 * shapeH(l);
    // The radii are capped 2 pixels inside the picture, which leaves room for the outer 1.5 of the
    // outline. A wide body asks for 46 * 1.08 = 49.7 across and 42 * 0.92 = 38.6 down.
    ellipse(c.cr, w / 2.0, h / 2.0, std::min(rx, w / 2.0 - 2), std::min(ry, h / 2.0 - 2));
    // The inner circle sits up and to the left of the centre, so the lighter colour looks like
    // light falling from there.
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, h * 0.35, 4, w / 2.0, h / 2.0, 50);
    cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, body.r + 0.15), std::min(1.0, body.g + 0.15),
                                     std::min(1.0, body.b + 0.15));
    cairo_pattern_add_color_stop_rgb(g, 1, body.r, body.g, body.b);
    cairo_set_source(c.cr, g);
    cairo_fill_preserve(c.cr);
    cairo_pattern_destroy(g);
    source(c.cr, darker(body, 0.6));
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    // Belly, then one spot per skin grade so grades are told apart at a glance.
    ellipse(c.cr, w / 2.0, h * 0.68, 26, 17);
    source(c.cr, rgb(l.belly));
    cairo_fill(c.cr);
    for (int i = 0; i < skin; ++i) {
        // Spreads the spots over the upper arc from -162 to -18 degrees. Grade 3 divides by 2 and
        // gives -162, -90 and -18; grade 1 has a single spot at -162, and the max and the (skin ==
        // 1) term keep its divisor from being 0. The count follows skin itself, so above 7 spots
        // are still added while the tint stays the same.
        const double a = -kPi * 0.9 + i * kPi * 0.8 / std::max(1, skin - 1 + (skin == 1));
        ellipse(c.cr, w / 2.0 + 34 * std::cos(a), h / 2.0 + 30 * std::sin(a) + 4, 5, 4);
        source(c.cr, rgb(l.accent), 0.85);
        cairo_fill(c.cr);
    }
    return c.take(name);
}

PackedImage ears(const SpeciesLook& l, const std::string& name, int skin) {
    Canvas c(100, 44);
    const Rgb body = mix(rgb(l.body), skinTint(skin), 0.35);
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 50 + side * 28;
        cairo_move_to(c.cr, cx - 14, 42);
        // The side factor mirrors only the tip, so both ears lean outward: the tips are at x 12
        // and 88, above bases centred on 22 and 78.
        cairo_curve_to(c.cr, cx - 16, 20, cx + side * 6, 2, cx + side * 10, 4);
        cairo_curve_to(c.cr, cx + side * 16, 14, cx + 14, 30, cx + 14, 42);
        cairo_close_path(c.cr);
        fillStroke(c.cr, body, darker(body, 0.6), 3);
        ellipse(c.cr, cx + side * 4, 22, 5, 10);
        source(c.cr, mix(rgb(l.accent), skinTint(skin), 0.3));
        cairo_fill(c.cr);
    }
    return c.take(name);
}

PackedImage tail(const SpeciesLook& l, const std::string& name, int skin) {
    Canvas c(40, 40);
    const Rgb col = mix(rgb(l.accent), skinTint(skin), 0.3);
    cairo_set_line_width(c.cr, 9);
    // Three quarters of a circle, left open so that it reads as a curl.
    cairo_arc(c.cr, 20, 20, 12, kPi * 0.9, kPi * 2.4);
    source(c.cr, darker(col, 0.7));
    // The same path is stroked twice, dark at 9 and then coloured at 6, which leaves a dark rim
    // 1.5 wide on each side. The preserve is what keeps the path for the second stroke.
    cairo_stroke_preserve(c.cr);
    cairo_set_line_width(c.cr, 6);
    source(c.cr, col);
    cairo_stroke(c.cr);
    // From grade 4 on, the tail also carries a small yellow star.
    if (skin >= 4) {
        star(c.cr, 30, 10, 6);
        source(c.cr, rgb(0xFFE040));
        cairo_fill(c.cr);
    }
    return c.take(name);
}

PackedImage foot(const SpeciesLook& l, const std::string& name) {
    Canvas c(32, 20);
    ellipse(c.cr, 16, 10, 14, 8);
    // Uses the body colour without a tint, so one picture serves all skin grades.
    fillStroke(c.cr, darker(rgb(l.body), 0.9), darker(rgb(l.body), 0.55), 2.5);
    return c.take(name);
}

enum class EyeKind { Open, Good, Bad, Angry, Sleep };

// Draws both eyes in one picture, mirrored about x 32. Only the Open kind uses skin, for the
// colour of the sparkle.
PackedImage eyes(const SpeciesLook& l, const std::string& name, EyeKind kind, int skin) {
    Canvas c(64, 28);
    const Rgb ink = rgb(l.eyes);
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 32 + side * 15, cy = 15;
        // The ink is set again for each eye, because the Open case leaves white or the sparkle's
        // tint as the source.
        source(c.cr, ink);
        cairo_set_line_width(c.cr, 3);
        switch (kind) {
        case EyeKind::Open: {
            ellipse(c.cr, cx, cy, 6, 8);
            cairo_fill(c.cr);
            ellipse(c.cr, cx - 2, cy - 3, 2.2, 2.6);
            cairo_set_source_rgb(c.cr, 1, 1, 1);
            cairo_fill(c.cr);
            // Higher grades get a coloured sparkle in the eye.
            if (skin > 0) {
                ellipse(c.cr, cx + 2, cy + 3, 1.6, 1.6);
                source(c.cr, skinTint(skin));
                cairo_fill(c.cr);
            }
            break;
        }
        case EyeKind::Good:
            // With y pointing down, angles between pi and 2 pi are the upper half of the circle,
            // so this is an arched, smiling eye.
            cairo_arc(c.cr, cx, cy + 4, 6, kPi * 1.1, kPi * 1.9);
            cairo_stroke(c.cr);
            break;
        case EyeKind::Bad:
            ellipse(c.cr, cx, cy + 2, 4, 5);
            cairo_fill(c.cr);
            // The brows rise towards the middle and look worried: the left one goes from y 11 at
            // its outer end to 7 at its inner end, and the right one mirrors it.
            cairo_move_to(c.cr, cx - 7, cy - 6 - side * 2);
            cairo_line_to(c.cr, cx + 7, cy - 6 + side * 2);
            cairo_stroke(c.cr);
            break;
        case EyeKind::Angry:
            ellipse(c.cr, cx, cy + 3, 4, 5);
            cairo_fill(c.cr);
            // The opposite slant to Bad: the left brow falls from y 5 outside to 11 inside, which
            // makes a scowl.
            cairo_move_to(c.cr, cx - 7, cy - 7 + side * 3);
            cairo_line_to(c.cr, cx + 7, cy - 7 - side * 3);
            cairo_stroke(c.cr);
            break;
        case EyeKind::Sleep:
            cairo_move_to(c.cr, cx - 6, cy + 2);
            cairo_curve_to(c.cr, cx - 3, cy + 6, cx + 3, cy + 6, cx + 6, cy + 2);
            cairo_stroke(c.cr);
            break;
        }
    }
    return c.take(name);
}

enum class MouthKind { Smile, Open, Frown, Small };

PackedImage mouth(const SpeciesLook& l, const std::string& name, MouthKind kind) {
    Canvas c(30, 18);
    const Rgb ink = darker(rgb(l.eyes), 1.0);
    cairo_set_line_width(c.cr, 2.5);
    source(c.cr, ink);
    switch (kind) {
    case MouthKind::Smile:
        // An arc through the lower half of its circle, ending near y 7.6 and dipping to 12. Frown
        // takes the upper half of a circle centred lower down, so it curves the other way.
        cairo_arc(c.cr, 15, 4, 8, kPi * 0.15, kPi * 0.85);
        cairo_stroke(c.cr);
        break;
    case MouthKind::Open:
        ellipse(c.cr, 15, 9, 8, 7);
        fillStroke(c.cr, rgb(0xC04050), ink, 2);
        break;
    case MouthKind::Frown:
        cairo_arc(c.cr, 15, 16, 7, kPi * 1.15, kPi * 1.85);
        cairo_stroke(c.cr);
        break;
    case MouthKind::Small:
        ellipse(c.cr, 15, 9, 3.5, 3);
        cairo_fill(c.cr);
        break;
    }
    return c.take(name);
}

PackedImage nose(const SpeciesLook& l, const std::string& name) {
    Canvas c(22, 16);
    ellipse(c.cr, 11, 8, 9, 6);
    fillStroke(c.cr, rgb(0xE05060), darker(rgb(l.eyes), 1.0), 2);
    return c.take(name);
}

} // namespace

// Draws one species' parts, with names built from the prefix p. Both ranges include their ends,
// and a range whose end is below its start adds nothing. Besides these there are 14 fixed
// pictures, or 15 with a nose: skins 0 to 2 and faces 0 to 1 without a nose give 9 + 2 + 14 = 25.
CreatureParts drawCreatureParts(const SpeciesLook& look, const std::string& p, int skinMin, int skinMax, int faceMin,
                                int faceMax) {
    CreatureParts out;
    auto& v = out.images;
    for (int s = skinMin; s <= skinMax; ++s) {
        v.push_back(torso(look, p + "Torso_i" + std::to_string(s), s));
        v.push_back(ears(look, p + "Ears_i" + std::to_string(s), s));
        v.push_back(tail(look, p + "Tail_i" + std::to_string(s), s));
    }
    // The face number is passed as the skin of the open eyes, so faces differ only in the sparkle:
    // 0 has none and higher ones take that grade's tint.
    for (int f = faceMin; f <= faceMax; ++f)
        v.push_back(eyes(look, p + "Eyes_e" + std::to_string(f), EyeKind::Open, f));
    v.push_back(eyes(look, p + "Eyes_good", EyeKind::Good, 0));
    v.push_back(eyes(look, p + "Eyes_bad", EyeKind::Bad, 0));
    v.push_back(eyes(look, p + "Eyes_ang", EyeKind::Angry, 0));
    v.push_back(eyes(look, p + "Eyes_sleep", EyeKind::Sleep, 0));
    v.push_back(mouth(look, p + "Mouth_smile", MouthKind::Smile));
    v.push_back(mouth(look, p + "Mouth_open", MouthKind::Open));
    v.push_back(mouth(look, p + "Mouth_frown", MouthKind::Frown));
    v.push_back(mouth(look, p + "Mouth_small", MouthKind::Small));
    if (look.nose) v.push_back(nose(look, p + "Nose"));
    v.push_back(foot(look, p + "Foot"));
    {
        Canvas c(96, 26);
        ellipse(c.cr, 48, 13, 44, 11);
        cairo_set_source_rgba(c.cr, 0, 0, 0, 0.25);
        cairo_fill(c.cr);
        v.push_back(c.take(p + "Shadow"));
    }
    {
        Canvas c(120, 40);
        ellipse(c.cr, 60, 20, 54, 15);
        cairo_set_line_width(c.cr, 5);
        cairo_set_source_rgba(c.cr, 1, 0.85, 0.1, 0.95);
        cairo_stroke(c.cr);
        v.push_back(c.take(p + "Select"));
    }
    {
        Canvas c(90, 70);
        // Each entry is x, y and horizontal radius; the height is 0.8 of it, which flattens the
        // puffs a little.
        const double spots[][3] = {{20, 20, 9}, {60, 15, 7}, {45, 45, 11}, {75, 50, 6}, {15, 55, 6}};
        for (auto& s : spots) {
            ellipse(c.cr, s[0], s[1], s[2], s[2] * 0.8);
            cairo_set_source_rgba(c.cr, 0.45, 0.3, 0.15, 0.75);
            cairo_fill(c.cr);
        }
        v.push_back(c.take(p + "Dust"));
    }
    {
        Canvas c(34, 34);
        cairo_move_to(c.cr, 4, 6);
        cairo_line_to(c.cr, 30, 6);
        cairo_line_to(c.cr, 17, 30);
        cairo_close_path(c.cr);
        fillStroke(c.cr, rgb(0xFF5040), rgb(0xFFFFFF), 3);
        v.push_back(c.take(p + "Arrow"));
    }
    {
        Canvas c(32, 32);
        ellipse(c.cr, 16, 16, 13, 13);
        cairo_set_source_rgba(c.cr, 0.7, 0.9, 1, 0.45);
        // The translucent fill keeps the path for the rim, and the highlight comes last so that it
        // lies on top.
        cairo_fill_preserve(c.cr);
        cairo_set_source_rgba(c.cr, 1, 1, 1, 0.9);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
        ellipse(c.cr, 11, 11, 3, 2);
        cairo_set_source_rgba(c.cr, 1, 1, 1, 0.9);
        cairo_fill(c.cr);
        v.push_back(c.take(p + "Bubble"));
    }
    return out;
}

// The coordinates below are laid out on a 120 by 120 square and scaled to size. At 66 the factor
// is 0.55, which also thins the body's outline from 3 to 1.65. The stars act as the skin grade and
// show only through the tint.
PackedImage drawCreaturePortrait(const SpeciesLook& look, int stars, int size) {
    Canvas c(size, size);
    const double s = size / 120.0;
    cairo_scale(c.cr, s, s);
    const int skin = std::clamp(stars, 0, 7);
    const Rgb body = mix(rgb(look.body), skinTint(skin), 0.35);
    // ears, body, face
    for (int side = -1; side <= 1; side += 2) {
        // The ears go first so that the body covers their lower ends: they reach down to y 52,
        // while a plain body starts at 32.
        ellipse(c.cr, 60 + side * 24, 36, 10, 16);
        fillStroke(c.cr, body, darker(body, 0.6), 2.5);
    }
    ellipse(c.cr, 60, 66, 38 * shapeW(look), 34 * shapeH(look));
    fillStroke(c.cr, body, darker(body, 0.6), 3);
    ellipse(c.cr, 60, 80, 20, 12);
    source(c.cr, rgb(look.belly));
    cairo_fill(c.cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(c.cr, 60 + side * 12, 60, 4.5, 6);
        source(c.cr, rgb(look.eyes));
        cairo_fill(c.cr);
    }
    cairo_arc(c.cr, 60, 66, 6, kPi * 0.15, kPi * 0.85);
    cairo_set_line_width(c.cr, 2);
    source(c.cr, rgb(look.eyes));
    cairo_stroke(c.cr);
    return c.take("portrait");
}

PackedImage drawBurst(const std::string& name, uint32_t col, int size) {
    Canvas c(size, size);
    const double r = size / 2.0;
    star(c.cr, r, r, r - 2);
    fillStroke(c.cr, rgb(col), rgb(0xFFFFFF), 2);
    return c.take(name);
}

PackedImage drawRing(const std::string& name, uint32_t col, int size) {
    Canvas c(size, size);
    const double r = size / 2.0;
    cairo_arc(c.cr, r, r, r - 6, 0, 2 * kPi);
    cairo_set_line_width(c.cr, 8);
    source(c.cr, rgb(col), 0.8);
    cairo_stroke(c.cr);
    return c.take(name);
}

PackedImage drawPlate(const std::string& name, uint32_t col, int w, int h, int marks) {
    Canvas c(w, h);
    cairo_rectangle(c.cr, 3, 3, w - 6, h - 6);
    fillStroke(c.cr, rgb(col), rgb(0x402000), 3);
    for (int i = 0; i < marks; ++i) {
        // Centres the row of dots: 3 marks sit at -14, 0 and 14 from the middle, 2 marks at -7 and
        // 7. The row takes (marks - 1) * 14 + 10 pixels and is not shrunk to fit, so w must allow
        // for it.
        ellipse(c.cr, w / 2.0 + (i - (marks - 1) / 2.0) * 14, h / 2.0, 5, 5);
        cairo_set_source_rgb(c.cr, 1, 1, 1);
        cairo_fill(c.cr);
    }
    return c.take(name);
}

} // namespace gen
