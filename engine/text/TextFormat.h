#pragma once
// How a block of text is set into its box.
#include <cstdint>
#include <string>

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextFormat {
    std::string fontName = "Verdana";
    double width = 100;            // box size
    double height = 20;
    int size = 12;                 // font size, same unit as the box
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = true;
    bool autoScale = false;        // shrink the size until the text fits the box
    bool autoSize = false;         // the box height follows the text (top edge fixed)
    int minSize = 6;               // auto-scale never goes below this
};

} // namespace eng
