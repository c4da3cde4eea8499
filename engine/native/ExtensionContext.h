#pragma once
// One native extension as the game sees it: synchronous calls by function name, and status reports
// (a code and a level text) that arrive later, queued by the host and delivered from its poll(),
// never from inside a call.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/native/NativeValue.h"

namespace eng {

class ExtensionHost;

struct StatusEvent {
    std::string code;
    std::string level;
};

struct NativeError {
    int id = 0;   // 3500: the context has no function of that name
    std::string message;
};

struct CallResult {
    NativeValue value;
    std::optional<NativeError> error;
    bool ok() const { return !error; }
};

class ExtensionContext {
public:
    static constexpr int kNoSuchFunction = 3500;

    explicit ExtensionContext(std::string id) : id_(std::move(id)) {}
    virtual ~ExtensionContext() = default;
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    const std::string& id() const { return id_; }
    // Runs the function now and returns its answer; every call is recorded by the host.
    CallResult call(std::string_view function, NativeArgs args = {});
    void setStatusHandler(std::function<void(const StatusEvent&)> handler) { handler_ = std::move(handler); }
    // Releases the context: later calls fail and queued reports are dropped.
    void dispose();
    bool disposed() const { return disposed_; }

    // Time passes for the native side (load latencies, playing videos); called by the host's poll.
    virtual void advance(double dt) { (void)dt; }
    // Drives the stand-in as a user would ("close", "watch", ...); false for an unknown action.
    virtual bool act(std::string_view action) {
        (void)action;
        return false;
    }

protected:
    virtual CallResult invoke(std::string_view function, const NativeArgs& args) = 0;
    // Queues a status report for delivery after delaySeconds (at the earliest the next poll).
    void report(std::string code, std::string level = "", double delaySeconds = 0);
    static CallResult noSuchFunction(std::string_view function);

private:
    friend class ExtensionHost;
    void deliver(const StatusEvent& e) {
        if (!disposed_ && handler_) handler_(e);
    }

    std::string id_;
    ExtensionHost* host_ = nullptr;
    std::function<void(const StatusEvent&)> handler_;
    bool disposed_ = false;
};

} // namespace eng
