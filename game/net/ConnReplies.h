#pragma once
// The replies as typed results, and the success steps they are handed to. ConnectMgr parses a
// reply, ends its request, tests its codes in the flag's order and calls these steps at the
// places the flag fixes, inside the reply's handler and before the indicator goes down; the
// managers that own the state implement them and the host connects them.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "net/ConnRequest.h"

namespace vn {

class EvolView;

// The envelope of a reply body: a JSON object with an `info` object, its flag and code, and
// the `result` object when there is one. None for anything else (a network failure).
std::optional<ConnReply> decodeReply(std::string_view body);

// A list member of a reply; empty when missing or not a list.
eng::Json listOf(const eng::Json& result, const char* key);
// A member as a whole number; none when it is missing or not a number.
std::optional<int64_t> wholeOf(const eng::Json& result, const char* key);
// A member read as a whole number (0 when it is not one); none when it is missing.
std::optional<int64_t> intOf(const eng::Json& result, const char* key);
// The rubies a reply reports, when it reports them.
std::optional<int64_t> rubyOf(const eng::Json& result);

// An animal row as the server makes it (adoption, the tutorial's starting set).
struct AnimalRow {
    int idx = 0, itemIdx = 0, skin = 0, lv = 0, pNum = 0, eNum = 0, sNum = 0;
    int64_t condt = 0, regtime = 0;
    static AnimalRow from(const eng::Json& row);
};

struct VersionReply {
    eng::Json settings;            // the whole result: the ad manager reads its own settings
    eng::Json houseAdList;
    std::string houseAdPath;
    int houseAdTime = 0;
    double houseAlertProb = 0;
    static VersionReply from(const eng::Json& result);
};

struct GameInfoReply {
    std::string flag;              // "gameinfo" or "continue_user_db_gameinfo"
    int64_t svrTime = 0;
    eng::Json userInfo;
    eng::Json resList, itemList, vuviduList, helperList, newList, notice;
    static GameInfoReply from(const std::string& flag, const eng::Json& result);
};

struct AttendReply {
    int64_t attendCnt = 0, attendRuby = 0, premiumRuby = 0;  // 0 rubies when checked in already
    bool evtFlag = false;
    std::optional<int64_t> ruby;
    int powerup = 0, freeG1 = 0, freeG2 = 0;
    int64_t upGold = 0, upFeed = 0;
    static AttendReply from(const eng::Json& result, bool checkedInToday);
};

struct BuyVuviduReply {
    AnimalRow vuvidu;
    int64_t price = 0;
};

struct OpenBoxReply {
    std::any actor;                // the room actor the request was made for
    std::optional<int64_t> ruby;
};

struct AnimalStatusReply {
    int idx = 0, pNum = 0, eNum = 0, sNum = 0;
};

struct SellVuviduReply {
    std::any record;               // the record the request was made for
    int64_t sellGold = 0;
};

struct EvolVuviduReply {
    int targetIdx = 0, addIdx = 0, pNum = 0, eNum = 0, sNum = 0;
    int64_t price = 0;
    EvolView* popup = nullptr;     // the popup that asked, when it still asks
};

struct ChargeReply {
    std::string chargeType;        // "feed" or "gold"; another adds nothing
    int64_t amount = 0;
    std::optional<int64_t> ruby;
};

struct DrawReply {
    int freeG1 = 0, freeG2 = 0, freeR1 = 0;
    std::string drawType;
    std::optional<int64_t> ruby;
    int64_t price = 0;
    eng::Json itemList;            // item rows as the item registry reads them
    static DrawReply from(const eng::Json& result);
};

// What a "save_vuvidu_item" request asked for; its reply carries nothing else, so the answer is
// applied to exactly this request.
struct WearReply {
    int vuviduIdx = 0;
    int itemIdx = 0;    // 0: take off
    int sameAidx = 0;   // the animal that wore the item when asked, 0 when none
};

struct SellItemReply {
    int64_t sellGold = 0;
    int itemIdx = 0;
};

struct SlotReply {
    std::optional<int64_t> ruby;
    int slotLv = 0;
};

struct UpgradeItemReply {
    int64_t price = 0;
    int itemIdx = 0, lv = 0, exp = 0, pNum = 0, eNum = 0, sNum = 0;
    std::vector<int> mats;         // the reply's list; the request's is what was used up
    std::vector<int> requestMats;  // the materials the request named, in its order
};

struct PowerupReply {
    std::optional<int64_t> ruby;
    std::optional<int64_t> powerup;
};

struct EndContestReply {
    std::optional<int64_t> ruby;
    int64_t upGold = 0;
    eng::Json rankInfo;            // [nowrank, afterrank, afterpoint, updown]
};

struct RemoveLimitReply {
    int64_t aidx = 0;
    std::optional<int64_t> ruby;
};

struct TutorialReply {
    eng::Json item;                // the item row, made before the animals that take its code
    AnimalRow first, second;
    bool declined = false;         // end_tutorial2: the guided tutorial was declined
};

struct UpRubyReply {
    std::optional<int64_t> credited;
    std::optional<int64_t> ruby;
};

class ConnReplies {
public:
    virtual ~ConnReplies() = default;

    // Version check, account and game info.
    virtual void applyVersion(const VersionReply& r) = 0;
    virtual void startAdsoo() = 0;
    // The offerwall bridge's Wi-Fi answer for the version check (Android); "" when there is none.
    virtual std::string wifiState() { return ""; }
    virtual void setAdfree() = 0;
    virtual void applyGameInfo(const GameInfoReply& r) = 0;
    virtual void applyUserThumb(const std::string& thumb) = 0;

    // Check-in, animals, shop and feed.
    virtual void applyAttend(const AttendReply& r) = 0;
    virtual void applyRuby(std::optional<int64_t> ruby) = 0;
    virtual void applyBuyVuvidu(const BuyVuviduReply& r) = 0;
    virtual void applyOpenBoxRuby(OpenBoxReply& r) = 0;
    virtual void applySaveOneVuvidu(const AnimalStatusReply& r) = 0;
    virtual void applySellVuvidu(const SellVuviduReply& r) = 0;
    virtual void applyEvolVuvidu(const EvolVuviduReply& r) = 0;
    virtual void applyChargeFeedGold(const ChargeReply& r) = 0;

    // Items.
    virtual void applyDrawItem(const DrawReply& r) = 0;
    virtual void applyDrawRefused(const DrawReply& r) = 0;
    virtual void applySaveVuviduItem(const WearReply& r) = 0;
    virtual void applySellItem(const SellItemReply& r) = 0;
    virtual void applyExtendSlot(const SlotReply& r) = 0;
    virtual void applyUpgradeItem(const UpgradeItemReply& r) = 0;

    // Power-ups, contests and rankings.
    virtual void applyBuyPowerup(const PowerupReply& r) = 0;
    virtual void applyStartContest(const eng::Json& rows) = 0;
    virtual void applyEndContest(const EndContestReply& r) = 0;
    virtual void applyRemoveLimit(const RemoveLimitReply& r) = 0;
    virtual void applyGetRank(const eng::Json& result) = 0;

    // Account upkeep. Logout and reset answer false when no settings popup did the wipes.
    virtual bool applyLogout() = 0;
    virtual bool applyReset() = 0;
    virtual void applyDataCode(const std::string& code) = 0;
    virtual void applyEndTutorial(const TutorialReply& r) = 0;
    virtual void applyUpRuby(const UpRubyReply& r) = 0;

    // Granted video rewards, after their message.
    virtual void applyRandRuby(int64_t ruby) = 0;
    virtual void applyRandPower(int64_t powerup) = 0;
    virtual void applyContestVideo(int64_t aidx) = 0;
    // The box the server opened (none: the actor's own), for the actor the video was offered for.
    virtual void applyBoxVideo(std::optional<int64_t> idx, const std::any& context) = 0;
    virtual void applyDoubleVideo(const std::any& context) = 0;
};

} // namespace vn
