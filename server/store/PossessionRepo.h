#pragma once
// Animals, helper animals and items of an account. Every lookup by index takes the account too:
// an index that belongs to someone else is simply not found.
#include <cstdint>
#include <optional>
#include <vector>

#include "server/store/AccountRepo.h"
#include "server/store/Store.h"

namespace srv {

struct Animal {
    int64_t idx = 0, accountId = 0;
    std::string fcode;
    int64_t itemIdx = 0, skin = 0, lv = 0, pNum = 0, eNum = 0, sNum = 0, evolStop = 0, condt = 0, regtime = 0;
};

struct Helper {
    int64_t idx = 0, accountId = 0;
    std::string fcode;
    int64_t lv = 1, itemcode = 0, tPNum = 0, tENum = 0, tSNum = 0, condt = 0;
};

struct Item {
    int64_t idx = 0, accountId = 0, itemcode = 0, grade = 0, lv = 1, exp = 0, pNum = 0, eNum = 0, sNum = 0, regtime = 0;
};

class AnimalRepo {
public:
    static std::optional<int64_t> insert(Tx& tx, const Animal& a);
    static std::optional<Animal> owned(Tx& tx, int64_t accountId, int64_t idx, bool lock = false);
    static std::vector<Animal> ofAccount(Tx& tx, int64_t accountId);
    static std::optional<int64_t> count(Tx& tx, int64_t accountId);
    static bool update(Tx& tx, const Animal& a);
    static bool remove(Tx& tx, int64_t accountId, int64_t idx);
    static bool removeAll(Tx& tx, int64_t accountId);
    // Takes the item off whichever animal of the account wears it.
    static bool unequipItem(Tx& tx, int64_t accountId, int64_t itemIdx);
};

class HelperRepo {
public:
    static std::optional<int64_t> insert(Tx& tx, const Helper& h);
    static std::optional<Helper> owned(Tx& tx, int64_t accountId, int64_t idx, bool lock = false);
    static std::vector<Helper> ofAccount(Tx& tx, int64_t accountId);
    static bool update(Tx& tx, const Helper& h);
};

class ItemRepo {
public:
    static std::optional<int64_t> insert(Tx& tx, const Item& i);
    static std::optional<Item> owned(Tx& tx, int64_t accountId, int64_t idx, bool lock = false);
    static std::vector<Item> ofAccount(Tx& tx, int64_t accountId);
    static std::optional<int64_t> count(Tx& tx, int64_t accountId);
    static bool update(Tx& tx, const Item& i);
    static bool remove(Tx& tx, int64_t accountId, int64_t idx);
    static bool removeAll(Tx& tx, int64_t accountId);
};

// Everything an account owns, read in one go.
struct Possessions {
    std::vector<Item> items;
    std::vector<Animal> animals;
    std::vector<Helper> helpers;
};

class PossessionRepo {
public:
    // An account by customer number and what it owns, read together (the game's entry reads
    // both); owned stays empty without the account. lock as AccountRepo::byCustno.
    static std::optional<Account> accountWithPossessions(Tx& tx, const std::string& custno, bool lock, Possessions& owned);
};

} // namespace srv
