#pragma once
// The flag registries of every page, and the registration of every flag group. A new group of
// flags adds a register function here and a call in registerAllFlags.
#include "server/http/FlagRegistry.h"
#include "server/service/Services.h"

namespace srv {

struct Pages {
    FlagRegistry action;      // game host: "/android/nu/game_action_v1.220.php"
    FlagRegistry upload;      // game host: "/android/nu/user_upload.php" (multipart)
    FlagRegistry credit;      // game host: the offerwall credit entry (server to server)
    FlagRegistry version;     // portal: the two version-check pages (enveloped)
    FlagRegistry partnerLog;  // portal: "/minigame/rozev_action.php" (enveloped)
    FlagRegistry houseLog;    // portal: "/minigame/house_icon_log.php" (query)
};

void registerAccountFlags(Pages& pages, Services& services);
void registerRewardFlags(Pages& pages, Services& services);
void registerPortalFlags(Pages& pages, Services& services);
void registerRoomFlags(Pages& pages, Services& services);
void registerItemFlags(Pages& pages, Services& services);
void registerContestFlags(Pages& pages, Services& services);
void registerUpkeepFlags(Pages& pages, Services& services);

inline void registerAllFlags(Pages& pages, Services& services) {
    registerAccountFlags(pages, services);
    registerRewardFlags(pages, services);
    registerPortalFlags(pages, services);
    registerRoomFlags(pages, services);
    registerItemFlags(pages, services);
    registerContestFlags(pages, services);
    registerUpkeepFlags(pages, services);
}

} // namespace srv
