#pragma once
// The game's client for the game server's action and upload pages and the portal's version-check
// and partner-ad log pages. Every method builds one request named by its flag, posts it on a
// connection of its own and returns at once; the reply or the failure arrives from the HTTP
// client's poll, on the game thread. A reply that is not a JSON object with an `info` object, or
// that comes with a status outside 2xx, is a network failure: the request's failure message, no
// handler. A reply handler decodes the reply, tests its codes in the flag's order and hands the
// typed result to the success steps (ConnReplies) at the places the flag fixes, then takes the
// indicator down; it runs whole before anything else, and chained requests start from inside it.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/json/Json.h"
#include "events/IntroView.h"
#include "events/PopupPort.h"
#include "events/ReplyViews.h"
#include "net/ConnPorts.h"
#include "net/ConnReplies.h"
#include "net/ConnRequest.h"

namespace eng {
class HttpClient;
struct HttpResponse;
} // namespace eng

namespace vn {

class Main;
// The room screen, handed on to the managers' steps as it was bound.
class RoomView;

// Base addresses (scheme, host and port) of the two hosts.
struct ConnectSettings {
    std::string gameHost = "http://127.0.0.1:8080";
    std::string portalHost = "http://127.0.0.1:8081";
};

struct ItemUpgrade {
    int64_t itemIdx = 0;
    std::vector<int64_t> matIdx;   // in the order chosen
    int64_t tlv = 0;               // level the client expects
    int64_t texp = 0;              // experience the client expects within that level
    int64_t tprice = 0;
    int64_t titemcode = 0;
    int64_t tgrade = 0;
};

class ConnectMgr {
public:
    static inline const std::string ACT_URL = "/android/nu/game_action_v1.220.php";
    static inline const std::string UPLOAD_URL = "/android/nu/user_upload.php";
    static inline const std::string VER_URL_ANDROID = "/minigame/game_action8.php";
    static inline const std::string VER_URL_IOS = "/minigame/game_action_ios2.php";
    static inline const std::string ROZEV_URL = "/minigame/rozev_action.php";
    static inline const std::string MARKET_URL = "market://details?id=";
    // The ad manager's version, which the partner log reports.
    static constexpr double AD_VERSION = 2.3;

    static ConnectMgr& getInstance();

    // Binds the screen host, the application and the two screens; the first call also builds the
    // version-check envelope. Later calls only rebind.
    void setGame(PopupPort* game, Main* main, IntroView* intro, RoomView* room);
    // What setGame bound, for the success steps.
    PopupPort* game() const { return game_; }
    Main* main() const { return main_; }
    IntroView* intro() const { return intro_; }
    RoomView* room() const { return room_; }

    void setSettings(ConnectSettings s) { settings_ = std::move(s); }
    const ConnectSettings& settings() const { return settings_; }
    // Null: the client of AppLinks. Requests without any client fail at once.
    void setHttp(eng::HttpClient* http) { http_ = http; }
    // Null: the message box and the local store.
    void setView(ConnView* view) { view_ = view; }
    void setAccount(ConnAccount* account) { account_ = account; }
    // Null: the managers' steps.
    void setReplies(ConnReplies* replies) { replies_ = replies; }
    // Every request body as it is built (flag, body; upload fields as an object); tests record
    // the traffic with it.
    using RequestTap = std::function<void(const std::string& flag, const eng::Json& body)>;
    void setRequestTap(RequestTap tap) { tap_ = std::move(tap); }
    // The six purse members, from the player state and the feed production.
    static eng::Json purseSnapshot();

    // Posts one request (the flag methods build theirs; tests may send their own).
    void send(ConnRequest req);
    // Sends the retry request again: same address, same body.
    void resave();

    // Version check, account and game info.
    void chkVersion();
    void chkUserDataDB();
    void newUserDataDB(const std::string& nick, const std::string& fileName,
                       std::optional<std::vector<uint8_t>> png);
    void saveUserNick(const std::string& nick, const std::string& fileName, std::optional<std::vector<uint8_t>> png);
    void continueUserDataDB();
    void getGameInfo();

    // Check-in, animals, shop and feed.
    // The premium state and reward app are the ad manager's; the server pays the bonus only for a listed app.
    void connAttend(bool premium = false, const std::string& rewardApp = "");
    void buyVuvidu(int64_t price);
    // The room actor is kept with the request for its box to open on success.
    void openVuviduBoxRuby(const ConnAnimal* data, std::any actor);
    // After a feeding completed a level or a box was opened at once; the caller changed the record.
    void saveOneVuvidu(const ConnAnimal* data);
    // The record is kept with the request for the registry to remove on success.
    template <class Record>
    void sellVuvidu(std::shared_ptr<Record> record) {
        if (!record) return;
        const int64_t idx = record->idx();
        sellVuvidu(idx, std::any(std::move(record)));
    }
    void sellVuvidu(int64_t idx, std::any record);
    // The popup is told when the evolution is done.
    void evolVuvidu(const ConnAnimal* target, const ConnAnimal* material, int64_t price, EvolView* popup);
    // The seven upgrade levels of the player state, as they are now.
    void upgradeShop();
    void chargeFeedGold(const std::string& chargeType, int64_t packIndex);

    // Items.
    void drawItem(const std::string& drawType);
    void saveVuviduItem(int64_t vuviduIdx, int64_t itemIdx, int64_t sameAidx);
    void sellItem(int64_t itemIdx);
    void extendSlot();
    void upgradeItem(const ItemUpgrade& up);

    // Power-ups, contests and rankings.
    void buyPowerup(const std::string& buyType);
    void startContest(int64_t contestType, const eng::Json& entrants, int64_t stake);
    void endContest(int64_t contestType, int64_t score, int64_t gold, int64_t ruby, int64_t usePower, int64_t points);
    void removeLimitContest(int64_t aidx, int64_t price);
    void getRankData(int64_t contestType, int64_t rankType);

    // Account upkeep, tutorial end, rewards and partner logs.
    void saveTempStatus(const std::string& saveType);
    void resetUser();
    void getDataCode();
    void setDataCode(const std::string& code);
    void endTutorial(int64_t powerup);
    void endTutorial2();
    void getUpRuby();
    // idx: the animal's server index for "contest" and "open_box"; context: the room actor for
    // "open_box", the start callback for "double".
    void getVideoAdReward(const std::string& videoType, const std::string& callType, int64_t idx = 0,
                          std::any context = {});
    void connRoZev(const std::string& flag, const std::string& rewardApp, int64_t rewardType, int64_t rewardCode);

    // Links.
    void linkMoreGames();
    void linkMarket();
    const std::string& getIosUrl() const { return iosUrl_; }
    const std::string& getMoreUrl() const { return moreUrl_; }

    // State, for the screens and for checks.
    struct Retry {
        std::string url;
        std::string body;          // the JSON text posted as `myObject`
        std::string flag;
        ConnHandler handler;
    };
    const std::optional<Retry>& retryRequest() const { return retry_; }
    const eng::Json& versionEnvelope() const { return verEnvelope_; }
    size_t pending() const { return pending_.size(); }
    int versionChecks() const { return versionChecks_; }
    int marketLinks() const { return marketLinks_; }
    // The address a page's requests go to, without "?ran=".
    std::string pageUrl(ConnPage page) const;

private:
    friend class GameContext;
    ConnectMgr() = default;

    struct Pending {
        std::string flag;
        Indicator indicator = Indicator::Shown;
        std::string failKey;
        std::any context;
        ConnHandler handler;
    };

    ConnView& view();
    ConnAccount& account();
    ConnReplies& replies();
    eng::HttpClient* http();
    // A flat request with `flag`, and `custno` and `fcode` unless told otherwise.
    ConnRequest flat(const std::string& flag, bool withCustno = true, bool withFcode = true);
    ConnRequest& withPurse(ConnRequest& req);
    void post(const std::string& url, const std::string& jsonText, Pending p);
    void complete(uint64_t key, const eng::HttpResponse& response);
    void fail(Pending& p, const std::string& why);
    void putRetry(ConnRequest& req);
    // Account rejection: "err_custno_exit" and the two wipes (wipes first for game info).
    void rejectAccount(bool wipesFirst = false);
    void hide() { view().hideLoading(); }

    // Reply handlers.
    void onVersion(ConnReply& r);
    void onChkUserDB(ConnReply& r);
    void onNewUserDB(ConnReply& r);
    void onSaveUserNick(ConnReply& r);
    void onGameInfo(ConnReply& r);
    void onAttend(ConnReply& r);
    void onBuyVuvidu(ConnReply& r);
    void onOpenBoxRuby(ConnReply& r);
    void onSaveOneVuvidu(ConnReply& r);
    void onSellVuvidu(ConnReply& r);
    void onEvolVuvidu(ConnReply& r);
    void onChargeFeedGold(ConnReply& r);
    void onDrawItem(ConnReply& r);
    void onSaveVuviduItem(ConnReply& r, const WearReply& asked);
    void onSellItem(ConnReply& r);
    void onExtendSlot(ConnReply& r);
    void onUpgradeItem(ConnReply& r, const std::vector<int>& askedMats);
    void onBuyPowerup(ConnReply& r);
    void onEndContest(ConnReply& r);
    void onRemoveLimit(ConnReply& r);
    void onGetRank(ConnReply& r);
    void onSaveTempStatus(ConnReply& r);
    void onResetUser(ConnReply& r);
    void onGetDataCode(ConnReply& r);
    void onSetDataCode(ConnReply& r);
    void onEndTutorial(ConnReply& r, bool declined);
    void onUpRuby(ConnReply& r);
    void onVideoAdReward(ConnReply& r);

    // The video reward's kinds, each acted on only when granted and named.
    void onGrantedVideo(ConnReply& r);
    void saveContestGold(int64_t stake) { account().saveContestGold(stake); }

    PopupPort* game_ = nullptr;
    Main* main_ = nullptr;
    IntroView* intro_ = nullptr;
    RoomView* room_ = nullptr;
    ConnectSettings settings_;
    eng::HttpClient* http_ = nullptr;
    ConnView* view_ = nullptr;
    ConnAccount* account_ = nullptr;
    ConnReplies* replies_ = nullptr;
    RequestTap tap_;
    eng::Json verEnvelope_;
    std::string iosUrl_, moreUrl_;
    std::optional<Retry> retry_;
    std::map<uint64_t, Pending> pending_;
    uint64_t nextKey_ = 1;
    int versionChecks_ = 0;
    int marketLinks_ = 0;
    eng::Lifetime lifetime_;
};

} // namespace vn
