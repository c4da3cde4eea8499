// Notices and new titles from the settings: filtered by version, and the more-games page.
#include <cmath>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/config/Settings.h"
#include "server/service/BoardService.h"

using namespace srvtest;

namespace {

// Puts a fixed set of notices and game titles through the settings into the board service and
// checks what comes back out. The first two tests use the fixture: SetUp merges this JSON, sync
// writes it to the store, and the reads follow in the same transaction. The third test starts a
// whole server on the same JSON and looks at the page it renders.
const nlohmann::json kBoard = {
    {"board",
     {{"notices",
       {{{"type", "notice_new"}, {"desc_k", "점검"}, {"desc_e", "Maintenance"}, {"ver_min", 1.0}, {"ver_max", 1.2}},
        {{"type", "notice_img"}, {"desc_e", "n1.png"}, {"data", "shop"}, {"ver_min", 1.3}, {"ver_max", 9.0}}}},
      {"new_games",
       {{{"code", "R0001"}, {"title", "첫 게임"}, {"title_e", "<First> & best"}, {"url", "market://details?id=a"}},
        {{"code", "R0002"}, {"title_e", "Script"}, {"url", "javascript:alert(1)"}}}}}}};

// The board service over a store of its own, with kBoard as the settings.
class Board : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(settings.mergeJson(kBoard, &err)) << err;
        ctx.settings = &settings;
        store = srv::Store::open((dir.path() / "b.db").string(), dir.str(), &err);
        ASSERT_TRUE(store) << err;
    }
    TempDir dir;
    srv::Settings settings;
    srv::ServiceContext ctx;
    // Members are built in declaration order, so ctx exists when board is initialised from it. The
    // settings pointer inside ctx is filled only later, in SetUp.
    srv::BoardService board{ctx};
    std::unique_ptr<srv::Store> store;
};

// Both version bounds are inclusive: 1.2 still matches the first notice, whose ver_max is 1.2, and
// 1.3 already matches the second, whose ver_min is 1.3.
TEST_F(Board, NoticesByVersionAndNewGamesInOrder) {
    store->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        EXPECT_TRUE(board.sync(tx));
        EXPECT_TRUE(board.sync(tx));  // a second start replaces, not duplicates
        auto old = board.notices(tx, 1.2);
        EXPECT_EQ(old.size(), 1u);
        // An ASSERT macro returns void and cannot be used in this lambda, which returns bool. So
        // the size is only expected, and the guard keeps a failed read from indexing an empty
        // list.
        if (!old.empty()) {
            EXPECT_EQ(old[0]["desc_e"], "Maintenance");
        }
        auto current = board.notices(tx, 1.3);
        EXPECT_EQ(current.size(), 1u);
        if (!current.empty()) {
            EXPECT_EQ(current[0]["type"], "notice_img");
        }
        auto games = board.newGames(tx);
        EXPECT_EQ(games.size(), 2u);
        if (games.size() == 2) {
            EXPECT_EQ(games[0]["code"], "R0001");
        }
        return true;
    });
}

TEST_F(Board, ASyncShowsAtOnceThoughTheLastReadIsKept) {
    std::string err;
    store->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        EXPECT_TRUE(board.sync(tx));
        EXPECT_EQ(board.notices(tx, 1.3).size(), 1u);
        EXPECT_EQ(board.newGames(tx).size(), 2u);
        // A version that is no number reads the table and keeps nothing.
        EXPECT_TRUE(board.notices(tx, std::nan("")).empty());
        return true;
    });
    // The merged lists must replace the earlier ones, not extend them: no notices remain and R0009
    // is the only title.
    ASSERT_TRUE(settings.mergeJson({{"board", {{"notices", nlohmann::json::array()}, {"new_games", {{{"code", "R0009"}}}}}}}, &err))
        << err;
    store->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        EXPECT_TRUE(board.sync(tx));
        // Asks for version 1.3 again, as before the second sync, so a kept answer from that read
        // would show up here as one notice.
        EXPECT_TRUE(board.notices(tx, 1.3).empty());
        auto games = board.newGames(tx);
        EXPECT_EQ(games.size(), 1u);
        if (!games.empty()) {
            EXPECT_EQ(games[0]["code"], "R0009");
        }
        return true;
    });
}

TEST_F(Board, MoreGamesPageEscapesTextAndLinksOnlyCheckedAddresses) {
    TempDir dbDir;
    TestServer server((dbDir.path() / "m.db").string(), kBoard);
    ASSERT_TRUE(server.started()) << server.error();
    auto en = server.get(true, "/?LANG=en");
    EXPECT_EQ(en.status, 200);
    EXPECT_NE(en.body.find("&lt;First&gt; &amp; best"), std::string::npos) << en.body;
    EXPECT_NE(en.body.find("href=\"market://details?id=a\""), std::string::npos);
    EXPECT_EQ(en.body.find("javascript:"), std::string::npos);
    auto ko = server.get(true, "/?LANG=ko");
    EXPECT_NE(ko.body.find("첫 게임"), std::string::npos);
}

} // namespace
