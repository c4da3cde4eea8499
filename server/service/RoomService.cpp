/*
 * Applies the room's rules to an account and its animals and answers with an Outcome. A method
 * makes its checks, changes the animal rows, then the account in memory, and saves the account
 * last through savedOr. Gold and feed come from the device's snapshot, so a method that takes one
 * stores it first and then adds or subtracts; in the other order the snapshot would overwrite the
 * change. Rubies are left alone by storePurse and are checked against the account.
 */
#include "server/service/RoomService.h"

#include <algorithm>

#include "server/service/BalanceTables.h"
#include "server/service/GameClock.h"
#include "server/service/GameInfoService.h"
#include "server/service/PlayerRows.h"
#include "server/service/PortalService.h"
#include "server/store/PossessionRepo.h"

namespace srv {

namespace b = balance;

// tx.failed() is asked as well, so that a transaction already marked as failed is not answered as
// a success.
bool saveAccount(Tx& tx, Account& a, int64_t now) {
    a.updatedAt = now;
    return AccountRepo::update(tx, a) && !tx.failed();
}

namespace {
// Ends a request: the prepared result is answered only if the account was saved.
Outcome savedOr(Tx& tx, Account& a, int64_t now, nlohmann::json result) {
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok(std::move(result));
}
} // namespace

int64_t RoomService::today(int64_t now) const { return localDay(now, ctx_.settings->integer("clock", "utc_offset_minutes")); }

Outcome RoomService::attend(Tx& tx, Account& a, const AttendInput& in, int64_t now) {
    const auto& cfg = ctx_.settings->section("attend");
    const std::string evt = cfg.value("evt_flag", std::string("false"));
    // Reads the account when called, not when defined: after the changes below it answers the new
    // balances, on a repeated check-in the unchanged ones.
    auto state = [&](int64_t count, int64_t todayRuby, int64_t premiumRuby, int64_t upGold, int64_t upFeed) {
        return nlohmann::json{{"app_attend_cnt", count}, {"attend_ruby", todayRuby}, {"evt_flag", evt},
                              {"premium_ruby", premiumRuby}, {"ruby", a.ruby}, {"powerup", a.powerup},
                              {"user_free_g1", a.freeDrawG1}, {"user_free_g2", a.freeDrawG2},
                              {"user_upgold", upGold}, {"user_upfeed", upFeed}};
    };
    const int64_t day = today(now);
    // The count answered is that of the earlier check-ins, so the popup stamps today's day at
    // slot count % 7, day 1 at slot 0. Already checked in: the same count as today's first
    // answer, and the client still applies the state.
    if (a.attendCnt > 0 && a.attendDay == day)
        return Outcome::error(code::kAlreadyCheckedIn, state(a.attendCnt - 1, 0, 0, 0, 0));

    const auto& rubies = cfg["ruby_by_day"];
    // An empty list, or a value that is no list, gives a cycle of 1, which keeps the modulo from
    // dividing by zero.
    const size_t cycle = rubies.is_array() && !rubies.empty() ? rubies.size() : 1;
    // The reward of the slot the popup stamps.
    const int64_t earlier = a.attendCnt;
    // The count wraps around the list: with 7 entries and 9 earlier check-ins the slot is 2, the
    // third entry.
    const auto slot = static_cast<size_t>(earlier % static_cast<int64_t>(cycle));
    const int64_t ruby = std::max<int64_t>(0, listInt(rubies, slot, 0));
    const int64_t power = std::max<int64_t>(0, listInt(cfg["powerup_by_day"], slot, 0));
    const int64_t g1 = std::max<int64_t>(0, listInt(cfg["free_g1_by_day"], slot, 0));
    const int64_t g2 = std::max<int64_t>(0, listInt(cfg["free_g2_by_day"], slot, 0));
    // Only an app the portal lists as premium earns the bonus, whatever text the client sends.
    const bool premiumApp = in.premium && PortalService(ctx_).isPremiumApp(in.rewardApp);
    const int64_t premium = premiumApp ? std::max<int64_t>(0, cfg.value("premium_ruby", int64_t{0})) : 0;

    a.attendCnt += 1;
    a.attendDay = day;
    a.ruby = addAmount(a.ruby, ruby + premium);
    a.powerup = addAmount(a.powerup, power);
    // Free draws of a day do not pile up beyond the day's grant.
    a.freeDrawG1 = std::max(a.freeDrawG1, g1);
    // With a grant of 2, 1 draw left becomes 2 and 3 left stay 3.
    a.freeDrawG2 = std::max(a.freeDrawG2, g2);
    const Credits up = deliverableCredits(a);
    // What this reply hands over is taken off the pending credits, so that it is not delivered
    // twice; the rest waits.
    a.upGold -= up.gold;
    a.upFeed -= up.feed;
    return savedOr(tx, a, now, state(earlier, ruby, premium, up.gold, up.feed));
}

// The price follows from the number of animals owned before this one, and a count without a price
// is answered as a full room. The gold is checked in the snapshot, since the account's own copy
// may be older.
Outcome RoomService::buyAnimal(Tx& tx, Account& a, const Purse& purse, int64_t now) {
    auto owned = AnimalRepo::count(tx, a.id);
    if (!owned) return Outcome::serverFault();
    if (*owned >= b::roomCapacity(a.roomLv)) return Outcome::error(code::kRoomFull);
    auto price = b::adoptionPrice(*owned);
    if (!price) return Outcome::error(code::kRoomFull);
    if (clampedPurse(purse).gold < *price) return Outcome::error(code::kRefused);

    Animal an = newOwnAnimal(*ctx_.settings, a.id, 0, now);
    auto idx = AnimalRepo::insert(tx, an);
    if (!idx) return Outcome::serverFault();
    an.idx = *idx;
    storePurse(purse, a);
    a.gold = addAmount(a.gold, -*price);
    return savedOr(tx, a, now, {{"vuvidu", animalRow(an)}, {"price", *price}});
}

// True means that the account owns the animal; false means that it does not, and *opened is then
// left unset. An animal already out of its box is a success with *opened false.
bool RoomService::openBox(Tx& tx, int64_t accountId, int64_t idx, bool* opened) {
    auto an = AnimalRepo::owned(tx, accountId, idx, true);
    if (!an) return false;
    *opened = false;
    if (an->lv == 0) {
        // The stats need no change: a box is stored with those of level 1.
        an->lv = 1;
        *opened = AnimalRepo::update(tx, *an);
    }
    return true;
}

Outcome RoomService::openBoxRuby(Tx& tx, Account& a, int64_t idx, int64_t now) {
    auto an = AnimalRepo::owned(tx, a.id, idx, true);
    if (!an) return Outcome::error(code::kRefused);
    // Opened already (a repeat, or its time ran out): nothing more to pay.
    if (an->lv > 0) return Outcome::ok({{"ruby", a.ruby}});
    if (a.ruby < b::kOpenBoxRuby) return Outcome::error(code::kNotEnoughRuby, {{"ruby", a.ruby}});
    a.ruby -= b::kOpenBoxRuby;
    an->lv = 1;
    if (!AnimalRepo::update(tx, *an)) return Outcome::serverFault();
    return savedOr(tx, a, now, {{"ruby", a.ruby}});
}

// Takes the level from the device but computes the stats itself. A refusal returns before the
// purse is stored, while a late save with a lower level still stores its purse.
Outcome RoomService::saveAnimal(Tx& tx, Account& a, int64_t idx, int64_t lv, const Purse& purse, int64_t now) {
    auto an = AnimalRepo::owned(tx, a.id, idx, true);
    if (!an) return Outcome::error(code::kRefused);
    if (lv > an->lv) {
        // A box opens for free only once its time has run out.
        if (an->lv == 0 && now < an->regtime + b::kBoxTime) return Outcome::error(code::kRefused);
        if (lv > b::levelCap(an->evolStop)) return Outcome::error(code::kRefused);
        an->lv = lv;
        const Stats st = animalStats(*ctx_.settings, lv);
        an->pNum = st.p;
        an->eNum = st.e;
        an->sNum = st.s;
        if (!AnimalRepo::update(tx, *an)) return Outcome::serverFault();
    }
    // A save that arrives after a later one keeps the stored level and answers its stats.
    storePurse(purse, a);
    return savedOr(tx, a, now, {{"idx", an->idx}, {"p_num", an->pNum}, {"e_num", an->eNum}, {"s_num", an->sNum}});
}

Outcome RoomService::sellAnimal(Tx& tx, Account& a, int64_t idx, const Purse& purse, int64_t now) {
    auto an = AnimalRepo::owned(tx, a.id, idx, true);
    if (!an) return Outcome::error(code::kAnimalNotFound);
    // A level 12 animal brings 1200 gold, a box at level 0 nothing.
    const int64_t gold = std::max<int64_t>(0, an->lv) * 100;
    if (!AnimalRepo::remove(tx, a.id, idx)) return Outcome::serverFault();
    storePurse(purse, a);
    a.gold = addAmount(a.gold, gold);
    return savedOr(tx, a, now, {{"sellgold", gold}});
}

Outcome RoomService::evolve(Tx& tx, Account& a, int64_t targetIdx, int64_t addIdx, const Purse& purse, int64_t now) {
    auto target = AnimalRepo::owned(tx, a.id, targetIdx, true);
    auto mat = AnimalRepo::owned(tx, a.id, addIdx, true);
    if (!target || !mat) return Outcome::error(code::kAnimalNotFound);
    // Both must stand at the same evolution stop, and the target must not have evolved there yet.
    // Equal ids are refused because the animal would otherwise be updated and then removed as its
    // own material.
    if (targetIdx == addIdx || target->lv != mat->lv || !b::isEvolutionStop(target->lv) || target->evolStop >= target->lv)
        return Outcome::error(code::kEvolutionRefused);
    // Relies on the price table holding an entry for the star of every level that passes
    // isEvolutionStop.
    const int64_t price = *b::at(b::kEvolPrice, b::starForLevel(target->lv));
    if (clampedPurse(purse).gold < price) return Outcome::error(code::kEvolutionRefused);

    // Recording the stop lifts the level cap for later saves: two animals at stop L leave one at L
    // + 1 with evolStop L.
    target->evolStop = target->lv;
    target->lv += 1;
    const Stats st = animalStats(*ctx_.settings, target->lv);
    target->pNum = st.p;
    target->eNum = st.e;
    target->sNum = st.s;
    // The material's item goes back to the inventory.
    if (!AnimalRepo::update(tx, *target) || !AnimalRepo::remove(tx, a.id, addIdx)) return Outcome::serverFault();
    storePurse(purse, a);
    a.gold = addAmount(a.gold, -price);
    return savedOr(tx, a, now,
                   {{"targetIdx", targetIdx}, {"addIdx", addIdx}, {"p_num", st.p}, {"e_num", st.e}, {"s_num", st.s},
                    {"price", price}});
}

Outcome RoomService::reportUpgrades(Tx& tx, Account& a, const UpgradeLevels& l, const Purse& purse, int64_t now) {
    struct Level {
        int64_t reported, lo, hi;
        int64_t* stored;
    };
    // Each row ties a reported level to its allowed range and to the account field it updates; the
    // two makers may be at 0, the others start at 1.
    const Level levels[] = {{l.feedLv, 1, b::kMaxFeedLv, &a.feedLv},         {l.roomLv, 1, b::kMaxRoomLv, &a.roomLv},
                            {l.washLv, 1, b::kMaxEtcLv, &a.washLv},          {l.drugLv, 1, b::kMaxEtcLv, &a.drugLv},
                            {l.toyLv, 1, b::kMaxEtcLv, &a.toyLv},            {l.feedMakerLv, 0, b::kMaxMakerLv, &a.feedMakerLv},
                            {l.goldMakerLv, 0, b::kMaxMakerLv, &a.goldMakerLv}};
    // All levels are checked before the first is stored, so one bad value refuses the whole
    // report.
    for (const auto& v : levels)
        if (v.reported < v.lo || v.reported > v.hi) return Outcome::error(code::kRefused);
    // Upgrades are paid on the device; a report never lowers a level (reports may cross).
    for (const auto& v : levels) *v.stored = std::max(*v.stored, v.reported);
    storePurse(purse, a);
    return savedOr(tx, a, now, nlohmann::json::object());
}

Outcome RoomService::chargePack(Tx& tx, Account& a, const std::string& type, int64_t pack, const Purse& purse, int64_t now) {
    const bool feed = type == "feed";
    // Every refusal gets the one code the client answers for this flag.
    if ((!feed && type != "gold") || pack < 0 || pack > 5) return Outcome::error(code::kChargeRefused);
    // The range check above keeps pack between 0 and 5, so each of the price, amount and bonus
    // tables needs six entries.
    const int64_t ruby = *b::at(feed ? b::kFeedPackRuby : b::kGoldPackRuby, pack);
    const int64_t amount = *b::at(feed ? b::kFeedPack : b::kGoldPack, pack) + *b::at(feed ? b::kFeedPackBonus : b::kGoldPackBonus, pack);
    if (a.ruby < ruby) return Outcome::error(code::kChargeRefused);
    a.ruby -= ruby;
    storePurse(purse, a);
    if (feed)
        a.feed = addAmount(a.feed, amount);
    else
        a.gold = addAmount(a.gold, amount);
    return savedOr(tx, a, now, {{"charge_type", type}, {"charge_amount", amount}, {"ruby", a.ruby}});
}

} // namespace srv
