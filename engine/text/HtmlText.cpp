/*
 * Turns a string into styled spans in a single pass from left to right. parseHtml gathers decoded
 * text in a buffer and hands it to a SpanBuilder just before a font or b tag changes the style,
 * then once more at the end. Colours nest on a stack whose bottom entry is the base colour, while
 * bold is a depth counter. plainSpans feeds the same builder, so line endings and merging follow
 * the same rules on both paths. escapeHtml writes entities that decodeEntity reads back.
 */
#include "engine/text/HtmlText.h"

#include "engine/text/Utf8.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <optional>

namespace eng {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns -1 for a character that is no hex digit. decodeEntity uses it for decimal digits too and
// rejects values above 9 itself.
int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Takes six or three hex digits, bare or after '#' or "0x". Any other length or a non-hex
// character gives std::nullopt, and parseHtml then stays with the colour in force.
std::optional<uint32_t> parseColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') v.remove_prefix(1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.remove_prefix(2);
    if (v.size() != 6 && v.size() != 3) return std::nullopt;
    uint32_t c = 0;
    for (char ch : v) {
        const int d = hexValue(ch);
        if (d < 0) return std::nullopt;
        c = (c << 4) | static_cast<uint32_t>(d);
    }
    if (v.size() == 3) {   // #rgb -> #rrggbb
        // Multiplying a digit by 17 writes it twice: 0xF * 17 = 0xFF and 8 * 17 = 0x88, so "f80"
        // becomes 0xFF8800.
        const uint32_t r = (c >> 8) & 0xF, g = (c >> 4) & 0xF, b = c & 0xF;
        c = (r * 17) << 16 | (g * 17) << 8 | (b * 17);
    }
    return c;
}

// Value of one attribute inside a tag body such as "font color='#ff0000' size=3".
std::optional<std::string> attribute(std::string_view body, std::string_view want) {
    // Names are lowercased before the comparison, so want must be lower case. The first match
    // wins, and a name without '=' yields an empty string, which differs from std::nullopt for a
    // name that is absent.
    size_t i = 0;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;   // skip tag name
    while (i < body.size()) {
        while (i < body.size() && (std::isspace(static_cast<unsigned char>(body[i])) || body[i] == '/')) ++i;
        const size_t nameStart = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        const std::string name = lower(body.substr(nameStart, i - nameStart));
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            if (i < body.size() && (body[i] == '\'' || body[i] == '"')) {
                const char q = body[i++];
                const size_t end = body.find(q, i);
                // Without a closing quote the value runs to the end of the body; otherwise i moves
                // past the quote so that the next name starts cleanly.
                const size_t stop = end == std::string_view::npos ? body.size() : end;
                value = std::string(body.substr(i, stop - i));
                i = stop == body.size() ? stop : stop + 1;
            } else {
                const size_t s = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = std::string(body.substr(s, i - s));
            }
        }
        if (name.empty() && i == nameStart) ++i;   // stray character, keep moving
        if (name == want) return value;
    }
    return std::nullopt;
}

// Decodes the entity starting at html[i] == '&'; on success appends it and returns its length.
size_t decodeEntity(std::string_view html, size_t i, std::string& out) {
    const size_t semi = html.find(';', i + 1);
    // Returning 0 tells parseHtml to keep the '&' as text. The distance limit stops a lone '&'
    // from pairing with a far-off ';', yet leaves room for the longest plain code point: in
    // "&#x10FFFF;" the distance is 9.
    if (semi == std::string_view::npos || semi - i > 10) return 0;
    // Lowercasing also covers "&LT;" and the 'X' of "&#X41;", so the tests below need one spelling
    // only.
    const std::string name = lower(html.substr(i + 1, semi - i - 1));
    const size_t len = semi - i + 1;
    if (name == "lt") { out += '<'; return len; }
    if (name == "gt") { out += '>'; return len; }
    if (name == "amp") { out += '&'; return len; }
    if (name == "quot") { out += '"'; return len; }
    if (name == "apos") { out += '\''; return len; }
    if (name == "nbsp") { appendUtf8(out, 0xA0); return len; }
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        char32_t cp = 0;
        // The range test runs after each digit, so cp is at most 0x10FFFF before the next
        // multiplication and cannot overflow 32 bits. For "&#x41;" cp goes 4, then 4 * 16 + 1 =
        // 65, the letter 'A'.
        for (char d : digits) {
            const int v = hexValue(d);
            if (v < 0 || (!hex && v > 9)) return 0;
            cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(v);
            if (cp > 0x10FFFF) return 0;
        }
        appendUtf8(out, cp);
        return len;
    }
    return 0;
}

// Collects text into spans, joining a piece to the previous span when colour and bold are equal.
// pending_ is empty between calls of add, and a "\r\n" pair counts as one break only if both
// characters arrive in the same call.
class SpanBuilder {
public:
    std::vector<TextSpan> spans;
    void add(std::string_view text, uint32_t color, bool bold) {
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            // The '\r' of a pair is skipped and its '\n' is taken on the next turn, while a lone
            // '\r' becomes '\n': "a\r\nb\rc" gives "a\nb\nc".
            if (c == '\r') {
                if (i + 1 < text.size() && text[i + 1] == '\n') continue;
                c = '\n';
            }
            pending_.push_back(c);
        }
        flush(color, bold);
    }

private:
    void flush(uint32_t color, bool bold) {
        // Empty text makes no span, so "a<b></b>c" still ends up as the single span "ac".
        if (pending_.empty()) return;
        if (!spans.empty() && spans.back().color == color && spans.back().bold == bold)
            spans.back().text += pending_;
        else
            spans.push_back({pending_, color, bold});
        pending_.clear();
    }
    std::string pending_;
};

} // namespace

// With "a<font color='#f00'>b</font>c" the opening tag flushes "a" in the base colour and pushes
// 0xFF0000, the closing tag flushes "b" in red and pops, and the final flush adds "c" in the base
// colour.
std::vector<TextSpan> parseHtml(std::string_view html, uint32_t baseColor, bool baseBold) {
    SpanBuilder b;
    std::vector<uint32_t> colors{baseColor};
    int boldDepth = 0;
    std::string text;
    // Has to run before the colour stack or boldDepth is changed, because it gives the whole
    // buffer the style in force at the time of the call.
    auto flush = [&] {
        b.add(text, colors.back(), baseBold || boldDepth > 0);
        text.clear();
    };
    size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '&') {
            const size_t n = decodeEntity(html, i, text);
            // Only the '&' itself is consumed here, so the characters after it are still parsed as
            // usual.
            if (n == 0) { text += '&'; ++i; } else { i += n; }
            continue;
        }
        if (c != '<') { text += c; ++i; continue; }
        // A tag starts with a letter, '/' or '!'; "1 < 2" and a '<' without '>' are text.
        const char next = i + 1 < html.size() ? html[i + 1] : ' ';
        const bool tagStart = std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!';
        const size_t close = tagStart ? html.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            text += c;
            ++i;
            continue;
        }
        std::string_view body = html.substr(i + 1, close - i - 1);
        i = close + 1;
        while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
        const bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        size_t nameEnd = 0;
        while (nameEnd < body.size() && std::isalnum(static_cast<unsigned char>(body[nameEnd]))) ++nameEnd;
        const std::string name = lower(body.substr(0, nameEnd));
        // The name ends at the first character that is not a letter or digit and closing is not
        // looked at, so "<br/>" and "</br>" break the line as well.
        if (name == "br") {
            text += '\n';
        } else if (name == "font") {
            flush();
            if (closing) {
                // A surplus closing tag is ignored, which keeps baseColor on the stack and
                // colors.back() valid.
                if (colors.size() > 1) colors.pop_back();
            } else {
                std::optional<uint32_t> col;
                if (auto v = attribute(body, "color")) col = parseColor(*v);
                // A font tag without a readable colour pushes the current one again, so that its
                // closing tag pops its own entry and not that of an outer tag.
                colors.push_back(col.value_or(colors.back()));
            }
        } else if (name == "b") {
            flush();
            // Stopping at zero keeps a stray closing tag from cancelling a later "<b>". Under
            // baseBold the text stays bold at any depth.
            if (closing) boldDepth = boldDepth > 0 ? boldDepth - 1 : 0;
            else ++boldDepth;
        }
        // every other tag is dropped
    }
    flush();
    // A member of a local object is not moved on return by itself; without std::move the vector
    // would be copied.
    return std::move(b.spans);
}

std::vector<TextSpan> plainSpans(std::string_view text, uint32_t color, bool bold) {
    SpanBuilder b;
    b.add(text, color, bold);
    return std::move(b.spans);
}

std::ostream& operator<<(std::ostream& os, const TextSpan& s) {
    // Room for six hex digits and the terminator; the mask below keeps the number to six digits.
    char col[8];
    std::snprintf(col, sizeof col, "%06X", static_cast<unsigned>(s.color & 0xFFFFFF));
    return os << "{\"" << s.text << "\" #" << col << (s.bold ? " bold}" : "}");
}

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so the '&' of an entity written here is not escaped
    // a second time.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace eng
