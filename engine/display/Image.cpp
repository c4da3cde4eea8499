/*
 * Draws a texture over the quad's rectangle, whose size is stored apart from the texture, so a
 * plain swap leaves bounds and hit area as they were.
 */
#include "engine/display/Image.h"

#include "engine/render/RenderSupport.h"

namespace eng {

Image::Image(Texture tex) : Quad(tex.width(), tex.height(), 0xFFFFFF), texture_(std::move(tex)) {}

void Image::setTexture(Texture tex, bool adoptSize) {
    texture_ = std::move(tex);
    if (adoptSize) readjustSize();
}

void Image::readjustSize() {
    w_ = texture_.width();
    h_ = texture_.height();
}

void Image::render(RenderSupport& support, double parentAlpha) {
    if (!texture_.valid()) return;
    support.drawQuad(&texture_, {0, 0, w_, h_}, color_, parentAlpha);
}

} // namespace eng
