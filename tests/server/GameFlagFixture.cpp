/*
 * Gives the game-flag tests a running server with two accounts, and lets them arrange and inspect
 * stored records without sending requests. SetUp has to succeed first, because the other helpers,
 * apart from the purse builders, work through the server it starts. Requests go out through call,
 * while the record helpers open their own transactions on that server's store, so none of them
 * belongs inside another transaction. An empty who means the first account throughout. Records
 * come back as copies and do not follow later changes.
 */
#include "GameFlagFixture.h"

namespace srvtest {

using srv::TxMode;

void GameFlagTest::SetUp() {
    // The skip returns from SetUp and the test body does not run, so the null server is never
    // used.
    if (!db.available()) GTEST_SKIP() << "VN_TEST_PG_URL is not set";
    // patch is virtual and can be called here because the test object is complete by now; from a
    // constructor of this class a derived override would not be reached.
    server = std::make_unique<TestServer>(db.url(), patch());
    ASSERT_TRUE(server->started()) << server->error();
    custno = server->newAccount("device-one");
    other = server->newAccount("device-two", "Other");
    ASSERT_FALSE(custno.empty());
    ASSERT_FALSE(other.empty());
}

HttpReply GameFlagTest::call(const std::string& flag, nlohmann::json members, const std::string& who) {
    members["flag"] = flag;
    // A custno among the members wins over who, which lets a test send an unknown or mistyped one.
    // The flag above is always overwritten.
    if (!members.contains("custno")) members["custno"] = who.empty() ? custno : who;
    if (!members.contains("fcode")) members["fcode"] = "R0030";
    return server->action(members);
}

nlohmann::json GameFlagTest::purse(int64_t gold, int64_t feed) {
    return {{"gold", gold}, {"feed", feed}, {"feedStartT", 0}, {"feedEndT", 0}, {"makingFeed", 0}, {"makedFeed", 0}};
}

nlohmann::json GameFlagTest::withPurse(nlohmann::json members, int64_t gold) {
    // update replaces members of the same name, so the purse built here wins over purse values in
    // the argument.
    members.update(purse(gold));
    return members;
}

srv::Account GameFlagTest::account(const std::string& who) {
    srv::Account out;
    server->server().store()->transact(TxMode::Read, [&](srv::Tx& tx) {
        // An account that is not found leaves out as it was built, so the caller gets a default
        // account and no error.
        if (auto a = srv::AccountRepo::byCustno(tx, who.empty() ? custno : who)) out = *a;
        return true;
    });
    return out;
}

void GameFlagTest::edit(const std::function<void(srv::Account&)>& change, const std::string& who) {
    server->server().store()->transact(TxMode::Write, [&](srv::Tx& tx) {
        // Reading and writing in one transaction applies the change to the current record. For an
        // unknown account change is not called, and the caller is not told.
        auto a = srv::AccountRepo::byCustno(tx, who.empty() ? custno : who, true);
        if (!a) return false;
        change(*a);
        return srv::AccountRepo::update(tx, *a);
    });
}

int64_t GameFlagTest::idOf(const std::string& who) { return account(who).id; }

int64_t GameFlagTest::scalar(const std::string& sql) {
    int64_t n = -1;
    server->server().store()->transact(TxMode::Read, [&](srv::Tx& tx) {
        // A failed query leaves -1, just as an empty result does.
        if (auto r = tx.query(sql); r && !r->empty()) n = r->rows[0].integer(0);
        return true;
    });
    return n;
}

int64_t GameFlagTest::addAnimal(int64_t lv, int64_t evolStop, const std::string& who, int64_t itemIdx) {
    int64_t idx = 0;
    // Looked up before the write starts, because idOf runs a transaction of its own.
    const int64_t id = idOf(who);
    server->server().store()->transact(TxMode::Write, [&](srv::Tx& tx) {
        srv::Animal a;
        a.accountId = id;
        a.fcode = "R0030";
        a.lv = lv;
        a.evolStop = evolStop;
        a.itemIdx = itemIdx;
        a.pNum = a.eNum = a.sNum = 10;
        // Registered 100000 seconds, or 27 hours 46 minutes 40 seconds, before the server's
        // current test time.
        a.regtime = now() - 100000;
        // A failed insert becomes 0, which makes the transaction return false and is also what the
        // caller receives.
        idx = srv::AnimalRepo::insert(tx, a).value_or(0);
        return idx != 0;
    });
    return idx;
}

int64_t GameFlagTest::addItem(int64_t grade, int64_t lv, const std::string& who) {
    int64_t idx = 0;
    const int64_t id = idOf(who);
    server->server().store()->transact(TxMode::Write, [&](srv::Tx& tx) {
        srv::Item i;
        i.accountId = id;
        i.itemcode = 7;
        i.grade = grade;
        i.lv = lv;
        i.pNum = i.eNum = i.sNum = 3;
        idx = srv::ItemRepo::insert(tx, i).value_or(0);
        return idx != 0;
    });
    return idx;
}

std::optional<srv::Animal> GameFlagTest::animal(int64_t idx, const std::string& who) {
    std::optional<srv::Animal> out;
    const int64_t id = idOf(who);
    server->server().store()->transact(TxMode::Read, [&](srv::Tx& tx) {
        out = srv::AnimalRepo::owned(tx, id, idx);
        return true;
    });
    return out;
}

std::optional<srv::Item> GameFlagTest::item(int64_t idx, const std::string& who) {
    std::optional<srv::Item> out;
    const int64_t id = idOf(who);
    server->server().store()->transact(TxMode::Read, [&](srv::Tx& tx) {
        out = srv::ItemRepo::owned(tx, id, idx);
        return true;
    });
    return out;
}

size_t GameFlagTest::itemCount(const std::string& who) {
    size_t n = 0;
    const int64_t id = idOf(who);
    server->server().store()->transact(TxMode::Read, [&](srv::Tx& tx) {
        n = srv::ItemRepo::ofAccount(tx, id).size();
        return true;
    });
    return n;
}

size_t GameFlagTest::animalCount(const std::string& who) {
    size_t n = 0;
    const int64_t id = idOf(who);
    server->server().store()->transact(TxMode::Read, [&](srv::Tx& tx) {
        n = srv::AnimalRepo::ofAccount(tx, id).size();
        return true;
    });
    return n;
}

} // namespace srvtest
