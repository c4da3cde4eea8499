#pragma once
// The rows the replies carry for animals, helpers and items, the stats the server computes for
// animals, and the animal string of the contests.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/config/Settings.h"
#include "server/store/PossessionRepo.h"

namespace srv {

struct Stats {
    int64_t p = 0, e = 0, s = 0;
};

// Base power, energy and speed of an animal at a level (a box counts as level 1): the base of the
// settings plus every level's gain.
Stats animalStats(const Settings& settings, int64_t lv);

// A new animal of the account's own species at a level (0 = still boxed, with level-1 stats),
// with a random skin and its base stats; not yet stored.
Animal newOwnAnimal(const Settings& settings, int64_t accountId, int64_t lv, int64_t now);

nlohmann::json animalRow(const Animal& a);
nlohmann::json helperRow(const Helper& h);
nlohmann::json itemRow(const Item& i);

// Species, level, item code and the three totals joined by "|".
std::string animalString(const std::string& fcode, int64_t lv, int64_t itemcode, Stats totals);

// A uniform number in [0, n); 0 when n <= 1.
int64_t randomBelow(int64_t n);
// A setting's list element as an integer, or the fallback.
int64_t listInt(const nlohmann::json& list, size_t i, int64_t fallback);

} // namespace srv
