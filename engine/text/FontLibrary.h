#pragma once
// Opens fonts by name and size, measures and draws text. Every name ("Verdana", the device
// default "", anything unknown) resolves to the CJK-capable face; one font is kept open per
// style (regular, bold) and set to each request's size. Without a usable font file everything measures as zero width, draws nothing
// and one warning is logged.
#include "engine/core/Bitmap.h"
#include "engine/text/FontMetrics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

struct FontFiles {
    std::string regular;
    std::string bold;   // empty: the regular face made bold by the rasteriser
    int faceIndex = 0;
};

// VN_FONT (and VN_FONT_BOLD) override the installed Noto Sans CJK collection.
FontFiles defaultFontFiles();

class FontLibrary final : public FontMetrics {
public:
    FontLibrary();
    explicit FontLibrary(FontFiles files);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process-wide library used by text fields.
    static FontLibrary& shared();

    bool available();

    double textWidth(std::string_view utf8, const FontRequest& font) override;
    double lineHeight(const FontRequest& font) override;
    double baseline(const FontRequest& font) override;

    // Blends one line of text over dst with its baseline at (x, baselineY); clipped to dst.
    void drawText(Bitmap& dst, std::string_view utf8, const FontRequest& font, uint32_t rgb, int x, int baselineY);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
