#include "server/service/RateLimit.h"

#include <algorithm>

namespace srv {

namespace {
constexpr int64_t kWindow = 3600;
// Expired records removed per request: more than a request adds, so the table keeps up.
constexpr int64_t kPruneBatch = 200;
} // namespace

std::optional<bool> admitHourly(Tx& tx, std::string_view what, const std::vector<RateKey>& keys, int64_t now) {
    const bool pg = tx.dialect() == Dialect::Postgres;
    const std::string kind(what);
    // Concurrent requests skip the rows another one is removing instead of waiting for it.
    if (!tx.exec(std::string("DELETE FROM rate_hits WHERE id IN (SELECT id FROM rate_hits WHERE what = $1 AND at <= $2 "
                             "LIMIT $3") +
                     (pg ? " FOR UPDATE SKIP LOCKED)" : ")"),
                 {kind, now - kWindow, kPruneBatch}))
        return std::nullopt;
    bool under = true;
    for (const auto& k : keys) {
        // Counted and recorded one at a time per subject, so that concurrent requests cannot all
        // pass on the same count. The keys of one request come in a fixed order.
        if (pg && !tx.exec("SELECT pg_advisory_xact_lock(730031, hashtext($1))",
                           {kind + '\n' + k.kind + '\n' + k.subject}))
            return std::nullopt;
        auto n = tx.query("SELECT COUNT(*) FROM rate_hits WHERE what = $1 AND kind = $2 AND subject = $3 AND at > $4",
                          {kind, std::string(k.kind), k.subject, now - kWindow});
        if (!n || n->empty()) return std::nullopt;
        if (n->rows[0].integer(0) >= std::max<int64_t>(1, k.perHour)) under = false;
    }
    if (!under) return false;
    for (const auto& k : keys)
        if (!tx.exec("INSERT INTO rate_hits (what, kind, subject, at) VALUES ($1, $2, $3, $4)",
                     {kind, std::string(k.kind), k.subject, now}))
            return std::nullopt;
    return true;
}

} // namespace srv
