#pragma once
// Accounts: the player's record on the server.
#include <cstdint>
#include <optional>
#include <string>

#include "server/store/Store.h"

namespace srv {

struct Account {
    int64_t id = 0;
    std::string custno, deviceId, adid, fcode, platform, nick, thumb;
    // The purse copy that the requests report.
    int64_t gold = 0, feed = 0, feedStartT = 0, feedEndT = 0, makingFeed = 0, makedFeed = 0;
    // The seven upgrade levels.
    int64_t feedLv = 1, roomLv = 1, washLv = 1, drugLv = 1, toyLv = 1, feedMakerLv = 0, goldMakerLv = 0;
    int64_t ruby = 0, powerup = 0, freeDrawG1 = 0, freeDrawG2 = 0, freeDrawR1 = 0, slotLv = 0;
    std::string gdTuto = "Y", udTuto = "Y";
    std::optional<std::string> tutoReply;
    int64_t attendCnt = 0, attendDay = 0, lastVisit = 0;
    bool remad = false;
    int64_t upGold = 0, upFeed = 0, upRuby = 0;
    std::string resetFlag = "N";
    bool doublePending = false;
    int64_t createdAt = 0, updatedAt = 0;
};

class AccountRepo {
public:
    // Inserts a new account (id is assigned); none on a database failure or a taken number.
    static std::optional<int64_t> insert(Tx& tx, const Account& a);
    // lock: the row stays locked for the rest of the transaction (PostgreSQL).
    static std::optional<Account> byCustno(Tx& tx, const std::string& custno, bool lock = false);
    // What byCustno runs and how its result reads, for reading an account together with more.
    static DbStatement byCustnoStatement(Tx& tx, const std::string& custno, bool lock);
    static std::optional<Account> fromResult(const std::optional<DbResult>& r);
    static std::optional<Account> byId(Tx& tx, int64_t id, bool lock = false);
    // The newest account created on or moved to this device.
    static std::optional<Account> byDevice(Tx& tx, const std::string& deviceId);
    // Writes every mutable column of the account back.
    static bool update(Tx& tx, const Account& a);
    // Adds rubies as a credit that "upruby" reports later; saturating at the int64 range.
    static bool creditRuby(Tx& tx, int64_t id, int64_t amount, int64_t now);
    static bool setRemad(Tx& tx, int64_t id, bool on, int64_t now);
    // Records the offerwall id derived from a customer number of the account (kept once).
    static bool addOfferUid(Tx& tx, int64_t id, const std::string& custno);
    // The account an offerwall id was derived for.
    static std::optional<Account> byOfferUid(Tx& tx, const std::string& uid, bool lock = false);
    // Gives every account without one the id of its current number (accounts made before ids
    // were kept); false on a database failure.
    static bool backfillOfferUids(Tx& tx);
};

} // namespace srv
