#pragma once
// A blocking HTTP/1.1 client on one kept-alive connection (reopened when the server closed it),
// for tools, benchmarks and tests that talk to a server. Targets are sent exactly as given.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/http/MultipartReader.h"

namespace srv {

struct ClientReply {
    int status = 0;  // 0: no answer (refused, reset, timed out)
    std::string body;
    std::string contentType;
    explicit operator bool() const { return status != 0; }
};

class BlockingHttpClient {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // base: "http://HOST:PORT" or "HOST:PORT"; timeout bounds each whole exchange.
    explicit BlockingHttpClient(const std::string& base, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    ~BlockingHttpClient();
    BlockingHttpClient(const BlockingHttpClient&) = delete;
    BlockingHttpClient& operator=(const BlockingHttpClient&) = delete;

    ClientReply get(const std::string& target, const Headers& headers = {});
    ClientReply post(const std::string& target, const std::string& body, const std::string& contentType,
                     const Headers& headers = {});
    // A URL-encoded form with one field.
    ClientReply postForm(const std::string& target, const std::string& field, const std::string& value);
    // Parts in order; a part with a filename is sent as a file.
    ClientReply postMultipart(const std::string& target, const std::vector<MultipartPart>& parts);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace srv
