#pragma once
// Internal: the routes of the game host and of the portal.
#include <filesystem>
#include <functional>
#include <string>

#include "server/config/Settings.h"
#include "server/flags/Pages.h"
#include "server/http/HttpRoutes.h"
#include "server/store/Store.h"

namespace srv {

struct RouteContext {
    Store* store = nullptr;
    const Pages* pages = nullptr;
    const Settings* settings = nullptr;
    std::function<int64_t()> clock;
    std::filesystem::path contentDir, uploadDir, portalDir;
    std::filesystem::path generatedPortalDir;  // may be empty
};

// Action page, upload page, content folder, "/fileupload", the offerwall credit entry.
void mountGameHost(HttpRoutes& http, const RouteContext& ctx);
// Version-check pages, partner-ad and house-icon logs, the more-games page, picture folders.
void mountPortalHost(HttpRoutes& http, const RouteContext& ctx);

inline constexpr const char* kActionPath = "/android/nu/game_action_v1.220.php";
inline constexpr const char* kUploadPath = "/android/nu/user_upload.php";
inline constexpr const char* kContentPrefix = "/android/nu/content/";
inline constexpr const char* kUserPicturePrefix = "/fileupload/";
inline constexpr const char* kCreditPath = "/server/offerwall_credit";
inline constexpr const char* kVersionPathAndroid = "/minigame/game_action8.php";
inline constexpr const char* kVersionPathIos = "/minigame/game_action_ios2.php";
inline constexpr const char* kPartnerLogPath = "/minigame/rozev_action.php";
inline constexpr const char* kHouseLogPath = "/minigame/house_icon_log.php";

} // namespace srv
