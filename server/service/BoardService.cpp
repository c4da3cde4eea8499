/*
 * Copies the "board" settings into the notices and new_games tables and serves both back as JSON
 * arrays. sync empties and refills the tables inside the caller's transaction; the two readers
 * query them and keep each answer in a short-lived cache, which sync clears first. A query that
 * fails gives an empty array that is not cached, so the next call asks the database again.
 */
#include "server/service/BoardService.h"

#include <cmath>

#include "server/util/JsonGet.h"

namespace srv {

namespace {
// A missing key or a value that is not a number gives the fallback, so a notice without version
// limits covers 0.0 to 999.0.
double real(const nlohmann::json& o, const char* key, double fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<double>() : fallback;
}
} // namespace

bool BoardService::sync(Tx& tx) {
    notices_.clear();
    newGames_.clear();
    const auto& board = ctx_.settings->section("board");
    if (!tx.exec("DELETE FROM notices") || !tx.exec("DELETE FROM new_games")) return false;
    int sort = 0;
    if (auto n = board.find("notices"); n != board.end() && n->is_array()) {
        for (const auto& row : *n) {
            // The deletes and any earlier inserts have already run in tx when a malformed row ends
            // the sync with false.
            if (!row.is_object()) return false;
            // sort counts from 1 in settings order, which the ORDER BY of the reader restores.
            tx.exec("INSERT INTO notices (sort, type, sdate, edate, desc_k, desc_e, data, ver_min, ver_max) "
                    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                    {int64_t{++sort}, jsonText(row, "type"), jsonInt(row, "sdate").value_or(0),
                     jsonInt(row, "edate").value_or(0), jsonText(row, "desc_k"), jsonText(row, "desc_e"),
                     jsonText(row, "data"), real(row, "ver_min", 0.0), real(row, "ver_max", 999.0)});
        }
    }
    sort = 0;
    if (auto g = board.find("new_games"); g != board.end() && g->is_array()) {
        for (const auto& row : *g) {
            if (!row.is_object()) return false;
            tx.exec("INSERT INTO new_games (sort, row_json) VALUES ($1, $2)", {int64_t{++sort}, row.dump()});
        }
    }
    return !tx.failed();
}

nlohmann::json BoardService::notices(Tx& tx, double version) {
    // A version that is no number is no key either.
    const bool keyed = std::isfinite(version);
    if (keyed)
        if (auto kept = notices_.find(version)) return std::move(*kept);
    nlohmann::json out = nlohmann::json::array();
    auto r = tx.query(
        "SELECT type, sdate, edate, desc_k, desc_e, data, ver_min, ver_max FROM notices "
        "WHERE ver_min <= $1 AND ver_max >= $1 ORDER BY sort, id",
        {version});
    if (!r) return out;
    for (const auto& row : r->rows)
        out.push_back({{"type", row.text(0)},
                       {"sdate", row.integer(1)},
                       {"edate", row.integer(2)},
                       {"desc_k", row.text(3)},
                       {"desc_e", row.text(4)},
                       {"data", row.text(5)},
                       {"ver_min", row.real(6)},
                       {"ver_max", row.real(7)}});
    if (keyed) notices_.put(version, out);
    return out;
}

nlohmann::json BoardService::newGames(Tx& tx) {
    // The list takes no parameter, so the fixed key 0 holds its single entry.
    if (auto kept = newGames_.find(0)) return std::move(*kept);
    nlohmann::json out = nlohmann::json::array();
    auto r = tx.query("SELECT row_json FROM new_games ORDER BY sort, id");
    if (!r) return out;
    for (const auto& row : r->rows) {
        // Parsing without exceptions turns damaged text into a discarded value, which is not an
        // object, so that row is skipped and the others still appear.
        auto j = nlohmann::json::parse(row.text(0), nullptr, false);
        if (j.is_object()) out.push_back(std::move(j));
    }
    newGames_.put(0, out);
    return out;
}

} // namespace srv
