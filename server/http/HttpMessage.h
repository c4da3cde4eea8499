#pragma once
// A request as the HTTP layer hands it to a route, and what the route answers.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace srv {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // path and query exactly as received, not decoded
    std::string path;    // target up to '?'
    std::string query;   // after '?', not decoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddr;

    // The first header of that name (names compare without case); "" when absent.
    std::string header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    bool chunked = false;  // sent with chunked transfer coding instead of a length
    void set(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
};

} // namespace srv
