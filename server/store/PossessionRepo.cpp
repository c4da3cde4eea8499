/*
 * Reads and writes the animals, helpers and items tables inside the caller's transaction, so
 * changes last only if that transaction commits. Rows become structs by column position, which
 * ties each column list to its reader. Animals and helpers draw indexes from one counter row,
 * while items get theirs from the database. A game entry can load the account and its three lists
 * in one batch, whose mixed rows are sorted back into kinds here.
 */
#include "server/store/PossessionRepo.h"

#include <string>

namespace srv {

namespace {

// The readers below take columns by number in exactly this order. A column added or moved here has
// to change in its reader, in possessionsStatement and in the counts passed to columns() as well.
constexpr const char* kAnimalCols = "idx, account_id, fcode, item_idx, skin, lv, p_num, e_num, s_num, evol_stop, condt, regtime";
constexpr const char* kHelperCols = "idx, account_id, fcode, lv, itemcode, t_p_num, t_e_num, t_s_num, condt";
constexpr const char* kItemCols = "idx, account_id, itemcode, grade, lv, exp, p_num, e_num, s_num, regtime";

Animal animalFrom(const DbRow& r) {
    Animal a;
    a.idx = r.integer(0);
    a.accountId = r.integer(1);
    a.fcode = r.text(2);
    a.itemIdx = r.integer(3);
    a.skin = r.integer(4);
    a.lv = r.integer(5);
    a.pNum = r.integer(6);
    a.eNum = r.integer(7);
    a.sNum = r.integer(8);
    a.evolStop = r.integer(9);
    a.condt = r.integer(10);
    a.regtime = r.integer(11);
    return a;
}

Helper helperFrom(const DbRow& r) {
    Helper h;
    h.idx = r.integer(0);
    h.accountId = r.integer(1);
    h.fcode = r.text(2);
    h.lv = r.integer(3);
    h.itemcode = r.integer(4);
    h.tPNum = r.integer(5);
    h.tENum = r.integer(6);
    h.tSNum = r.integer(7);
    h.condt = r.integer(8);
    return h;
}

Item itemFrom(const DbRow& r) {
    Item i;
    i.idx = r.integer(0);
    i.accountId = r.integer(1);
    i.itemcode = r.integer(2);
    i.grade = r.integer(3);
    i.lv = r.integer(4);
    i.exp = r.integer(5);
    i.pNum = r.integer(6);
    i.eNum = r.integer(7);
    i.sNum = r.integer(8);
    i.regtime = r.integer(9);
    return i;
}

// cols and table enter the SQL as plain text, so they must be constants of this file; account and
// index are bound, in that order.
std::string selectOwned(Tx& tx, const char* cols, const char* table, bool lock) {
    return std::string("SELECT ") + cols + " FROM " + table + " WHERE account_id = $1 AND idx = $2" +
           std::string(lock ? tx.forUpdate() : "");
}

// The three lists of an account in one statement, each row led by its kind and padded to one
// shape: kind, idx, account_id, fcode, then up to nine numbers. Fewer statements a game entry.
constexpr int kOwnedAnimal = 1, kOwnedItem = 0, kOwnedHelper = 2;
DbStatement possessionsStatement(const std::string& custno) {
    // For an unknown customer number the subquery is NULL, which equals no account_id, so the
    // lists come back empty instead of failing.
    constexpr const char* kOwner = " WHERE account_id = (SELECT id FROM accounts WHERE custno = $1)";
    // UNION ALL pairs columns by position, so each branch must yield 13, with NULL filling the
    // gaps. Sorting by kind and then idx gives each list the same order as listOf.
    return {std::string("SELECT 1, idx, account_id, fcode, item_idx, skin, lv, p_num, e_num, s_num, evol_stop, condt, "
                        "regtime FROM animals") +
                kOwner +
                " UNION ALL SELECT 0, idx, account_id, NULL, itemcode, grade, lv, exp, p_num, e_num, s_num, regtime, NULL "
                "FROM items" +
                kOwner +
                " UNION ALL SELECT 2, idx, account_id, fcode, lv, itemcode, t_p_num, t_e_num, t_s_num, condt, NULL, NULL, "
                "NULL FROM helpers" +
                kOwner + " ORDER BY 1, 2",
            {custno}};
}

// The columns of one kind's own row, in the order its reader takes them.
DbRow columns(const DbRow& r, int first, int count) {
    std::vector<std::optional<std::string>> out;
    out.reserve(static_cast<size_t>(count) + 2);
    // The kind in column 0 is dropped; idx and account_id lead. For an item, first 4 and count 8
    // take columns 1, 2 and 4 to 11, so itemcode lands at position 2, where itemFrom reads it.
    for (int i : {1, 2}) out.emplace_back(r.isNull(i) ? std::nullopt : std::optional(r.text(i)));
    for (int i = first; i < first + count; ++i) out.emplace_back(r.isNull(i) ? std::nullopt : std::optional(r.text(i)));
    return DbRow(std::move(out));
}

template <class T, class F>
std::vector<T> listOf(Tx& tx, const char* cols, const char* table, int64_t accountId, F from) {
    // Stays empty when the query fails, the same answer as for an account that owns nothing.
    std::vector<T> out;
    auto r = tx.query(std::string("SELECT ") + cols + " FROM " + table + " WHERE account_id = $1 ORDER BY idx", {accountId});
    if (r)
        for (const auto& row : r->rows) out.push_back(from(row));
    return out;
}

// COUNT(*) gives a row even when nothing matches, so an account without entries yields 0 and
// nullopt means failure.
std::optional<int64_t> countOf(Tx& tx, const char* table, int64_t accountId) {
    auto r = tx.query(std::string("SELECT COUNT(*) FROM ") + table + " WHERE account_id = $1", {accountId});
    if (!r || r->empty()) return std::nullopt;
    return r->rows[0].integer(0);
}

std::optional<int64_t> returnedId(const std::optional<DbResult>& r) {
    if (!r || r->empty()) return std::nullopt;
    return r->rows[0].integer(0);
}

// Own animals and helpers take their indexes from one counter: requests that name an animal by
// its index alone then find one record.
std::optional<int64_t> nextAnimalIdx(Tx& tx) {
    // Raising and reading the counter in one statement keeps two transactions from getting the
    // same number: with last at 41 the first gets 42, and the second waits until the first ends. A
    // rollback also takes the counter back. If the row with id 1 is absent, nullopt comes back and
    // the insert stops.
    return returnedId(tx.query("UPDATE possession_idx SET last = last + 1 WHERE id = 1 RETURNING last"));
}

std::optional<int64_t> insertedIdx(const std::optional<DbResult>& r, int64_t idx) {
    if (!r || r->affected != 1) return std::nullopt;
    return idx;
}

} // namespace

// a.idx is ignored. The caller gets the new index back and needs it in its own copy before calling
// update.
std::optional<int64_t> AnimalRepo::insert(Tx& tx, const Animal& a) {
    const auto idx = nextAnimalIdx(tx);
    if (!idx) return std::nullopt;
    return insertedIdx(
        tx.query("INSERT INTO animals (idx, account_id, fcode, item_idx, skin, lv, p_num, e_num, s_num, evol_stop, condt, "
                 "regtime) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)",
                 {*idx, a.accountId, a.fcode, a.itemIdx, a.skin, a.lv, a.pNum, a.eNum, a.sNum, a.evolStop, a.condt, a.regtime}),
        *idx);
}

// A failed query, an unknown index and an animal of another account all give nullopt. Ask for the
// lock when the animal will be written back, since update overwrites whatever another transaction
// stored in between.
std::optional<Animal> AnimalRepo::owned(Tx& tx, int64_t accountId, int64_t idx, bool lock) {
    auto r = tx.query(selectOwned(tx, kAnimalCols, "animals", lock), {accountId, idx});
    if (!r || r->empty()) return std::nullopt;
    return animalFrom(r->rows[0]);
}

std::vector<Animal> AnimalRepo::ofAccount(Tx& tx, int64_t accountId) {
    return listOf<Animal>(tx, kAnimalCols, "animals", accountId, animalFrom);
}

std::optional<int64_t> AnimalRepo::count(Tx& tx, int64_t accountId) { return countOf(tx, "animals", accountId); }

// accountId and idx only pick the row; all other columns are overwritten, so pass a fully loaded
// animal. False also means that no row matched.
bool AnimalRepo::update(Tx& tx, const Animal& a) {
    auto r = tx.query(
        "UPDATE animals SET fcode = $1, item_idx = $2, skin = $3, lv = $4, p_num = $5, e_num = $6, s_num = $7, "
        "evol_stop = $8, condt = $9, regtime = $10 WHERE account_id = $11 AND idx = $12",
        {a.fcode, a.itemIdx, a.skin, a.lv, a.pNum, a.eNum, a.sNum, a.evolStop, a.condt, a.regtime, a.accountId, a.idx});
    return r && r->affected == 1;
}

bool AnimalRepo::remove(Tx& tx, int64_t accountId, int64_t idx) {
    auto r = tx.query("DELETE FROM animals WHERE account_id = $1 AND idx = $2", {accountId, idx});
    return r && r->affected == 1;
}

// Unlike remove, this does not check how many rows went.
bool AnimalRepo::removeAll(Tx& tx, int64_t accountId) {
    return tx.exec("DELETE FROM animals WHERE account_id = $1", {accountId});
}

// An item_idx of 0 stands for no item. The column has no foreign key to items, so deleting an item
// does not clear it.
bool AnimalRepo::unequipItem(Tx& tx, int64_t accountId, int64_t itemIdx) {
    return tx.exec("UPDATE animals SET item_idx = 0 WHERE account_id = $1 AND item_idx = $2", {accountId, itemIdx});
}

// Uses the same counter as AnimalRepo::insert: after an animal with index 42, the next helper gets
// 43.
std::optional<int64_t> HelperRepo::insert(Tx& tx, const Helper& h) {
    const auto idx = nextAnimalIdx(tx);
    if (!idx) return std::nullopt;
    return insertedIdx(tx.query("INSERT INTO helpers (idx, account_id, fcode, lv, itemcode, t_p_num, t_e_num, t_s_num, condt) "
                                "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                                {*idx, h.accountId, h.fcode, h.lv, h.itemcode, h.tPNum, h.tENum, h.tSNum, h.condt}),
                       *idx);
}

std::optional<Helper> HelperRepo::owned(Tx& tx, int64_t accountId, int64_t idx, bool lock) {
    auto r = tx.query(selectOwned(tx, kHelperCols, "helpers", lock), {accountId, idx});
    if (!r || r->empty()) return std::nullopt;
    return helperFrom(r->rows[0]);
}

std::vector<Helper> HelperRepo::ofAccount(Tx& tx, int64_t accountId) {
    return listOf<Helper>(tx, kHelperCols, "helpers", accountId, helperFrom);
}

bool HelperRepo::update(Tx& tx, const Helper& h) {
    auto r = tx.query(
        "UPDATE helpers SET fcode = $1, lv = $2, itemcode = $3, t_p_num = $4, t_e_num = $5, t_s_num = $6, condt = $7 "
        "WHERE account_id = $8 AND idx = $9",
        {h.fcode, h.lv, h.itemcode, h.tPNum, h.tENum, h.tSNum, h.condt, h.accountId, h.idx});
    return r && r->affected == 1;
}

// Items are numbered by their own table, so an item and an animal may share an index. i.idx is
// ignored.
std::optional<int64_t> ItemRepo::insert(Tx& tx, const Item& i) {
    return returnedId(tx.query(
        "INSERT INTO items (account_id, itemcode, grade, lv, exp, p_num, e_num, s_num, regtime) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING idx",
        {i.accountId, i.itemcode, i.grade, i.lv, i.exp, i.pNum, i.eNum, i.sNum, i.regtime}));
}

std::optional<Item> ItemRepo::owned(Tx& tx, int64_t accountId, int64_t idx, bool lock) {
    auto r = tx.query(selectOwned(tx, kItemCols, "items", lock), {accountId, idx});
    if (!r || r->empty()) return std::nullopt;
    return itemFrom(r->rows[0]);
}

std::vector<Item> ItemRepo::ofAccount(Tx& tx, int64_t accountId) {
    return listOf<Item>(tx, kItemCols, "items", accountId, itemFrom);
}

std::optional<int64_t> ItemRepo::count(Tx& tx, int64_t accountId) { return countOf(tx, "items", accountId); }

// The account is part of the condition, so an item cannot be moved to another account through
// here; with a different accountId no row matches and the result is false.
bool ItemRepo::update(Tx& tx, const Item& i) {
    auto r = tx.query(
        "UPDATE items SET itemcode = $1, grade = $2, lv = $3, exp = $4, p_num = $5, e_num = $6, s_num = $7, regtime = $8 "
        "WHERE account_id = $9 AND idx = $10",
        {i.itemcode, i.grade, i.lv, i.exp, i.pNum, i.eNum, i.sNum, i.regtime, i.accountId, i.idx});
    return r && r->affected == 1;
}

bool ItemRepo::remove(Tx& tx, int64_t accountId, int64_t idx) {
    auto r = tx.query("DELETE FROM items WHERE account_id = $1 AND idx = $2", {accountId, idx});
    return r && r->affected == 1;
}

bool ItemRepo::removeAll(Tx& tx, int64_t accountId) { return tx.exec("DELETE FROM items WHERE account_id = $1", {accountId}); }

std::optional<Account> PossessionRepo::accountWithPossessions(Tx& tx, const std::string& custno, bool lock,
                                                             Possessions& owned) {
    // The account first: a lock it takes is held before the lists are read.
    const auto r = tx.queryAll({AccountRepo::byCustnoStatement(tx, custno, lock), possessionsStatement(custno)});
    // Results follow the order of the statements: r[0] is the account, r[1] the lists. If either
    // is missing the whole read gives nullopt, and owned keeps what the caller passed in.
    auto account = AccountRepo::fromResult(r[0]);
    if (!account || !r[1]) return std::nullopt;
    // The store may run a transaction again after a deadlock; clearing first keeps rows of an
    // earlier run from appearing twice.
    owned = {};
    for (const auto& row : r[1]->rows) {
        switch (row.integer(0)) {
        // Items start at column 4, past their NULL fcode; the other kinds start at 3 with it.
        case kOwnedItem: owned.items.push_back(itemFrom(columns(row, 4, 8))); break;
        case kOwnedAnimal: owned.animals.push_back(animalFrom(columns(row, 3, 10))); break;
        case kOwnedHelper: owned.helpers.push_back(helperFrom(columns(row, 3, 7))); break;
        default: break;
        }
    }
    return account;
}

} // namespace srv
