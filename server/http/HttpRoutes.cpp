/*
 * Finds request headers and routes by scanning vectors front to back. find() hands out a pointer
 * into routes_, so a later add() that makes the vector grow invalidates it.
 */
#include "server/http/HttpRoutes.h"

#include <cctype>

namespace srv {

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [k, v] : headers) {
        // Equal lengths keep name[i] below in range.
        if (k.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < k.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(k[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return v;
    }
    return {};
}

void HttpRoutes::add(std::string method, std::string path, bool prefix, size_t maxBody, Handler h) {
    routes_.push_back(Route{std::move(method), std::move(path), prefix, maxBody, std::move(h)});
}

const HttpRoutes::Route* HttpRoutes::find(std::string_view method, std::string_view path) const {
    const Route* best = nullptr;
    for (const auto& r : routes_) {
        if (r.method != method) continue;
        if (!r.prefix) {
            if (r.path == path) return &r;
        } else if (path.substr(0, r.path.size()) == r.path && (!best || r.path.size() > best->path.size())) {
            // With prefixes "/a/" and "/a/b/", path "/a/b/c" ends on the second, 5 characters
            // against 3. Between equal lengths the one added first stays.
            best = &r;
        }
    }
    return best;
}

} // namespace srv
