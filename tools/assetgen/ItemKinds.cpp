// Kinds of the item popups' own pictures.
#include "PictureKinds.h"

namespace gen {
namespace {

const Colour kWhite{1, 1, 1, 1};

// A wide button whose caption sits in its upper part over a dark price strip with a coin, so
// that a price counter laid on the strip stays readable.
void priceButton(Canvas& c, const PictureRecipe&, const FrameSpec& f) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawButtonFace(cr, 0, 0, w, h, f.colour, false);
    const double stripY = h * 0.52, stripH = h * 0.34;
    roundedRect(cr, w * 0.14, stripY, w * 0.72, stripH, stripH / 2);
    setColour(cr, f.colour.darker(0.6), 0.75);
    cairo_fill(cr);
    drawGlyph(cr, "coin", w * 0.14 + stripH * 0.62, stripY + stripH / 2, stripH * 0.8, {1.0, 0.8, 0.2, 1});
    drawText(cr, f.text, f.language, 10, 4, w - 20, stripY - 6, kWhite, f.colour.darker(0.55), 2);
}

} // namespace

void addItemKinds(KindTable& t) { t["priceButton"] = priceButton; }

} // namespace gen
