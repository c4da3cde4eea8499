#pragma once
// The small HTML subset our text fields understand:
//   <font color='#rrggbb'> ... </font>   (nested; an unclosed span runs to the end)
//   <b> ... </b>, <br>, "\n"; entities &lt; &gt; &amp; &quot; &apos; &#NN; &#xHH;
// Any other tag is dropped (its inner text stays); nothing is run or loaded. Text that must
// show exactly as typed goes through escapeHtml first so it can never open a tag.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A stretch of text in one style. Line breaks stay inside the text as '\n'.
struct TextSpan {
    std::string text;
    uint32_t color = 0x000000;   // 0xRRGGBB
    bool bold = false;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// For test diagnostics.
std::ostream& operator<<(std::ostream& os, const TextSpan& s);

// Parses markup into styled spans; neighbouring spans of equal style are merged.
std::vector<TextSpan> parseHtml(std::string_view html, uint32_t baseColor, bool baseBold);

// Plain text as one span ("\r\n" and "\r" become "\n").
std::vector<TextSpan> plainSpans(std::string_view text, uint32_t color, bool bold);

// Makes any text safe to embed in markup.
std::string escapeHtml(std::string_view text);

} // namespace eng
