/*
 * Helpers for trimming, upper-casing, HTML-escaping, comparing and measuring text.
 */
#include "server/util/Text.h"

#include "common/Utf8Text.h"

#include <cctype>
#include <cstdint>

namespace srv {

std::optional<size_t> utf8Length(std::string_view s) { return vn::text::utf8Length(s); }

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    // For text that is all blanks b has reached e, and the result is empty.
    return std::string(s.substr(b, e - b));
}

std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: toupper is undefined for the negative values a signed
    // char gives bytes above 127.
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string htmlEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        // Input is read once and output is not read again, so the ampersands written here are not
        // escaped a second time.
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // Unequal lengths mark the result before the loop, so "abc" does not equal "abcd" although the
    // shared part matches.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    // Differences are gathered without an early exit: the number of rounds depends on the shorter
    // length, not on where the texts differ.
    for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace srv
