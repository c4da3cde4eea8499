#include "server/store/Schema.h"

namespace srv {

const std::vector<Migration>& schemaMigrations() {
    static const std::vector<Migration> migrations = {
        {1,
         {
             // One row per account. The purse columns are the copy the client reports; up_gold,
             // up_feed are one-time credits cleared once delivered; up_ruby holds credited rubies
             // not yet reported by "upruby" (they are already in ruby).
             R"(CREATE TABLE accounts (
                 id {ID},
                 custno TEXT NOT NULL UNIQUE,
                 device_id TEXT NOT NULL DEFAULT '',
                 adid TEXT NOT NULL DEFAULT '',
                 fcode TEXT NOT NULL DEFAULT '',
                 platform TEXT NOT NULL DEFAULT '',
                 nick TEXT NOT NULL DEFAULT '',
                 thumb TEXT NOT NULL DEFAULT '',
                 gold BIGINT NOT NULL DEFAULT 0,
                 feed BIGINT NOT NULL DEFAULT 0,
                 feed_start_t BIGINT NOT NULL DEFAULT 0,
                 feed_end_t BIGINT NOT NULL DEFAULT 0,
                 making_feed BIGINT NOT NULL DEFAULT 0,
                 maked_feed BIGINT NOT NULL DEFAULT 0,
                 feed_lv INTEGER NOT NULL DEFAULT 1,
                 room_lv INTEGER NOT NULL DEFAULT 1,
                 wash_lv INTEGER NOT NULL DEFAULT 1,
                 drug_lv INTEGER NOT NULL DEFAULT 1,
                 toy_lv INTEGER NOT NULL DEFAULT 1,
                 feed_maker_lv INTEGER NOT NULL DEFAULT 0,
                 gold_maker_lv INTEGER NOT NULL DEFAULT 0,
                 ruby BIGINT NOT NULL DEFAULT 0,
                 powerup BIGINT NOT NULL DEFAULT 0,
                 free_draw_g1 INTEGER NOT NULL DEFAULT 0,
                 free_draw_g2 INTEGER NOT NULL DEFAULT 0,
                 free_draw_r1 INTEGER NOT NULL DEFAULT 0,
                 slot_lv INTEGER NOT NULL DEFAULT 0,
                 gd_tuto TEXT NOT NULL DEFAULT 'Y',
                 ud_tuto TEXT NOT NULL DEFAULT 'Y',
                 tuto_reply TEXT,
                 attend_cnt INTEGER NOT NULL DEFAULT 0,
                 attend_day BIGINT NOT NULL DEFAULT 0,
                 last_visit BIGINT NOT NULL DEFAULT 0,
                 remad INTEGER NOT NULL DEFAULT 0,
                 up_gold BIGINT NOT NULL DEFAULT 0,
                 up_feed BIGINT NOT NULL DEFAULT 0,
                 up_ruby BIGINT NOT NULL DEFAULT 0,
                 reset_flag TEXT NOT NULL DEFAULT 'N',
                 double_pending INTEGER NOT NULL DEFAULT 0,
                 created_at BIGINT NOT NULL DEFAULT 0,
                 updated_at BIGINT NOT NULL DEFAULT 0))",
             "CREATE INDEX accounts_device ON accounts (device_id)",
             // Own animals of this title; evol_stop is the highest evolution stop passed.
             R"(CREATE TABLE animals (
                 idx {ID},
                 account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
                 fcode TEXT NOT NULL DEFAULT '',
                 item_idx BIGINT NOT NULL DEFAULT 0,
                 skin INTEGER NOT NULL DEFAULT 0,
                 lv INTEGER NOT NULL DEFAULT 0,
                 p_num INTEGER NOT NULL DEFAULT 0,
                 e_num INTEGER NOT NULL DEFAULT 0,
                 s_num INTEGER NOT NULL DEFAULT 0,
                 evol_stop INTEGER NOT NULL DEFAULT 0,
                 condt BIGINT NOT NULL DEFAULT 0,
                 regtime BIGINT NOT NULL DEFAULT 0))",
             "CREATE INDEX animals_account ON animals (account_id)",
             // Helper animals of other titles of the series.
             R"(CREATE TABLE helpers (
                 idx {ID},
                 account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
                 fcode TEXT NOT NULL,
                 lv INTEGER NOT NULL DEFAULT 1,
                 itemcode INTEGER NOT NULL DEFAULT 0,
                 t_p_num INTEGER NOT NULL DEFAULT 0,
                 t_e_num INTEGER NOT NULL DEFAULT 0,
                 t_s_num INTEGER NOT NULL DEFAULT 0,
                 condt BIGINT NOT NULL DEFAULT 0))",
             "CREATE INDEX helpers_account ON helpers (account_id)",
             R"(CREATE TABLE items (
                 idx {ID},
                 account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
                 itemcode INTEGER NOT NULL,
                 grade INTEGER NOT NULL,
                 lv INTEGER NOT NULL DEFAULT 1,
                 exp BIGINT NOT NULL DEFAULT 0,
                 p_num INTEGER NOT NULL DEFAULT 0,
                 e_num INTEGER NOT NULL DEFAULT 0,
                 s_num INTEGER NOT NULL DEFAULT 0,
                 regtime BIGINT NOT NULL DEFAULT 0))",
             "CREATE INDEX items_account ON items (account_id)",
             // One contest per account at a time: its stake, entrants, opponents and, once
             // ended, the stored answer that a repeated end replays.
             R"(CREATE TABLE contests (
                 account_id BIGINT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
                 contest_no BIGINT NOT NULL DEFAULT 1,
                 contest_type INTEGER NOT NULL,
                 stake BIGINT NOT NULL DEFAULT 0,
                 multiplier INTEGER NOT NULL DEFAULT 1,
                 entrants TEXT NOT NULL DEFAULT '[]',
                 opponents TEXT NOT NULL DEFAULT '[]',
                 state TEXT NOT NULL DEFAULT 'open',
                 reply TEXT,
                 started_at BIGINT NOT NULL DEFAULT 0,
                 ended_at BIGINT NOT NULL DEFAULT 0))",
             R"(CREATE TABLE contest_results (
                 id {ID},
                 account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
                 contest_type INTEGER NOT NULL,
                 score BIGINT NOT NULL DEFAULT 0,
                 gold BIGINT NOT NULL DEFAULT 0,
                 ruby BIGINT NOT NULL DEFAULT 0,
                 points BIGINT NOT NULL DEFAULT 0,
                 usepower INTEGER NOT NULL DEFAULT 0,
                 created_at BIGINT NOT NULL DEFAULT 0))",
             "CREATE INDEX contest_results_account ON contest_results (account_id, created_at)",
             // Rankings: period 'total', or 'w' followed by the start of the weekly period.
             R"(CREATE TABLE rank_scores (
                 account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
                 contest_type INTEGER NOT NULL,
                 period TEXT NOT NULL,
                 points BIGINT NOT NULL DEFAULT 0,
                 best_score BIGINT NOT NULL DEFAULT 0,
                 updated_at BIGINT NOT NULL DEFAULT 0,
                 PRIMARY KEY (account_id, contest_type, period)))",
             "CREATE INDEX rank_scores_board ON rank_scores (contest_type, period, points)",
             // Data-transfer codes, stored upper case; single use.
             R"(CREATE TABLE data_codes (
                 code TEXT PRIMARY KEY,
                 account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
                 created_at BIGINT NOT NULL,
                 expires_at BIGINT NOT NULL,
                 used_at BIGINT))",
             R"(CREATE TABLE data_code_attempts (
                 id {ID},
                 device_id TEXT NOT NULL,
                 at BIGINT NOT NULL))",
             "CREATE INDEX data_code_attempts_device ON data_code_attempts (device_id, at)",
             // Rewards granted outside the game's own actions: offerwall credits, video rewards,
             // partner installs. ext_id makes a credit happen once (a transaction id, a package).
             R"(CREATE TABLE reward_logs (
                 id {ID},
                 account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
                 source TEXT NOT NULL,
                 kind TEXT NOT NULL DEFAULT '',
                 ext_id TEXT,
                 amount BIGINT NOT NULL DEFAULT 0,
                 created_at BIGINT NOT NULL,
                 UNIQUE (account_id, source, ext_id)))",
             "CREATE INDEX reward_logs_account ON reward_logs (account_id, source, created_at)",
             // The portal's partner-ad and house-icon logs.
             R"(CREATE TABLE portal_events (
                 id {ID},
                 flag TEXT NOT NULL,
                 account_id BIGINT,
                 appid TEXT NOT NULL DEFAULT '',
                 reward_app TEXT NOT NULL DEFAULT '',
                 reward_type INTEGER NOT NULL DEFAULT 0,
                 reward_code INTEGER NOT NULL DEFAULT 0,
                 created_at BIGINT NOT NULL))",
             R"(CREATE TABLE house_clicks (
                 id {ID},
                 gid TEXT NOT NULL DEFAULT '',
                 c_type TEXT NOT NULL DEFAULT '',
                 platform TEXT NOT NULL DEFAULT '',
                 created_at BIGINT NOT NULL))",
             R"(CREATE TABLE notices (
                 id {ID},
                 sort INTEGER NOT NULL DEFAULT 0,
                 type TEXT NOT NULL,
                 sdate BIGINT NOT NULL DEFAULT 0,
                 edate BIGINT NOT NULL DEFAULT 0,
                 desc_k TEXT NOT NULL DEFAULT '',
                 desc_e TEXT NOT NULL DEFAULT '',
                 data TEXT NOT NULL DEFAULT '',
                 ver_min {REAL} NOT NULL DEFAULT 0,
                 ver_max {REAL} NOT NULL DEFAULT 999))",
             // The maker's new titles, each row kept as the JSON object the client receives.
             R"(CREATE TABLE new_games (
                 id {ID},
                 sort INTEGER NOT NULL DEFAULT 0,
                 row_json TEXT NOT NULL))",
             // Downloadable contest content, one row per species.
             R"(CREATE TABLE content_list (
                 fcode TEXT PRIMARY KEY,
                 idx INTEGER NOT NULL DEFAULT 0,
                 name_k TEXT NOT NULL DEFAULT '',
                 name_e TEXT NOT NULL DEFAULT '',
                 cf_size BIGINT NOT NULL DEFAULT 0,
                 cf_ver TEXT NOT NULL DEFAULT '1',
                 eqp_pos TEXT NOT NULL DEFAULT '',
                 thumb_pos TEXT NOT NULL DEFAULT '',
                 con_scale TEXT NOT NULL DEFAULT '1'))",
         }},
        {2,
         {
             // Devices whose account moved away by a data-transfer code: the device plays no
             // account until it makes a new one.
             R"(CREATE TABLE moved_devices (
                 device_id TEXT PRIMARY KEY,
                 moved_at BIGINT NOT NULL))",
             "CREATE INDEX contest_results_board ON contest_results (contest_type, created_at)",
             "CREATE INDEX animals_level ON animals (lv)",
         }},
        {3,
         {
             // An install reward looks for the account's click on that partner's picture.
             "CREATE INDEX portal_events_account ON portal_events (account_id, flag, reward_app)",
         }},
        {4,
         {
             // The ids the offerwall services know the accounts by, derived one way from each
             // customer number the account has had (a moved account keeps its earlier ids).
             R"(CREATE TABLE offer_uids (
                 uid TEXT PRIMARY KEY,
                 account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE))",
             "CREATE INDEX offer_uids_account ON offer_uids (account_id)",
         }},
        {5,
         {
             // Own animals and helpers share one index space, since the rest lift and the video
             // release name an animal by its index alone. The counter holds the last index given.
             "CREATE TABLE possession_idx (id INTEGER PRIMARY KEY, last BIGINT NOT NULL)",
             // A helper whose index an own animal of its account has moves above every index in
             // use; the other indexes stay as the devices know them.
             R"(UPDATE helpers SET idx = idx + (SELECT MAX(m) FROM (
                    SELECT COALESCE(MAX(idx), 0) AS m FROM animals UNION ALL
                    SELECT COALESCE(MAX(idx), 0) AS m FROM helpers) AS used)
                WHERE EXISTS (SELECT 1 FROM animals a WHERE a.account_id = helpers.account_id AND a.idx = helpers.idx))",
             R"(INSERT INTO possession_idx (id, last) SELECT 1, MAX(m) FROM (
                    SELECT COALESCE(MAX(idx), 0) AS m FROM animals UNION ALL
                    SELECT COALESCE(MAX(idx), 0) AS m FROM helpers) AS used)",
         }},
        {6,
         {
             // Requests counted per subject over a window (data-code attempts, new accounts,
             // uploads, logs). Device ids and addresses are kinds apart: a device id naming an
             // address counts for that device only.
             R"(CREATE TABLE rate_hits (
                 id {ID},
                 what TEXT NOT NULL,
                 kind TEXT NOT NULL,
                 subject TEXT NOT NULL,
                 at BIGINT NOT NULL))",
             "CREATE INDEX rate_hits_subject ON rate_hits (what, kind, subject, at)",
             "CREATE INDEX rate_hits_at ON rate_hits (what, at)",
             "INSERT INTO rate_hits (what, kind, subject, at) SELECT 'data_code', 'address', substr(device_id, 9), at "
             "FROM data_code_attempts WHERE device_id LIKE 'address:%'",
             "INSERT INTO rate_hits (what, kind, subject, at) SELECT 'data_code', 'device', device_id, at "
             "FROM data_code_attempts WHERE device_id NOT LIKE 'address:%'",
             "DROP TABLE data_code_attempts",
             // One offerwall transaction pays once, whichever account it names. Credits already
             // paid twice stay in reward_logs as they were.
             R"(CREATE TABLE offerwall_txs (
                 network TEXT NOT NULL,
                 tx_id TEXT NOT NULL,
                 created_at BIGINT NOT NULL,
                 PRIMARY KEY (network, tx_id)))",
             "INSERT INTO offerwall_txs (network, tx_id, created_at) SELECT CASE WHEN kind = '' THEN 'offerwall' ELSE kind END, "
             "ext_id, MIN(created_at) FROM reward_logs WHERE source = 'offerwall' AND ext_id IS NOT NULL "
             "GROUP BY CASE WHEN kind = '' THEN 'offerwall' ELSE kind END, ext_id",
             // Requests may carry any 64-bit number; SQLite's integers are 64-bit already.
             "{PG}ALTER TABLE accounts ALTER COLUMN feed_lv TYPE BIGINT, ALTER COLUMN room_lv TYPE BIGINT, "
             "ALTER COLUMN wash_lv TYPE BIGINT, ALTER COLUMN drug_lv TYPE BIGINT, ALTER COLUMN toy_lv TYPE BIGINT, "
             "ALTER COLUMN feed_maker_lv TYPE BIGINT, ALTER COLUMN gold_maker_lv TYPE BIGINT, "
             "ALTER COLUMN free_draw_g1 TYPE BIGINT, ALTER COLUMN free_draw_g2 TYPE BIGINT, "
             "ALTER COLUMN free_draw_r1 TYPE BIGINT, ALTER COLUMN slot_lv TYPE BIGINT, "
             "ALTER COLUMN attend_cnt TYPE BIGINT, ALTER COLUMN remad TYPE BIGINT, ALTER COLUMN double_pending TYPE BIGINT",
             "{PG}ALTER TABLE animals ALTER COLUMN skin TYPE BIGINT, ALTER COLUMN lv TYPE BIGINT, "
             "ALTER COLUMN p_num TYPE BIGINT, ALTER COLUMN e_num TYPE BIGINT, ALTER COLUMN s_num TYPE BIGINT, "
             "ALTER COLUMN evol_stop TYPE BIGINT",
             "{PG}ALTER TABLE helpers ALTER COLUMN lv TYPE BIGINT, ALTER COLUMN itemcode TYPE BIGINT, "
             "ALTER COLUMN t_p_num TYPE BIGINT, ALTER COLUMN t_e_num TYPE BIGINT, ALTER COLUMN t_s_num TYPE BIGINT",
             "{PG}ALTER TABLE items ALTER COLUMN itemcode TYPE BIGINT, ALTER COLUMN grade TYPE BIGINT, "
             "ALTER COLUMN lv TYPE BIGINT, ALTER COLUMN p_num TYPE BIGINT, ALTER COLUMN e_num TYPE BIGINT, "
             "ALTER COLUMN s_num TYPE BIGINT",
             "{PG}ALTER TABLE contests ALTER COLUMN contest_type TYPE BIGINT, ALTER COLUMN multiplier TYPE BIGINT",
             "{PG}ALTER TABLE contest_results ALTER COLUMN contest_type TYPE BIGINT, ALTER COLUMN usepower TYPE BIGINT",
             "{PG}ALTER TABLE rank_scores ALTER COLUMN contest_type TYPE BIGINT",
             "{PG}ALTER TABLE portal_events ALTER COLUMN reward_type TYPE BIGINT, ALTER COLUMN reward_code TYPE BIGINT",
             "{PG}ALTER TABLE notices ALTER COLUMN sort TYPE BIGINT",
             "{PG}ALTER TABLE new_games ALTER COLUMN sort TYPE BIGINT",
             "{PG}ALTER TABLE content_list ALTER COLUMN idx TYPE BIGINT",
             "{PG}ALTER TABLE possession_idx ALTER COLUMN id TYPE BIGINT",
         }},
    };
    return migrations;
}

std::string dialectSql(std::string_view sql, Dialect d) {
    std::string out(sql);
    auto replaceAll = [&](std::string_view from, std::string_view to) {
        for (size_t p = out.find(from); p != std::string::npos; p = out.find(from, p + to.size()))
            out.replace(p, from.size(), to);
    };
    replaceAll("{ID}", d == Dialect::Postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT");
    replaceAll("{REAL}", d == Dialect::Postgres ? "DOUBLE PRECISION" : "REAL");
    return out;
}

namespace {
int readVersion(Tx& tx) {
    auto r = tx.query("SELECT MAX(version) FROM schema_version");
    if (!r || r->empty()) return 0;
    return static_cast<int>(r->rows[0].integer(0));
}
} // namespace

bool takeSchemaLock(Tx& tx) {
    return tx.dialect() != Dialect::Postgres || tx.exec("SELECT pg_advisory_xact_lock(730030)");
}

namespace {
constexpr std::string_view kPostgresOnly = "{PG}";

bool runMigrations(Tx& tx, std::string* failedAt, int upTo) {
    // Two processes starting on one PostgreSQL database migrate one after the other.
    if (!takeSchemaLock(tx)) return false;
    if (!tx.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) return false;
    const int current = readVersion(tx);
    for (const auto& m : schemaMigrations()) {
        if (m.version <= current || m.version > upTo) continue;
        for (auto stmt : m.statements) {
            if (stmt.starts_with(kPostgresOnly)) {
                if (tx.dialect() != Dialect::Postgres) continue;
                stmt.remove_prefix(kPostgresOnly.size());
            }
            if (!tx.exec(dialectSql(stmt, tx.dialect()))) {
                *failedAt = "migration " + std::to_string(m.version);
                return false;
            }
        }
        if (!tx.exec("INSERT INTO schema_version (version) VALUES ($1)", {int64_t{m.version}})) return false;
    }
    return true;
}
} // namespace

bool migrate(Store& store, std::string* error, int upTo) {
    std::string failedAt, dbError;
    auto status = store.transact(TxMode::Write, [&](Tx& tx) {
        const bool done = runMigrations(tx, &failedAt, upTo);
        dbError = tx.errorText();
        return done;
    });
    if (status != TxStatus::Committed) {
        if (error)
            *error = (failedAt.empty() ? "schema migration failed" : failedAt + " failed") +
                     (dbError.empty() ? std::string() : ": " + dbError);
        return false;
    }
    return true;
}

int schemaVersion(Store& store) {
    int v = 0;
    store.transact(TxMode::Read, [&](Tx& tx) {
        v = readVersion(tx);
        return true;
    });
    return v;
}

} // namespace srv
