#pragma once
// A texture drawn on a rectangle. The rectangle starts at the texture's size; it can be stretched
// (setSize) and keeps its size across texture swaps unless asked to adopt the new one.
#include "engine/display/Quad.h"
#include "engine/texture/Texture.h"

namespace eng {

class Image : public Quad {
public:
    explicit Image(Texture tex);
    const Texture& texture() const { return texture_; }
    // adoptSize: take the new texture's size; otherwise keep the current rectangle.
    void setTexture(Texture tex, bool adoptSize = false);
    // Back to the texture's own size.
    void readjustSize();
    void render(RenderSupport& support, double parentAlpha) override;

protected:
    Texture texture_;
};

} // namespace eng
