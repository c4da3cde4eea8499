/*
 * Drives logins through DataMgr::setUserInfo and purse changes through its setters, then compares
 * three outcomes: the figures in memory, the record files in storage, and the "shop_upgrade"
 * requests collected in sent_. The login tests start from the same server reply and change a few
 * keys, so an altered result can be traced to those keys. Files must be in place before
 * setUserInfo runs, because the merge reads them during that call. The managers are singletons, so
 * within a test each step starts from the state the previous one left. The last tests build
 * TopInter bars and count how often a purse change refreshes them.
 */
#include <limits>

#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/TrophyMgr.h"
#include "tests/game/gameManager/StateFixture.h"
#include "ui/TopInter.h"

using namespace vn;

namespace {

// Its levels agree with the `levels` table used in the merge test, so an unmodified reply causes
// no upgrade report. Some numbers are strings on purpose: "ruby" is "40" and "slot_lv" is "3", and
// the login is expected to read them as 40 and 3.
eng::Json serverInfo(eng::Json extra = eng::Json::object()) {
    eng::Json info = {{"nick", "Mimi"},     {"thumb", "p/1.png"}, {"ruby", "40"},       {"user_gold", 5000},
                      {"user_feed", 700},   {"feed_start_t", 11}, {"feed_end_t", 22},   {"making_feed", 33},
                      {"maked_feed", 44},   {"upgold", 0},        {"upfeed", 0},        {"feed_lv", 1},
                      {"room_lv", 2},       {"wash_lv", 1},       {"drug_lv", 1},       {"toy_lv", 1},
                      {"feed_maker_lv", 2}, {"gold_maker_lv", 0}, {"slot_lv", "3"},     {"updt", 123456},
                      {"free_draw_g1", 1},  {"free_draw_g2", 2},  {"free_draw_r1", 3},  {"powerup", 4},
                      {"gd_tuto", "N"},     {"ud_tuto", "N"}};
    // Keys in `extra` replace the defaults and new ones are added. With {"upgold", 10} the gift
    // becomes 10 while user_gold stays 5000.
    for (auto it = extra.begin(); it != extra.end(); ++it) info[it.key()] = *it;
    return info;
}

class DataMgrTest : public test::StateFixture {};

} // namespace

// Which purse wins, what is written, and when "shop_upgrade" goes out.
TEST_F(DataMgrTest, LoginMergeOfPurseAndLevels) {
    // An empty purseFile or upgFile means that file does not exist when the login starts, which is
    // different from a file holding zeros.
    struct Case {
        const char* name;
        std::string flag;
        eng::Json extra;
        std::optional<eng::Json> purseFile;
        std::optional<eng::Json> upgFile;
        int64_t wantGold, wantFeed;
        std::optional<int64_t> wantFileGold;  // none: no purse file afterwards
        int wantRoomLv, wantFeedMakerLv;
        int wantUpgrades;
    };
    // Equal to the server's levels and without feedMakerLv. Because of that, a report in a case
    // comes from the one level the case changes, and the maker level joins in only where a case
    // adds it.
    const eng::Json levels = {{"feedLv", 1}, {"roomLv", 2}, {"washLv", 1}, {"drugLv", 1}, {"toyLv", 1}};
    const auto upg = [&](eng::Json extra) {
        eng::Json u = levels;
        for (auto it = extra.begin(); it != extra.end(); ++it) u[it.key()] = *it;
        return u;
    };
    const eng::Json purse500 = {{"gold", 500}, {"feed", 60}};
    // Worked through: a purse of 500 with a gift of 100 gives 600 in memory and on disk, and the
    // server's 5000 is ignored. A gift of -50 gives 450 in memory, but the file keeps 500. Levels
    // take the higher side, and a difference in either direction is reported once. A maker level
    // of 0 or none in the file does not count as a difference, although the server says 2.
    const Case cases[] = {
        {"new player", "gameinfo", {}, {}, {}, 0, 0, {}, 2, 2, 0},
        {"continued account takes the server purse", DataMgr::CONTINUE_FLAG, {}, {}, {}, 5000, 700, 5000, 2, 2, 0},
        {"continued account still adds its gifts", DataMgr::CONTINUE_FLAG, {{"upgold", 10}}, {}, {}, 5010, 700,
         5010, 2, 2, 0},
        {"returning player: local purse wins", "gameinfo", {{"upgold", 100}}, purse500, {}, 600, 60, 600, 2, 2, 0},
        {"negative gift is not written", "gameinfo", {{"upgold", -50}}, purse500, {}, 450, 60, 500, 2, 2, 0},
        {"feed gift alone writes", "gameinfo", {{"upfeed", 5}}, purse500, {}, 500, 65, 500, 2, 2, 0},
        {"local room level higher", "gameinfo", {}, purse500, upg({{"roomLv", 3}}), 500, 60, 500, 3, 2, 1},
        {"server room level higher still reports", "gameinfo", {{"room_lv", 3}}, purse500, upg({}), 500, 60, 500,
         3, 2, 1},
        {"maker level 0 in the file takes no part", "gameinfo", {}, purse500, upg({{"feedMakerLv", 0}}), 500, 60,
         500, 2, 2, 0},
        {"maker level absent takes no part", "gameinfo", {}, purse500, upg({}), 500, 60, 500, 2, 2, 0},
        {"maker level higher in the file", "gameinfo", {}, purse500, upg({{"feedMakerLv", 5}}), 500, 60, 500, 2, 5,
         1},
        {"equal levels send nothing", "gameinfo", {}, purse500, upg({{"feedMakerLv", 2}}), 500, 60, 500, 2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one storage. A purse left behind by the previous case would turn the new
        // player into a returning one.
        storage().remove(SaveMgr::USERDATA_FILE);
        storage().remove(SaveMgr::UPG_FILE);
        if (c.purseFile) put(SaveMgr::USERDATA_FILE, *c.purseFile);
        if (c.upgFile) put(SaveMgr::UPG_FILE, *c.upgFile);
        sent_.clear();
        DataMgr& d = DataMgr::getInstance();
        // A value that no case expects. The new player must end at 0, which shows that the merge
        // replaces the gold in memory instead of keeping it.
        d.setUserGold(99);
        d.setUserInfo(c.flag, serverInfo(c.extra));
        EXPECT_EQ(d.getUserGold(), c.wantGold);
        EXPECT_EQ(d.getUserFeed(), c.wantFeed);
        const auto file = record(SaveMgr::USERDATA_FILE);
        // Has to be an ASSERT: the lines below dereference wantFileGold, which is empty when no
        // file is expected.
        ASSERT_EQ(file.has_value(), c.wantFileGold.has_value());
        if (file) {
            EXPECT_EQ(file->at("gold"), *c.wantFileGold);
        }
        EXPECT_EQ(d.getRoomLv(), c.wantRoomLv);
        EXPECT_EQ(d.getFeedMakerLv(), c.wantFeedMakerLv);
        // Stops the test before sent_.front() could be called on an empty list.
        ASSERT_EQ(sentCount("shop_upgrade"), c.wantUpgrades);
        if (c.wantUpgrades) {
            // sent_ was cleared just before the login, so the first entry is the report. It must
            // carry the merged levels, not those of one side: with room level 3 in the file and 2
            // on the server, it says 3.
            const eng::Json& body = sent_.front().second;
            EXPECT_EQ(body.at("room_lv"), c.wantRoomLv);
            EXPECT_EQ(body.at("feed_maker_lv"), c.wantFeedMakerLv);
            // Only the presence of these keys is checked. The levels use underscores while the
            // production fields use the camel-case names of the purse record.
            for (const char* k : {"feed_lv", "wash_lv", "drug_lv", "toy_lv", "gold_maker_lv", "gold", "feed",
                                  "feedStartT", "feedEndT", "makingFeed", "makedFeed"})
                EXPECT_TRUE(body.contains(k)) << k;
        }
        // The upgrade file is not rewritten by the merge.
        if (c.upgFile) {
            EXPECT_EQ(*record(SaveMgr::UPG_FILE), *c.upgFile);
        }
    }
}

// The two logins depend on their order: the second one checks that a start time set by the first
// survives.
TEST_F(DataMgrTest, ContinuedAccountTakesTheServerFeedProduction) {
    DataMgr::getInstance().setUserInfo(DataMgr::CONTINUE_FLAG, serverInfo());
    EXPECT_EQ(FeedMgr::getInstance().getSaveObj(), (FeedSaveObj{11, 22, 33, 44}));
    EXPECT_EQ(record(SaveMgr::USERDATA_FILE)->at("feedObj"),
              (eng::Json{{"feedStartT", 11}, {"feedEndT", 22}, {"makingFeed", 33}, {"makedFeed", 44}}));

    // An ordinary login reads the production from the purse file, not from the server.
    put(SaveMgr::USERDATA_FILE, {{"gold", 1}, {"feed", 2},
                                 {"feedObj", {{"feedStartT", 0}, {"feedEndT", 9}, {"makingFeed", 8}, {"makedFeed", 7}}}});
    // The file offers 0, 9, 8, 7 and the running production is 11, 22, 33, 44. The result mixes
    // them: 11 stays because the file's start is 0, and the other three come from the file.
    DataMgr::getInstance().setUserInfo("gameinfo", serverInfo());
    // A start time of 0 keeps the one running.
    EXPECT_EQ(FeedMgr::getInstance().getSaveObj(), (FeedSaveObj{11, 9, 8, 7}));
}

// Covers what the login takes besides purse and levels: name, thumbnail, ruby, free draws and
// power-ups from the reply, maker times and positions and the trophy from local files.
TEST_F(DataMgrTest, LoginSetsTheRestFromServerAndLocalFiles) {
    put(SaveMgr::MAKERDATA_FILE, {{"goldMakerT", -1}, {"feedMakerT", 0}, {"goldMakerX", 12.5}, {"goldMakerY", 300.0},
                                  {"feedMakerX", 40.0}, {"feedMakerY", 0.0}});
    put("com.ulo.nu.trophy", {{"trophy", 3}, {"start_t", 999}});
    DataMgr& d = DataMgr::getInstance();
    SaveMgr::getInstance().setNick("Before");
    // Three edge cases in one reply: an empty nick leaves "Before" in place, the string "40" is
    // read as 40 rubies, and the unreadable "x" gives 0 power-ups.
    d.setUserInfo("gameinfo", serverInfo({{"nick", ""}, {"ruby", "40"}, {"powerup", "x"}}));
    EXPECT_EQ(SaveMgr::getInstance().getNick(), std::optional<std::string>("Before"));
    EXPECT_EQ(d.getUserThumb(), "p/1.png");
    EXPECT_EQ(d.getUserRuby(), 40);
    EXPECT_EQ(d.getSlotLv(), 3);
    EXPECT_EQ(d.getUpdt(), 123456);
    EXPECT_EQ(d.getFree_draw_g1(), 1);
    EXPECT_EQ(d.getFree_draw_g2(), 2);
    EXPECT_EQ(d.getFree_draw_r1(), 3);
    EXPECT_EQ(d.getPowerup(), 0);
    EXPECT_EQ(d.getGoldMakerT(), -1);
    EXPECT_EQ(d.getGoldMakerX(), 12.5);
    EXPECT_EQ(d.getGoldMakerY(), 300.0);
    EXPECT_EQ(d.getFeedMakerX(), 40.0);
    EXPECT_EQ(TrophyMgr::getInstance().trophy(), 3);
    EXPECT_EQ(TrophyMgr::getInstance().start_t(), 999);

    d.setUserInfo("gameinfo", serverInfo({{"nick", "Kiki"}}));
    EXPECT_EQ(SaveMgr::getInstance().getNick(), std::optional<std::string>("Kiki"));

    // Without the maker file the makers start idle and unplaced.
    storage().remove(SaveMgr::MAKERDATA_FILE);
    // The earlier logins left -1 and 300.0 in memory, so the zeros show that a missing file resets
    // the makers and does not just skip them.
    d.setUserInfo("gameinfo", serverInfo());
    EXPECT_EQ(d.getGoldMakerT(), 0);
    EXPECT_EQ(d.getGoldMakerY(), 0.0);
}

// gd_tuto decides first: unless it is exactly "Y" the action is 0, whatever ud_tuto says. With "Y"
// the second flag chooses between 1 and 2. The comparison is case-sensitive, so "y" counts as not
// set.
TEST_F(DataMgrTest, TutorialActionFromTheTwoFlags) {
    struct Case {
        const char *gd, *ud;
        int want;
    };
    for (const auto& c : {Case{"Y", "Y", 1}, Case{"Y", "N", 2}, Case{"N", "Y", 0}, Case{"N", "N", 0},
                          Case{"y", "Y", 0}}) {
        DataMgr::getInstance().setUserInfo("gameinfo", serverInfo({{"gd_tuto", c.gd}, {"ud_tuto", c.ud}}));
        EXPECT_EQ(DataMgr::getInstance().getTutoAct(), c.want) << c.gd << c.ud;
    }
}

TEST_F(DataMgrTest, TopBarRefreshesOnlyWhereAsked) {
    // Constructing the bar is enough to register it with DataMgr; no separate call is made.
    TopInter bar(nullptr);
    DataMgr& d = DataMgr::getInstance();
    EXPECT_EQ(d.getTopInter(), &bar);
    struct Case {
        const char* name;
        std::function<void()> act;
        int wantShows;
        int wantKind;
    };
    // For updateTopInter the -1 is a real expectation, the kind reported when everything is
    // refreshed. In the rows with no refresh it is a filler and is not compared.
    const Case cases[] = {
        {"gold without show", [&] { d.incUserGold(-150); }, 0, -1},
        {"gold shown", [&] { d.incUserGold(-150, true); }, 1, TopInter::TYPE_GOLD},
        {"feed always", [&] { d.incUserFeed(-150); }, 1, TopInter::TYPE_FEED},
        {"ruby shown", [&] { d.setUserRuby(5, true); }, 1, TopInter::TYPE_RUBY},
        {"feed set without show", [&] { d.setUserFeed(5); }, 0, -1},
        {"all at once", [&] { d.updateTopInter(); }, 1, -1},
        {"power-ups never", [&] { d.incPower(-1); }, 0, -1},
    };
    for (const auto& c : cases) {
        // Comparing the difference keeps each case independent of refreshes counted earlier.
        const int before = bar.shows();
        c.act();
        EXPECT_EQ(bar.shows() - before, c.wantShows) << c.name;
        if (c.wantShows) {
            EXPECT_EQ(bar.lastShown(), c.wantKind) << c.name;
        }
    }
    // The login merge refreshes nothing.
    const int before = bar.shows();
    d.setUserInfo("gameinfo", serverInfo());
    EXPECT_EQ(bar.shows(), before);
}

// Every live subscriber hears a shown figure, hidden or not; a destroyed one drops out by itself.
TEST_F(DataMgrTest, PurseListenersAreToldWhileTheyLive) {
    DataMgr& d = DataMgr::getInstance();
    TopInter first(nullptr);
    first.setVisible(false);
    {
        TopInter second(nullptr);
        d.incUserGold(1, true);
        EXPECT_EQ(first.shows(), 1);
        EXPECT_EQ(second.shows(), 1);
        // The bar built last is the one getTopInter returns, yet both have been told about the
        // gold.
        EXPECT_EQ(d.getTopInter(), &second);
    }
    d.setUserRuby(3, true);
    EXPECT_EQ(first.shows(), 2);
    EXPECT_EQ(first.lastShown(), TopInter::TYPE_RUBY);
    // With the newer bar destroyed at the end of its block, getTopInter falls back to the older
    // one that still lives.
    EXPECT_EQ(d.getTopInter(), &first);
}

TEST_F(DataMgrTest, PurseWritesOnlyWhenAskedAndSaturates) {
    DataMgr& d = DataMgr::getInstance();
    d.incUserGold(10);
    d.incUserFeed(10);
    EXPECT_FALSE(storage().exists(SaveMgr::USERDATA_FILE));
    // The flags differ between the two methods: the second argument of incUserFeed asks for a
    // write, while for incUserGold the second asks for a refresh and the third for the write.
    d.incUserFeed(5, true);
    EXPECT_EQ(record(SaveMgr::USERDATA_FILE)->at("feed"), 15);
    d.incUserGold(5, false, true);
    EXPECT_EQ(record(SaveMgr::USERDATA_FILE)->at("gold"), 15);

    // Sums that leave the 64-bit range must stop at its ends. A plain signed addition would
    // overflow, which C++ leaves undefined.
    constexpr int64_t top = std::numeric_limits<int64_t>::max(), bottom = std::numeric_limits<int64_t>::min();
    d.setUserGold(top - 1);
    d.incUserGold(10);
    EXPECT_EQ(d.getUserGold(), top);
    d.setUserFeed(bottom + 1);
    d.incUserFeed(-10);
    EXPECT_EQ(d.getUserFeed(), bottom);
    // The purse file still holds the 15 gold written above, since setUserGold did not save. The
    // gift arrives as a string with the largest 64-bit value, so it must be parsed at full width,
    // and adding 15 must stop at the top.
    d.setUserInfo("gameinfo", serverInfo({{"upgold", "9223372036854775807"}}));
    EXPECT_EQ(d.getUserGold(), top);
}
