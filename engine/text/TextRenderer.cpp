/*
 * Draws each run of a layout at its rounded baseline; fontName should be the one the layout was
 * measured with, or the glyphs will not match its positions.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

Bitmap renderText(const TextLayout& layout, std::string_view fontName, FontLibrary& fonts) {
    // The small slack stops rounding noise such as 100.0000001 from adding a pixel.
    const int w = static_cast<int>(std::ceil(layout.width - 1e-6));
    const int h = static_cast<int>(std::ceil(layout.height - 1e-6));
    Bitmap out(std::max(w, 0), std::max(h, 0), 0);
    if (out.empty()) return out;
    for (const auto& run : layout.runs) {
        const FontRequest font{fontName, layout.fontSize, run.bold};
        fonts.drawText(out, run.text, font, run.color, static_cast<int>(std::lround(run.x)),
                       static_cast<int>(std::lround(run.y + layout.baseline)));
    }
    return out;
}

} // namespace eng
