#pragma once
// The room's economy on the server's word: the daily check-in, adoption, boxes, saving, selling
// and evolving animals, the upgrade levels and the ruby packs. Every rule works on the locked
// account of the request and on the animals of that account only.
#include <cstdint>
#include <optional>
#include <string>

#include "server/service/Outcome.h"
#include "server/service/Purse.h"
#include "server/service/ServiceContext.h"
#include "server/store/AccountRepo.h"
#include "server/store/Store.h"

namespace srv {

struct UpgradeLevels {
    int64_t feedLv = 1, roomLv = 1, washLv = 1, drugLv = 1, toyLv = 1, feedMakerLv = 0, goldMakerLv = 0;
};

struct AttendInput {
    bool premium = false;
    std::string rewardApp;
};

class RoomService {
public:
    explicit RoomService(const ServiceContext& ctx) : ctx_(ctx) {}

    Outcome attend(Tx& tx, Account& a, const AttendInput& in, int64_t now);
    Outcome buyAnimal(Tx& tx, Account& a, const Purse& purse, int64_t now);
    Outcome openBoxRuby(Tx& tx, Account& a, int64_t idx, int64_t now);
    // A reported level is taken when higher, up to the next stop not evolved through and 70.
    Outcome saveAnimal(Tx& tx, Account& a, int64_t idx, int64_t lv, const Purse& purse, int64_t now);
    Outcome sellAnimal(Tx& tx, Account& a, int64_t idx, const Purse& purse, int64_t now);
    Outcome evolve(Tx& tx, Account& a, int64_t targetIdx, int64_t addIdx, const Purse& purse, int64_t now);
    Outcome reportUpgrades(Tx& tx, Account& a, const UpgradeLevels& levels, const Purse& purse, int64_t now);
    Outcome chargePack(Tx& tx, Account& a, const std::string& type, int64_t pack, const Purse& purse, int64_t now);

    // The animal and helper that a box opening by video or a rest lift touch.
    static bool openBox(Tx& tx, int64_t accountId, int64_t idx, bool* opened);

private:
    int64_t today(int64_t now) const;
    const ServiceContext& ctx_;
};

// Writes the account back with its purse copy from the snapshot; false on a database failure.
bool saveAccount(Tx& tx, Account& a, int64_t now);

} // namespace srv
