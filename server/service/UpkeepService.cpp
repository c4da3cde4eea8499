/*
 * Saves an account's purse, starts the account over, moves it to another device by code, finishes
 * its tutorial and pays for watched videos. A move takes two calls: getDataCode stores a code for
 * the account, and setDataCode later consumes it and gives the account a new device and customer
 * number. endTutorial keeps its reply on the account for repeats until resetUser clears it. Video
 * rewards are logged, and the daily caps and cool-downs are counted from that log.
 */
#include "server/service/UpkeepService.h"

#include <algorithm>

#include "server/service/AccountService.h"
#include "server/service/BalanceTables.h"
#include "server/service/ContestService.h"
#include "server/service/GameClock.h"
#include "server/service/PlayerRows.h"
#include "server/service/RateLimit.h"
#include "server/service/RoomService.h"
#include "server/store/PossessionRepo.h"
#include "server/store/RewardRepo.h"
#include "server/util/SecureRandom.h"
#include "server/util/Text.h"

namespace srv {

namespace b = balance;

namespace {
constexpr size_t kCodeLength = 8;
}

std::string UpkeepService::normalizeCode(const std::string& typed) { return toUpperAscii(trim(typed)); }

Outcome UpkeepService::saveTempStatus(Tx& tx, Account& a, const std::string& saveType, const Purse& purse, int64_t now) {
    storePurse(purse, a);
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok({{"save_type", saveType}});
}

// Powerup, free draws and the check-in count are kept too, as nothing here touches them.
Outcome UpkeepService::resetUser(Tx& tx, Account& a, int64_t now) {
    // Animals and items are deleted for good; the account starts over with its rubies.
    if (!AnimalRepo::removeAll(tx, a.id) || !ItemRepo::removeAll(tx, a.id) ||
        !tx.exec("DELETE FROM contests WHERE account_id = $1", {a.id}))
        return Outcome::serverFault();
    const auto& s = *ctx_.settings;
    // Gives the starting levels from the defaults of Account, not from the settings.
    Account fresh;
    a.gold = a.feed = 0;
    a.feedStartT = a.feedEndT = a.makingFeed = a.makedFeed = 0;
    a.feedLv = fresh.feedLv;
    a.roomLv = fresh.roomLv;
    a.washLv = fresh.washLv;
    a.drugLv = fresh.drugLv;
    a.toyLv = fresh.toyLv;
    a.feedMakerLv = fresh.feedMakerLv;
    a.goldMakerLv = fresh.goldMakerLv;
    a.gdTuto = a.udTuto = s.integer("new_account", "tutorial") ? "Y" : "N";
    // Without this, endTutorial would answer the old reply, whose animals and item have just been
    // deleted, and grant nothing new.
    a.tutoReply.reset();
    // The starting purse, paid as at a new account's first entry.
    a.upGold = s.integer("new_account", "gold");
    a.upFeed = s.integer("new_account", "feed");
    a.doublePending = false;
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok();
}

Outcome UpkeepService::getDataCode(Tx& tx, Account& a, const Purse& purse, int64_t now) {
    // One live code per account: a new one replaces those not used.
    if (!tx.exec("DELETE FROM data_codes WHERE account_id = $1 AND used_at IS NULL", {a.id})) return Outcome::serverFault();
    const int64_t days = std::max<int64_t>(1, ctx_.settings->integer("data_code", "valid_days"));
    // A code already in the table inserts no row instead of raising an error, so the loop can draw
    // another within the same transaction; five collisions in a row end as a server fault.
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto code = SecureRandom::token(kCodeLength, kCodeAlphabet);
        if (!code) return Outcome::serverFault();
        auto r = tx.query("INSERT INTO data_codes (code, account_id, created_at, expires_at) VALUES ($1, $2, $3, $4) "
                          "ON CONFLICT (code) DO NOTHING",
                          {*code, a.id, now, now + days * 86400});
        if (!r) return Outcome::serverFault();
        if (r->affected == 1) {
            storePurse(purse, a);
            if (!saveAccount(tx, a, now)) return Outcome::serverFault();
            return Outcome::ok({{"data_code", *code}});
        }
    }
    return Outcome::serverFault();
}

// Runs in four steps: count the attempt, find the code and its account, move the account, mark the
// old device. Refusals after the count use errorKept so that the recorded attempt survives.
Outcome UpkeepService::setDataCode(Tx& tx, const std::string& typed, const std::string& deviceId, const std::string& adid,
                                   const std::string& remoteAddr, int64_t now) {
    // Checked before counting, so a malformed id is recorded under no subject.
    if (!AccountService::validDeviceId(deviceId) || adid.size() > 128) return Outcome::error(code::kRefused);
    // Every attempt counts toward the limits of its device and of its address (so that made-up
    // device ids do not buy more guesses), the failed ones included: they are kept. The two
    // kinds of key are apart, so no device id names an address's count.
    const auto admitted = admitHourly(tx, "data_code",
                                      {{"device", deviceId, ctx_.settings->integer("data_code", "attempts_per_hour")},
                                       {"address", remoteAddr,
                                        ctx_.settings->integer("data_code", "attempts_per_hour_per_address")}},
                                      now);
    if (!admitted) return Outcome::serverFault();
    if (!*admitted) return Outcome::errorKept(code::kRefused);

    const std::string code = normalizeCode(typed);
    if (code.size() != kCodeLength) return Outcome::errorKept(code::kRefused);
    // Locks are taken account first, as every other flag takes them ("get_data_code" locks the
    // account, then its codes): the code is read unlocked to find the account, and read again
    // under its lock once the account is held.
    auto owner = tx.query("SELECT account_id FROM data_codes WHERE code = $1", {code});
    if (!owner) return Outcome::serverFault();
    if (owner->empty()) return Outcome::errorKept(code::kRefused);
    auto acc = AccountRepo::byId(tx, owner->rows[0].integer(0), true);
    // Asked first, because an empty account can also come from a failed query.
    if (tx.failed()) return Outcome::serverFault();
    if (!acc) return Outcome::errorKept(code::kRefused);
    auto row = tx.query("SELECT account_id, expires_at, used_at FROM data_codes WHERE code = $1" + std::string(tx.forUpdate()),
                        {code});
    if (!row) return Outcome::serverFault();
    // Between the two reads the code may have been deleted or used, so owner, use and expiry are
    // tested here. A code whose expiry equals now is already refused.
    if (row->empty() || row->rows[0].integer(0) != acc->id || !row->rows[0].isNull(2) || row->rows[0].integer(1) <= now)
        return Outcome::errorKept(code::kRefused);

    // The account moves under a new number: the old one, and the old device, play it no more.
    std::optional<std::string> custno;
    // The number is looked up before use; a taken one is drawn again, up to three draws in all.
    for (int attempt = 0; attempt < 3 && !custno; ++attempt) {
        auto candidate = SecureRandom::customerNumber();
        if (!candidate) return Outcome::serverFault();
        auto taken = tx.query("SELECT 1 FROM accounts WHERE custno = $1", {*candidate});
        if (!taken) return Outcome::serverFault();
        if (taken->empty()) custno = candidate;
    }
    if (!custno) return Outcome::serverFault();
    const std::string oldDevice = acc->deviceId;
    acc->deviceId = deviceId;
    acc->adid = adid;
    acc->resetFlag = "Y";  // the new device's files belong to whatever played there before
    // The code is marked used before the account's unused codes are deleted; the other way round
    // it would be deleted with them. The last statement clears the move mark of a device that
    // plays again.
    if (!tx.exec("UPDATE data_codes SET used_at = $1 WHERE code = $2", {now, code}) ||
        !tx.exec("DELETE FROM data_codes WHERE account_id = $1 AND used_at IS NULL", {acc->id}) ||
        !tx.exec("UPDATE accounts SET custno = $1 WHERE id = $2", {*custno, acc->id}) ||
        !AccountRepo::addOfferUid(tx, acc->id, *custno) || !saveAccount(tx, *acc, now) ||
        !tx.exec("DELETE FROM moved_devices WHERE device_id = $1", {deviceId}))
        return Outcome::serverFault();
    // Moving to the same device leaves no mark, or the account's current device would count as
    // moved away.
    if (oldDevice != deviceId &&
        !tx.exec("INSERT INTO moved_devices (device_id, moved_at) VALUES ($1, $2) ON CONFLICT (device_id) DO UPDATE SET "
                 "moved_at = excluded.moved_at",
                 {oldDevice, now}))
        return Outcome::serverFault();
    return Outcome::ok({{"custno", *custno}});
}

Outcome UpkeepService::endTutorial(Tx& tx, Account& a, int64_t powerup, const Purse& purse, int64_t now) {
    // A repeat gets the stored reply and changes nothing, not even the purse. Text that does not
    // parse yields a discarded value instead of an exception, and the tutorial is then carried out
    // afresh.
    if (a.tutoReply) {
        auto stored = nlohmann::json::parse(*a.tutoReply, nullptr, false);
        if (stored.is_object()) return Outcome::ok(std::move(stored));
    }
    const auto& cfg = ctx_.settings->section("tutorial");
    const auto& itemCfg = cfg.contains("item") ? cfg["item"] : nlohmann::json::object();
    const auto& levels = cfg.contains("animal_levels") ? cfg["animal_levels"] : nlohmann::json::array();
    if (!AnimalRepo::removeAll(tx, a.id) || !ItemRepo::removeAll(tx, a.id)) return Outcome::serverFault();

    const auto made = items_.makeItem(itemCfg.value("itemcode", int64_t{1}), itemCfg.value("grade", int64_t{0}));
    Item item;
    item.accountId = a.id;
    item.itemcode = made.itemcode;
    item.grade = made.grade;
    item.pNum = made.p;
    item.eNum = made.e;
    item.sNum = made.s;
    item.regtime = now;
    // Inserted before the animals, because the first one refers to the item by the idx the store
    // gives it.
    auto itemIdx = ItemRepo::insert(tx, item);
    if (!itemIdx) return Outcome::serverFault();
    item.idx = *itemIdx;

    nlohmann::json reply = {{"item", itemRow(item)}};
    const char* keys[] = {"vuvidu", "vuvidu2"};
    for (size_t n = 0; n < 2; ++n) {
        Animal an = newOwnAnimal(*ctx_.settings, a.id,
                                 std::clamp<int64_t>(listInt(levels, n, 1), 1, b::kMaxLevel - 1), now);
        // Integer division drops the remainder: level 11 gives 10, level 10 gives 0, level 25
        // gives 20.
        an.evolStop = (an.lv - 1) / 10 * 10;  // the stops below its level are passed
        an.itemIdx = n == 0 ? item.idx : 0;  // the first wears the reward
        auto idx = AnimalRepo::insert(tx, an);
        if (!idx) return Outcome::serverFault();
        an.idx = *idx;
        reply[keys[n]] = animalRow(an);
    }
    storePurse(purse, a);
    // A report of 5 with 3 owned stays at 3; a report of 1 lowers it to 1.
    a.powerup = std::clamp<int64_t>(powerup, 0, a.powerup);  // reported, never more than owned
    a.gdTuto = a.udTuto = "N";
    // Serialized before reply is moved out, and saved with the account so that the first branch
    // can answer it.
    a.tutoReply = reply.dump();
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok(std::move(reply));
}

// Checks the call type, the daily cap and the cool-down before paying. The reward, its log entry
// and the account save share one transaction. A type without a configured cap has a cap of 0 and
// is refused.
Outcome UpkeepService::videoReward(Tx& tx, Account& a, const VideoRequest& r, int64_t now) {
    // Refusals carry no call type: the client acts on the call type it reads.
    const auto& cfg = ctx_.settings->section("video");
    const char* known[] = {"rand_ruby", "rand_power", "contest", "open_box", "double"};
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return r.callType == k; }))
        return Outcome::error(code::kRefused);
    const auto& caps = cfg.contains("daily_caps") ? cfg["daily_caps"] : nlohmann::json::object();
    const int64_t cap = caps.is_object() ? caps.value(r.callType, int64_t{0}) : 0;
    const int64_t offset = ctx_.settings->integer("clock", "utc_offset_minutes");
    // The local day number times 86400 is midnight in local time; taking off the offset gives UTC.
    // With an offset of 540 minutes that is 32400 seconds earlier.
    const int64_t dayStart = localDay(now, offset) * 86400 - offset * 60;
    auto today = RewardRepo::countSince(tx, a.id, "video", r.callType, dayStart);
    if (!today) return Outcome::serverFault();
    if (*today >= cap) return Outcome::error(code::kRefused);
    const auto& cool = cfg.contains("cooldown_s") ? cfg["cooldown_s"] : nlohmann::json::object();
    const int64_t coolDown = cool.is_object() ? cool.value(r.callType, int64_t{0}) : 0;
    if (coolDown > 0) {
        auto last = RewardRepo::lastAt(tx, a.id, "video", r.callType);
        if (tx.failed()) return Outcome::serverFault();
        // With a cool-down of 60 seconds and a last reward at 1000, 1059 is refused and 1060
        // accepted.
        if (last && now < *last + coolDown) return Outcome::error(code::kRefused);
    }

    nlohmann::json result = {{"call_type", r.callType}};
    // Stays 0 for the types that pay no amount; the log entry is written all the same, so they
    // count toward cap and cool-down.
    int64_t amount = 0;
    if (r.callType == "rand_ruby") {
        const auto& range = cfg.contains("rand_ruby") ? cfg["rand_ruby"] : nlohmann::json::array();
        // The upper bound is raised to the lower one: [3, 1] pays 3, and a missing range pays 1.
        const int64_t lo = std::max<int64_t>(0, listInt(range, 0, 1)), hi = std::max(lo, listInt(range, 1, lo));
        // The + 1 includes hi: for a range of 2 to 5, randomBelow(4) gives 0 to 3, hence 2 to 5.
        amount = lo + randomBelow(hi - lo + 1);
        a.ruby = addAmount(a.ruby, amount);
        result["reward"] = amount;
        result["ruby"] = a.ruby;
    } else if (r.callType == "rand_power") {
        amount = std::max<int64_t>(0, cfg.value("rand_power", int64_t{1}));
        a.powerup = addAmount(a.powerup, amount);
        result["reward"] = amount;
        result["powerup"] = a.powerup;
    } else if (r.callType == "contest") {
        int64_t left = 0;
        if (!ContestService::liftRest(tx, a.id, r.idx, now, &left, true)) return Outcome::error(code::kRefused);
        result["reward"] = r.idx;
    } else if (r.callType == "open_box") {
        bool opened = false;
        if (!RoomService::openBox(tx, a.id, r.idx, &opened)) return Outcome::error(code::kRefused);
        result["idx"] = r.idx;
    } else {
        a.doublePending = true;  // the next contest start pays double
    }
    if (RewardRepo::insertOnce(tx, RewardEntry{a.id, "video", r.callType, std::nullopt, amount, now}) != InsertOutcome::Inserted ||
        !saveAccount(tx, a, now))
        return Outcome::serverFault();
    return Outcome::ok(std::move(result));
}

} // namespace srv
