/*
 * Plays an offerwall whose page opens on request and is closed by act(), which pays the derived
 * user through the credit hook.
 */
#include "engine/native/OfferwallServiceStandIn.h"

#include <charconv>

#include "engine/core/Log.h"

namespace eng {

OfferwallServiceStandIn::OfferwallServiceStandIn(std::string id, StandInSettings settings)
    : StandIn(std::move(id), settings) {
    on("init", [this](const NativeArgs& a) {
        testMode_ = nativeBool(argAt(a, 0));
        return none();
    });
    on("setUserId", [this](const NativeArgs& a) {
        user_ = derived(nativeText(argAt(a, 0)));
        return none();
    });
    on("open", [this](const NativeArgs& a) {
        // A null argument keeps the user from "setUserId"; empty text replaces it with an empty
        // user.
        if (!isNull(argAt(a, 0))) user_ = derived(nativeText(argAt(a, 0)));
        open_ = settings_.fill;
        return none();
    });
}

// An empty result means there is nobody to credit, and act() then only logs a warning.
std::string OfferwallServiceStandIn::derived(const std::string& given) const {
    return deriveUser && !given.empty() ? deriveUser(given) : std::string();
}

bool OfferwallServiceStandIn::act(std::string_view action) {
    if (!open_) return false;
    if (action == "close") {
        open_ = false;
        return true;
    }
    constexpr std::string_view done = "complete:";
    if (action.substr(0, done.size()) != done) return false;
    int64_t rubies = 0;
    const auto n = action.substr(done.size());
    const auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), rubies);
    // The whole rest must be a positive number: "complete:10" gives 10, while "complete:10x" and
    // "complete:0" are refused and leave the page open.
    if (ec != std::errc() || p != n.data() + n.size() || rubies <= 0) return false;
    // Closed before the hook runs, so an action sent from inside it cannot pay twice.
    open_ = false;
    if (user_.empty()) logWarn("offerwall stand-in: no user id to credit");
    else if (credit) credit(user_, rubies);
    return true;
}

std::vector<StandInView> OfferwallServiceStandIn::views() const {
    if (!open_) return {};
    return {{"offerwall", "OFFERS", "center", "middle", 0, true}};
}

} // namespace eng
