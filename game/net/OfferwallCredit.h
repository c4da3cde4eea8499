#pragma once
// What a real offerwall service does server to server: credits rubies earned on its page to the
// game server's offerwall-credit entry, under the id the service knows the player by (derived from
// the customer number, which the service never sees). The stand-ins' credit hooks are pointed here.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/native/StandIns.h"

namespace eng {
class HttpClient;
}

namespace vn {

struct OfferwallCreditSettings {
    std::string url;   // the credit entry's full address; empty: credits are only logged
    std::string key;   // shared key sent as "X-Credit-Key" when not empty
};

// A credit hook for one offerwall network. Each credit carries a fresh random transaction id, so a
// repeated delivery is recognised by the server. done (optional) gets whether the server took it.
std::function<void(const std::string& uid, int64_t rubies)> offerwallCreditHook(
    eng::HttpClient& http, OfferwallCreditSettings settings, std::string network,
    std::function<void(bool)> done = {});

// The stand-ins' credit hook for every network, built on the service set's own HTTP client.
std::function<eng::StandInConfig::Credit(eng::HttpClient&)> offerwallCredit(OfferwallCreditSettings settings);

} // namespace vn
