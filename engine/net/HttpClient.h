#pragma once
// HTTP client driven by the frame loop: requests run on one connection each, and their
// completions and failures are delivered from poll(), so on the game thread, in any order.
// A completion whose owner died (LifetimeRef) is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/net/HttpTypes.h"

namespace eng {

class HttpClient {
public:
    using RequestId = uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const HttpLimits& limits() const;
    void setLimits(const HttpLimits& l);

    // Queues a request; nothing is delivered before the next poll(). Returns 0 when it cannot start
    // (the failure is then delivered at the next poll as well).
    RequestId send(HttpRequest request, Callback done, LifetimeRef owner = {});
    RequestId get(const std::string& url, Callback done, LifetimeRef owner = {});
    // URL-encoded form with one field (field=urlencoded(value)).
    RequestId postForm(const std::string& url, const std::string& field, const std::string& value, Callback done,
                       LifetimeRef owner = {});
    RequestId postMultipart(const std::string& url, const std::vector<FormField>& fields,
                            const std::optional<FilePart>& file, Callback done, LifetimeRef owner = {});

    // Drops the request; its callback never runs.
    void cancel(RequestId id);
    void cancelAll();

    // Advances transfers without blocking and delivers what finished. Call once a frame.
    void poll();
    // Waits up to maxMs for network activity (headless runs and tests between polls).
    void wait(int maxMs);
    size_t inFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
