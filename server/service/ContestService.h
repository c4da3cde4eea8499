#pragma once
// Contests on the server's word: power-up packs, one open contest per account with its stake,
// entrants and opponents, the end paid once (a repeated end replays the stored answer), rest
// lifts, and the weekly and total rankings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/service/Outcome.h"
#include "server/service/ServiceContext.h"
#include "server/store/AccountRepo.h"
#include "server/store/Store.h"

namespace srv {

struct Entrant {
    int64_t idx = 0;
    std::string fcode;
};

struct ContestResult {
    int64_t contestType = 0, score = 0, gold = 0, ruby = 0, usePower = 0, points = 0;
};

class ContestService {
public:
    explicit ContestService(const ServiceContext& ctx) : ctx_(ctx) {}

    Outcome buyPowerup(Tx& tx, Account& a, const std::string& buyType, int64_t now);
    Outcome start(Tx& tx, Account& a, int64_t contestType, const std::vector<Entrant>& entrants, int64_t now);
    Outcome end(Tx& tx, Account& a, const ContestResult& r, int64_t now);
    Outcome removeLimit(Tx& tx, Account& a, int64_t idx, int64_t now);
    Outcome rank(Tx& tx, const Account& a, int64_t contestType, int64_t rankType, int64_t now);

    // Ends the rest of the own animal or helper with this index (the two share one index space);
    // false when the account has neither. secondsLeft receives the rest that was left.
    static bool liftRest(Tx& tx, int64_t accountId, int64_t idx, int64_t now, int64_t* secondsLeft, bool apply);

private:
    std::string weekPeriod(int64_t now) const;
    nlohmann::json opponents(Tx& tx, const Account& a, int64_t avgLv, size_t count);
    // A made-up rival named unlike the rivals in `taken` when the settings' names allow.
    nlohmann::json generatedRow(int64_t avgLv, size_t count, const std::vector<std::string>& species,
                                const std::vector<std::string>& taken) const;
    // Place (1-based) and points of the account on a board.
    std::pair<int64_t, int64_t> placeOf(Tx& tx, int64_t accountId, int64_t type, const std::string& period);
    nlohmann::json neighbours(Tx& tx, const Account& a, int64_t type, const std::string& period);
    const ServiceContext& ctx_;
};

} // namespace srv
