/*
 * Keeps a text field's state in points and produces its layout and bitmap in device pixels. A
 * setter that really alters a value raises revision_, and layout() rebuilds only when that number
 * differs from the one it last used, so the measuring getters can be called in any order. layout()
 * multiplies sizes by scale_, and the getters that report points divide by it again. A new glow
 * raises the revision too, because the picture depends on it.
 */
#include "engine/text/TextBlock.h"

#include "engine/text/HtmlText.h"
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Copied into scale_ when a block is constructed, so a later change does not reach blocks that
// already exist.
double gDefaultScale = 1.0;
// Keeps scale_ finite and above zero, which the divisions by it rely on. Zero, negative, infinite
// and NaN input becomes 1, and 20 becomes 8.
double sanitizeScale(double s) { return std::isfinite(s) && s > 0 ? std::min(s, 8.0) : 1.0; }
} // namespace

void TextBlock::setDefaultContentScale(double scale) { gDefaultScale = sanitizeScale(scale); }
double TextBlock::defaultContentScale() { return gDefaultScale; }

// A library passed in is held as a plain pointer and not owned, so it must outlive the block; null
// selects the shared one.
TextBlock::TextBlock(double width, double height, std::string text, FontLibrary* fonts)
    : fonts_(fonts ? fonts : &FontLibrary::shared()), text_(std::move(text)), scale_(gDefaultScale) {
    format_.width = std::max(0.0, width);
    format_.height = std::max(0.0, height);
}

void TextBlock::changed() { ++revision_; }

void TextBlock::setText(std::string text) {
    // The same string still counts as a change if it was markup before, since it is now parsed
    // differently.
    if (text == text_ && !html_) return;
    text_ = std::move(text);
    html_ = false;
    changed();
}

void TextBlock::setHtmlText(std::string html) {
    if (html == text_ && html_) return;
    text_ = std::move(html);
    html_ = true;
    changed();
}

// The return leaves the calling setter, so storing an equal value keeps the cached layout. The
// value expression is evaluated twice and must therefore have no side effects.
#define VN_TEXT_SETTER(field, value) \
    do {                             \
        if ((field) == (value)) return; \
        (field) = (value);           \
        changed();                   \
    } while (0)

void TextBlock::setBoxWidth(double w) { VN_TEXT_SETTER(format_.width, std::max(0.0, w)); }
void TextBlock::setBoxHeight(double h) { VN_TEXT_SETTER(format_.height, std::max(0.0, h)); }
void TextBlock::setFontName(std::string name) { VN_TEXT_SETTER(format_.fontName, name); }
void TextBlock::setFontSize(int size) { VN_TEXT_SETTER(format_.size, std::max(1, size)); }
void TextBlock::setBold(bool b) { VN_TEXT_SETTER(bold_, b); }
void TextBlock::setColor(uint32_t rgb) { VN_TEXT_SETTER(color_, rgb & 0xFFFFFF); }
void TextBlock::setHAlign(HAlign a) { VN_TEXT_SETTER(format_.hAlign, a); }
void TextBlock::setVAlign(VAlign a) { VN_TEXT_SETTER(format_.vAlign, a); }
void TextBlock::setWordWrap(bool on) { VN_TEXT_SETTER(format_.wordWrap, on); }
void TextBlock::setAutoScale(bool on) { VN_TEXT_SETTER(format_.autoScale, on); }
void TextBlock::setAutoSize(bool on) { VN_TEXT_SETTER(format_.autoSize, on); }
void TextBlock::setGlow(std::optional<TextGlow> glow) { VN_TEXT_SETTER(glow_, glow); }
void TextBlock::setContentScale(double scale) { VN_TEXT_SETTER(scale_, sanitizeScale(scale)); }

#undef VN_TEXT_SETTER

const TextLayout& TextBlock::layout() {
    // layoutRevision_ starts at 0 and revision_ at 1, so the first call always builds the layout.
    if (layoutRevision_ == revision_) return layout_;
    TextFormat f = format_;
    f.width = format_.width * scale_;
    f.height = format_.height * scale_;
    // Font sizes are whole pixels of at least 1: size 13 at scale 1.5 is 19.5 and becomes 20.
    f.size = std::max(1, static_cast<int>(std::lround(format_.size * scale_)));
    f.minSize = std::max(1, static_cast<int>(std::lround(format_.minSize * scale_)));
    const auto spans = html_ ? parseHtml(text_, color_, bold_) : plainSpans(text_, color_, bold_);
    layout_ = layoutText(spans, f, *fonts_);
    layoutRevision_ = revision_;
    return layout_;
}

namespace {
// Both picturePadding() and renderBitmap() use this value, so the offset at which the picture is
// placed matches the margin in the bitmap. A blur of 2 at scale 1.5 gives 3 + 1 = 4 pixels, or
// about 2.67 points.
int glowPadPixels(const TextGlow& g, double scale) {
    return static_cast<int>(std::ceil(std::max(0.0, g.blur) * scale)) + 1;
}
} // namespace

double TextBlock::picturePadding() const { return glow_ ? glowPadPixels(*glow_, scale_) / scale_ : 0.0; }

Bitmap TextBlock::renderBitmap() {
    Bitmap text = renderText(layout(), format_.fontName, *fonts_);
    if (!glow_) return text;
    const int blurPx = static_cast<int>(std::lround(std::max(0.0, glow_->blur) * scale_));
    return addGlow(text, *glow_, blurPx, glowPadPixels(*glow_, scale_));
}

double TextBlock::boxHeight() {
    if (!format_.autoSize) return format_.height;
    return layout().height / scale_;
}

Rect TextBlock::textBounds() {
    const Rect b = layout().bounds;
    return {b.x / scale_, b.y / scale_, b.width / scale_, b.height / scale_};
}

double TextBlock::usedFontSize() { return layout().fontSize / scale_; }

size_t TextBlock::numLines() { return layout().lines.size(); }

} // namespace eng
