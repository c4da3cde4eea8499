#pragma once
// The contest content list: one row per species whose archive lies in the content folder, with
// the archive's exact size, so that what the list promises is what the folder serves.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "server/service/ServiceContext.h"
#include "server/store/Store.h"
#include "server/util/TimedCache.h"

namespace srv {

class ContentService {
public:
    explicit ContentService(const ServiceContext& ctx) : ctx_(ctx) {}
    // Rebuilds the list from the "content" settings and the archives present; the number of rows.
    int sync(Tx& tx, const std::filesystem::path& contentDir);
    // The rows as the game-info reply's `res_list` carries them.
    nlohmann::json list(Tx& tx);

    // The archive's name: species code, "_contest_v" and the version's shortest decimal text.
    static std::string archiveName(const std::string& fcode, double version);
    // A species code: one letter and four digits.
    static bool validSpecies(const std::string& fcode);

private:
    const ServiceContext& ctx_;
    // Rebuilt only when a server starts; a second's copy saves a read per game entry.
    TimedCache<int, nlohmann::json> list_{std::chrono::seconds(1)};
};

} // namespace srv
