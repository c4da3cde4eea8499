#pragma once
// What the server publishes for everyone: notices and the maker's new titles. The settings are
// their source; the tables hold them for the game-info reply.
#include <nlohmann/json.hpp>

#include "server/service/ServiceContext.h"
#include "server/store/Store.h"
#include "server/util/TimedCache.h"

namespace srv {

class BoardService {
public:
    explicit BoardService(const ServiceContext& ctx) : ctx_(ctx) {}
    // Replaces both tables with the "board" settings; false when a row is not an object.
    bool sync(Tx& tx);
    // The notices for an application version (ver_min <= version <= ver_max), in order.
    nlohmann::json notices(Tx& tx, double version);
    nlohmann::json newGames(Tx& tx);

private:
    const ServiceContext& ctx_;
    // The tables change only when a server starts; a second's copy saves two reads per game entry.
    TimedCache<double, nlohmann::json> notices_{std::chrono::seconds(1)};
    TimedCache<int, nlohmann::json> newGames_{std::chrono::seconds(1)};
};

} // namespace srv
