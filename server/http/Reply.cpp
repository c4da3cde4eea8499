#include "server/http/Reply.h"

namespace srv {

std::string envelopeText(const std::string& flag, const Reply& reply) {
    nlohmann::json j;
    j["info"] = {{"errcode", reply.errcode}, {"flag", flag}};
    j["result"] = reply.result.is_object() ? reply.result : nlohmann::json::object();
    // Replace invalid UTF-8 instead of throwing: stored text came from outside.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace srv
