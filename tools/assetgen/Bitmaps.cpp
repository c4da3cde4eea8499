/*
 * Draws the standalone pictures listed in bitmaps.json and saves each as a PNG in the bitmaps
 * folder. The entry point parses the list, makes a canvas per item and picks a painter by its
 * kind, passing colours and sizes from the JSON or built-in defaults. Painters layer shapes from
 * back to front, so the order of their calls decides what covers what. Problems are gathered in
 * the context, and a bad item is skipped while the rest are still drawn.
 */
#include "Bitmaps.h"

#include "Painter.h"
#include "Recipe.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The fallback serves a key that is absent or not a string. A string that does not parse gives a
// default Colour instead, not the fallback.
Colour colourOf(const nlohmann::json& j, const char* key, const char* fallback) {
    auto it = j.find(key);
    std::string s = it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
    return Colour::parse(s).value_or(Colour{});
}

// Lengths scale with u, which is 1 at a width of 480; at 960 the creatures' offsets and the text
// outlines double. Most vertical positions follow the height.
void logo(Canvas& c, const Colour& bg) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), u = w / 480.0;
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, bg, bg.mix({1.0, 0.85, 0.6, 1}, 0.5));
    cairo_set_source_rgba(cr, 1, 0.8, 0.3, 0.5);
    for (int i = 0; i < 7; ++i) {
        // Seven stars run from 12% to 90% of the width, and the sine moves them up or down by at
        // most 60 units so they do not sit in a row.
        star(cr, w * (0.12 + 0.13 * i), h * 0.3 + std::sin(i * 1.3) * 60 * u, 10 * u, 4 * u, 4);
        cairo_fill(cr);
    }
    drawCreature(cr, w / 2 - 55 * u, h * 0.47, 60 * u, {0.55, 0.85, 0.45, 1}, 0);
    drawCreature(cr, w / 2 + 60 * u, h * 0.49, 48 * u, {1.0, 0.7, 0.4, 1}, 2);
    drawText(cr, "Vuvidu Nupa", 1, 40 * u, h * 0.6, w - 80 * u, 70 * u, {1.0, 0.6, 0.15, 1}, {0.35, 0.2, 0.08, 1},
             4 * u);
    drawText(cr, "부비두 누파", 0, 80 * u, h * 0.6 + 75 * u, w - 160 * u, 40 * u, {0.45, 0.3, 0.15, 1},
             {1, 1, 1, 1}, 2 * u);
}

void sideMask(Canvas& c, const Colour& col) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // dark wood band, its inner (right) edge shaded; the host mirrors it for the other side
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, col);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.0);
        // The grain lines stand at 15%, 29% and so on to 85% of the width.
        cairo_move_to(cr, w * (0.15 + i * 0.14), 0);
        cairo_line_to(cr, w * (0.15 + i * 0.14), h);
        setColour(cr, col.lighter(0.12), 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The shade begins at 70% of the width. A cairo gradient extends its end colours, so
    // everything left of that stays untouched although the whole rectangle is filled.
    cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.7, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.5);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this one can be released.
    cairo_pattern_destroy(p);
}

void bandMask(Canvas& c, const Colour& col) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, col.lighter(0.1), col.darker(0.3));
    // Centred on y = 2 with a width of 3, the highlight covers 0.5 to 3.5 and stays inside the
    // bitmap.
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, w, 2);
    setColour(cr, col.lighter(0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The rectangle is the glass itself. The frame reaches 8 pixels beyond it on each side and the
// curtains further still, so the caller must leave room around it.
void window(cairo_t* cr, double x, double y, double w, double h, bool curtains) {
    roundedRect(cr, x - 8, y - 8, w + 16, h + 16, 6);
    cairo_set_source_rgb(cr, 0.98, 0.97, 0.93);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, {0.45, 0.75, 0.98, 1}, {0.8, 0.93, 1.0, 1});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    // The three circles share one path and are filled together, so their overlaps do not add up to
    // a denser white in the cloud.
    cairo_arc(cr, x + w * 0.3, y + h * 0.35, h * 0.1, 0, 2 * kPi);
    cairo_arc(cr, x + w * 0.42, y + h * 0.3, h * 0.13, 0, 2 * kPi);
    cairo_arc(cr, x + w * 0.55, y + h * 0.36, h * 0.09, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.98, 0.97, 0.93);
    cairo_rectangle(cr, x + w / 2 - 3, y, 6, h);
    cairo_rectangle(cr, x, y + h / 2 - 3, w, 6);
    cairo_fill(cr);
    if (curtains) {
        for (int side = 0; side < 2; ++side) {
            // dir mirrors one set of formulas: the left curtain starts at x - 8 and grows to the
            // right, the right one starts at x + w + 8 and grows to the left.
            const double cx = side ? x + w + 8 : x - 8, dir = side ? -1 : 1;
            cairo_move_to(cr, cx - dir * 14, y - 16);
            cairo_line_to(cr, cx + dir * w * 0.3, y - 16);
            cairo_curve_to(cr, cx + dir * w * 0.1, y + h * 0.5, cx + dir * w * 0.2, y + h, cx + dir * w * 0.05, y + h + 20);
            cairo_line_to(cr, cx - dir * 14, y + h + 20);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0.85, 0.3, 0.4);
            cairo_fill(cr);
        }
    }
}

// The point (x, y) is the middle of the pot's base, so a caller passes the surface the plant
// stands on; s scales the whole plant.
void plant(cairo_t* cr, double x, double y, double s) {
    roundedRect(cr, x - s * 0.3, y - s * 0.4, s * 0.6, s * 0.4, s * 0.06);
    cairo_set_source_rgb(cr, 0.8, 0.45, 0.25);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.65, 0.3);
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x + i * s * 0.1, y - s * 0.45);
        // Five leaves tilt from -0.7 to 0.7 radians. The circle's lowest point lies on the origin,
        // so each leaf turns about its base.
        cairo_rotate(cr, i * 0.35);
        cairo_scale(cr, 0.35, 1);
        cairo_arc(cr, 0, -s * 0.3, s * 0.3, 0, 2 * kPi);
        // Restoring before the fill is fine, as cairo's path is not part of the saved state: the
        // leaf keeps its narrow shape while the next one starts from an unscaled matrix.
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// Levels add up: 1 has the bare room and window, 2 adds the picture and rug, 3 the curtains, shelf
// and plants, 4 the wallpaper stripes, a golden picture frame and the chandelier.
void room(Canvas& c, int level, const Colour& wall, const Colour& floor) {
    cairo_t* cr = c.cr();
    // The floor starts just above the room's walking area (y 230 on the 800-point stage).
    const double w = c.width(), h = c.height(), horizon = h * 0.26;
    cairo_rectangle(cr, 0, 0, w, horizon);
    fillVertical(cr, 0, horizon, wall.lighter(0.25), wall);
    if (level >= 4) { // wallpaper stripes
        for (double x = 0; x < w; x += 40) {
            cairo_rectangle(cr, x, 0, 16, horizon);
            setColour(cr, wall.lighter(0.35), 0.5);
            cairo_fill(cr);
        }
    }
    // floor planks in perspective
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    fillVertical(cr, horizon, h, floor.darker(0.1), floor.lighter(0.1));
    setColour(cr, floor.darker(0.3), 0.6);
    cairo_set_line_width(cr, 1.5);
    // Lines stand 30 apart at the horizon and 110 apart at the bottom edge, which makes the planks
    // fan out towards the viewer.
    for (int i = -6; i <= 6; ++i) {
        cairo_move_to(cr, w / 2 + i * 30, horizon);
        cairo_line_to(cr, w / 2 + i * 110, h);
        cairo_stroke(cr);
    }
    // Gaps widen with the distance from the horizon: lines fall at 40, 90 and 152.5 below it. The
    // step is never under 40, so the loop ends.
    for (double y = horizon + 40; y < h; y += 40 + (y - horizon) * 0.25) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        cairo_stroke(cr);
    }
    // skirting board
    cairo_rectangle(cr, 0, horizon - 14, w, 16);
    // The board reaches 14 pixels above the horizon and 2 below it, covering the seam between wall
    // and floor.
    setColour(cr, floor.darker(0.35));
    cairo_fill(cr);
    window(cr, w * 0.58, h * 0.075, w * 0.3, h * 0.15, level >= 3);
    if (level >= 2) { // framed picture of a creature and a rug
        cairo_rectangle(cr, w * 0.12, h * 0.08, w * 0.26, h * 0.12);
        cairo_set_source_rgb(cr, level >= 4 ? 0.85 : 0.55, level >= 4 ? 0.65 : 0.35, level >= 4 ? 0.15 : 0.15);
        cairo_fill(cr);
        cairo_rectangle(cr, w * 0.12 + 7, h * 0.08 + 7, w * 0.26 - 14, h * 0.12 - 14);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.85);
        cairo_fill(cr);
        drawCreature(cr, w * 0.25, h * 0.145, h * 0.03, {0.55, 0.85, 0.45, 1}, 0);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.62);
        // Flattens the circle into an ellipse 0.32 times as high as wide, so the rug appears to
        // lie on the floor.
        cairo_scale(cr, 1, 0.32);
        cairo_arc(cr, 0, 0, w * 0.38, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.85, 0.35, 0.35, 0.75);
        cairo_fill(cr);
    }
    if (level >= 3) { // shelf and plants
        cairo_rectangle(cr, w * 0.42, h * 0.2, w * 0.12, 8);
        setColour(cr, floor.darker(0.25));
        cairo_fill(cr);
        // Both pots use the shelf's top edge, h * 0.2, as their base; change one and the other
        // must follow.
        plant(cr, w * 0.45, h * 0.2, 30);
        plant(cr, w * 0.51, h * 0.2, 24);
        plant(cr, w * 0.93, horizon + 24, 60);
    }
    if (level >= 4) { // chandelier
        cairo_move_to(cr, w / 2, 0);
        cairo_line_to(cr, w / 2, h * 0.05);
        cairo_set_source_rgb(cr, 0.75, 0.6, 0.2);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int i = -2; i <= 2; ++i) {
            // Lamps sit 22 pixels apart and rise by 4 per step from the middle, so the outermost
            // hang 8 higher and form a shallow curve.
            cairo_arc(cr, w / 2 + i * 22, h * 0.07 + std::abs(i) * -4, 7, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 1.0, 0.9, 0.5);
            cairo_fill(cr);
        }
    }
}


// One layout of the exit popup's panel: a wooden frame, a cream board, the tray the four game
// icons sit in, the window the exit ad shows through, and a creature waving good-bye.
void exitPanel(cairo_t* cr, double x, double y, double w, double h, double trayX, double trayY, double trayW,
               double trayH, double creatureX, double creatureY, const Colour& wood) {
    // The shadow ends at y + h - 2 and the frame at y + h - 6, so a 4-pixel strip of shadow shows
    // below.
    roundedRect(cr, x + 4, y + 8, w - 8, h - 10, 34);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - 6, 34);
    fillVertical(cr, y, y + h, wood.lighter(0.25), wood.darker(0.2));
    roundedRect(cr, x + 14, y + 14, w - 28, h - 34, 24);
    fillVertical(cr, y, y + h, {1.0, 0.98, 0.92, 1}, {0.98, 0.9, 0.76, 1});
    // polka dots on the board
    cairo_save(cr);
    // The same shape as the board, now used as a clip, since dots near the edges would spill onto
    // the wood. The surrounding save and restore end the clip before the tray is drawn.
    roundedRect(cr, x + 14, y + 14, w - 28, h - 34, 24);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1.0, 0.75, 0.45, 0.18);
    // Rows start 30 below the top and are 46 apart, so the integer division gives 0, 1, 2 and each
    // odd row shifts by 23, half a column.
    for (double dy = y + 30; dy < y + h; dy += 46)
        for (double dx = x + 30 + (static_cast<int>((dy - y) / 46) % 2) * 23; dx < x + w; dx += 46) {
            // Without a new sub-path, cairo would join each dot to the one before with a line, and
            // the single fill below would include those shapes.
            cairo_new_sub_path(cr);
            cairo_arc(cr, dx, dy, 6, 0, 2 * kPi);
        }
    cairo_fill(cr);
    cairo_restore(cr);
    // the icon tray
    roundedRect(cr, trayX, trayY, trayW, trayH, 16);
    fillVertical(cr, trayY, trayY + trayH, {0.55, 0.78, 0.95, 1}, {0.35, 0.6, 0.88, 1});
    roundedRect(cr, trayX + 5, trayY + 5, trayW - 10, trayH - 10, 12);
    setColour(cr, {1, 1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Stars alternate between the tray's top and bottom edges; the division by 3 puts the
        // first and last 10 pixels in from the sides.
        star(cr, trayX + 10 + i * (trayW - 20) / 3.0, trayY + (i % 2 ? trayH - 6 : 6), 7, 3, 5);
        cairo_set_source_rgba(cr, 1.0, 0.9, 0.35, 0.95);
        cairo_fill(cr);
    }
    // the ad window in the middle
    const double cx = x + w / 2, cy = y + h / 2 - 3;
    // The border is 8 pixels wide around the 300x250 opening that follows, hence 316x266.
    roundedRect(cr, cx - 158, cy - 133, 316, 266, 12);
    setColour(cr, wood.darker(0.1));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 150, cy - 125, 300, 250);
    fillVertical(cr, cy - 125, cy + 125, {0.93, 0.93, 0.95, 1}, {0.82, 0.83, 0.88, 1});
    drawGlyph(cr, "picture", cx, cy, 60, {0.7, 0.72, 0.78, 1});
    drawCreature(cr, creatureX, creatureY, 30, {0.55, 0.85, 0.45, 1}, 1);
}

// Draws both layouts side by side in one bitmap, with the landscape one starting at portraitW. The
// default sizes need a canvas of 1340x740, and cairo drops whatever falls outside.
void exitBg(Canvas& c, const Colour& wood, double portraitW, double portraitH, double landW, double landH) {
    cairo_t* cr = c.cr();
    // portrait: icons at the top, the buttons at the bottom
    exitPanel(cr, 0, 0, portraitW, portraitH, 14, 37, portraitW - 28, 130, portraitW - 70, 205, wood);
    // landscape, beside it: the buttons to the sides, icons below the ad
    const double lx = portraitW;
    // At the default width of 880, the 436-wide tray has 222 pixels on either side and so sits in
    // the centre. The offset is fixed and does not follow landW.
    exitPanel(cr, lx, 0, landW, landH, lx + 222, landH - 112, 436, 104, lx + 70, 70, wood);
}

// Lays out one button per caption from left to right, frameW apart, so the canvas must be at least
// frameW times the number of captions wide. The 4-pixel inset leaves 8 pixels between neighbouring
// faces.
void exitButton(Canvas& c, const Colour& base, const std::vector<std::string>& captions, double frameW) {
    cairo_t* cr = c.cr();
    const double h = c.height();
    for (size_t i = 0; i < captions.size(); ++i) {
        const double x = frameW * static_cast<double>(i);
        drawButtonFace(cr, x + 4, 4, frameW - 8, h - 8, base, false);
        drawText(cr, captions[i], i == 0 ? 0 : 1, x + 18, 12, frameW - 36, h - 28, {1, 1, 1, 1}, base.darker(0.5), 3);
    }
}

} // namespace

bool generateBitmaps(GenContext& ctx) {
    std::ifstream in(ctx.recipes / "bitmaps.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Parsing with exceptions off returns a discarded value on bad text. A missing file reads as
    // empty text, which does not parse either, so the check below catches both.
    nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("bitmaps") || !doc["bitmaps"].is_array()) {
        ctx.fail("bitmaps.json is missing or not a bitmap list");
        return false;
    }
    const std::filesystem::path dir = ctx.out / "bitmaps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const nlohmann::json& b : doc["bitmaps"]) {
        const std::string name = b.value("name", "");
        const std::string kind = b.value("kind", "");
        const int w = b.value("w", 0), h = b.value("h", 0);
        // Checked before the canvas is made; the error is kept and the loop moves on to the next
        // item.
        if (name.empty() || w <= 0 || h <= 0) {
            ctx.fail("a bitmap lacks a name or a size");
            continue;
        }
        Canvas canvas(w, h);
        if (kind == "logo") logo(canvas, colourOf(b, "color", "#ffffff"));
        else if (kind == "sideMask") sideMask(canvas, colourOf(b, "color", "#000000"));
        else if (kind == "bandMask") bandMask(canvas, colourOf(b, "color", "#000000"));
        else if (kind == "room")
            room(canvas, b.value("level", 1), colourOf(b, "wall", "#eeeeee"), colourOf(b, "floor", "#aa8866"));
        else if (kind == "exitBg")
            exitBg(canvas, colourOf(b, "color", "#8a5a32"), b.value("portraitW", 460.0), b.value("portraitH", 740.0),
                   b.value("landW", 880.0), b.value("landH", 480.0));
        else if (kind == "exitButton")
            exitButton(canvas, colourOf(b, "color", "#44aa44"), b.value("captions", std::vector<std::string>{}),
                       b.value("frameW", 200.0));
        else {
            // Skipping here keeps a blank canvas from being saved under this name.
            ctx.fail(name + ": unknown bitmap kind '" + kind + "'");
            continue;
        }
        cairo_surface_flush(canvas.surface());
        if (cairo_surface_write_to_png(canvas.surface(), (dir / (name + ".png")).string().c_str()) != CAIRO_STATUS_SUCCESS)
            ctx.fail("cannot write bitmap " + name);
    }
    // Any error already in the context counts too, so one bad item makes the whole call return
    // false even though the others were written.
    return ctx.errors.empty();
}

} // namespace gen
