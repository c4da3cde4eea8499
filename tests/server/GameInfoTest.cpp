// The game-info reply and the device's account over loopback, on both backends.
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "GameFlagFixture.h"

using namespace srvtest;

namespace {

class GameInfoTest : public GameFlagTest {};

TEST_P(GameInfoTest, CarriesTheWholeStateAndDeliversOneTimeParts) {
    const int64_t animalIdx = addAnimal(12, 10);
    const int64_t itemIdx = addItem(2);
    edit([](srv::Account& a) {
        a.upGold = 250;
        a.upFeed = 40;
        a.gdTuto = a.udTuto = "N";  // past the tutorial, which holds the credits back
        a.resetFlag = "Y";
        a.remad = true;
    });
    // Taken before the request, because gameinfo itself moves lastVisit on. The hour added next
    // keeps the old visit and the new one apart.
    const int64_t created = account().lastVisit;
    advance(3600);

    auto r = call("gameinfo", {{"platform", "android"}});
    ASSERT_EQ(r.errcode(), "TRUE") << r.body;
    EXPECT_EQ(r.flag(), "gameinfo");
    const auto& res = r.result();
    // The server reads the same test clock, so the time can be compared exactly.
    EXPECT_EQ(res["svrtime"], now());
    const auto& u = res["user_info"];
    // This loop checks presence alone; the values that the test arranged are compared one by one
    // after it.
    for (const char* k : {"nick", "thumb", "ruby", "user_gold", "user_feed", "feed_start_t", "feed_end_t", "making_feed",
                          "maked_feed", "upgold", "upfeed", "feed_lv", "room_lv", "wash_lv", "drug_lv", "toy_lv",
                          "feed_maker_lv", "gold_maker_lv", "slot_lv", "updt", "free_draw_g1", "free_draw_g2",
                          "free_draw_r1", "powerup", "gd_tuto", "ud_tuto", "reset_flag", "remad"})
        EXPECT_TRUE(u.contains(k)) << k;
    EXPECT_EQ(u["nick"], "Nupa");
    EXPECT_EQ(u["gd_tuto"], "N");
    EXPECT_EQ(u["upgold"], 250);
    EXPECT_EQ(u["upfeed"], 40);
    EXPECT_EQ(u["reset_flag"], "Y");
    // A bool in the account, but the text "1" in the reply.
    EXPECT_EQ(u["remad"], "1");
    EXPECT_EQ(u["updt"], created);  // the previous visit
    // Fatal, because the next lines read element 0.
    ASSERT_EQ(res["vuvidu_list"].size(), 1u);
    EXPECT_EQ(res["vuvidu_list"][0]["idx"], animalIdx);
    EXPECT_EQ(res["vuvidu_list"][0]["lv"], 12);
    ASSERT_EQ(res["item_list"].size(), 1u);
    EXPECT_EQ(res["item_list"][0]["idx"], itemIdx);
    EXPECT_EQ(res["item_list"][0]["grade"], 2);
    for (const char* k : {"res_list", "helper_list", "new_list", "notice"}) EXPECT_TRUE(res[k].is_array()) << k;

    // The credits and the wipe request come once; the visit moved on.
    advance(60);
    // The second entry uses the other flag on purpose: both share one delivery state, so what
    // gameinfo handed out does not come again here.
    auto again = call("continue_user_db_gameinfo", {{"platform", "android"}});
    ASSERT_EQ(again.errcode(), "TRUE");
    EXPECT_EQ(again.flag(), "continue_user_db_gameinfo");
    EXPECT_EQ(again.result()["user_info"]["upgold"], 0);
    EXPECT_EQ(again.result()["user_info"]["upfeed"], 0);
    EXPECT_EQ(again.result()["user_info"]["reset_flag"], "N");
    // With the account made at T, the first entry falls at T+3600 and this one at T+3660, so the
    // previous visit reported here is T+3600, which is now() - 60.
    EXPECT_EQ(again.result()["user_info"]["updt"], now() - 60);
}

// An entry that changes nothing (the same second, nothing pending) only reads, so it answers
// while a writer holds the account.
TEST_P(GameInfoTest, AnEntryThatChangesNothingAnswersBesideAWriter) {
    // Brings the visit up to the current second and leaves nothing pending. The test clock moves
    // only when advanced, so the entry further down finds nothing to change.
    ASSERT_EQ(call("gameinfo", {{"platform", "android"}}).errcode(), "TRUE");
    std::mutex m;
    std::condition_variable cv;
    // The first two flags are shared by both threads and touched only under m. The third is
    // written by the writer and read after the join.
    bool holding = false, answered = false, answeredWhileHeld = false;
    std::thread writer([&] {
        server->server().store()->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
            // Reads the row with the backend's own locking suffix and keeps the transaction open
            // while the main thread sends its request.
            tx.query("SELECT id FROM accounts WHERE custno = $1" + std::string(tx.forUpdate()), {custno});
            std::unique_lock lock(m);
            holding = true;
            cv.notify_all();
            // Waiting releases m, so the main thread can report its answer. The ten-second limit
            // ends the transaction if the request is blocked behind it, so the test then fails
            // instead of hanging.
            cv.wait_for(lock, std::chrono::seconds(10), [&] { return answered; });
            // Still false after a timeout, so a reply that came only once the writer had let go
            // does not count.
            answeredWhileHeld = answered;
            return false;
        });
    });
    {
        std::unique_lock lock(m);
        // Without this wait the request could finish before the writer holds the row, and the test
        // would prove nothing. The block ends before the request so that m is free for the writer.
        cv.wait(lock, [&] { return holding; });
    }
    auto r = call("gameinfo", {{"platform", "android"}});
    {
        std::lock_guard lock(m);
        answered = true;
        cv.notify_all();
    }
    // Joined before any check: the writer sets answeredWhileHeld, and leaving the test with an
    // unjoined thread would end the whole program.
    writer.join();
    EXPECT_EQ(r.errcode(), "TRUE") << r.body;
    EXPECT_EQ(r.result()["user_info"]["updt"], now());
    EXPECT_TRUE(answeredWhileHeld);
    // A new second is a change again, and is written once the writer is gone.
    advance(5);
    ASSERT_EQ(call("gameinfo", {{"platform", "android"}}).errcode(), "TRUE");
    EXPECT_EQ(account().lastVisit, now());
}

TEST_P(GameInfoTest, UnknownAccountIsRejectedOnlyByGameInfo) {
    struct Case {
        const char* flag;
        const char* custno;
        const char* code;
    };
    // The two entry flags answer E1001 for an id that no account has, "none" included, while
    // upruby answers the same situation with E9003.
    for (const auto& c : {Case{"gameinfo", "NoSuchAccount0000000000", "E1001"},
                          Case{"continue_user_db_gameinfo", "none", "E1001"},
                          Case{"upruby", "NoSuchAccount0000000000", "E9003"}}) {
        auto r = call(c.flag, {{"custno", c.custno}, {"platform", "android"}});
        EXPECT_EQ(r.errcode(), c.code) << c.flag;
    }
    // call keeps a custno it is given, so the number reaches the server and is refused as
    // malformed, not as unknown.
    EXPECT_EQ(call("gameinfo", {{"custno", 5}}).errcode(), "E9001");
}

TEST_P(GameInfoTest, DeviceFindsItsAccountAndTheAdvertisingIdMayChange) {
    // Sent through action, because call would add the custno that the device id has to find by
    // itself.
    auto r = server->action({{"flag", "chk_user_db"}, {"device_id", "device-one"}, {"adid", "another-ad"}});
    ASSERT_EQ(r.errcode(), "TRUE");
    EXPECT_EQ(r.result()["custno"], custno);
    EXPECT_EQ(r.result()["nick"], "Nupa");
    auto none = server->action({{"flag", "chk_user_db"}, {"device_id", "device-never-seen"}, {"adid", ""}});
    EXPECT_EQ(none.result()["custno"], "none");
}

TEST_P(GameInfoTest, ContentListComesFromTheManifest) {
    // Restart on a content folder with an archive and the generator's manifest.
    server.reset();
    TempDir content;
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the server starts. The manifest gives a cf_size of 1 while the archive
        // holds 123 bytes, so the reply shows which of the two is used.
        std::ofstream(content.path() / "A0005_contest_v2", std::ios::binary) << std::string(123, 'z');
        std::ofstream(content.path() / "manifest.json") << R"({"res_list":[{"idx":2,"fcode":"A0005","name_k":"k",)"
                                                            R"("name_e":"Coco","cf_size":1,"cf_ver":2,"eqp_pos":"1,2,1",)"
                                                            R"("thumb_pos":"0,0,1","con_scale":0.8}]})";
    }
    // The same database as before, so the account made in SetUp is still there for the request
    // below.
    server = std::make_unique<TestServer>(db.url(), nlohmann::json{{"server", {{"content_dir", content.str()}}}});
    ASSERT_TRUE(server->started()) << server->error();
    auto r = call("gameinfo", {{"platform", "ios"}});
    ASSERT_EQ(r.errcode(), "TRUE");
    ASSERT_EQ(r.result()["res_list"].size(), 1u);
    EXPECT_EQ(r.result()["res_list"][0]["fcode"], "A0005");
    EXPECT_EQ(r.result()["res_list"][0]["cf_size"], 123);  // the archive's real size
}

// A TEST_P body runs only once its suite is instantiated. This gives each test a SQLite run and a
// PostgreSQL run, and SetUp skips the runs whose database is not available.
VN_BOTH_BACKENDS(GameInfoTest);

} // namespace
