// The pictures the portal serves for the default settings (recipes/portal.json): house-ad banners,
// new-game banners, the partner image ad, the premium partner's banners and the image notices,
// under portal/<folder>/<name>.
#include "Modules.h"
#include "Painter.h"
#include "Recipe.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// What one advertised game looks like, read from the recipe's titles. The names are indexed by
// language number.
struct Title {
    std::vector<std::string> name;
    Colour sky, ground, creature;
};

// Falls back when the key is absent or not a string. A string that does not parse does not use the
// fallback; it gives a default Colour.
Colour colourAt(const nlohmann::json& j, const char* key, const char* fallback) {
    const std::string s = j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : fallback;
    return Colour::parse(s).value_or(Colour{});
}

// A language past the end of the list gets the first text, and so does a negative one, because the
// cast turns it into a huge index. An empty list gives an empty string.
std::string textIn(const std::vector<std::string>& texts, int lang) {
    if (texts.empty()) return {};
    return texts[static_cast<size_t>(lang) < texts.size() ? static_cast<size_t>(lang) : 0];
}

// Sky, sun rays and a rolling hill: the scene every promotion picture stands on.
void scene(cairo_t* cr, double w, double h, const Title& t, double hillY) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, t.sky.lighter(0.35), t.sky);
    cairo_save(cr);
    // The rays fan out from a point just above the top edge, near the right. Each wedge starts 30
    // degrees after the last and is about 13 wide, and the radius of 1.2 times the longer side
    // carries them far across the picture.
    cairo_translate(cr, w * 0.82, -h * 0.05);
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, std::max(w, h) * 1.2, i * kPi / 6, i * kPi / 6 + kPi / 14);
        cairo_close_path(cr);
    }
    // All wedges share one path and one fill, so the white stays even where they meet at the
    // centre.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        const double cx = w * (0.15 + 0.3 * i), cy = h * (0.14 + 0.05 * (i % 2)), r = h * 0.05 + 6;
        // Starts each cloud without a line from an earlier point. Its three puffs are filled
        // together, so their overlaps do not look denser.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_arc(cr, cx + r * 1.1, cy + r * 0.2, r * 0.8, 0, 2 * kPi);
        cairo_arc(cr, cx - r * 1.0, cy + r * 0.3, r * 0.7, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        cairo_fill(cr);
    }
    // hillY is the height at the left edge; the line ends h * 0.05 higher on the right. Callers
    // place their creatures to suit it.
    cairo_move_to(cr, 0, hillY);
    cairo_curve_to(cr, w * 0.3, hillY - h * 0.12, w * 0.6, hillY + h * 0.08, w, hillY - h * 0.05);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, hillY - h * 0.1, h, t.ground.lighter(0.2), t.ground.darker(0.15));
}

void sparkles(cairo_t* cr, double w, double h, int n, double size) {
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.9);
    for (int i = 0; i < n; ++i) {
        // Multiples of 0.618 and 0.382, wrapped to below 1, scatter the stars without a random
        // source, so each run gives the same picture. Star 0 is at (0.08 w, 0.1 h) and star 1 at
        // about (0.6 w, 0.29 h); none goes lower than 0.6 h.
        star(cr, w * (0.08 + 0.84 * std::fmod(i * 0.618, 1.0)), h * (0.1 + 0.5 * std::fmod(i * 0.382, 1.0)), size,
             size * 0.4, 4);
        cairo_fill(cr);
    }
}

// The two lines touch without a gap: the outer one, 6 wide around an inset of 3, covers 0 to 6,
// and the white one, 2 wide around 7, covers 6 to 8. Drawn last by its callers so it lies over the
// scene.
void frame(cairo_t* cr, double w, double h, double r, const Colour& c) {
    roundedRect(cr, 3, 3, w - 6, h - 6, r);
    setColour(cr, c.darker(0.35));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRect(cr, 7, 7, w - 14, h - 14, r - 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

const Colour kInk{0.25, 0.15, 0.08, 1};
const Colour kGold{1.0, 0.78, 0.2, 1};
const Colour kWhite{1, 1, 1, 1};

// A thin strip across the top of the title screen: the creature, the title and a FREE pill.
void houseBanner(Canvas& c, const Title& t, int lang) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    scene(cr, w, h, t, h * 0.8);
    sparkles(cr, w, h, 6, h * 0.08);
    drawCreature(cr, h * 0.72, h * 0.58, h * 0.36, t.creature, 0);
    drawCreature(cr, h * 1.45, h * 0.66, h * 0.26, t.creature.mix(t.sky, 0.4), 2);
    // The text column is what remains between the creatures and the pill, so the banner has to be
    // clearly wider than 4.2 times its height. At 640 x 100 it runs from x 200 to 420 and the pill
    // from 435 to 615.
    drawText(cr, textIn(t.name, lang), lang, h * 2.0, h * 0.1, w - h * 4.2, h * 0.58, kWhite, kInk, 3);
    drawText(cr, lang == 0 ? "지금 무료로 만나보세요" : lang == 2 ? "今すぐ無料で遊ぼう" : "Play it free now", lang, h * 2.0,
             h * 0.62, w - h * 4.2, h * 0.3, t.sky.darker(0.6), kWhite, 1.5, false);
    drawButtonFace(cr, w - h * 2.05, h * 0.2, h * 1.8, h * 0.6, {0.95, 0.45, 0.2, 1}, false);
    drawText(cr, "FREE", 1, w - h * 2.0, h * 0.24, h * 1.7, h * 0.48, kWhite, {0.55, 0.2, 0.05, 1}, 2);
    frame(cr, w, h, 8, t.sky);
}

// A banner row of the new-games list: the scene with the family, the title and a store button.
void newGame(Canvas& c, const Title& t, int lang) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    scene(cr, w, h, t, h * 0.7);
    sparkles(cr, w, h, 8, 7);
    softEllipse(cr, w * 0.27, h * 0.86, 70, 14, {0, 0, 0, 1}, 0.25, 0.12);
    // The creatures and their shadow have pixel sizes while their places are fractions of the
    // canvas, so a banner of another size changes how they fit together.
    drawCreature(cr, w * 0.22, h * 0.62, 44, t.creature, 0);
    drawCreature(cr, w * 0.38, h * 0.72, 28, t.creature.mix({1, 1, 1, 1}, 0.35), 2);
    roundedRect(cr, w * 0.48, h * 0.12, w * 0.48, h * 0.42, 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.78);
    cairo_fill(cr);
    drawText(cr, textIn(t.name, lang), lang, w * 0.5, h * 0.15, w * 0.44, h * 0.36, t.sky.darker(0.55), kWhite, 2);
    drawButtonFace(cr, w * 0.56, h * 0.62, w * 0.34, h * 0.25, {0.3, 0.75, 0.3, 1}, false);
    drawText(cr, lang == 0 ? "다운로드" : lang == 2 ? "ダウンロード" : "DOWNLOAD", lang, w * 0.58, h * 0.645, w * 0.3,
             h * 0.19, kWhite, {0.1, 0.35, 0.1, 1}, 2);
    frame(cr, w, h, 16, t.sky);
}

// The full-picture offers: the partner install ad and the event notice; a ribbon headline, the
// family in the scene, the offer's line and a call to action.
void poster(Canvas& c, const Title& t, int lang, const std::vector<std::string>& lines, bool partner) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The clip keeps the scene's square fills out of the rounded corners. It has to be lifted
    // before the frame is drawn.
    roundedRect(cr, 0, 0, w, h, 22);
    cairo_clip(cr);
    scene(cr, w, h, t, h * 0.62);
    sparkles(cr, w, h, 12, 10);
    // headline ribbon
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, w - 10, 40);
    cairo_line_to(cr, w - 30, 78);
    cairo_line_to(cr, w - 10, 116);
    cairo_line_to(cr, 10, 116);
    cairo_line_to(cr, 30, 78);
    cairo_close_path(cr);
    fillVertical(cr, 40, 116, {0.95, 0.35, 0.35, 1}, {0.75, 0.15, 0.2, 1});
    // lines holds one text per language, not several rows, so a single entry is shown here.
    drawText(cr, textIn(lines, lang), lang, 44, 46, w - 88, 64, kWhite, {0.45, 0.05, 0.1, 1}, 3);
    // the offer: a big ruby with the creatures
    if (partner) {
        softEllipse(cr, w / 2, h * 0.36, 110, 90, kGold, 0.6, 0.3);
        drawGlyph(cr, "ruby", w / 2, h * 0.36, 120, {0.9, 0.15, 0.35, 1});
        drawText(cr, "x50", 1, w * 0.58, h * 0.42, 120, 56, kGold, kInk, 3);
    } else {
        const double bx = w / 2 - 90, by = h * 0.3;
        roundedRect(cr, bx, by, 180, 120, 16);
        fillVertical(cr, by, by + 120, {0.98, 0.85, 0.4, 1}, {0.9, 0.6, 0.15, 1});
        drawGlyph(cr, "ruby", bx + 55, by + 62, 60, {0.9, 0.15, 0.35, 1});
        drawGlyph(cr, "coin", bx + 125, by + 62, 56, kGold);
        drawText(cr, "SALE", 1, bx + 20, by - 38, 140, 36, kWhite, {0.75, 0.15, 0.2, 1}, 3);
    }
    drawCreature(cr, w * 0.27, h * 0.7, 60, t.creature, 0);
    drawCreature(cr, w * 0.73, h * 0.72, 50, t.creature.mix(t.sky, 0.3), 2);
    drawText(cr, textIn(t.name, lang), lang, 30, h * 0.79, w - 60, 40, kWhite, kInk, 3);
    drawButtonFace(cr, w * 0.2, h * 0.87, w * 0.6, 54, {0.3, 0.75, 0.3, 1}, false);
    const std::string cta = partner ? (lang == 0 ? "설치하기" : lang == 2 ? "インストール" : "INSTALL")
                                    : (lang == 0 ? "상점 가기" : lang == 2 ? "ショップへ" : "GO TO SHOP");
    drawText(cr, cta, lang, w * 0.24, h * 0.87 + 6, w * 0.52, 40, kWhite, {0.1, 0.35, 0.1, 1}, 2);
    cairo_reset_clip(cr);
    frame(cr, w, h, 22, {0.95, 0.7, 0.3, 1});
}

// The premium partner's banner of the check-in: a keyboard app's keys beside the creature, its
// name and the daily bonus ruby.
void premiumBanner(Canvas& c, const Title& t, int lang, const std::vector<std::string>& lines) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h, 14);
    cairo_clip(cr);
    scene(cr, w, h, t, h * 0.78);
    sparkles(cr, w, h, 6, 6);
    // A small keyboard: a plate with three rows of keys.
    const double kx = 12, ky = h * 0.2, kw = h * 1.25, kh = h * 0.62;
    roundedRect(cr, kx, ky, kw, kh, 8);
    fillVertical(cr, ky, ky + kh, {0.35, 0.35, 0.45, 1}, {0.2, 0.2, 0.3, 1});
    const int cols[] = {6, 5, 4};
    for (int r = 0; r < 3; ++r) {
        // Key width is worked out from six columns for all rows. At h = 100 the plate is 125 wide,
        // a key about 16.2 and the step from key to key about 19.2.
        const double kwid = (kw - 10) / 6 - 3, y = ky + 6 + r * (kh - 10) / 3;
        // A shorter row moves in by half a step for each key it lacks, which centres it: about 9.6
        // for five keys and 19.2 for four.
        const double x0 = kx + 6 + (6 - cols[r]) * (kwid + 3) / 2;
        for (int k = 0; k < cols[r]; ++k) {
            roundedRect(cr, x0 + k * (kwid + 3), y, kwid, (kh - 10) / 3 - 3, 3);
            // The middle key of the second row is gold, the others nearly white.
            cairo_set_source_rgb(cr, r == 1 && k == 2 ? 1.0 : 0.95, r == 1 && k == 2 ? 0.75 : 0.95, r == 1 && k == 2 ? 0.2 : 0.98);
            cairo_fill(cr);
        }
    }
    drawCreature(cr, kx + kw + h * 0.32, h * 0.62, h * 0.26, t.creature, 0);
    // Text starts after the keyboard and the creature and stops 0.95 h before the right edge,
    // where the ruby is centred at 0.48 h. At h = 100 that is from x 202 to w - 95.
    const double tx = kx + kw + h * 0.65;
    drawText(cr, textIn(lines, lang), lang, tx, h * 0.1, w - tx - h * 0.95, h * 0.46, kWhite, kInk, 2.5);
    drawText(cr, lang == 0 ? "매일 보너스 루비!" : lang == 2 ? "毎日ボーナスルビー!" : "Daily bonus ruby!", lang, tx, h * 0.56,
             w - tx - h * 0.95, h * 0.3, t.sky.darker(0.6), kWhite, 1.5, false);
    softEllipse(cr, w - h * 0.48, h * 0.48, h * 0.42, h * 0.42, kGold, 0.7, 0.3);
    drawGlyph(cr, "ruby", w - h * 0.48, h * 0.48, h * 0.6, {0.9, 0.15, 0.35, 1});
    cairo_reset_clip(cr);
    frame(cr, w, h, 14, {0.6, 0.35, 0.9, 1});
}

} // namespace

// Draws every picture of the recipe and writes it as a PNG. A bad entry is reported and skipped so
// that one run shows all such problems; an unusable recipe ends the run at once.
bool generatePortal(GenContext& ctx) {
    std::ifstream in(ctx.recipes / "portal.json");
    // Exceptions are switched off for parsing, so a missing file, which reads as empty input, and
    // broken JSON both come back as a discarded value.
    const auto recipe = nlohmann::json::parse(in, nullptr, false);
    if (recipe.is_discarded() || !recipe.is_object()) {
        ctx.fail("portal.json is missing or not JSON");
        return false;
    }
    for (const auto& p : recipe.value("pictures", nlohmann::json::array())) {
        const std::string folder = p.value("folder", ""), name = p.value("name", ""), kind = p.value("kind", "");
        const std::string code = p.value("title", "");
        const int w = p.value("width", 0), h = p.value("height", 0), lang = p.value("lang", 1);
        const auto tj = recipe["titles"].value(code, nlohmann::json::object());
        // A title code that is not listed gives an empty object and is caught here. A listed title
        // without a name passes, and its pictures are drawn with an empty name.
        if (folder.empty() || name.empty() || w <= 0 || h <= 0 || tj.empty()) {
            ctx.fail("portal picture " + name + " lacks a folder, a size or a known title");
            continue;
        }
        const Title t{tj.value("name", std::vector<std::string>{}), colourAt(tj, "sky", "#88ccee"),
                      colourAt(tj, "ground", "#88cc66"), colourAt(tj, "creature", "#ffaa66")};
        const auto lines = p.value("lines", std::vector<std::string>{});
        Canvas canvas(w, h);
        if (kind == "houseBanner") houseBanner(canvas, t, lang);
        else if (kind == "newGame") newGame(canvas, t, lang);
        else if (kind == "partner") poster(canvas, t, lang, lines, true);
        else if (kind == "notice") poster(canvas, t, lang, lines, false);
        else if (kind == "premium") premiumBanner(canvas, t, lang, lines);
        else {
            // Leaves before anything is written, so an unknown kind produces no blank picture.
            ctx.fail(name + ": unknown portal picture kind '" + kind + "'");
            continue;
        }
        // Finishes pending drawing before the surface's pixels are read.
        cairo_surface_flush(canvas.surface());
        const auto dir = ctx.out / "portal" / folder;
        std::error_code ec;
        // The error code is not looked at here; if the folder could not be made, the write below
        // fails and is reported. The file takes its name from the recipe unchanged, extension
        // included.
        std::filesystem::create_directories(dir, ec);
        if (cairo_surface_write_to_png(canvas.surface(), (dir / name).string().c_str()) != CAIRO_STATUS_SUCCESS)
            ctx.fail("cannot write portal picture " + name);
    }
    // False as well when an earlier step has already recorded an error in the shared context.
    return ctx.errors.empty();
}

} // namespace gen
