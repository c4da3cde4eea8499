#pragma once
// What a flag handler answers; the envelope {"info":{"errcode","flag"},"result":{...}} is added
// around it by the dispatcher.
#include <string>

#include <nlohmann/json.hpp>

#include "server/service/ErrorCodes.h"

namespace srv {

struct Reply {
    std::string errcode = code::kOk;
    nlohmann::json result = nlohmann::json::object();
    bool rollback = false;  // undo what the handler wrote
    bool fault = false;     // a server fault: answered with 5xx
    bool needsWrite = false;  // read-only pass: run again in a write transaction

    static Reply ok(nlohmann::json result = nlohmann::json::object()) { return Reply{code::kOk, std::move(result)}; }
    static Reply error(std::string c, nlohmann::json result = nlohmann::json::object()) {
        Reply r{std::move(c), std::move(result)};
        return r;
    }
    static Reply invalid() {
        Reply r{code::kInvalidRequest};
        r.rollback = true;
        return r;
    }
    static Reply rerunWritable() {
        Reply r{std::string()};
        r.needsWrite = true;
        return r;
    }
    static Reply serverFault() {
        Reply r{code::kServerFault};
        r.rollback = true;
        r.fault = true;
        return r;
    }
};

std::string envelopeText(const std::string& flag, const Reply& reply);

} // namespace srv
