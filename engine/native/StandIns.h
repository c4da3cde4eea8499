#pragma once
// Installs the desktop stand-ins of every outside service on a host, each with its own settings;
// an entry in `missing` leaves that extension uninstalled ("not installed").
#include <map>
#include <set>
#include <string>

#include "engine/native/ExtensionHost.h"
#include "engine/native/StandIn.h"

namespace eng {

struct StandInConfig {
    StandInSettings defaults;
    std::map<std::string, StandInSettings> perId;   // by extension id
    std::set<std::string> missing;                  // extension ids to leave out
};

void installStandIns(ExtensionHost& host, const StandInConfig& config = {});
// Every stand-in view of the host's live contexts, for the placeholder layer.
std::vector<StandInView> standInViews(const ExtensionHost& host);
// Known extension ids.
const std::vector<std::string>& standInIds();

} // namespace eng
