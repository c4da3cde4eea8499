#pragma once
// The published rewarded-video extension (both platforms): a game id, whether a video is ready,
// show one; it loads its videos by itself and reports "loaded", "completed" and "closed".
#include <functional>
#include <string>

#include "GameContext.h"
#include "extensions/NativeBridge.h"

namespace vn {

class UnityAdsExt {
public:
    static constexpr const char* EXTENSION_ID = "service.video";
    static constexpr const char* LOADED = "loaded";
    static constexpr const char* COMPLETED = "completed";
    static constexpr const char* CLOSED = "closed";

    static UnityAdsExt& getInstance() { return GameContext::current().get<UnityAdsExt>(); }

    void setGameId(const std::string& id) { bridge_.call("setGameId", {id}); }
    bool isReady() const { return eng::nativeBool(bridge_.call("isReady")); }
    void showRewardedVideo() { bridge_.call("show"); }
    // One handler for the three events (the ad manager's).
    void onEvent(std::function<void(const std::string&)> fn) { handler_ = std::move(fn); }

private:
    friend class GameContext;
    UnityAdsExt() : bridge_(EXTENSION_ID, "[UnityAds]") {
        bridge_.onStatus([this](const eng::StatusEvent& e) {
            if (handler_) handler_(e.code);
        });
    }

    NativeBridge bridge_;
    std::function<void(const std::string&)> handler_;
};

} // namespace vn
