#pragma once
// Items on the server's word: draws (their outcome, free draws and slot checks), equipping,
// sales, slot extension and enhancement. Every index must belong to the requesting account.
#include <cstdint>
#include <string>
#include <vector>

#include "server/service/Outcome.h"
#include "server/service/Purse.h"
#include "server/service/ServiceContext.h"
#include "server/store/AccountRepo.h"
#include "server/store/Store.h"

namespace srv {

class ItemService {
public:
    explicit ItemService(const ServiceContext& ctx) : ctx_(ctx) {}

    Outcome draw(Tx& tx, Account& a, const std::string& drawType, const Purse& purse, int64_t now);
    Outcome equip(Tx& tx, Account& a, int64_t animalIdx, int64_t itemIdx, int64_t sameAnimalIdx, int64_t now);
    Outcome sell(Tx& tx, Account& a, int64_t itemIdx, const Purse& purse, int64_t now);
    Outcome extendSlots(Tx& tx, Account& a, int64_t now);
    Outcome enhance(Tx& tx, Account& a, int64_t itemIdx, const std::vector<int64_t>& materials, const Purse& purse,
                    int64_t now);

    // A new item of a lottery ("gold1", "gold2", "ruby1"): its grade by the lottery's weights,
    // its code and starting stats by the settings.
    struct NewItem {
        int64_t itemcode = 1, grade = 0, p = 0, e = 0, s = 0;
    };
    NewItem rollItem(const std::string& lottery) const;
    // An item of a given code and grade with starting stats (the tutorial's reward).
    NewItem makeItem(int64_t itemcode, int64_t grade) const;

private:
    const ServiceContext& ctx_;
};

} // namespace srv
