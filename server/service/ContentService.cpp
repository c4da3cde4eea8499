/*
 * Builds the content_list table from a manifest or the settings and serves it as a JSON array.
 * sync checks each species row, derives the archive name from code and version, and lists the row
 * only if that file exists in the content folder, taking the size from the file itself. list reads
 * the table in idx order and keeps the result in a short-lived cache that sync clears before it
 * rebuilds.
 */
#include "server/service/ContentService.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/util/JsonGet.h"
#include "server/util/Log.h"

namespace srv {

std::string ContentService::archiveName(const std::string& fcode, double version) {
    char buf[64];
    // Shortest text that reads back as the same number: 2 -> "2", 1.50 -> "1.5".
    for (int precision = 1; precision <= 17; ++precision) {
        // Tries one more significant digit each time: 1.25 gives "1", then "1.2", then "1.25",
        // which reads back equal and ends the loop. Seventeen digits are enough for any finite
        // double.
        std::snprintf(buf, sizeof buf, "%.*g", precision, version);
        if (std::strtod(buf, nullptr) == version) break;
    }
    return fcode + "_contest_v" + buf;
}

bool ContentService::validSpecies(const std::string& f) {
    // The length test comes first, so the indexes 0 to 4 exist below. Only an upper-case letter
    // and digits pass, so a code cannot bring a path separator into the archive name.
    if (f.size() != 5 || !((f[0] >= 'A' && f[0] <= 'Z'))) return false;
    for (size_t i = 1; i < 5; ++i)
        if (f[i] < '0' || f[i] > '9') return false;
    return true;
}

int ContentService::sync(Tx& tx, const std::filesystem::path& contentDir) {
    const auto& section = ctx_.settings->section("content");
    // The asset generator's manifest, when the folder has one, lists what it built; the settings
    // list otherwise.
    nlohmann::json rowsIn = section.contains("species") ? section["species"] : nlohmann::json::array();
    {
        std::ifstream in(contentDir / "manifest.json", std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            // Broken JSON yields a discarded value instead of an exception and falls through to
            // the warning, leaving the settings rows in place.
            auto manifest = nlohmann::json::parse(ss.str(), nullptr, false);
            if (manifest.is_object() && manifest.contains("res_list") && manifest["res_list"].is_array())
                rowsIn = manifest["res_list"];
            else
                logWarn("content: manifest.json has no res_list; the settings list is used");
        }
    }
    list_.clear();
    if (!tx.exec("DELETE FROM content_list")) return 0;
    // The old rows are deleted by now, so a "species" setting that is no array leaves the list
    // empty.
    if (!rowsIn.is_array()) return 0;
    int rows = 0;
    for (const auto& s : rowsIn) {
        const std::string fcode = jsonText(s, "fcode");
        // A row without a numeric cf_ver counts as version 1, so its archive name ends in
        // "_contest_v1".
        auto ver = s.is_object() && s.contains("cf_ver") && s["cf_ver"].is_number() ? s["cf_ver"].get<double>() : 1.0;
        if (!validSpecies(fcode) || !std::isfinite(ver) || ver < 0) {
            logWarn("content: a species row of the settings is not valid and is left out");
            continue;
        }
        const std::string name = archiveName(fcode, ver);
        std::error_code ec;
        // With an error code the call does not throw: one absent archive costs its own row, not
        // the whole sync.
        const auto size = std::filesystem::file_size(contentDir / name, ec);
        if (ec) {
            logWarn("content: archive " + name + " is missing and is not listed");
            continue;
        }
        // Skips the code and the 10 characters of "_contest_v": "R0030_contest_v1.5" leaves "1.5".
        // The stored version is thus the same text as in the file name.
        const std::string verText = name.substr(fcode.size() + 10);
        // Gives the number as its JSON text, or "1" when the key is absent or holds something
        // else.
        auto num = [&](const char* key) {
            const auto it = s.find(key);
            if (it == s.end() || !it->is_number()) return std::string("1");
            return it->dump();
        };
        // A row without its own idx gets the count of rows listed so far plus one, so rows left
        // out above do not open gaps in this numbering.
        tx.exec("INSERT INTO content_list (fcode, idx, name_k, name_e, cf_size, cf_ver, eqp_pos, thumb_pos, con_scale) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                {fcode, jsonInt(s, "idx").value_or(rows + 1), jsonText(s, "name_k"), jsonText(s, "name_e"),
                 static_cast<int64_t>(size), verText, jsonText(s, "eqp_pos"), jsonText(s, "thumb_pos"),
                 num("con_scale")});
        ++rows;
    }
    return rows;
}

nlohmann::json ContentService::list(Tx& tx) {
    if (auto kept = list_.find(0)) return std::move(*kept);
    nlohmann::json out = nlohmann::json::array();
    auto r = tx.query(
        "SELECT idx, fcode, name_k, name_e, cf_size, cf_ver, eqp_pos, thumb_pos, con_scale FROM content_list ORDER BY idx, "
        "fcode");
    if (!r) return out;
    for (const auto& row : r->rows) {
        out.push_back({{"idx", row.integer(0)},
                       {"fcode", row.text(1)},
                       {"name_k", row.text(2)},
                       {"name_e", row.text(3)},
                       {"cf_size", row.integer(4)},
                       {"cf_ver", row.real(5)},
                       {"eqp_pos", row.text(6)},
                       {"thumb_pos", row.text(7)},
                       {"con_scale", row.real(8)}});
    }
    list_.put(0, out);
    return out;
}

} // namespace srv
