/*
 * Imitates an offerwall bridge: functions answer at once with texts, and the outcomes of ad
 * requests are passed to later(). Opening the list sets listOpen_, which views() draws from and
 * act() requires; completing an offer credits the stored user id through the credit callback.
 */
#include "engine/native/OfferwallBridgeStandIn.h"

#include <charconv>

#include "engine/core/Log.h"

namespace eng {

OfferwallBridgeStandIn::OfferwallBridgeStandIn(StandInSettings settings) : StandIn(std::string(kId), settings) {
    on("tnk_setCustno", [this](const NativeArgs& a) {
        const std::string given = nativeText(argAt(a, 0));
        // Without an id or deriveUser the user is cleared, and a completed offer then credits
        // nobody.
        custno_ = deriveUser && !given.empty() ? deriveUser(given) : std::string();
        return text("OK");
    });
    on("tnk_showAdList", [this](const NativeArgs& a) {
        title_ = nativeText(argAt(a, 0));
        if (settings_.fill) {
            listOpen_ = true;
        } else {
            later("tnkFailNoAd", "no offers");
        }
        return text("OK");
    });
    on("tnk_incentiveAd", [this](const NativeArgs& a) {
        // A null type means "PREPARE_SHOW" here but "HAS_AD" in "tnk_videoAd".
        const std::string type = isNull(argAt(a, 0)) ? "PREPARE_SHOW" : nativeText(argAt(a, 0));
        // Without fill even "HAS_AD" takes this path and answers "OK"; with fill, "PREPARE"
        // answers "OK" and passes nothing to later().
        if (!settings_.fill) later("tnkFailNoAd", type);
        else if (type == "HAS_AD") return text("TRUE");
        else if (type != "PREPARE") later("tnkFullOnLoad", type);
        return text("OK");
    });
    on("tnk_videoAd", [this](const NativeArgs& a) {
        const std::string type = isNull(argAt(a, 0)) ? "HAS_AD" : nativeText(argAt(a, 0));
        // Answered before the fill check below, so this query passes no failure to later().
        if (type == "HAS_AD") return text(settings_.fill ? "TRUE" : "FALSE");
        if (!settings_.fill) later("tnkFailNoAd", type);
        else later("tnkVideoOnLoad", type);
        return text("OK");
    });
    on("ad_soo", [](const NativeArgs&) { return text("OK"); });
    on("is_wifi", [this](const NativeArgs&) { return text(wifi); });
    on("get_running_service_cnt", [](const NativeArgs&) { return text("0"); });
    on("new_mojise", [](const NativeArgs&) { return text("OK"); });
    on("is_keyboard", [this](const NativeArgs&) { return text(keyboard); });
    on("test_show", [](const NativeArgs&) { return text("test_show"); });
}

bool OfferwallBridgeStandIn::act(std::string_view action) {
    if (!listOpen_) return false;
    if (action == "close") {
        listOpen_ = false;
        return true;
    }
    constexpr std::string_view done = "complete:";
    if (action.substr(0, done.size()) == done) {
        int64_t rubies = 0;
        const auto n = action.substr(done.size());
        const auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), rubies);
        // The rest must be a positive whole number: "complete:25" credits 25, while "complete:",
        // "complete:0" and "complete:5x" return false and leave the list open.
        if (ec != std::errc() || p != n.data() + n.size() || rubies <= 0) return false;
        listOpen_ = false;
        // The action still succeeds and the list stays closed when there is no user or no credit
        // callback.
        if (custno_.empty()) logWarn("offerwall stand-in: no user id to credit");
        else if (credit) credit(custno_, rubies);
        return true;
    }
    return false;
}

std::vector<StandInView> OfferwallBridgeStandIn::views() const {
    if (!listOpen_) return {};
    return {{"offerwall", title_.empty() ? "OFFERS" : title_, "center", "middle", 0, true}};
}

} // namespace eng
