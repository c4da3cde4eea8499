// Servers started at the same moment on one database: every start succeeds and the tables they
// rebuild at start end up as one server alone would leave them.
#include <fstream>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

#include "GameFlagFixture.h"

using namespace srvtest;

namespace {

class StartRaceTest : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir;
    TestDatabase db{GetParam(), dir};
};

TEST_P(StartRaceTest, TwoServersStartingTogetherBothStart) {
    if (!db.available()) GTEST_SKIP() << "VN_TEST_PG_URL is not set";
    // A listed archive gives the content list a row that both starts write.
    const auto content = dir.path() / "content";
    std::filesystem::create_directories(content);
    std::ofstream(content / "R0030_contest_v1", std::ios::binary) << "archive";
    const nlohmann::json board = {
        {"board", {{"notices", {{{"type", "text"}, {"desc_e", "Hello"}}}}, {"new_games", {{{"title_e", "Next"}}}}}}};

    // A start loses the race only now and then: enough rounds make a lost one all but certain.
    for (int round = 0; round < 12; ++round) {
        std::unique_ptr<srv::Server> servers[2];
        for (int i = 0; i < 2; ++i) {
            srv::ServerOptions o;
            o.dataDir = (dir.path() / ("data" + std::to_string(i))).string();
            o.dbUrl = db.url();
            o.contentDir = content.string();
            o.settingsPatch = board;
            servers[i] = std::make_unique<srv::Server>(std::move(o));
        }
        std::latch go(2);
        std::string errors[2];
        bool started[2] = {false, false};
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                go.arrive_and_wait();
                started[i] = servers[i]->start(&errors[i]);
            });
        for (auto& t : threads) t.join();
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(started[i]) << "round " << round << ": " << errors[i];

        int64_t species = -1, notices = -1, games = -1;
        servers[0]->store()->transact(srv::TxMode::Read, [&](srv::Tx& tx) {
            auto count = [&](const char* sql) {
                auto r = tx.query(sql);
                return r && !r->empty() ? r->rows[0].integer(0) : -1;
            };
            species = count("SELECT COUNT(*) FROM content_list");
            notices = count("SELECT COUNT(*) FROM notices");
            games = count("SELECT COUNT(*) FROM new_games");
            return true;
        });
        EXPECT_EQ(species, 1) << "round " << round;
        EXPECT_EQ(notices, 1) << "round " << round;
        EXPECT_EQ(games, 1) << "round " << round;
        for (auto& s : servers) s->stop();
    }
}

TEST_P(StartRaceTest, AFailedStartSaysWhatTheDatabaseSaid) {
    if (!db.available()) GTEST_SKIP() << "VN_TEST_PG_URL is not set";
    {
        TestServer first(db.url());
        ASSERT_TRUE(first.started()) << first.error();
        // A table the start rebuilds that no longer takes the rows it writes.
        ASSERT_EQ(first.server().store()->transact(srv::TxMode::Write,
                                                   [](srv::Tx& tx) { return tx.exec("DROP TABLE notices"); }),
                  srv::TxStatus::Committed);
    }
    TestServer second(db.url(), {{"board", {{"notices", {{{"type", "text"}}}}}}});
    EXPECT_FALSE(second.started());
    EXPECT_NE(second.error().find("cannot build the content list and the board: "), std::string::npos) << second.error();
    EXPECT_NE(second.error().find("notices"), std::string::npos) << second.error();
}

VN_BOTH_BACKENDS(StartRaceTest);

} // namespace
