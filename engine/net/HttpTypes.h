#pragma once
// Requests, replies and limits of the HTTP client. Plain data; no library types.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class HttpError {
    None,
    Refused,      // could not connect
    Timeout,      // connect, total or low-speed time-out
    HttpStatus,   // the server answered outside 200..299
    TooLarge,     // the body passed the size cap
    BadUrl,       // not an http/https address
    Tls,          // certificate or handshake failure
    Cancelled,
    Other,
};
const char* httpErrorName(HttpError e);

struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 120000;
    // Below this many bytes a second for lowSpeedSeconds the request fails.
    long lowSpeedBytesPerSecond = 16;
    long lowSpeedSeconds = 30;
    // Large enough for the biggest contest archive.
    uint64_t maxBodyBytes = 64ull << 20;
    bool verifyPeer = true;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;
    std::string contentType;            // set as the Content-Type header when not empty
    std::optional<HttpLimits> limits;   // overrides the client's limits for this request
};

struct HttpResponse {
    bool ok = false;
    HttpError error = HttpError::None;
    int status = 0;                     // 0 when no reply arrived
    std::vector<uint8_t> body;
    std::string message;                // short reason for a failure (no request data)

    std::string text() const { return std::string(body.begin(), body.end()); }
};

struct FormField {
    std::string name;
    std::string value;
};

struct FilePart {
    std::string name;          // form field name, e.g. "img"
    std::string filename;      // e.g. "img"
    std::string contentType = "application/octet-stream";
    std::vector<uint8_t> bytes;
};

// "a=1&b=2" with every byte but [A-Za-z0-9-._~] percent-encoded.
std::string urlEncode(std::string_view text);
std::string formEncode(const std::vector<FormField>& fields);

// multipart/form-data body with the fields in the given order and the optional file part last.
std::vector<uint8_t> multipartBody(const std::string& boundary, const std::vector<FormField>& fields,
                                   const std::optional<FilePart>& file);

} // namespace eng
