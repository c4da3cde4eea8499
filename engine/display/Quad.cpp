/*
 * Draws an untextured rectangle from the local origin, its colour cut to 24 bits.
 */
#include "engine/display/Quad.h"

#include "engine/render/RenderSupport.h"

namespace eng {

Quad::Quad(double w, double h, uint32_t color) : w_(w), h_(h), color_(color & 0xFFFFFFu) {}

void Quad::render(RenderSupport& support, double parentAlpha) {
    support.drawQuad(nullptr, {0, 0, w_, h_}, color_, parentAlpha);
}

} // namespace eng
