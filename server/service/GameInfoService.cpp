/*
 * Builds the reply a client gets when it enters the game and settles what that entry delivers.
 * enter() first fills the result from the account, its possessions, the content list and the
 * board, then asks changesOnEntry() whether anything needs writing. deliverableCredits() is the
 * one place that decides which credits go out, so the reply, the test and the deduction agree. The
 * order matters: the reply has to be built while the account still holds the pending credits and
 * reset flag.
 */
#include "server/service/GameInfoService.h"

#include "server/service/PlayerRows.h"
#include "server/store/PossessionRepo.h"

namespace srv {

Credits deliverableCredits(const Account& a) {
    if (a.gdTuto == "Y") return {};
    return {a.upGold, a.upFeed};
}

nlohmann::json userInfo(const Account& a) {
    const Credits up = deliverableCredits(a);
    return {{"nick", a.nick},
            {"thumb", a.thumb},
            {"ruby", a.ruby},
            {"user_gold", a.gold},
            {"user_feed", a.feed},
            {"feed_start_t", a.feedStartT},
            {"feed_end_t", a.feedEndT},
            {"making_feed", a.makingFeed},
            {"maked_feed", a.makedFeed},
            {"upgold", up.gold},
            {"upfeed", up.feed},
            {"feed_lv", a.feedLv},
            {"room_lv", a.roomLv},
            {"wash_lv", a.washLv},
            {"drug_lv", a.drugLv},
            {"toy_lv", a.toyLv},
            {"feed_maker_lv", a.feedMakerLv},
            {"gold_maker_lv", a.goldMakerLv},
            {"slot_lv", a.slotLv},
            {"updt", a.lastVisit},
            {"free_draw_g1", a.freeDrawG1},
            {"free_draw_g2", a.freeDrawG2},
            {"free_draw_r1", a.freeDrawR1},
            {"powerup", a.powerup},
            {"gd_tuto", a.gdTuto},
            {"ud_tuto", a.udTuto},
            {"reset_flag", a.resetFlag},
            {"remad", a.remad ? "1" : "0"}};
}

// The last visit counts in whole seconds, so a second entry within the same second with nothing
// pending writes nothing. An empty platform means it was not told and is no change.
bool GameInfoService::changesOnEntry(const Account& a, const std::string& platform, int64_t now) {
    const Credits up = deliverableCredits(a);
    return up.gold != 0 || up.feed != 0 || a.resetFlag != "N" || a.lastVisit != now ||
           (!platform.empty() && a.platform != platform);
}

std::optional<nlohmann::json> GameInfoService::enter(Tx& tx, Account& a, const Possessions& owned,
                                                     const std::string& platform, double version, int64_t now) {
    nlohmann::json result;
    result["svrtime"] = now;
    result["user_info"] = userInfo(a);
    result["res_list"] = content_.list(tx);
    nlohmann::json items = nlohmann::json::array(), animals = nlohmann::json::array(), helpers = nlohmann::json::array();
    for (const auto& i : owned.items) items.push_back(itemRow(i));
    for (const auto& an : owned.animals) animals.push_back(animalRow(an));
    for (const auto& h : owned.helpers) helpers.push_back(helperRow(h));
    result["item_list"] = std::move(items);
    result["vuvidu_list"] = std::move(animals);
    result["helper_list"] = std::move(helpers);
    result["new_list"] = board_.newGames(tx);
    result["notice"] = board_.notices(tx, version);

    // Reads can fail without a sign in the rows they return, so the transaction is asked before
    // the reply goes out.
    if (!changesOnEntry(a, platform, now)) return tx.failed() ? std::nullopt : std::optional(std::move(result));
    // Delivered once: the credits, the wipe request; the visit moves on.
    const Credits up = deliverableCredits(a);
    // Subtracting what was delivered, not setting zero, keeps withheld credits: with gdTuto "Y"
    // and upGold 500, up.gold is 0 and the 500 wait for a later entry.
    a.upGold -= up.gold;
    a.upFeed -= up.feed;
    a.resetFlag = "N";
    a.lastVisit = now;
    a.updatedAt = now;
    if (!platform.empty()) a.platform = platform;
    if (!AccountRepo::update(tx, a) || tx.failed()) return std::nullopt;
    return result;
}

} // namespace srv
