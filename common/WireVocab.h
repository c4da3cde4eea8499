#pragma once
// The words the game client and the game server exchange: envelope and member names, flags,
// the "no account" marker, the reply codes both sides name, the purse snapshot with its one
// encoding, and the rules both sides apply to the same request. Header-only; both sides build
// their JSON with the same library, so the purse is encoded and decoded here once.
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/InGameConst.h"

namespace vn::wire {

// Envelope: requests are posted as one form variable; replies are {"info":{...},"result":{...}}.
inline constexpr const char* kFormVar = "myObject";
inline constexpr const char* kInfo = "info";
inline constexpr const char* kResult = "result";
inline constexpr const char* kValue = "value";
inline constexpr const char* kFlag = "flag";
inline constexpr const char* kErrcode = "errcode";

// Account and game identity members.
inline constexpr const char* kCustno = "custno";
inline constexpr const char* kFcode = "fcode";
inline constexpr const char* kPlatform = "platform";
inline constexpr const char* kAdid = "adid";
inline constexpr const char* kDeviceId = "device_id";
// What a device without an account holds for its customer number; never a real number.
inline constexpr const char* kNoAccount = "none";

namespace flag {
inline constexpr const char* kVerchk = "verchk";
inline constexpr const char* kChkUserDb = "chk_user_db";
inline constexpr const char* kNewUserDb = "new_user_db";
inline constexpr const char* kSaveUserDb = "save_user_db";
inline constexpr const char* kContinueGameInfo = "continue_user_db_gameinfo";
inline constexpr const char* kGameInfo = "gameinfo";
inline constexpr const char* kAttend = "attend";
inline constexpr const char* kBuyVuvidu = "buy_vuvidu";
inline constexpr const char* kOpenBoxRuby = "open_vuvidu_box_ruby";
inline constexpr const char* kSaveOneVuvidu = "save_one_vuvidu";
inline constexpr const char* kSellVuvidu = "sell_vuvidu";
inline constexpr const char* kEvolVuvidu = "evol_vuvidu";
inline constexpr const char* kShopUpgrade = "shop_upgrade";
inline constexpr const char* kChargeFeedGold = "charge_feed_gold";
inline constexpr const char* kDrawItem = "draw_item";
inline constexpr const char* kSaveVuviduItem = "save_vuvidu_item";
inline constexpr const char* kSellItem = "sell_item";
inline constexpr const char* kExtendSlot = "extend_slot";
inline constexpr const char* kUpgradeItem = "upgrade_item";
inline constexpr const char* kBuyPowerup = "buy_powerup";
inline constexpr const char* kStartContest = "start_contest";
inline constexpr const char* kEndContest = "end_contest";
inline constexpr const char* kRemoveLimit = "remove_limit";
inline constexpr const char* kGetRank = "get_rank";
inline constexpr const char* kSaveTempStatus = "save_temp_status";
inline constexpr const char* kResetUser = "reset_user";
inline constexpr const char* kGetDataCode = "get_data_code";
inline constexpr const char* kSetDataCode = "set_data_code";
inline constexpr const char* kEndTutorial = "end_tutorial";
inline constexpr const char* kEndTutorial2 = "end_tutorial2";
inline constexpr const char* kUpRuby = "upruby";
inline constexpr const char* kVideoAdReward = "video_ad_reward";
} // namespace flag

// Reply codes that the client tests. Some codes mean different things for different flags; each
// meaning has its own name. The server's own codes (E9xxx) are the server's business.
namespace code {
inline constexpr const char* kOk = "TRUE";
inline constexpr const char* kAccountRejected = "E1001";    // game info: no such account
inline constexpr const char* kNotEnoughRubyDraw = "E1001";  // draw_item: too few rubies
inline constexpr const char* kChargeRefused = "E1001";      // charge_feed_gold: refused
inline constexpr const char* kAlreadyCheckedIn = "E1003";   // attend: already checked in today
inline constexpr const char* kRoomFull = "E2001";           // buy_vuvidu
inline constexpr const char* kNotEnoughRuby = "E3001";
inline constexpr const char* kAnimalNotFound = "E4001";     // sell_vuvidu, evol_vuvidu
inline constexpr const char* kEvolutionRefused = "E4002";   // evol_vuvidu
inline constexpr const char* kSlotsAtMaximum = "E5001";     // extend_slot
inline constexpr const char* kAccountGone = "E6001";        // the flags whose handler wipes on it
} // namespace code

// The six purse members that thirteen requests report: the device owns gold and feed and their
// production, the server keeps the copy. Lower camel case, unlike the server's own fields.
struct PurseSnapshot {
    int64_t gold = 0;
    int64_t feed = 0;
    int64_t feedStartT = 0;   // server seconds
    int64_t feedEndT = 0;     // server seconds
    int64_t makingFeed = 0;
    int64_t makedFeed = 0;

    static constexpr const char* kGold = "gold";
    static constexpr const char* kFeed = "feed";
    static constexpr const char* kFeedStartT = "feedStartT";
    static constexpr const char* kFeedEndT = "feedEndT";
    static constexpr const char* kMakingFeed = "makingFeed";
    static constexpr const char* kMakedFeed = "makedFeed";

    // The members as they join a request body.
    nlohmann::json toJson() const {
        return {{kGold, gold},         {kFeed, feed},             {kFeedStartT, feedStartT},
                {kFeedEndT, feedEndT}, {kMakingFeed, makingFeed}, {kMakedFeed, makedFeed}};
    }

    // Reads the six members through readInt(name) -> std::optional<int64_t>; every member is
    // read (so that a reader that records bad members sees them all), none when any is missing.
    template <class ReadInt>
    static std::optional<PurseSnapshot> decode(ReadInt&& readInt) {
        const std::optional<int64_t> g = readInt(kGold), f = readInt(kFeed), s = readInt(kFeedStartT),
                                     e = readInt(kFeedEndT), m = readInt(kMakingFeed), d = readInt(kMakedFeed);
        if (!g || !f || !s || !e || !m || !d) return std::nullopt;
        return PurseSnapshot{*g, *f, *s, *e, *m, *d};
    }
    // From a request body: whole numbers only.
    static std::optional<PurseSnapshot> fromJson(const nlohmann::json& body) {
        return decode([&](const char* name) -> std::optional<int64_t> {
            if (!body.is_object()) return std::nullopt;
            const auto it = body.find(name);
            if (it == body.end() || !it->is_number_integer()) return std::nullopt;
            return it->get<int64_t>();
        });
    }

    friend bool operator==(const PurseSnapshot&, const PurseSnapshot&) = default;
};

// Rules both sides apply.
namespace rule {
// Animals a room holds at cage (room background) level roomLv.
constexpr int64_t roomCapacity(int64_t roomLv) { return roomLv + 2; }
// Gold the next adoption costs with `owned` animals already in the room; none past the price
// table, where no room reaches.
constexpr std::optional<int64_t> adoptionPrice(int64_t owned) {
    if (owned < 0 || owned >= static_cast<int64_t>(InGameConst::VUVIDU_BUY_PRICE.size())) return std::nullopt;
    return InGameConst::VUVIDU_BUY_PRICE[static_cast<size_t>(owned)];
}
// Contest entry fee of one entrant of this level.
constexpr int64_t contestFee(int64_t level) { return InGameConst::contestFee(level); }
// Gold given back for the fee, and the ranking points, at the player's place.
constexpr int64_t contestFeeReward(int64_t fee, int place) { return InGameConst::contestFeeReward(fee, place); }
constexpr int64_t contestPoints(int64_t stars, int place) { return InGameConst::contestPoints(stars, place); }
// Rubies one contest can drop: a race (kind 1) 3, a pushing contest (kind 0) 4.
constexpr int64_t contestMaxRubies(int64_t contestType) { return contestType == 1 ? 3 : 4; }
// Own animals enter contests above level 10; helpers of other titles at any level.
constexpr bool ownEntersContest(int64_t level) { return InGameConst::ownEntersContest(level); }
} // namespace rule

} // namespace vn::wire
