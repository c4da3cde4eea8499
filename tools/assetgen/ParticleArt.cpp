/*
 * Draws the small pictures used by particle effects, chosen by name, and supplies the list of
 * those names. Several names share a shape: a round glow, a five-pointed star or a four-pointed
 * sparkle. Names and drawing branches are kept separately, so a new picture needs an entry in
 * both.
 */
#include "ParticleArt.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace gen {
namespace {

constexpr double kPi = std::numbers::pi;

// Centres the star at (c, c), so it suits square pictures. Here inner is a fraction of r, not a
// radius: r = 15 with 0.45 puts the notches at 6.75.
void starPath(cairo_t* cr, double c, double r, int points, double inner) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double rr = i % 2 == 0 ? r : r * inner;
        if (i == 0) cairo_move_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
        else cairo_line_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& particlePictureNames() {
    static const std::vector<std::string> names = {"eatPS0000",  "bubblePS0000", "diamondPS0000", "starPS0000",
                                                   "evolPS0000", "evol2PS0000",  "crossPS0000",   "energyPS0000",
                                                   "feverStarPS0000", "adfreeParticle0000", "evtPs0000"};
    return names;
}

PackedImage drawParticlePicture(const std::string& name) {
    const int size = 32;
    const double c = size / 2.0;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    bool known = true;
    if (name == "eatPS0000" || name == "evolPS0000" || name == "energyPS0000" || name == "adfreeParticle0000") {
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.6);
        // The glow reaches zero alpha at radius 16, the edge of the picture, so the corners stay
        // transparent.
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else if (name == "bubblePS0000") {
        cairo_arc(cr, c, c, c - 3, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_stroke(cr);
        cairo_arc(cr, c - 5, c - 5, 3, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (name == "diamondPS0000") {
        cairo_move_to(cr, c, 2);
        cairo_line_to(cr, size - 6, c);
        cairo_line_to(cr, c, size - 2);
        cairo_line_to(cr, 6, c);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 1);
        cairo_fill(cr);
    } else if (name == "starPS0000" || name == "feverStarPS0000" || name == "evtPs0000") {
        // A radius of c - 1 = 15 keeps the tips one pixel inside the picture.
        starPath(cr, c, c - 1, 5, 0.45);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else if (name == "evol2PS0000" || name == "crossPS0000") {
        starPath(cr, c, c - 1, 4, 0.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else {
        known = false;
    }
    cairo_destroy(cr);
    // The conversion must run before the surface is destroyed. An unknown name yields a
    // default-constructed image.
    PackedImage img = known ? imageFromSurface(name, s) : PackedImage{};
    cairo_surface_destroy(s);
    return img;
}

} // namespace gen
