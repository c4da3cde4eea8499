#pragma once
// A display object showing text in a box: plain or simple-HTML text, font name, size, bold,
// colour, alignment, word wrap, shrink-to-fit and grow-downward. The text is drawn into a bitmap
// at the stage's content scale and shown as one texture, redrawn only after a change.
#include "engine/display/DisplayObject.h"
#include "engine/text/TextBlock.h"
#include "engine/texture/Texture.h"

#include <cstdint>
#include <string>

namespace eng {

class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = "", std::string fontName = "Verdana",
              int fontSize = 12, uint32_t color = 0x000000, bool bold = false);

    const std::string& text() const { return block_.text(); }
    void setText(std::string text) { block_.setText(std::move(text)); }
    // Simple HTML; escape outside text with escapeHtml first.
    void setHtmlText(std::string html) { block_.setHtmlText(std::move(html)); }
    bool isHtml() const { return block_.isHtml(); }

    // The box in local points (not the scale): width fixed, height following the text with autoSize.
    double boxWidth() const { return block_.boxWidth(); }
    double boxHeight() const;
    void setBoxWidth(double w) { block_.setBoxWidth(w); }
    void setBoxHeight(double h) { block_.setBoxHeight(h); }
    void setBoxSize(double w, double h) { block_.setBoxWidth(w); block_.setBoxHeight(h); }

    const std::string& fontName() const { return block_.fontName(); }
    void setFontName(std::string name) { block_.setFontName(std::move(name)); }
    int fontSize() const { return block_.fontSize(); }
    void setFontSize(int size) { block_.setFontSize(size); }
    bool bold() const { return block_.bold(); }
    void setBold(bool b) { block_.setBold(b); }
    uint32_t color() const { return block_.color(); }
    void setColor(uint32_t rgb) { block_.setColor(rgb); }
    HAlign hAlign() const { return block_.hAlign(); }
    void setHAlign(HAlign a) { block_.setHAlign(a); }
    VAlign vAlign() const { return block_.vAlign(); }
    void setVAlign(VAlign a) { block_.setVAlign(a); }
    bool wordWrap() const { return block_.wordWrap(); }
    void setWordWrap(bool on) { block_.setWordWrap(on); }
    bool autoScale() const { return block_.autoScale(); }
    void setAutoScale(bool on) { block_.setAutoScale(on); }
    bool autoSize() const { return block_.autoSize(); }
    void setAutoSize(bool on) { block_.setAutoSize(on); }

    // A glow around the letters (the outline of name labels); std::nullopt removes it.
    const std::optional<TextGlow>& glow() const { return block_.glow(); }
    void setGlow(std::optional<TextGlow> glow) { block_.setGlow(glow); }

    // Where the text lies inside the box, in local points.
    Rect textBounds() const;
    // The size used after shrink-to-fit, in points.
    double usedFontSize() const;
    size_t numLines() const;

    void render(RenderSupport& support, double parentAlpha) override;
    void dispose() override;
    // The current picture (drawn now if out of date); for tests and captures.
    const Texture& texture();

protected:
    Rect localBounds() const override;

private:
    // Brings the block to the stage's content scale before anything is measured.
    TextBlock& synced() const;

    mutable TextBlock block_;
    Texture texture_;
    uint64_t textureRevision_ = 0;
};

} // namespace eng
