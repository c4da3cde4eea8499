/*
 * Encodes request data into the two form formats and names the error codes. formEncode builds
 * URL-encoded text through urlEncode, while multipartBody writes values and file bytes unchanged
 * between boundary lines and passes only header parameters through quoted. The functions keep no
 * state and return new buffers.
 */
#include "engine/net/HttpTypes.h"

namespace eng {

const char* httpErrorName(HttpError e) {
    switch (e) {
    case HttpError::None: return "none";
    case HttpError::Refused: return "refused";
    case HttpError::Timeout: return "timeout";
    case HttpError::HttpStatus: return "status";
    case HttpError::TooLarge: return "too large";
    case HttpError::BadUrl: return "bad url";
    case HttpError::Tls: return "tls";
    case HttpError::Cancelled: return "cancelled";
    case HttpError::Other: return "other";
    }
    // Reached only by a value outside the enumerators.
    return "other";
}

std::string urlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, where each byte becomes three characters.
    out.reserve(text.size() * 3);
    // unsigned char keeps c >> 4 within 0..15 for bytes above 7F. UTF-8 is encoded byte by byte,
    // so C3 A9 becomes "%C3%A9"; a space becomes "%20", not "+".
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string formEncode(const std::vector<FormField>& fields) {
    std::string out;
    for (const auto& f : fields) {
        // After the first field out holds at least "=", so even an empty name and value get their
        // separator.
        if (!out.empty()) out += '&';
        out += urlEncode(f.name);
        out += '=';
        out += urlEncode(f.value);
    }
    return out;
}

namespace {
void append(std::vector<uint8_t>& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
// Quotes in a header parameter would end it early; names come from our own code, but be strict.
std::string quoted(std::string_view s) {
    // Line breaks become spaces, so a value cannot start a new header line.
    std::string out;
    for (char c : s) {
        if (c == '"') out += "%22";
        else if (c == '\r' || c == '\n') out += ' ';
        else out += c;
    }
    return out;
}
} // namespace

std::vector<uint8_t> multipartBody(const std::string& boundary, const std::vector<FormField>& fields,
                                   const std::optional<FilePart>& file) {
    std::vector<uint8_t> out;
    for (const auto& f : fields) {
        append(out, "--" + boundary + "\r\n");
        append(out, "Content-Disposition: form-data; name=\"" + quoted(f.name) + "\"\r\n\r\n");
        // The value is not escaped, so the boundary must not occur in it.
        append(out, f.value);
        append(out, "\r\n");
    }
    if (file) {
        append(out, "--" + boundary + "\r\n");
        append(out, "Content-Disposition: form-data; name=\"" + quoted(file->name) + "\"; filename=\"" +
                        quoted(file->filename) + "\"\r\n");
        append(out, "Content-Type: " + quoted(file->contentType) + "\r\n\r\n");
        out.insert(out.end(), file->bytes.begin(), file->bytes.end());
        append(out, "\r\n");
    }
    // The final "--" marks the end of the body; with no fields and no file this line is the whole
    // result.
    append(out, "--" + boundary + "--\r\n");
    return out;
}

} // namespace eng
