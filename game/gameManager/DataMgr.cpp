/*
 * Merges a login reply with the local files into the running player state, then keeps the purse
 * and tells the top bar about changes. The merge runs in a fixed order, because later steps
 * overwrite or add to what earlier ones set: server purse, local purse, gifts, levels, makers.
 * Feed production lives in FeedMgr, so the merge passes it there and the purse snapshot reads it
 * back. The setters change memory first, then refresh the display and, where asked, save.
 */
#include "gameManager/DataMgr.h"

#include <array>

#include "GameContext.h"
#include "gameManager/FeedMgr.h"
#include "util/Saturate.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/TrophyMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

DataMgr& DataMgr::getInstance() { return GameContext::current().get<DataMgr>(); }

namespace {
// Saturates to 32 bits, so an oversized number stops at the limit instead of wrapping to another
// value.
int num(const eng::Json& info, const char* key) { return sat32(eng::getInt(info, key)); }
} // namespace

// Runs once the server time is set, as applyGameInfo does; trophies load last, when the player
// state is complete.
void DataMgr::setUserInfo(const std::string& flag, const eng::Json& info) {
    SaveMgr& save = SaveMgr::getInstance();
    // 1. identity
    save.setNick(eng::getText(info, "nick"));
    userThumb = eng::getText(info, "thumb");
    userRuby = eng::getInt(info, "ruby");
    // 2. purse and makers start empty
    userGold = 0;
    userFeed = 0;
    powerup = 0;
    // Zeroed here because the makers are filled in step 11 solely from a local record; without one
    // they keep these values.
    goldMakerT = feedMakerT = 0;
    goldMakerX = goldMakerY = feedMakerX = feedMakerY = 0;
    // 3. a continued account starts from the server's purse, written at once so step 4 reads it back
    if (flag == CONTINUE_FLAG) {
        userGold = eng::getInt(info, "user_gold");
        userFeed = eng::getInt(info, "user_feed");
        // A start time of 0 leaves FeedMgr's current start in place, while the other three values
        // are taken over as they are.
        FeedMgr::getInstance().setSaveObj(FeedSaveObj{eng::getInt(info, "feed_start_t"),
                                                      eng::getInt(info, "feed_end_t"),
                                                      eng::getInt(info, "making_feed"),
                                                      eng::getInt(info, "maked_feed")});
        save.saveUserdataLocal();
    }
    // 4. the local purse wins
    if (const auto purse = save.loadUserdataLocal()) {
        userGold = eng::getInt(*purse, "gold");
        userFeed = eng::getInt(*purse, "feed");
        // A damaged feed record turns into none, which setSaveObj ignores; gold and feed from the
        // same purse still count.
        if (const eng::Json* obj = eng::member(*purse, "feedObj"))
            FeedMgr::getInstance().setSaveObj(FeedSaveObj::fromJson(*obj));
    }
    // 5. gifts of this login
    const int64_t upgold = eng::getInt(info, "upgold");
    const int64_t upfeed = eng::getInt(info, "upfeed");
    // Added after the local purse is read, since step 4 would overwrite the gifts. They are then
    // saved at once, or the next login would read back a purse without them.
    userGold = satAdd(userGold, upgold);
    userFeed = satAdd(userFeed, upfeed);
    if (upgold > 0 || upfeed > 0) save.saveUserdataLocal();
    // 6. the server's levels
    feedLv = num(info, "feed_lv");
    roomLv = num(info, "room_lv");
    washLv = num(info, "wash_lv");
    drugLv = num(info, "drug_lv");
    toyLv = num(info, "toy_lv");
    feedMakerLv = num(info, "feed_maker_lv");
    goldMakerLv = num(info, "gold_maker_lv");
    // 7. the larger of local and server level wins; any difference is reported
    bool changed = false;
    if (const auto local = save.loadUserUpgrageLocal()) {
        // A missing or non-integer entry leaves the server's level alone. With server 3 and local
        // 5 the level becomes 5; with server 3 and local 2 it stays 3. Both cases set changed, so
        // the server is sent the levels even when its own was the larger.
        const auto merge = [&](int& level, const char* key, bool makerLevel) {
            const eng::Json* v = eng::member(*local, key);
            if (!v) return;
            const auto n = eng::integerOf(*v);
            if (!n) return;
            const int stored = sat32(*n);
            // A stored maker level of 0 counts as no entry, so it neither replaces the server's
            // level nor causes a report.
            if (makerLevel && stored == 0) return;
            if (stored != level) {
                changed = true;
                if (stored > level) level = stored;
            }
        };
        merge(feedLv, "feedLv", false);
        merge(roomLv, "roomLv", false);
        merge(washLv, "washLv", false);
        merge(drugLv, "drugLv", false);
        merge(toyLv, "toyLv", false);
        merge(feedMakerLv, "feedMakerLv", true);
        merge(goldMakerLv, "goldMakerLv", true);
    }
    // 8.
    if (changed) ConnectMgr::getInstance().upgradeShop();
    // 9.
    slotLv = num(info, "slot_lv");
    updt = eng::getInt(info, "updt");
    free_draw_g1 = num(info, "free_draw_g1");
    free_draw_g2 = num(info, "free_draw_g2");
    free_draw_r1 = num(info, "free_draw_r1");
    powerup = num(info, "powerup");
    // 10.
    const bool gd = eng::getText(info, "gd_tuto") == "Y";
    const bool ud = eng::getText(info, "ud_tuto") == "Y";
    // Gives 1 when both tutorials are done, 2 when just the gd one is, and 0 otherwise, including
    // when ud alone is done.
    tutoAct = gd && ud ? 1 : gd ? 2 : 0;
    // 11.
    if (const auto makers = save.loadMakerdataLocal()) {
        goldMakerT = num(*makers, "goldMakerT");
        feedMakerT = num(*makers, "feedMakerT");
        goldMakerX = eng::getReal(*makers, "goldMakerX");
        goldMakerY = eng::getReal(*makers, "goldMakerY");
        feedMakerX = eng::getReal(*makers, "feedMakerX");
        feedMakerY = eng::getReal(*makers, "feedMakerY");
    }
    // 12.
    TrophyMgr::getInstance().loadTrophyData();
}

void DataMgr::setUserRuby(int64_t value, bool show) {
    userRuby = value;
    if (show) refresh(2);
}

void DataMgr::setUserGold(int64_t value, bool show) {
    userGold = value;
    if (show) refresh(1);
}

// Spending uses this too, with a negative delta, as FeedMgr::makeFeed does for its price. The sum
// is not held at 0, so the caller checks the balance first.
void DataMgr::incUserGold(int64_t delta, bool show, bool save) {
    userGold = satAdd(userGold, delta);
    if (show) refresh(1);
    if (save) SaveMgr::getInstance().saveUserdataLocal();
}

void DataMgr::setUserFeed(int64_t value, bool show) {
    userFeed = value;
    if (show) refresh(0);
}

// The refresh comes before the save, and both see the new balance.
void DataMgr::incUserFeed(int64_t delta, bool save) {
    userFeed = satAdd(userFeed, delta);
    refresh(0);
    if (save) SaveMgr::getInstance().saveUserdataLocal();
}

// The sum is formed in 64 bits and then cut to int: 2147483647 plus 1 stays 2147483647.
void DataMgr::incPower(int delta) { powerup = sat32(satAdd(powerup, delta)); }

void DataMgr::updateTopInter() { refresh(-1); }

// Takes gold and feed from here and production from FeedMgr at the same moment, so feed that is
// made but not collected is reported apart from the balance.
PurseSnapshot DataMgr::purseSnapshot() const {
    const FeedSaveObj f = FeedMgr::getInstance().getSaveObj();
    return {userGold, userFeed, f.feedStartT, f.feedEndT, f.makingFeed, f.makedFeed};
}

// The kind tells listeners which figure changed: 0 feed, 1 gold, 2 rubies, -1 all three.
void DataMgr::refresh(int kind) {
    purseListeners_.each([kind](PurseListener& l) { l.updateShow(kind); });
}

} // namespace vn
