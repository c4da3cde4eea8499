/*
 * Shows a TextBlock as one textured quad. Measuring the text and drawing it go through synced(),
 * which first passes the stage's content scale to the block; a new scale raises the block's
 * revision, and layout and texture are then remade on demand. texture() redraws when that revision
 * differs from the one it stored, and render() places the result.
 */
#include "engine/text/TextField.h"

#include "engine/display/Stage.h"
#include "engine/render/RenderSupport.h"

namespace eng {

TextField::TextField(double width, double height, std::string text, std::string fontName, int fontSize,
                     uint32_t color, bool bold)
    : block_(width, height, std::move(text)) {
    block_.setFontName(std::move(fontName));
    block_.setFontSize(fontSize);
    block_.setColor(color);
    block_.setBold(bold);
}

// Off the stage the block keeps the scale it last had. block_ is mutable so that const getters can
// update it here.
TextBlock& TextField::synced() const {
    if (const Stage* s = stage()) block_.setContentScale(s->contentScale());
    return block_;
}

double TextField::boxHeight() const { return synced().boxHeight(); }
Rect TextField::textBounds() const { return synced().textBounds(); }
double TextField::usedFontSize() const { return synced().usedFontSize(); }
size_t TextField::numLines() const { return synced().numLines(); }

Rect TextField::localBounds() const { return {0, 0, block_.boxWidth(), boxHeight()}; }

const Texture& TextField::texture() {
    TextBlock& b = synced();
    if (textureRevision_ != b.revision()) {
        textureRevision_ = b.revision();
        if (b.layout().runs.empty()) texture_ = Texture();   // nothing to draw
        else texture_ = Texture::fromBitmap(b.renderBitmap(), b.contentScale());
    }
    return texture_;
}

void TextField::render(RenderSupport& support, double parentAlpha) {
    const Texture& tex = texture();
    if (!tex.valid()) return;
    // The bitmap exceeds the box by this padding on each side, so starting at -pad puts the box
    // corner back at the local origin. It is read after texture(), which has already updated the
    // scale.
    const double pad = block_.picturePadding();
    support.drawQuad(&tex, Rect{-pad, -pad, tex.width(), tex.height()}, 0xFFFFFF, parentAlpha);
}

void TextField::dispose() {
    texture_ = Texture();
    // Block revisions start at 1 and grow, so 0 matches none of them and a later texture() call
    // draws afresh.
    textureRevision_ = 0;
    DisplayObject::dispose();
}

} // namespace eng
