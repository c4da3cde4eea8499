#pragma once
// Sets styled spans into a box: line breaks, word wrap (spaces for Latin and Hangul, between
// any two CJK characters with the usual no-line-start/no-line-end punctuation kept in place),
// overlong words broken by character, auto-scale, auto-size and alignment. Pure: all font
// knowledge comes through FontMetrics.
#include "engine/core/Geometry.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/HtmlText.h"
#include "engine/text/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// One piece of one line in one style. x, y is the top-left of its line box.
struct TextRun {
    std::string text;
    double x = 0, y = 0, width = 0;
    uint32_t color = 0;
    bool bold = false;
};

struct TextLine {
    double x = 0, y = 0, width = 0;   // trailing spaces excluded
    size_t firstRun = 0, runCount = 0;
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    Rect bounds;                // the lines' union in box coordinates
    int fontSize = 0;           // after auto-scale
    double width = 0, height = 0;   // the box, after auto-size
    double lineHeight = 0, baseline = 0;
    bool fits = true;           // false when the text overflows the box at fontSize
};

TextLayout layoutText(const std::vector<TextSpan>& spans, const TextFormat& format, FontMetrics& metrics);

// Line-breaking classes, exposed for tests and for input fields.
bool isBreakSpace(char32_t cp);
bool isCjkChar(char32_t cp);
bool canBreakBetween(char32_t before, char32_t after);

} // namespace eng
