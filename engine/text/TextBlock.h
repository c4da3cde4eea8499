#pragma once
// The state of a text field apart from the display tree: its text (plain or simple HTML),
// box, font and alignment, with the layout cached until something changes. Sizes are in
// points; layout and bitmap are made at the content scale, in device pixels.
#include "engine/core/Bitmap.h"
#include "engine/core/Geometry.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextGlow.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class TextBlock {
public:
    explicit TextBlock(double width = 100, double height = 20, std::string text = "",
                       FontLibrary* fonts = nullptr);

    // Device pixels per point for every block made afterwards and for blocks that keep the default.
    static void setDefaultContentScale(double scale);
    static double defaultContentScale();

    const std::string& text() const { return text_; }
    bool isHtml() const { return html_; }
    void setText(std::string text);       // shown as is; only "\n" is special
    void setHtmlText(std::string html);   // the simple HTML subset (see HtmlText.h)

    double boxWidth() const { return format_.width; }
    void setBoxWidth(double w);
    // The box height; with auto-size this follows the text.
    double boxHeight();
    void setBoxHeight(double h);

    const std::string& fontName() const { return format_.fontName; }
    void setFontName(std::string name);
    int fontSize() const { return format_.size; }
    void setFontSize(int size);
    bool bold() const { return bold_; }
    void setBold(bool b);
    uint32_t color() const { return color_; }   // 0xRRGGBB
    void setColor(uint32_t rgb);
    HAlign hAlign() const { return format_.hAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return format_.vAlign; }
    void setVAlign(VAlign a);
    bool wordWrap() const { return format_.wordWrap; }
    void setWordWrap(bool on);
    bool autoScale() const { return format_.autoScale; }
    void setAutoScale(bool on);
    bool autoSize() const { return format_.autoSize; }
    void setAutoSize(bool on);

    // An outline-like glow around the letters; none by default.
    const std::optional<TextGlow>& glow() const { return glow_; }
    void setGlow(std::optional<TextGlow> glow);
    // How far the picture reaches beyond the box on every side (the glow), in points.
    double picturePadding() const;

    double contentScale() const { return scale_; }
    void setContentScale(double scale);

    // Where the text lies inside the box, in points.
    Rect textBounds();
    // The font size actually used after auto-scale, in points.
    double usedFontSize();
    // Number of laid-out lines.
    size_t numLines();

    // Device-pixel layout at the content scale (cached).
    const TextLayout& layout();
    // The text drawn into a fresh transparent bitmap, in device pixels: the box, grown by
    // picturePadding() on every side.
    Bitmap renderBitmap();
    // Grows whenever the picture would change.
    uint64_t revision() const { return revision_; }

private:
    void changed();

    FontLibrary* fonts_;
    std::string text_;
    bool html_ = false;
    TextFormat format_;
    bool bold_ = false;
    uint32_t color_ = 0x000000;
    std::optional<TextGlow> glow_;
    double scale_;
    uint64_t revision_ = 1;
    uint64_t layoutRevision_ = 0;
    TextLayout layout_;
};

} // namespace eng
