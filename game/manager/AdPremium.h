#pragma once
// The premium partner offer of the run: the first entry of the server's premium list offered in
// the player's language, whether its app makes the player premium (installed, and for a keyboard
// app also the active input method), and the picture and link the check-in popup shows.
#include <string>

#include "engine/json/Json.h"

namespace vn {

class AdPremium {
public:
    static inline const std::string PICTURE_PATH = "/upload/ad_premium/";
    static inline const std::string STORE_LINK = "market://details?id=";

    // Evaluated once per run from the version check's "premium_applist"; lang is "ko", "ja" or "en".
    void init(const eng::Json& list, const std::string& lang, const std::string& portalHost);

    bool isPremium() const { return premiumFlag; }
    const std::string& rewardApp() const { return _rewardApp; }
    const std::string& imgUrl() const { return _imgUrl; }
    const std::string& linkUrl() const { return _linkUrl; }

private:
    bool premiumFlag = false;
    std::string _imgUrl, _linkUrl, _rewardApp;
};

} // namespace vn
