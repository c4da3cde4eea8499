#pragma once
// What a rule answers: a reply code and the fields that go with it. Error outcomes carry the
// fields the client applies from them (its rubies, free draws, slot level) and, unless a rule
// says otherwise, undo whatever the request wrote.
#include <string>

#include <nlohmann/json.hpp>

#include "server/service/ErrorCodes.h"

namespace srv {

struct Outcome {
    std::string code = code::kOk;
    nlohmann::json result = nlohmann::json::object();
    bool rollback = false;
    bool fault = false;

    static Outcome ok(nlohmann::json r = nlohmann::json::object()) { return Outcome{code::kOk, std::move(r), false, false}; }
    static Outcome error(std::string c, nlohmann::json r = nlohmann::json::object()) {
        return Outcome{std::move(c), std::move(r), true, false};
    }
    // An error whose writes (a logged attempt) are kept.
    static Outcome errorKept(std::string c, nlohmann::json r = nlohmann::json::object()) {
        return Outcome{std::move(c), std::move(r), false, false};
    }
    static Outcome serverFault() { return Outcome{code::kServerFault, nlohmann::json::object(), true, true}; }
};

} // namespace srv
