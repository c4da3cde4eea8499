#pragma once
// The player's numbers while the game runs, filled at every login by merging the server's
// user_info with the local files. Currencies are 64-bit and saturate instead of wrapping.
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "events/ViewListener.h"
#include "gameManager/PurseListener.h"
#include "net/ConnPorts.h"
#include "net/ConnReplies.h"

namespace vn {

class IntroView;
class PopupPort;
class RoomView;

class DataMgr : public PlayerState {
public:
    static inline const std::string CONTINUE_FLAG = wire::flag::kContinueGameInfo;

    static DataMgr& getInstance();

    // The login merge; flag is the reply's flag, info its user_info record.
    void setUserInfo(const std::string& flag, const eng::Json& info);

    void setUserRuby(int64_t value, bool show = false);
    void setUserGold(int64_t value, bool show = false);
    void incUserGold(int64_t delta, bool show = false, bool save = false);
    void setUserFeed(int64_t value, bool show = false);
    // Always refreshes the feed figure.
    void incUserFeed(int64_t delta, bool save = false);
    void incPower(int delta);

    // The top bar; a listener that is destroyed drops out by itself.
    void addPurseListener(PurseListener* bar) { purseListeners_.add(bar); }
    void removePurseListener(PurseListener* bar) { purseListeners_.remove(bar); }
    PurseListener* getTopInter() const { return purseListeners_.last(); }
    // All three figures at once.
    void updateTopInter();

    int64_t getUserRuby() const { return userRuby; }
    int64_t getUserGold() const { return userGold; }
    int64_t getUserFeed() const { return userFeed; }
    // Gold and feed with the feed production, as the requests report them.
    PurseSnapshot purseSnapshot() const override;
    UpgradeLevels upgradeLevels() const override {
        return {feedLv, roomLv, washLv, drugLv, toyLv, feedMakerLv, goldMakerLv};
    }
    const std::string& getUserThumb() const { return userThumb; }
    void setUserThumb(std::string v) { userThumb = std::move(v); }

#define VN_DATA_FIELD(type, name, Name)              \
    type get##Name() const { return name; }           \
    void set##Name(type v) { name = v; }
    VN_DATA_FIELD(int, powerup, Powerup)
    VN_DATA_FIELD(int, feedLv, FeedLv)
    VN_DATA_FIELD(int, roomLv, RoomLv)
    VN_DATA_FIELD(int, washLv, WashLv)
    VN_DATA_FIELD(int, drugLv, DrugLv)
    VN_DATA_FIELD(int, toyLv, ToyLv)
    VN_DATA_FIELD(int, feedMakerLv, FeedMakerLv)
    VN_DATA_FIELD(int, goldMakerLv, GoldMakerLv)
    VN_DATA_FIELD(int, slotLv, SlotLv)
    VN_DATA_FIELD(int64_t, updt, Updt)
    VN_DATA_FIELD(int, free_draw_g1, Free_draw_g1)
    VN_DATA_FIELD(int, free_draw_g2, Free_draw_g2)
    VN_DATA_FIELD(int, free_draw_r1, Free_draw_r1)
    VN_DATA_FIELD(int, tutoAct, TutoAct)
    VN_DATA_FIELD(int, feedMakerT, FeedMakerT)
    VN_DATA_FIELD(int, goldMakerT, GoldMakerT)
    VN_DATA_FIELD(double, feedMakerX, FeedMakerX)
    VN_DATA_FIELD(double, feedMakerY, FeedMakerY)
    VN_DATA_FIELD(double, goldMakerX, GoldMakerX)
    VN_DATA_FIELD(double, goldMakerY, GoldMakerY)
#undef VN_DATA_FIELD

    // Reply steps on the player state. "Shown" figures count to their new value on the top bar;
    // "saved" ones rewrite the purse file.
    void applyGameInfo(const GameInfoReply& r, IntroView* intro);
    void applyRuby(std::optional<int64_t> ruby);
    void applyAttend(const AttendReply& r, PopupPort* game, RoomView* room);
    void applyChargeFeedGold(const ChargeReply& r, RoomView* room);
    void applyBuyPowerup(const PowerupReply& r, PopupPort* game);
    void applyStartContest(const eng::Json& rows, PopupPort* game);
    void applyEndContest(const EndContestReply& r, PopupPort* game);
    void applyRemoveLimit(const RemoveLimitReply& r, PopupPort* game);
    void applyUpRuby(const UpRubyReply& r);
    void applyRandPower(int64_t powerup, PopupPort* game);

private:
    friend class GameContext;
    DataMgr() = default;
    void refresh(int kind);

    std::string userThumb;
    int64_t userRuby = 0, userGold = 0, userFeed = 0;
    int powerup = 0;
    int feedLv = 0, roomLv = 0, washLv = 0, drugLv = 0, toyLv = 0, feedMakerLv = 0, goldMakerLv = 0;
    int slotLv = 0;
    int64_t updt = 0;
    int free_draw_g1 = 0, free_draw_g2 = 0, free_draw_r1 = 0;
    int tutoAct = 0;
    int feedMakerT = 0, goldMakerT = 0;
    double feedMakerX = 0, feedMakerY = 0, goldMakerX = 0, goldMakerY = 0;

    ViewList<PurseListener> purseListeners_;
};

} // namespace vn
