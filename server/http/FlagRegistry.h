#pragma once
// Flag name -> handler. Each page has its own registry, so a flag answers only on its page.
// A handler parses its members, calls a service and builds the reply; it runs inside the one
// transaction of its request.
#include <functional>
#include <map>
#include <string>

#include "server/http/FlagRequest.h"
#include "server/http/Reply.h"
#include "server/store/Store.h"

namespace srv {

using FlagHandler = std::function<Reply(FlagRequest&, Tx&)>;

class FlagRegistry {
public:
    struct Entry {
        TxMode mode;
        FlagHandler handler;
        bool readFirst = false;
    };
    // A second registration of a flag replaces the first. TxMode::Read handlers must not write
    // (PostgreSQL refuses it; SQLite would have to upgrade its lock mid-transaction).
    void add(const std::string& flag, TxMode mode, FlagHandler handler) { map_[flag] = Entry{mode, std::move(handler)}; }
    // A flag that seldom writes: it first runs read-only (FlagRequest::writable false) and runs
    // again in a write transaction only when it answers Reply::rerunWritable().
    void addReadFirst(const std::string& flag, FlagHandler handler) {
        map_[flag] = Entry{TxMode::Write, std::move(handler), true};
    }
    const Entry* find(const std::string& flag) const {
        auto it = map_.find(flag);
        return it == map_.end() ? nullptr : &it->second;
    }
    bool contains(const std::string& flag) const { return map_.count(flag) != 0; }

private:
    std::map<std::string, Entry> map_;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
};

// Runs a decoded request through its registry inside one transaction and wraps the reply in the
// envelope. Unknown flags and invalid members get error replies; database faults get 500.
HttpAnswer dispatchFlag(Store& store, const FlagRegistry& registry, FlagRequest& req);
// The reply of a request that could not be decoded at all (no JSON, no flag).
HttpAnswer invalidRequestAnswer(const std::string& flag);

} // namespace srv
