/*
 * Converts between URL-encoded text and plain name and value pairs. parseForm cuts the text at '&'
 * and the first '=' and only then decodes each side, so an escaped %26 or %3D stays part of the
 * data. formValue searches its result, and formEncode is the way back for one component.
 */
#include "server/http/FormText.h"

namespace srv {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<std::string> formDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1 =
            // 65, the letter A.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseForm(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    // The last piece ends at text.size(), so start becomes size + 1 and the loop stops. Empty
    // pieces, as in "a=1&&b=2", are skipped.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const auto pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            auto name = formDecode(pair.substr(0, eq));
            // "a=b=c" gives the value "b=c", because only the first '=' splits.
            auto value = eq == std::string_view::npos ? std::optional<std::string>("") : formDecode(pair.substr(eq + 1));
            if (name && value) out.emplace_back(std::move(*name), std::move(*value));
        }
        start = end + 1;
    }
    return out;
}

std::optional<std::string> formValue(const std::vector<std::pair<std::string, std::string>>& form, std::string_view name) {
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return std::nullopt;
}

std::string formEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // As a signed char a byte from 0x80 up would be negative, and hex[c >> 4] would read
        // before the table.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += ch;
        } else {
            // A space becomes %20, not '+'; formDecode reads both.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace srv
