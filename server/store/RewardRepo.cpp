/*
 * Appends to the reward and portal logs and answers questions about them, such as how many entries
 * an account has since a time. The unique key on account, source and external id decides whether a
 * reward is new, so callers should grant it only on Inserted, in the same transaction.
 */
#include "server/store/RewardRepo.h"

namespace srv {

// Skipping a conflict, instead of failing on it, leaves a PostgreSQL transaction usable. NULLs
// never conflict, so entries without extId are always added. kind is not in the key: the same
// extId under another kind is still a Duplicate.
InsertOutcome RewardRepo::insertOnce(Tx& tx, const RewardEntry& e) {
    auto r = tx.query(
        "INSERT INTO reward_logs (account_id, source, kind, ext_id, amount, created_at) VALUES ($1, $2, $3, $4, $5, $6) "
        "ON CONFLICT (account_id, source, ext_id) DO NOTHING",
        {e.accountId, e.source, e.kind, e.extId ? DbValue{*e.extId} : DbValue{nullptr}, e.amount, e.createdAt});
    if (!r) return InsertOutcome::Failed;
    return r->affected == 1 ? InsertOutcome::Inserted : InsertOutcome::Duplicate;
}

std::optional<int64_t> RewardRepo::countSince(Tx& tx, int64_t accountId, const std::string& source,
                                              const std::string& kind, int64_t since) {
    // An empty kind counts all kinds. since itself is included.
    auto r = kind.empty()
                 ? tx.query("SELECT COUNT(*) FROM reward_logs WHERE account_id = $1 AND source = $2 AND created_at >= $3",
                            {accountId, source, since})
                 : tx.query("SELECT COUNT(*) FROM reward_logs WHERE account_id = $1 AND source = $2 AND kind = $3 "
                            "AND created_at >= $4",
                            {accountId, source, kind, since});
    if (!r || r->empty()) return std::nullopt;
    return r->rows[0].integer(0);
}

std::optional<int64_t> RewardRepo::lastAt(Tx& tx, int64_t accountId, const std::string& source, const std::string& kind) {
    auto r = tx.query("SELECT MAX(created_at) FROM reward_logs WHERE account_id = $1 AND source = $2 AND kind = $3",
                      {accountId, source, kind});
    // MAX over no rows still returns one row, holding NULL. Here an empty kind matches only
    // entries stored with an empty one, unlike in countSince.
    if (!r || r->empty() || r->rows[0].isNull(0)) return std::nullopt;
    return r->rows[0].integer(0);
}

// An event without an account is stored with NULL, which portalEventLogged can never match.
bool RewardRepo::logPortalEvent(Tx& tx, const PortalEvent& e) {
    return tx.exec(
        "INSERT INTO portal_events (flag, account_id, appid, reward_app, reward_type, reward_code, created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7)",
        {e.flag, e.accountId ? DbValue{*e.accountId} : DbValue{nullptr}, e.appid, e.rewardApp, e.rewardType,
         e.rewardCode, e.createdAt});
}

std::optional<bool> RewardRepo::portalEventLogged(Tx& tx, int64_t accountId, const std::string& flag,
                                                  const std::string& rewardApp) {
    auto r = tx.query("SELECT 1 FROM portal_events WHERE account_id = $1 AND flag = $2 AND reward_app = $3 LIMIT 1",
                      {accountId, flag, rewardApp});
    // A failed query must stay distinct from "not logged", hence three outcomes.
    if (!r) return std::nullopt;
    return !r->empty();
}

bool RewardRepo::logHouseClick(Tx& tx, const std::string& gid, const std::string& cType, const std::string& platform,
                               int64_t now) {
    return tx.exec("INSERT INTO house_clicks (gid, c_type, platform, created_at) VALUES ($1, $2, $3, $4)",
                   {gid, cType, platform, now});
}

} // namespace srv
