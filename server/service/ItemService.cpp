/*
 * Carries out the item requests of an account inside the caller's transaction. Draws pick a grade
 * and code with rollItem(), roll stats with makeItem() and insert the rows; the other methods
 * change or remove rows the account owns. Refusals and database failures return outcomes marked
 * for rollback, so a method may stop halfway and leave the undoing to its caller. Where a purse
 * comes with the request, storePurse() runs before gold is tested or changed, and saveAccount() is
 * the last write before a successful reply.
 */
#include "server/service/ItemService.h"

#include <algorithm>
#include <set>

#include "server/service/BalanceTables.h"
#include "server/service/PlayerRows.h"
#include "server/service/RoomService.h"
#include "server/store/PossessionRepo.h"

namespace srv {

namespace b = balance;

namespace {

// One row per draw type a client may name. The price is in rubies when `ruby` is set, otherwise in
// gold. `free` points to the account's counter of free draws and is null for draws of five, which
// are therefore always paid.
struct DrawKind {
    const char* type;
    const char* lottery;
    int64_t count;
    bool ruby;
    int64_t price;
    int64_t Account::*free;  // free draws used by single draws
};

const DrawKind kDraws[] = {
    {"gold1_1", "gold1", 1, false, b::kDrawGold1Price1, &Account::freeDrawG1},
    {"gold1_5", "gold1", 5, false, b::kDrawGold1Price5, nullptr},
    {"gold2_1", "gold2", 1, false, b::kDrawGold2Price1, &Account::freeDrawG2},
    {"gold2_5", "gold2", 5, false, b::kDrawGold2Price5, nullptr},
    {"ruby1_1", "ruby1", 1, true, b::kDrawRuby1Price1, &Account::freeDrawR1},
    {"ruby1_5", "ruby1", 5, true, b::kDrawRuby1Price5, nullptr},
};

nlohmann::json drawState(const Account& a) {
    return {{"free_draw_g1", a.freeDrawG1}, {"free_draw_g2", a.freeDrawG2}, {"free_draw_r1", a.freeDrawR1}, {"ruby", a.ruby}};
}

} // namespace

// Code and grade are clamped before use, so the grade can index the settings' list and the item
// stays within the balance limits.
ItemService::NewItem ItemService::makeItem(int64_t itemcode, int64_t grade) const {
    const auto& cfg = ctx_.settings->section("draws");
    NewItem it;
    it.itemcode = std::clamp<int64_t>(itemcode, 1, b::kMaxItemCode);
    it.grade = std::clamp<int64_t>(grade, 0, b::kMaxGrade);
    // Starting stats of a grade: each of the three drawn from [lo, hi].
    const auto& stats = cfg.contains("start_stats") ? cfg["start_stats"] : nlohmann::json::array();
    const auto& range = stats.is_array() && static_cast<size_t>(it.grade) < stats.size() ? stats[static_cast<size_t>(it.grade)]
                                                                                          : nlohmann::json::array();
    // With a range of [3, 6], hi - lo + 1 is 4, randomBelow gives 0..3 and each stat lands in
    // 3..6. A missing range makes lo and hi both 1; a high end below the low one is raised to it.
    const int64_t lo = std::max<int64_t>(0, listInt(range, 0, 1));
    const int64_t hi = std::max(lo, listInt(range, 1, lo));
    it.p = lo + randomBelow(hi - lo + 1);
    it.e = lo + randomBelow(hi - lo + 1);
    it.s = lo + randomBelow(hi - lo + 1);
    return it;
}

// Picks the grade by walking the weights. With weights [70, 30] the total is 100; a pick of 80
// falls to 10 after grade 0 and to -20 after grade 1, so grade 1 wins. Negative or missing weights
// count as 0 in both loops, which must treat them alike or the pick could run past the end.
ItemService::NewItem ItemService::rollItem(const std::string& lottery) const {
    const auto& cfg = ctx_.settings->section("draws");
    const auto& weights = cfg.contains(lottery) ? cfg[lottery] : nlohmann::json::array();
    int64_t total = 0;
    for (int64_t g = 0; g <= b::kMaxGrade; ++g) total += std::max<int64_t>(0, listInt(weights, static_cast<size_t>(g), 0));
    // Stays 0 when the lottery has no list or no positive weight.
    int64_t grade = 0;
    if (total > 0) {
        int64_t pick = randomBelow(total);
        for (int64_t g = 0; g <= b::kMaxGrade; ++g) {
            pick -= std::max<int64_t>(0, listInt(weights, static_cast<size_t>(g), 0));
            if (pick < 0) {
                grade = g;
                break;
            }
        }
    }
    const auto& codes = cfg.contains("item_codes") ? cfg["item_codes"] : nlohmann::json::array();
    const int64_t lo = std::clamp<int64_t>(listInt(codes, 0, 1), 1, b::kMaxItemCode);
    // The lower bound here is lo, so reversed settings give a single code and not an empty range.
    const int64_t hi = std::clamp<int64_t>(listInt(codes, 1, b::kMaxItemCode), lo, b::kMaxItemCode);
    return makeItem(lo + randomBelow(hi - lo + 1), grade);
}

Outcome ItemService::draw(Tx& tx, Account& a, const std::string& drawType, const Purse& purse, int64_t now) {
    const DrawKind* kind = nullptr;
    for (const auto& k : kDraws)
        if (drawType == k.type) kind = &k;
    if (!kind) return Outcome::error(code::kRefused);
    auto held = ItemRepo::count(tx, a.id);
    if (!held) return Outcome::serverFault();
    // The whole draw must fit: with 18 items held in 20 slots, a draw of five is refused (23 >
    // 20), not cut to two.
    if (*held + kind->count > b::slotCount(a.slotLv)) return Outcome::error(code::kRefused, drawState(a));

    storePurse(purse, a);
    // A free draw is used up before any payment is considered, even when the account could pay.
    const bool free = kind->free && a.*(kind->free) > 0;
    int64_t goldTaken = 0;
    if (free) {
        a.*(kind->free) -= 1;
    } else if (kind->ruby) {
        if (a.ruby < kind->price) return Outcome::error(code::kNotEnoughRubyDraw, drawState(a));
        a.ruby -= kind->price;
    } else {
        if (a.gold < kind->price) return Outcome::error(code::kRefused, drawState(a));
        goldTaken = kind->price;
        a.gold -= kind->price;
    }
    nlohmann::json rows = nlohmann::json::array();
    for (int64_t n = 0; n < kind->count; ++n) {
        const NewItem it = rollItem(kind->lottery);
        Item row;
        row.accountId = a.id;
        row.itemcode = it.itemcode;
        row.grade = it.grade;
        row.lv = 1;
        row.pNum = it.p;
        row.eNum = it.e;
        row.sNum = it.s;
        row.regtime = now;
        auto idx = ItemRepo::insert(tx, row);
        // Failing on a later item of five also undoes the earlier ones, as the outcome asks for
        // rollback.
        if (!idx) return Outcome::serverFault();
        row.idx = *idx;
        rows.push_back(itemRow(row));
    }
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    auto result = drawState(a);
    result["draw_type"] = drawType;
    // Gold taken only: 0 for a free draw and for a ruby draw, whose cost shows in the ruby balance
    // of drawState().
    result["price"] = goldTaken;
    result["item_list"] = std::move(rows);
    return Outcome::ok(std::move(result));
}

// Puts an item on an animal, or takes the current one off when itemIdx is 0. sameIdx, the wearer
// as the request has it, is only checked for ownership; the real wearer is found by the item.
Outcome ItemService::equip(Tx& tx, Account& a, int64_t animalIdx, int64_t itemIdx, int64_t sameIdx, int64_t now) {
    auto an = AnimalRepo::owned(tx, a.id, animalIdx, true);
    if (!an) return Outcome::error(code::kRefused);
    if (sameIdx != 0 && !AnimalRepo::owned(tx, a.id, sameIdx)) return Outcome::error(code::kRefused);
    if (itemIdx != 0) {
        if (!ItemRepo::owned(tx, a.id, itemIdx)) return Outcome::error(code::kRefused);
        // Whoever wears it now loses it, whatever the client thought.
        if (!AnimalRepo::unequipItem(tx, a.id, itemIdx)) return Outcome::serverFault();
    }
    // Set after the unequip, so the row written last holds the item even if this same animal was
    // already wearing it.
    an->itemIdx = itemIdx;
    if (!AnimalRepo::update(tx, *an)) return Outcome::serverFault();
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok();
}

Outcome ItemService::sell(Tx& tx, Account& a, int64_t itemIdx, const Purse& purse, int64_t now) {
    auto it = ItemRepo::owned(tx, a.id, itemIdx, true);
    if (!it) return Outcome::error(code::kRefused);
    const int64_t gold = b::at(b::kItemSellPrice, it->grade).value_or(0);
    // The item leaves its wearer before it is removed, otherwise an animal would keep an index
    // that no longer exists.
    if (!AnimalRepo::unequipItem(tx, a.id, itemIdx) || !ItemRepo::remove(tx, a.id, itemIdx)) return Outcome::serverFault();
    storePurse(purse, a);
    a.gold = addAmount(a.gold, gold);
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok({{"sellgold", gold}, {"item_idx", itemIdx}});
}

Outcome ItemService::extendSlots(Tx& tx, Account& a, int64_t now) {
    const nlohmann::json state = {{"ruby", a.ruby}, {"slot_lv", a.slotLv}};
    if (b::slotCount(a.slotLv) >= b::kMaxSlots) return Outcome::error(code::kSlotsAtMaximum, state);
    // A slot level with no entry in the price table is answered as the maximum, like a full slot
    // count.
    auto price = b::at(b::kSlotPrice, a.slotLv);
    if (!price) return Outcome::error(code::kSlotsAtMaximum, state);
    if (a.ruby < *price) return Outcome::error(code::kNotEnoughRuby, state);
    a.ruby -= *price;
    a.slotLv += 1;
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    // Built afresh, because `state` still holds the rubies and level from before the purchase.
    return Outcome::ok({{"ruby", a.ruby}, {"slot_lv", a.slotLv}});
}

Outcome ItemService::enhance(Tx& tx, Account& a, int64_t itemIdx, const std::vector<int64_t>& materials,
                             const Purse& purse, int64_t now) {
    if (materials.empty() || materials.size() > static_cast<size_t>(b::kMaxSlots)) return Outcome::error(code::kRefused);
    // A material named twice would add its experience twice but be consumed once, and the target
    // among its own materials would be removed after being improved. The set finds the first case
    // by its smaller size.
    const std::set<int64_t> unique(materials.begin(), materials.end());
    if (unique.size() != materials.size() || unique.count(itemIdx)) return Outcome::error(code::kRefused);
    auto target = ItemRepo::owned(tx, a.id, itemIdx, true);
    if (!target || target->lv >= b::kMaxItemLevel) return Outcome::error(code::kRefused);
    // Experience and price are summed over all materials before any item changes, so one that is
    // not owned refuses the whole request.
    int64_t gain = 0, price = 0;
    for (int64_t m : materials) {
        auto mat = ItemRepo::owned(tx, a.id, m, true);
        if (!mat) return Outcome::error(code::kRefused);
        gain += b::at(b::kItemMatExp, mat->grade).value_or(0);
        price += b::at(b::kItemMatPrice, mat->grade).value_or(0);
    }
    storePurse(purse, a);
    if (a.gold < price) return Outcome::error(code::kRefused);

    const auto next = b::itemLevelPlusExp(target->grade, target->lv, target->exp, gain);
    // Stats grow per level gained: a grade worth 2 going from level 3 to 5 adds 4 to each of the
    // three. If only experience was gained, the step is 0.
    const int64_t step = b::at(b::kItemStatusValue, target->grade).value_or(0) * (next.lv - target->lv);
    target->lv = next.lv;
    target->exp = next.exp;
    target->pNum += step;
    target->eNum += step;
    target->sNum += step;
    if (!ItemRepo::update(tx, *target)) return Outcome::serverFault();
    // A worn material leaves its wearer.
    for (int64_t m : materials)
        if (!AnimalRepo::unequipItem(tx, a.id, m) || !ItemRepo::remove(tx, a.id, m)) return Outcome::serverFault();
    a.gold -= price;
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok({{"price", price}, {"item_idx", itemIdx}, {"lv", target->lv}, {"exp", target->exp},
                        {"p_num", target->pNum}, {"e_num", target->eNum}, {"s_num", target->sNum},
                        {"mat_idx_arr", materials}});
}

} // namespace srv
