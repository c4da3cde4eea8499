#pragma once
// What layout needs to know about a font, so layout stays testable without a renderer.
// Sizes and results are in the same unit (device pixels when rendering).
#include <string_view>

namespace eng {

struct FontRequest {
    std::string_view name;   // "Verdana", "" for the device default, anything else falls back
    int size = 12;
    bool bold = false;
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Advance width of a UTF-8 string on one line.
    virtual double textWidth(std::string_view utf8, const FontRequest& font) = 0;
    // Distance from one line's top to the next line's top.
    virtual double lineHeight(const FontRequest& font) = 0;
    // Distance from a line's top to its baseline.
    virtual double baseline(const FontRequest& font) = 0;
};

} // namespace eng
