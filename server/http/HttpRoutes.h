#pragma once
// Method and path -> handler, with the body limit of each route. Exact paths win over prefixes;
// among prefixes the longest wins.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/HttpMessage.h"

namespace srv {

class HttpRoutes {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    struct Route {
        std::string method;
        std::string path;
        bool prefix = false;
        size_t maxBody = 0;
        Handler handler;
    };
    // GET requests carry no body worth reading.
    static constexpr size_t kGetBodyLimit = 8192;

    void post(std::string path, size_t maxBody, Handler h) { add("POST", std::move(path), false, maxBody, std::move(h)); }
    void get(std::string path, Handler h) { add("GET", std::move(path), false, kGetBodyLimit, std::move(h)); }
    void postPrefix(std::string prefix, size_t maxBody, Handler h) {
        add("POST", std::move(prefix), true, maxBody, std::move(h));
    }
    void getPrefix(std::string prefix, Handler h) { add("GET", std::move(prefix), true, kGetBodyLimit, std::move(h)); }

    const Route* find(std::string_view method, std::string_view path) const;

private:
    void add(std::string method, std::string path, bool prefix, size_t maxBody, Handler h);
    std::vector<Route> routes_;
};

} // namespace srv
