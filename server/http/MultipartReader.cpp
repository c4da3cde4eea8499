/*
 * Splits a form body into parts held in memory. readMultipart takes the boundary from the header
 * through parameter(), steps from delimiter to delimiter and gives each header block to
 * readHeaders, which fills in the part's name, filename and type. The bytes up to the next
 * delimiter become the content. The helpers work on views of the caller's strings, while the parts
 * own copies. A single malformed part discards those already read.
 */
#include "server/http/MultipartReader.h"

#include <cctype>

namespace srv {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The value of parameter `key` in "type; a=1; b="two"" (quoted or bare); none when absent.
std::optional<std::string> parameter(std::string_view header, std::string_view key) {
    // Starts after the type itself. Names are lowered before the comparison but key is not, so
    // callers pass it in lower case.
    size_t at = header.find(';');
    while (at != std::string_view::npos) {
        size_t next = at + 1;
        const auto eq = header.find('=', next);
        if (eq == std::string_view::npos) return std::nullopt;
        const auto name = lower(trimmed(header.substr(next, eq - next)));
        size_t v = eq + 1;
        while (v < header.size() && header[v] == ' ') ++v;
        std::string value;
        if (v < header.size() && header[v] == '"') {
            size_t end = v + 1;
            for (; end < header.size() && header[end] != '"'; ++end) {
                // A backslash makes the next character literal: "a\"b" reads as a"b, and the
                // escaped quote does not end the value.
                if (header[end] == '\\' && end + 1 < header.size()) ++end;
                value += header[end];
            }
            if (end >= header.size()) return std::nullopt;
            // Searching from the closing quote keeps a ';' inside the quotes, as in
            // filename="a;b", from starting a new parameter.
            next = header.find(';', end);
        } else {
            next = header.find(';', v);
            value = std::string(trimmed(header.substr(v, next == std::string_view::npos ? std::string_view::npos : next - v)));
        }
        if (name == key) return value;
        at = next;
    }
    return std::nullopt;
}

// False when a line has no colon or no Content-Disposition with a name was seen; other headers are
// skipped.
bool readHeaders(std::string_view block, MultipartPart& part) {
    bool named = false;
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find("\r\n", start);
        // The caller cuts the block before the blank line, so its last line has no line break;
        // start then passes the end and the loop stops.
        if (end == std::string_view::npos) end = block.size();
        const auto line = block.substr(start, end - start);
        start = end + 2;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        const auto name = lower(trimmed(line.substr(0, colon)));
        const auto value = trimmed(line.substr(colon + 1));
        if (name == "content-disposition") {
            if (lower(value.substr(0, value.find(';'))) != "form-data") return false;
            auto n = parameter(value, "name");
            if (!n) return false;
            part.name = std::move(*n);
            // A missing filename and an empty one look the same from here on.
            part.filename = parameter(value, "filename").value_or("");
            named = true;
        } else if (name == "content-type") {
            part.contentType = std::string(value);
        }
    }
    return named;
}

} // namespace

bool isMultipartForm(std::string_view contentType) {
    return lower(trimmed(contentType.substr(0, contentType.find(';')))) == "multipart/form-data";
}

std::optional<std::vector<MultipartPart>> readMultipart(std::string_view contentType, std::string_view body) {
    if (!isMultipartForm(contentType)) return std::nullopt;
    const auto boundary = parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 200) return std::nullopt;
    const std::string dash = "--" + *boundary;
    // The line break before a boundary belongs to the delimiter, not to the content: "x\r\n--b"
    // after the headers yields "x".
    const std::string delimiter = "\r\n" + dash;
    // The first boundary may open the body or follow a preamble.
    size_t at;
    if (body.substr(0, dash.size()) == dash) at = dash.size();
    else if (const auto p = body.find(delimiter); p != std::string_view::npos) at = p + delimiter.size();
    else return std::nullopt;
    std::vector<MultipartPart> parts;
    for (;;) {
        if (body.substr(at, 2) == "--") return parts;  // closing boundary
        while (at < body.size() && (body[at] == ' ' || body[at] == '\t')) ++at;
        // Also catches a longer word that begins with the boundary: with boundary "ab", the text
        // "--abc" leaves "c" here and the whole body is refused.
        if (body.substr(at, 2) != "\r\n") return std::nullopt;
        at += 2;
        const auto headEnd = body.find("\r\n\r\n", at);
        if (headEnd == std::string_view::npos) return std::nullopt;
        MultipartPart part;
        if (!readHeaders(body.substr(at, headEnd - at), part)) return std::nullopt;
        const auto contentStart = headEnd + 4;
        const auto contentEnd = body.find(delimiter, contentStart);
        if (contentEnd == std::string_view::npos) return std::nullopt;
        part.content = std::string(body.substr(contentStart, contentEnd - contentStart));
        parts.push_back(std::move(part));
        at = contentEnd + delimiter.size();
    }
}

} // namespace srv
