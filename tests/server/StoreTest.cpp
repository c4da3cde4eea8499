// One storage suite, run on SQLite and on PostgreSQL (VN_TEST_PG_URL; skipped when unset).
#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/store/AccountRepo.h"
#include "server/store/PgStore.h"
#include "server/store/PossessionRepo.h"
#include "server/store/RewardRepo.h"
#include "server/store/Schema.h"
#include "server/store/SqliteStore.h"

using namespace srvtest;
using srv::Tx;
using srv::TxMode;
using srv::TxStatus;

namespace {

// Runs each test once per backend. A test gets a folder and a database of its own, which is why
// several of them can use the same customer numbers and count rows without clearing anything
// first.
class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    // The skip comes before the open because an unavailable backend has an empty url. Both the
    // skip and a failed ASSERT here keep the test body from running, so tests use store without
    // checking it.
    void SetUp() override {
        if (!db.available()) GTEST_SKIP() << "VN_TEST_PG_URL is not set";
        std::string err;
        store = srv::Store::open(db.url(), dir.str(), &err);
        ASSERT_TRUE(store) << err;
    }
    // Adds the account in a write transaction of its own, so it is committed and visible to
    // whatever transaction the test opens next. The lambda assigns id and returns whether it has a
    // value: a refused insert rolls back, fails the expectation and gives 0.
    int64_t insertAccount(const std::string& custno, const std::string& device) {
        srv::Account a;
        a.custno = custno;
        a.deviceId = device;
        a.createdAt = 100;
        std::optional<int64_t> id;
        EXPECT_EQ(store->transact(TxMode::Write, [&](Tx& tx) { return (id = srv::AccountRepo::insert(tx, a)).has_value(); }),
                  TxStatus::Committed);
        return id.value_or(0);
    }
    // A store of the schema as it was at that version: opened without the migrations of
    // Store::open, then migrated only that far.
    std::unique_ptr<srv::Store> openAtVersion(const TestDatabase& at, int version, std::string* err) {
        std::unique_ptr<srv::Store> old;
        // The backend classes are opened directly because Store::open would bring the schema to
        // the newest version at once.
        if (GetParam() == Backend::Sqlite) old = srv::SqliteStore::open(at.url(), "NORMAL", err);
        else old = srv::PgStore::open(at.url(), err);
        // A store that stopped halfway through its migrations is dropped; the caller gets null and
        // the reason in err.
        if (old && !srv::migrate(*old, err, version)) old.reset();
        return old;
    }
    // Reads the committed state in a new transaction. The result is empty when no account has that
    // number.
    std::optional<srv::Account> load(const std::string& custno) {
        std::optional<srv::Account> a;
        store->transact(TxMode::Read, [&](Tx& tx) {
            a = srv::AccountRepo::byCustno(tx, custno);
            return true;
        });
        return a;
    }

    // The order of these three matters. db needs dir when it is built, and destruction runs
    // backwards: the store closes first, then db drops its schema, then the folder goes.
    TempDir dir;
    TestDatabase db{GetParam(), dir};
    std::unique_ptr<srv::Store> store;
};

TEST_P(StoreTest, MigrationsAreIdempotent) {
    const int v = srv::schemaVersion(*store);
    // Compared with the last entry of the migration list, so a new migration needs no change here
    // as long as it is appended at the end.
    EXPECT_EQ(v, srv::schemaMigrations().back().version);
    std::string err;
    // A second store on the same database while the first is still open. Its open goes through the
    // migrations again and must find nothing left to do.
    auto again = srv::Store::open(db.url(), dir.str(), &err);
    ASSERT_TRUE(again) << err;
    EXPECT_EQ(srv::schemaVersion(*again), v);
}

// PostgreSQL's INTEGER is 32 bits; requests carry 64-bit numbers (SQLite's integers are 64-bit).
TEST_P(StoreTest, NoColumnIsThirtyTwoBits) {
    if (GetParam() != Backend::Postgres) GTEST_SKIP() << "SQLite integers are 64-bit";
    std::vector<std::string> narrow;
    store->transact(TxMode::Read, [&](Tx& tx) {
        // current_schema() confines the search to the schema of this test, since other schemas of
        // the cluster may hold tables of their own. The version table is left out because its
        // number does not come from requests.
        auto r = tx.query("SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                          "AND data_type IN ('integer', 'smallint') AND table_name <> 'schema_version'");
        // A failed query would leave narrow empty and let the test pass, so the result itself is
        // checked.
        EXPECT_TRUE(r);
        if (r)
            for (const auto& row : r->rows) narrow.push_back(row.text(0) + "." + row.text(1));
        return true;
    });
    EXPECT_TRUE(narrow.empty()) << ::testing::PrintToString(narrow);
}

// A database of the schema before attempts were counted per kind of key and offerwall
// transactions across accounts: its rows carry over, duplicates already paid included.
TEST_P(StoreTest, AnOlderSchemasAttemptsAndCreditsCarryOver) {
    // A separate database is needed because SetUp has already brought the fixture's own one to the
    // newest schema.
    TempDir olderDir;
    TestDatabase older{GetParam(), olderDir};
    ASSERT_TRUE(older.available());
    std::string err;
    {
        // Version 5 is the schema these rows belong to. The block ends before the database is
        // opened again, so the old store is closed by then.
        auto old = openAtVersion(older, 5, &err);
        ASSERT_TRUE(old) << err;
        ASSERT_EQ(srv::schemaVersion(*old), 5);
        ASSERT_EQ(old->transact(TxMode::Write,
                                [](Tx& tx) {
                                    srv::Account a, b;
                                    a.custno = "OLD-A";
                                    b.custno = "OLD-B";
                                    auto ia = srv::AccountRepo::insert(tx, a), ib = srv::AccountRepo::insert(tx, b);
                                    if (!ia || !ib) return false;
                                    // Two accounts hold a credit for the same transaction "dup",
                                    // which version 5 accepts, and one credit has an empty kind.
                                    // The rows go in by plain SQL so that they do not depend on
                                    // what the current repositories write.
                                    for (auto [id, kind, ext] : {std::tuple{*ia, "wall", "dup"}, std::tuple{*ib, "wall", "dup"},
                                                                 std::tuple{*ia, "", "plain"}})
                                        if (!tx.exec("INSERT INTO reward_logs (account_id, source, kind, ext_id, amount, created_at) "
                                                     "VALUES ($1, 'offerwall', $2, $3, 5, 10)",
                                                     {id, std::string(kind), std::string(ext)}))
                                            return false;
                                    // In the old table one text column held both sorts of key, an
                                    // address being marked by its prefix. The address has two
                                    // attempts, the device one.
                                    for (auto [dev, at] : {std::pair{"dev-1", 100}, std::pair{"address:10.0.0.1", 100},
                                                           std::pair{"address:10.0.0.1", 101}})
                                        if (!tx.exec("INSERT INTO data_code_attempts (device_id, at) VALUES ($1, $2)",
                                                     {std::string(dev), int64_t{at}}))
                                            return false;
                                    return true;
                                }),
                  TxStatus::Committed);
    }
    // Store::open runs the migrations after version 5 on the rows left above.
    auto now = srv::Store::open(older.url(), olderDir.str(), &err);
    ASSERT_TRUE(now) << err;
    std::vector<std::string> credits, txs, hits;
    now->transact(TxMode::Read, [&](Tx& tx) {
        // Joins the columns of a row with bars so that rows compare as text; an empty first column
        // leaves the bar in front, as in "|plain".
        auto join = [](const srv::DbRow& r) {
            std::string out;
            for (size_t i = 0; i < r.size(); ++i) out += (i ? "|" : "") + r.text(i);
            return out;
        };
        if (auto r = tx.query("SELECT kind, ext_id FROM reward_logs WHERE source = 'offerwall' ORDER BY id"))
            for (const auto& row : r->rows) credits.push_back(join(row));
        if (auto r = tx.query("SELECT network, tx_id FROM offerwall_txs ORDER BY network, tx_id"))
            for (const auto& row : r->rows) txs.push_back(join(row));
        if (auto r = tx.query("SELECT what, kind, subject, COUNT(*) FROM rate_hits GROUP BY what, kind, subject ORDER BY kind"))
            for (const auto& row : r->rows) hits.push_back(join(row));
        return true;
    });
    // The history keeps all three credits in order, the second "dup" included: money already paid
    // is not taken out of the log.
    EXPECT_EQ(credits, (std::vector<std::string>{"wall|dup", "wall|dup", "|plain"}));
    // The table of transactions holds "dup" once although two accounts had it, and a credit
    // without a kind is filed under "offerwall", its source.
    EXPECT_EQ(txs, (std::vector<std::string>{"offerwall|plain", "wall|dup"}));
    // The prefix has become the kind and the rest the subject. A key without the prefix counts as
    // a device, and the number of attempts is kept: two and one.
    EXPECT_EQ(hits, (std::vector<std::string>{"data_code|address|10.0.0.1|2", "data_code|device|dev-1|1"}));
}

TEST_P(StoreTest, AccountRoundTripKeepsEveryColumn) {
    const int64_t id = insertAccount("CUSTNO0000000000000000001", "dev-a");
    ASSERT_GT(id, 0);
    auto a = load("CUSTNO0000000000000000001");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, id);
    // insertAccount does not set these three, so they show the values a new account starts with.
    EXPECT_EQ(a->feedLv, 1);
    EXPECT_EQ(a->gdTuto, "Y");
    EXPECT_FALSE(a->tutoReply);

    // Text that would break naive SQL is stored verbatim (bound parameters only).
    a->nick = "Robert'); DROP TABLE accounts;--";
    a->thumb = "/x.png";
    // Too large for 32 bits, so a narrowed column or binding would change it.
    a->gold = 9'000'000'000'000LL;
    a->ruby = 77;
    a->toyLv = 10;
    a->tutoReply = "{\"item\":{}}";
    a->remad = true;
    a->lastVisit = 1'800'000'123;
    bool updated = false;
    ASSERT_EQ(store->transact(TxMode::Write, [&](Tx& tx) { return updated = srv::AccountRepo::update(tx, *a); }),
              TxStatus::Committed);
    ASSERT_TRUE(updated);
    auto b = load("CUSTNO0000000000000000001");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->nick, a->nick);
    EXPECT_EQ(b->gold, 9'000'000'000'000LL);
    EXPECT_EQ(b->ruby, 77);
    EXPECT_EQ(b->toyLv, 10);
    EXPECT_EQ(b->tutoReply, a->tutoReply);
    EXPECT_TRUE(b->remad);
    EXPECT_EQ(b->lastVisit, 1'800'000'123);
}

TEST_P(StoreTest, CustomerNumbersAreUniqueAndDevicesFindTheNewest) {
    EXPECT_GT(insertAccount("SAME", "dev-1"), 0);
    // The duplicate shares only the customer number with the first account. The insert must report
    // it by giving no id; how the transaction itself ends is not part of this rule.
    srv::Account dup;
    dup.custno = "SAME";
    std::optional<int64_t> id;
    store->transact(TxMode::Write, [&](Tx& tx) {
        id = srv::AccountRepo::insert(tx, dup);
        return true;
    });
    EXPECT_FALSE(id);
    // A device may have several accounts, and byDevice has to pick the one added last.
    const int64_t newer = insertAccount("OTHER", "dev-1");
    std::optional<srv::Account> found;
    store->transact(TxMode::Read, [&](Tx& tx) {
        found = srv::AccountRepo::byDevice(tx, "dev-1");
        return true;
    });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, newer);
}

// Two ways to lose a write. A handler that returns false is rolled back by its own choice; one
// that returns true after a failed statement still cannot commit, and the status tells the two
// apart.
TEST_P(StoreTest, RollbackAndFailureLeaveNothingBehind) {
    EXPECT_EQ(store->transact(TxMode::Write,
                              [&](Tx& tx) {
                                  srv::Account a;
                                  a.custno = "ROLLED";
                                  srv::AccountRepo::insert(tx, a);
                                  return false;
                              }),
              TxStatus::RolledBack);
    EXPECT_FALSE(load("ROLLED"));

    EXPECT_EQ(store->transact(TxMode::Write,
                              [&](Tx& tx) {
                                  srv::Account a;
                                  a.custno = "FAILED";
                                  srv::AccountRepo::insert(tx, a);
                                  // The insert before it succeeded, so there is something to undo.
                                  // The column does not exist, which fails the transaction on
                                  // either backend.
                                  tx.exec("SELECT no_such_column FROM accounts");
                                  // Later statements fail at once.
                                  EXPECT_FALSE(tx.exec("SELECT 1"));
                                  return true;
                              }),
              TxStatus::Failed);
    EXPECT_FALSE(load("FAILED"));
}

TEST_P(StoreTest, RewardEntriesHappenOncePerExternalId) {
    const int64_t id = insertAccount("REWARD", "dev-r");
    std::vector<srv::InsertOutcome> outcomes;
    store->transact(TxMode::Write, [&](Tx& tx) {
        // Source, kind, external id, amount and time, in that order. The same entry is reused
        // below with only the id changed, so the id alone decides between Inserted and Duplicate.
        srv::RewardEntry e{id, "offerwall", "wall", std::string("tx-1"), 5, 10};
        outcomes.push_back(srv::RewardRepo::insertOnce(tx, e));
        outcomes.push_back(srv::RewardRepo::insertOnce(tx, e));
        e.extId = "tx-2";
        outcomes.push_back(srv::RewardRepo::insertOnce(tx, e));
        // Entries without an id never collide (video rewards).
        e.extId.reset();
        outcomes.push_back(srv::RewardRepo::insertOnce(tx, e));
        outcomes.push_back(srv::RewardRepo::insertOnce(tx, e));
        return true;
    });
    using O = srv::InsertOutcome;
    // A duplicate is an ordinary outcome and not a failed statement: the three inserts after it
    // still go through in the same transaction.
    EXPECT_EQ(outcomes, (std::vector<O>{O::Inserted, O::Duplicate, O::Inserted, O::Inserted, O::Inserted}));
    std::optional<int64_t> count, last;
    store->transact(TxMode::Read, [&](Tx& tx) {
        count = srv::RewardRepo::countSince(tx, id, "offerwall", "wall", 0);
        last = srv::RewardRepo::lastAt(tx, id, "offerwall", "wall");
        return true;
    });
    // Five calls, one of them a duplicate, leave four rows. All carry the time 10, which is after
    // the start 0 and is also the latest.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(last, 10);
}

// 8 threads with 25 transactions each make 200 updates of one row. A single lost update would
// leave a total short: gold must be 600, powerup 200, ruby and upRuby 400 each.
TEST_P(StoreTest, ConcurrentLockedUpdatesLoseNothing) {
    const int64_t id = insertAccount("CONCURRENT", "dev-c");
    constexpr int kThreads = 8, kEach = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                // Read, decide, write: the pattern of every rule, on one locked row.
                auto st = store->transact(TxMode::Write, [&](Tx& tx) {
                    // The last argument locks the row until the transaction ends. Without the lock
                    // two threads could read the same gold, add 3 each and store the same sum,
                    // losing one step.
                    auto a = srv::AccountRepo::byId(tx, id, true);
                    if (!a) return false;
                    a->gold += 3;
                    a->powerup += 1;
                    // The order matters. update writes the whole account as it was loaded, ruby
                    // included, so a credit made before it would be overwritten by the older
                    // number.
                    return srv::AccountRepo::update(tx, *a) && srv::AccountRepo::creditRuby(tx, id, 2, 1);
                });
                // Threads only count failures in an atomic; the main thread checks the total after
                // joining them.
                if (st != TxStatus::Committed) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    auto a = load("CONCURRENT");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->gold, 3 * kThreads * kEach);
    EXPECT_EQ(a->powerup, kThreads * kEach);
    EXPECT_EQ(a->ruby, 2 * kThreads * kEach);
    EXPECT_EQ(a->upRuby, 2 * kThreads * kEach);
}

// Writers arriving together may share one commit: each still gets its own outcome, and one that
// rolls back, fails or throws takes nothing of the others with it.
TEST_P(StoreTest, WritersArrivingTogetherKeepTheirOwnOutcomes) {
    // How a handler ends: commits, returns false, runs a bad statement, or throws.
    enum Outcome { Keep, Roll, Fail, Throw };
    const bool throws = GetParam() == Backend::Sqlite;  // the kinds a handler may end with here
    constexpr int kThreads = 16, kEach = 12;
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    std::vector<std::string> kept;
    std::mutex keptMutex;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Neighbouring threads start at different endings, so writers that meet are likely
                // to want different ones. Of the 192 transactions, 48 are kept when there are four
                // endings and 64 when there are three.
                const Outcome want = static_cast<Outcome>((t + i) % (throws ? 4 : 3));
                const std::string custno = "G" + std::to_string(t) + "-" + std::to_string(i);
                TxStatus st = TxStatus::Failed;
                bool threw = false;
                try {
                    st = store->transact(TxMode::Write, [&](Tx& tx) {
                        srv::Account a;
                        a.custno = custno;
                        a.deviceId = "dev-" + custno;
                        // The insert comes first for all endings, so the three that do not commit
                        // each have a row to take back.
                        if (!srv::AccountRepo::insert(tx, a)) return false;
                        if (want == Fail) tx.exec("SELECT no_such_column FROM accounts");
                        if (want == Throw) throw std::runtime_error("handler fault");
                        return want != Roll;
                    });
                } catch (const std::runtime_error&) {
                    // The exception has to come out of transact to the caller. st then still holds
                    // its first value, which is why the check for Throw looks at threw alone.
                    threw = true;
                }
                const bool right = want == Keep   ? st == TxStatus::Committed
                                   : want == Roll ? st == TxStatus::RolledBack
                                   : want == Fail ? st == TxStatus::Failed
                                                  : threw;
                if (!right) ++wrong;
                if (want == Keep) {
                    // The threads share kept, and a vector does not allow appends from several
                    // threads at once.
                    std::lock_guard lock(keptMutex);
                    kept.push_back(custno);
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    std::optional<int64_t> count;
    store->transact(TxMode::Read, [&](Tx& tx) {
        auto q = tx.query("SELECT COUNT(*) FROM accounts WHERE custno LIKE 'G%'");
        if (q && !q->empty()) count = q->rows[0].integer(0);
        return true;
    });
    // An equal count means that no row of a rolled back, failed or throwing writer stayed. The
    // loop after it makes sure that the rows present are the right ones.
    EXPECT_EQ(count, static_cast<int64_t>(kept.size()));
    for (const auto& custno : kept) EXPECT_TRUE(load(custno)) << custno;
}

TEST_P(StoreTest, CreditSaturatesInsteadOfOverflowing) {
    const int64_t id = insertAccount("HUGE", "dev-h");
    for (int i = 0; i < 3; ++i)
        store->transact(TxMode::Write, [&](Tx& tx) {
            // The balance is capped at a quarter of the 64-bit maximum, 2^61 - 1. One credit is
            // 2^60 - 1, so two give 2^61 - 2, one below the cap, and the third would go far past
            // it but stops there.
            return srv::AccountRepo::creditRuby(tx, id, std::numeric_limits<int64_t>::max() / 8, 1);
        });
    auto a = load("HUGE");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ruby, std::numeric_limits<int64_t>::max() / 4);
}

TEST_P(StoreTest, IndexesResolveOnlyForTheirOwnAccount) {
    const int64_t alice = insertAccount("ALICE", "dev-alice");
    const int64_t bob = insertAccount("BOB", "dev-bob");
    std::optional<int64_t> animal, item, helper;
    store->transact(TxMode::Write, [&](Tx& tx) {
        // The leading 0 stands for an index not given yet; insert returns the real one. The item
        // goes in before the animal because the animal's record names the item it wears.
        item = srv::ItemRepo::insert(tx, srv::Item{0, alice, 12, 3, 1, 0, 5, 6, 7, 100});
        animal = srv::AnimalRepo::insert(tx, srv::Animal{0, alice, "R0030", item.value_or(0), 2, 11, 20, 21, 22, 10, 0, 100});
        helper = srv::HelperRepo::insert(tx, srv::Helper{0, alice, "A0005", 30, 4, 50, 51, 52, 0});
        return animal && item && helper;
    });
    ASSERT_TRUE(animal && item && helper);
    store->transact(TxMode::Write, [&](Tx& tx) {
        // Each lookup takes the account along with the index. Bob asks for indexes that do exist,
        // so an empty answer can only come from the owner not matching.
        EXPECT_TRUE(srv::AnimalRepo::owned(tx, alice, *animal));
        EXPECT_FALSE(srv::AnimalRepo::owned(tx, bob, *animal));
        EXPECT_TRUE(srv::ItemRepo::owned(tx, alice, *item, true));
        EXPECT_FALSE(srv::ItemRepo::owned(tx, bob, *item, true));
        EXPECT_FALSE(srv::HelperRepo::owned(tx, bob, *helper));
        // Someone else's index changes nothing.
        EXPECT_FALSE(srv::ItemRepo::remove(tx, bob, *item));
        // The record carries Alice's index but Bob as its account. The level checked further down,
        // still 11, shows that her animal was not touched.
        EXPECT_FALSE(srv::AnimalRepo::update(tx, srv::Animal{*animal, bob, "R0030", 0, 0, 70}));
        EXPECT_EQ(srv::AnimalRepo::count(tx, alice), 1);
        EXPECT_EQ(srv::AnimalRepo::count(tx, bob), 0);
        // Selling a worn item leaves its wearer without it.
        EXPECT_TRUE(srv::AnimalRepo::unequipItem(tx, alice, *item));
        // Removed only after the animal has let go of it; in the other order the animal would for
        // a while name an item that is gone.
        EXPECT_TRUE(srv::ItemRepo::remove(tx, alice, *item));
        return true;
    });
    store->transact(TxMode::Read, [&](Tx& tx) {
        auto a = srv::AnimalRepo::owned(tx, alice, *animal);
        // The ASSERT macros return without a value, which a lambda returning bool does not allow.
        // The check is therefore an EXPECT followed by an if before the pointer is used.
        EXPECT_TRUE(a);
        if (a) {
            EXPECT_EQ(a->itemIdx, 0);
            EXPECT_EQ(a->lv, 11);
            EXPECT_EQ(a->evolStop, 10);
        }
        EXPECT_EQ(srv::ItemRepo::count(tx, alice), 0);
        auto helpers = srv::HelperRepo::ofAccount(tx, alice);
        EXPECT_EQ(helpers.size(), 1u);
        if (!helpers.empty()) {
            EXPECT_EQ(helpers[0].tSNum, 52);
        }
        return true;
    });
}

// Loads an account and its possessions in one call and expects what separate queries would give,
// then sends a group of statements in which one fails.
TEST_P(StoreTest, StatementsSentTogetherAnswerAsOneByOne) {
    const int64_t alice = insertAccount("ALICE", "dev-alice");
    const int64_t bob = insertAccount("BOB", "dev-bob");
    store->transact(TxMode::Write, [&](Tx& tx) {
        srv::ItemRepo::insert(tx, srv::Item{0, alice, 12, 3, 1, 0, 5, 6, 7, 100});
        srv::ItemRepo::insert(tx, srv::Item{0, alice, 13, 1, 2, 0, 1, 1, 1, 101});
        // Bob's item and helper must not turn up among Alice's possessions.
        srv::ItemRepo::insert(tx, srv::Item{0, bob, 99, 1, 1, 0, 1, 1, 1, 102});
        srv::AnimalRepo::insert(tx, srv::Animal{0, alice, "R0030", 0, 2, 11, 20, 21, 22, 10, 0, 100});
        srv::HelperRepo::insert(tx, srv::Helper{0, bob, "A0005", 30, 4, 50, 51, 52, 0});
        return true;
    });
    // The game entry's read, in a read pass and under the lock of a write pass.
    for (const TxMode mode : {TxMode::Read, TxMode::Write}) {
        SCOPED_TRACE(mode == TxMode::Read ? "read" : "write");
        EXPECT_EQ(store->transact(mode,
                                  [&](Tx& tx) {
                                      srv::Possessions owned;
                                      // The third argument asks for the row lock, which is only
                                      // wanted in the write pass.
                                      auto a = srv::PossessionRepo::accountWithPossessions(tx, "ALICE", mode == TxMode::Write, owned);
                                      EXPECT_TRUE(a && a->id == alice);
                                      EXPECT_EQ(owned.items.size(), 2u);
                                      EXPECT_EQ(owned.animals.size(), 1u);
                                      EXPECT_TRUE(owned.helpers.empty());
                                      if (owned.items.size() == 2) {
                                          // The items come back in the order they were added: code
                                          // 12 first, then the one with level 2.
                                          EXPECT_EQ(owned.items[0].itemcode, 12);
                                          EXPECT_EQ(owned.items[1].lv, 2);
                                      }
                                      srv::Possessions none;
                                      // An unknown customer number gives no account and leaves the
                                      // lists empty. It is not an error, so the transaction can
                                      // still commit, as the last line of the handler confirms.
                                      EXPECT_FALSE(srv::PossessionRepo::accountWithPossessions(tx, "NOBODY", false, none));
                                      EXPECT_TRUE(none.items.empty() && none.animals.empty() && none.helpers.empty());
                                      return !tx.failed();
                                  }),
                  TxStatus::Committed);
    }
    // A failing statement fails the transaction: nothing it sent with it counts, nothing after
    // it runs, and the connection serves the next transaction.
    EXPECT_EQ(store->transact(TxMode::Write,
                              [&](Tx& tx) {
                                  // Only the statement in the middle is wrong. There is still one
                                  // result per statement, but all three are empty, the valid
                                  // UPDATE before it included, and returning true afterwards does
                                  // not save the transaction.
                                  const auto r = tx.queryAll({{"UPDATE accounts SET ruby = 7 WHERE custno = $1", {"ALICE"}},
                                                              {"SELECT no_such_column FROM accounts", {}},
                                                              {"SELECT 1", {}}});
                                  EXPECT_EQ(r.size(), 3u);
                                  for (const auto& one : r) EXPECT_FALSE(one);
                                  EXPECT_TRUE(tx.failed());
                                  EXPECT_FALSE(tx.exec("SELECT 1"));
                                  return true;
                              }),
              TxStatus::Failed);
    // Read several times because the store may use a different connection each time, and the one
    // that saw the failure has to work again.
    for (int round = 0; round < 3; ++round) {
        auto a = load("ALICE");
        ASSERT_TRUE(a);
        EXPECT_NE(a->ruby, 7);
    }
}

TEST_P(StoreTest, AReadTransactionCannotWrite) {
    insertAccount("ALICE", "dev-alice");
    // The handler returns false here, since exec fails, yet the status is Failed and not
    // RolledBack: a failed statement outranks what the handler returns.
    EXPECT_EQ(store->transact(TxMode::Read,
                              [&](Tx& tx) { return tx.exec("UPDATE accounts SET ruby = 5 WHERE custno = $1", {"ALICE"}); }),
              TxStatus::Failed);
    auto a = load("ALICE");
    ASSERT_TRUE(a);
    EXPECT_NE(a->ruby, 5);
    // Writes still write on the connections the reads used.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(store->transact(TxMode::Write,
                                  [&](Tx& tx) { return tx.exec("UPDATE accounts SET ruby = 6 WHERE custno = $1", {"ALICE"}); }),
                  TxStatus::Committed);
    // The value of the last writes, read in a transaction opened after them.
    EXPECT_EQ(load("ALICE")->ruby, 6);
}

TEST_P(StoreTest, OwnAnimalsAndHelpersShareOneIndexSpace) {
    const int64_t alice = insertAccount("ALICE", "dev-alice");
    std::vector<int64_t> given;
    store->transact(TxMode::Write, [&](Tx& tx) {
        for (int n = 0; n < 3; ++n) {
            // Both kinds are added in turn, so separate counters would hand out the same numbers
            // at once. A failed insert is recorded as 0, which the last check of the test catches.
            given.push_back(srv::AnimalRepo::insert(tx, srv::Animal{0, alice, "R0030", 0, 0, 11}).value_or(0));
            given.push_back(srv::HelperRepo::insert(tx, srv::Helper{0, alice, "A0005", 30}).value_or(0));
        }
        return true;
    });
    std::sort(given.begin(), given.end());
    // After sorting, equal indexes stand side by side, so adjacent_find finds any repeat.
    EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << "an index given twice";
    EXPECT_GT(given.front(), 0);
}

// Databases of the earlier schema numbered helpers apart from own animals, each from 1.
TEST_P(StoreTest, MigrationMovesHelpersOffTheOwnAnimalsIndexes) {
    TempDir oldDir;
    TestDatabase oldDb{GetParam(), oldDir};
    std::string err;
    // At version 4 helpers still have numbers of their own, so the colliding rows below can be
    // stored. They are given fixed indexes to make the collision certain.
    auto raw = openAtVersion(oldDb, 4, &err);
    ASSERT_TRUE(raw) << err;
    ASSERT_EQ(raw->transact(TxMode::Write, [&](Tx& tx) {
        return tx.exec("INSERT INTO accounts (id, custno) VALUES (1, 'A'), (2, 'B')") &&
               // A: animals 1 and 2, helpers 1 (colliding) and 3; B: helper 2 (another account's index).
               tx.exec("INSERT INTO animals (idx, account_id, fcode, lv, condt) VALUES (1, 1, 'R0030', 15, 0), "
                       "(2, 1, 'R0030', 20, 0)") &&
               tx.exec("INSERT INTO helpers (idx, account_id, fcode, lv, condt) VALUES (1, 1, 'R0029', 7, 77), "
                       "(3, 1, 'R0028', 9, 0), (2, 2, 'R0027', 5, 0)");
    }), TxStatus::Committed);
    // Without a version argument migrate goes on to the newest one.
    ASSERT_TRUE(srv::migrate(*raw, &err)) << err;

    raw->transact(TxMode::Write, [&](Tx& tx) {
        auto helpers = srv::HelperRepo::ofAccount(tx, 1);
        EXPECT_EQ(helpers.size(), 2u);
        std::vector<int64_t> idx = {1, 2};  // the own animals keep theirs
        for (const auto& h : helpers) {
            idx.push_back(h.idx);
            if (h.fcode == "R0029") {
                // The highest index in use before the migration is 3, held by the other helper, so
                // the moved one has to land at 4 or above. Its level and condt show that it is the
                // same record under a new number.
                EXPECT_GT(h.idx, 3) << "the colliding helper moved above every index";
                EXPECT_EQ(h.lv, 7);
                EXPECT_EQ(h.condt, 77);
            } else {
                EXPECT_EQ(h.idx, 3) << "a helper without a twin keeps its index";
            }
        }
        const auto other = srv::HelperRepo::ofAccount(tx, 2);
        // Helper 2 shares its number with an animal of account 1 only. Collisions count within one
        // account, so it stays. A missing or extra helper turns into 0 and fails the comparison.
        EXPECT_EQ(other.size() == 1 ? other[0].idx : 0, 2);
        // New records of either kind come after every index in use.
        const int64_t top = *std::max_element(idx.begin(), idx.end());
        const int64_t animal = srv::AnimalRepo::insert(tx, srv::Animal{0, 1, "R0030", 0, 0, 1}).value_or(0);
        const int64_t helper = srv::HelperRepo::insert(tx, srv::Helper{0, 1, "R0029", 1}).value_or(0);
        EXPECT_GT(animal, top);
        EXPECT_GT(helper, top);
        EXPECT_NE(animal, helper);
        std::sort(idx.begin(), idx.end());
        EXPECT_EQ(std::adjacent_find(idx.begin(), idx.end()), idx.end()) << "an index given twice";
        return true;
    });
    EXPECT_EQ(srv::schemaVersion(*raw), srv::schemaMigrations().back().version);
}

// Names the two runs after their backend, so a failure shows which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& p) { return backendName(p.param); });

} // namespace

namespace {

// The stand-alone server waits for the disk on every commit unless told otherwise; the game's
// own server sets its base to NORMAL, which a settings file may still override.
TEST(SqliteDurability, SynchronousFollowsTheSetting) {
    // base plays the part of the program's own settings and patch that of a settings file; the
    // patch wins where both set the same key.
    struct Case {
        const char* name;
        nlohmann::json base, patch;
        int want;  // PRAGMA synchronous: 1 NORMAL, 2 FULL, 3 EXTRA; -1: the start is refused
    };
    const nlohmann::json normal = {{"store", {{"sqlite_synchronous", "NORMAL"}}}};
    const Case cases[] = {
        {"default", nullptr, nullptr, 2},
        {"embedded base", normal, nullptr, 1},
        {"file over the base", normal, {{"store", {{"sqlite_synchronous", "EXTRA"}}}}, 3},
        {"unknown mode", nullptr, {{"store", {{"sqlite_synchronous", "SOMETIMES"}}}}, -1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        srv::ServerOptions o;
        o.dataDir = dir.str();
        o.settingsBase = c.base;
        o.settingsPatch = c.patch;
        srv::Server server(o);
        std::string err;
        const bool started = server.start(&err);
        // Only the case with want -1 must fail to start. A mode SQLite would not know has to stop
        // the server instead of quietly leaving another mode in force.
        ASSERT_EQ(started, c.want >= 0) << c.name << ": " << err;
        if (!started) {
            EXPECT_NE(err.find("SOMETIMES"), std::string::npos) << err;
            // No store is asked for after a refused start, so the query below is left out.
            continue;
        }
        int64_t mode = -1;
        server.store()->transact(TxMode::Read, [&](Tx& tx) {
            // The setting belongs to a connection and not to the database file, so it has to be
            // read through the server's own store; a connection opened by the test would report
            // its own. If the query fails, mode stays -1 and matches none of the cases that get
            // this far.
            auto r = tx.query("PRAGMA synchronous");
            if (r && !r->empty()) mode = r->rows[0].integer(0);
            return true;
        });
        EXPECT_EQ(mode, c.want) << c.name;
        server.stop();
    }
}

} // namespace
