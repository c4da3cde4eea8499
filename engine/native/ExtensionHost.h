#pragma once
// Creates extension contexts by id, records every call, and delivers queued status reports once a
// frame. An id that is not installed gives no context (the "extension missing" case).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/ExtensionContext.h"

namespace eng {

struct NativeCall {
    std::string extension;
    std::string function;
    NativeArgs args;
};

class ExtensionHost {
public:
    using Factory = std::function<std::shared_ptr<ExtensionContext>()>;

    ExtensionHost() = default;
    ExtensionHost(const ExtensionHost&) = delete;
    ExtensionHost& operator=(const ExtensionHost&) = delete;

    void install(std::string id, Factory factory);
    void uninstall(std::string_view id);
    bool installed(std::string_view id) const;

    // The extension's context, made on the first request; null when the extension is missing.
    std::shared_ptr<ExtensionContext> createContext(std::string_view id);
    // The live context of an id (tests and the headless script drive stand-ins through it).
    std::shared_ptr<ExtensionContext> context(std::string_view id) const;
    template <class T>
    std::shared_ptr<T> standIn(std::string_view id) const {
        return std::dynamic_pointer_cast<T>(context(id));
    }

    // Advances every context by dt and delivers the reports that are due, in the order queued.
    void poll(double dt);
    size_t pendingReports() const { return queue_.size(); }

    const std::vector<NativeCall>& calls() const { return calls_; }
    std::vector<NativeCall> callsTo(std::string_view extension) const;
    // Function names called on an extension, in order (a compact view for tests).
    std::vector<std::string> functionsCalled(std::string_view extension) const;
    void clearCalls() { calls_.clear(); }

private:
    friend class ExtensionContext;
    void record(const ExtensionContext& ctx, std::string_view function, const NativeArgs& args);
    void enqueue(ExtensionContext& ctx, StatusEvent e, double delay);

    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, std::shared_ptr<ExtensionContext>, std::less<>> contexts_;
    std::vector<NativeCall> calls_;
    struct Queued {
        std::weak_ptr<ExtensionContext> ctx;
        const ExtensionContext* raw;
        StatusEvent event;
    };
    // Due time, then the order of queuing.
    std::multimap<std::pair<double, uint64_t>, Queued> queue_;
    double now_ = 0;
    uint64_t seq_ = 0;
};

} // namespace eng
