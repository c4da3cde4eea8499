#pragma once
// Account upkeep: logout and reset, the data-transfer codes that move an account to another
// device, the tutorial's end (idempotent), and the rewards of watched videos, each with its
// cool-down and daily cap so that a replayed request mints nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "server/service/ItemService.h"
#include "server/service/Outcome.h"
#include "server/service/Purse.h"
#include "server/service/ServiceContext.h"
#include "server/store/AccountRepo.h"
#include "server/store/Store.h"

namespace srv {

struct VideoRequest {
    std::string callType, videoType;
    int64_t idx = 0;  // "contest": the resting animal; "open_box": the boxed animal
};

class UpkeepService {
public:
    explicit UpkeepService(const ServiceContext& ctx) : ctx_(ctx), items_(ctx) {}

    Outcome saveTempStatus(Tx& tx, Account& a, const std::string& saveType, const Purse& purse, int64_t now);
    Outcome resetUser(Tx& tx, Account& a, int64_t now);
    Outcome getDataCode(Tx& tx, Account& a, const Purse& purse, int64_t now);
    Outcome setDataCode(Tx& tx, const std::string& code, const std::string& deviceId, const std::string& adid,
                        const std::string& remoteAddr, int64_t now);
    // "end_tutorial" and "end_tutorial2": the starting animals and item, once; a resend gets the
    // same answer.
    Outcome endTutorial(Tx& tx, Account& a, int64_t powerup, const Purse& purse, int64_t now);
    Outcome videoReward(Tx& tx, Account& a, const VideoRequest& r, int64_t now);

    // Upper case without surrounding blanks: how a typed code is compared.
    static std::string normalizeCode(const std::string& typed);
    static constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

private:
    const ServiceContext& ctx_;
    ItemService items_;
};

} // namespace srv
