#pragma once
// Installs the desktop stand-ins of every outside service on a host, each with its own settings;
// an entry in `missing` leaves that extension uninstalled ("not installed").
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/native/ExtensionHost.h"
#include "engine/native/StandIn.h"

namespace eng {

struct StandInConfig {
    using Credit = std::function<void(const std::string& network, const std::string& user, int64_t rubies)>;
    StandInSettings defaults;
    std::map<std::string, StandInSettings> perId;   // by extension id
    std::set<std::string> missing;                  // extension ids to leave out
    // Where the offerwall stand-ins send completed offers: network ("tnk", "adpop", "nas"), user, rubies.
    Credit credit;
    // What the offerwall and analytics services' native halves keep of the user id they are given:
    // an id derived from it, so the game's own number never reaches the service. Unset: they keep
    // nothing and credit nothing.
    std::function<std::string(const std::string&)> deriveUser;
};

void installStandIns(ExtensionHost& host, const StandInConfig& config = {});
// Every stand-in view of the host's live contexts, for the placeholder layer.
std::vector<StandInView> standInViews(const ExtensionHost& host);
// Drives a stand-in as the user would ("close", "watch", "complete:10"); the headless script's
// entry. False when the extension has no live context or the action does not apply now.
bool actOnStandIn(ExtensionHost& host, std::string_view id, std::string_view action);
// Known extension ids.
const std::vector<std::string>& standInIds();

} // namespace eng
