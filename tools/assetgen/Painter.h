#pragma once
// Drawing helpers shared by the picture modules: an owned cairo canvas, shapes, glyphs, creatures and text.
#include "Recipe.h"

#include <cairo.h>

#include <string>

namespace gen {

// An ARGB32 surface with its drawing context; cleared to transparent.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColour(cairo_t* cr, const Colour& c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with a top-to-bottom gradient.
void fillVertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom, bool preserve = false);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// A soft elliptical glow or shadow: the colour at alpha a0 in the middle, aMid at 0.6 of the radius, gone
// at the rim.
void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c, double a0, double aMid);

// Draws text centred in the box, shrunk until it fits; language picks the CJK face (-1: guessed from the text).
void drawText(cairo_t* cr, const std::string& text, int language, double x, double y, double w, double h,
              const Colour& fill, const Colour& outline, double outlineWidth, bool bold = true);

// Small symbols used on buttons: plus, note, speaker, camera, pencil, cross, play, ruby, picture, bubble, coin, heart.
void drawGlyph(cairo_t* cr, const std::string& glyph, double cx, double cy, double size, const Colour& colour);

// A small round creature with ears and a face; mood 0 smiling, 1 sleepy, 2 surprised.
void drawCreature(cairo_t* cr, double cx, double cy, double radius, const Colour& body, int mood = 0);

// A glossy button face (pill when round is false, disc when true).
void drawButtonFace(cairo_t* cr, double x, double y, double w, double h, const Colour& base, bool round);

} // namespace gen
