#include "Bitmaps.h"

#include "Painter.h"
#include "Recipe.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

Colour colourOf(const nlohmann::json& j, const char* key, const char* fallback) {
    auto it = j.find(key);
    std::string s = it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
    return Colour::parse(s).value_or(Colour{});
}

void logo(Canvas& c, const Colour& bg) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), u = w / 480.0;
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, bg, bg.mix({1.0, 0.85, 0.6, 1}, 0.5));
    cairo_set_source_rgba(cr, 1, 0.8, 0.3, 0.5);
    for (int i = 0; i < 7; ++i) {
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
        cairo_move_to(cr, w * (0.15 + i * 0.14), 0);
        cairo_line_to(cr, w * (0.15 + i * 0.14), h);
        setColour(cr, col.lighter(0.12), 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.7, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.5);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void bandMask(Canvas& c, const Colour& col) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, col.lighter(0.1), col.darker(0.3));
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, w, 2);
    setColour(cr, col.lighter(0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void window(cairo_t* cr, double x, double y, double w, double h, bool curtains) {
    roundedRect(cr, x - 8, y - 8, w + 16, h + 16, 6);
    cairo_set_source_rgb(cr, 0.98, 0.97, 0.93);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, {0.45, 0.75, 0.98, 1}, {0.8, 0.93, 1.0, 1});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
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

void plant(cairo_t* cr, double x, double y, double s) {
    roundedRect(cr, x - s * 0.3, y - s * 0.4, s * 0.6, s * 0.4, s * 0.06);
    cairo_set_source_rgb(cr, 0.8, 0.45, 0.25);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.65, 0.3);
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x + i * s * 0.1, y - s * 0.45);
        cairo_rotate(cr, i * 0.35);
        cairo_scale(cr, 0.35, 1);
        cairo_arc(cr, 0, -s * 0.3, s * 0.3, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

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
    for (int i = -6; i <= 6; ++i) {
        cairo_move_to(cr, w / 2 + i * 30, horizon);
        cairo_line_to(cr, w / 2 + i * 110, h);
        cairo_stroke(cr);
    }
    for (double y = horizon + 40; y < h; y += 40 + (y - horizon) * 0.25) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        cairo_stroke(cr);
    }
    // skirting board
    cairo_rectangle(cr, 0, horizon - 14, w, 16);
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
            cairo_arc(cr, w / 2 + i * 22, h * 0.07 + std::abs(i) * -4, 7, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 1.0, 0.9, 0.5);
            cairo_fill(cr);
        }
    }
}

} // namespace

bool generateBitmaps(GenContext& ctx) {
    std::ifstream in(ctx.recipes / "bitmaps.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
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
        else {
            ctx.fail(name + ": unknown bitmap kind '" + kind + "'");
            continue;
        }
        cairo_surface_flush(canvas.surface());
        if (cairo_surface_write_to_png(canvas.surface(), (dir / (name + ".png")).string().c_str()) != CAIRO_STATUS_SUCCESS)
            ctx.fail("cannot write bitmap " + name);
    }
    return ctx.errors.empty();
}

} // namespace gen
