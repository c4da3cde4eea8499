/*
 * Reads and writes account rows through the caller's transaction, building its SQL from two column
 * lists that must stay in step with the code that fills and reads them. The lookups share one
 * SELECT and one row reader, so a result fetched elsewhere reads the same way. A full update
 * writes back a whole copy of the account, while the ruby credit and the remad flag change their
 * own columns in place. Offer ids sit in a separate table that leads back to the account.
 */
#include "server/store/AccountRepo.h"

#include "common/OfferUid.h"

#include <limits>
#include <string_view>

namespace srv {

namespace {

// The order matters: fromRow reads these columns by position, so a column added here needs its
// read at the same place there.
constexpr std::string_view kColumns =
    "id, custno, device_id, adid, fcode, platform, nick, thumb, gold, feed, feed_start_t, feed_end_t, "
    "making_feed, maked_feed, feed_lv, room_lv, wash_lv, drug_lv, toy_lv, feed_maker_lv, gold_maker_lv, "
    "ruby, powerup, free_draw_g1, free_draw_g2, free_draw_r1, slot_lv, gd_tuto, ud_tuto, tuto_reply, "
    "attend_cnt, attend_day, last_visit, remad, up_gold, up_feed, up_ruby, reset_flag, double_pending, "
    "created_at, updated_at";

// One running index walks the cells in the order of kColumns; a missing or swapped read would
// shift the fields after it. A number stored as NULL reads as 0.
Account fromRow(const DbRow& r) {
    Account a;
    size_t i = 0;
    a.id = r.integer(i++);
    a.custno = r.text(i++);
    a.deviceId = r.text(i++);
    a.adid = r.text(i++);
    a.fcode = r.text(i++);
    a.platform = r.text(i++);
    a.nick = r.text(i++);
    a.thumb = r.text(i++);
    for (int64_t* f : {&a.gold, &a.feed, &a.feedStartT, &a.feedEndT, &a.makingFeed, &a.makedFeed, &a.feedLv,
                       &a.roomLv, &a.washLv, &a.drugLv, &a.toyLv, &a.feedMakerLv, &a.goldMakerLv, &a.ruby,
                       &a.powerup, &a.freeDrawG1, &a.freeDrawG2, &a.freeDrawR1, &a.slotLv})
        *f = r.integer(i++);
    a.gdTuto = r.text(i++);
    a.udTuto = r.text(i++);
    // NULL stays apart from empty text here. The index moves on in both cases, which is why its
    // step stands outside the condition.
    if (!r.isNull(i)) a.tutoReply = r.text(i);
    ++i;
    a.attendCnt = r.integer(i++);
    a.attendDay = r.integer(i++);
    a.lastVisit = r.integer(i++);
    a.remad = r.integer(i++) != 0;
    a.upGold = r.integer(i++);
    a.upFeed = r.integer(i++);
    a.upRuby = r.integer(i++);
    a.resetFlag = r.text(i++);
    a.doublePending = r.integer(i++) != 0;
    a.createdAt = r.integer(i++);
    a.updatedAt = r.integer(i++);
    return a;
}

// The condition goes into the SQL as it stands, so it must be fixed text with $1 for the key; the
// key itself travels as a parameter. The lock clause comes last, after an ORDER BY or LIMIT that
// the condition may carry.
DbStatement selectOneStatement(Tx& tx, std::string_view where, const DbValue& key, bool lock) {
    std::string sql = "SELECT ";
    sql += kColumns;
    sql += " FROM accounts WHERE ";
    sql += where;
    if (lock) sql += tx.forUpdate();
    return {std::move(sql), {key}};
}

std::optional<Account> selectOne(Tx& tx, std::string_view where, const DbValue& key, bool lock) {
    const auto st = selectOneStatement(tx, where, key, lock);
    return AccountRepo::fromResult(tx.query(st.sql, st.params));
}

// The values follow the order of kMutable, by which insert and update number their placeholders.
// Flags become 1 or 0, and an absent tutoReply becomes NULL.
std::vector<DbValue> mutableValues(const Account& a) {
    auto b = [](bool v) { return DbValue{int64_t{v ? 1 : 0}}; };
    return {a.deviceId, a.adid, a.fcode, a.platform, a.nick, a.thumb, a.gold, a.feed, a.feedStartT, a.feedEndT,
            a.makingFeed, a.makedFeed, a.feedLv, a.roomLv, a.washLv, a.drugLv, a.toyLv, a.feedMakerLv,
            a.goldMakerLv, a.ruby, a.powerup, a.freeDrawG1, a.freeDrawG2, a.freeDrawR1, a.slotLv, a.gdTuto,
            a.udTuto, a.tutoReply ? DbValue{*a.tutoReply} : DbValue{nullptr}, a.attendCnt, a.attendDay,
            a.lastVisit, b(a.remad), a.upGold, a.upFeed, a.upRuby, a.resetFlag, b(a.doublePending),
            a.updatedAt};
}

// Leaves out id, custno and created_at, so update cannot change them; insert adds the last two
// itself.
constexpr std::string_view kMutable[] = {
    "device_id", "adid", "fcode", "platform", "nick", "thumb", "gold", "feed", "feed_start_t", "feed_end_t",
    "making_feed", "maked_feed", "feed_lv", "room_lv", "wash_lv", "drug_lv", "toy_lv", "feed_maker_lv",
    "gold_maker_lv", "ruby", "powerup", "free_draw_g1", "free_draw_g2", "free_draw_r1", "slot_lv", "gd_tuto",
    "ud_tuto", "tuto_reply", "attend_cnt", "attend_day", "last_visit", "remad", "up_gold", "up_feed", "up_ruby",
    "reset_flag", "double_pending", "updated_at"};

} // namespace

// custno and created_at take $1 and $2, so device_id, the first mutable column, is $3. A taken
// custno inserts nothing and returns no row, which reads as none without failing the transaction.
std::optional<int64_t> AccountRepo::insert(Tx& tx, const Account& a) {
    std::string cols = "custno, created_at";
    std::string vals = "$1, $2";
    int n = 2;
    for (auto c : kMutable) {
        cols += ", ";
        cols += c;
        vals += ", $" + std::to_string(++n);
    }
    std::vector<DbValue> params{a.custno, a.createdAt};
    for (auto& v : mutableValues(a)) params.push_back(std::move(v));
    auto r = tx.query("INSERT INTO accounts (" + cols + ") VALUES (" + vals + ") ON CONFLICT (custno) DO NOTHING RETURNING id",
                      params);
    if (!r || r->empty()) return std::nullopt;
    return r->rows[0].integer(0);
}

std::optional<Account> AccountRepo::byCustno(Tx& tx, const std::string& custno, bool lock) {
    return selectOne(tx, "custno = $1", custno, lock);
}

DbStatement AccountRepo::byCustnoStatement(Tx& tx, const std::string& custno, bool lock) {
    return selectOneStatement(tx, "custno = $1", custno, lock);
}

// A failed query and an empty result both give none; a caller that must tell them apart has to ask
// the transaction.
std::optional<Account> AccountRepo::fromResult(const std::optional<DbResult>& r) {
    if (!r || r->empty()) return std::nullopt;
    return fromRow(r->rows[0]);
}

std::optional<Account> AccountRepo::byId(Tx& tx, int64_t id, bool lock) { return selectOne(tx, "id = $1", id, lock); }

std::optional<Account> AccountRepo::byDevice(Tx& tx, const std::string& deviceId) {
    return selectOne(tx, "device_id = $1 ORDER BY id DESC LIMIT 1", deviceId, false);
}

// Overwrites the mutable columns with the given copy, so the account should have been read with
// the lock: otherwise a creditRuby committed in between is lost. The id takes the placeholder
// after the last column. An id without a row gives false.
bool AccountRepo::update(Tx& tx, const Account& a) {
    std::string sql = "UPDATE accounts SET ";
    int n = 0;
    for (auto c : kMutable) {
        if (n) sql += ", ";
        sql += c;
        sql += " = $" + std::to_string(++n);
    }
    sql += " WHERE id = $" + std::to_string(++n);
    auto params = mutableValues(a);
    params.emplace_back(a.id);
    auto r = tx.query(sql, params);
    return r && r->affected == 1;
}

bool AccountRepo::creditRuby(Tx& tx, int64_t id, int64_t amount, int64_t now) {
    // The arithmetic happens in SQL on the locked row, clamped so that it cannot overflow.
    constexpr int64_t cap = std::numeric_limits<int64_t>::max() / 4;
    if (amount <= 0) return false;
    // With an amount of 10, a balance of cap - 10 still adds up to exactly cap, and a higher one
    // is set to cap. An amount above cap makes this negative, so even a balance of 0 goes to cap.
    // The subtraction cannot overflow because amount is positive.
    const int64_t below = cap - amount;
    auto r = tx.query(
        "UPDATE accounts SET ruby = CASE WHEN ruby > $1 THEN $2 ELSE ruby + $3 END, "
        "up_ruby = CASE WHEN up_ruby > $1 THEN $2 ELSE up_ruby + $3 END, updated_at = $4 WHERE id = $5",
        {below, cap, amount, now, id});
    return r && r->affected == 1;
}

bool AccountRepo::setRemad(Tx& tx, int64_t id, bool on, int64_t now) {
    auto r = tx.query("UPDATE accounts SET remad = $1, updated_at = $2 WHERE id = $3", {int64_t{on ? 1 : 0}, now, id});
    return r && r->affected == 1;
}

bool AccountRepo::addOfferUid(Tx& tx, int64_t id, const std::string& custno) {
    const std::string uid = vn::wire::offerUid(custno);
    if (uid.empty()) return false;
    // An id already recorded stays with the account that had it first.
    return tx.exec("INSERT INTO offer_uids (uid, account_id) VALUES ($1, $2) ON CONFLICT (uid) DO NOTHING", {uid, id});
}

// The lock, when asked for, falls on the account row and not on the offer_uids row.
std::optional<Account> AccountRepo::byOfferUid(Tx& tx, const std::string& uid, bool lock) {
    auto r = tx.query("SELECT account_id FROM offer_uids WHERE uid = $1", {uid});
    if (!r || r->empty()) return std::nullopt;
    return byId(tx, r->rows[0].integer(0), lock);
}

// Picks only accounts with no row in offer_uids, so a repeated run passes over those already done.
// The first addOfferUid that returns false ends the pass.
bool AccountRepo::backfillOfferUids(Tx& tx) {
    auto r = tx.query("SELECT id, custno FROM accounts WHERE id NOT IN (SELECT account_id FROM offer_uids)");
    if (!r) return false;
    for (const auto& row : r->rows)
        if (!addOfferUid(tx, row.integer(0), row.text(1))) return false;
    return true;
}

} // namespace srv
