/*
 * Exercises SaveMgr's local files: what each one contains, how it is read back, which wipe deletes
 * it, and when saving is refused. Savers take their values from the other managers, so the tests
 * first fill DataMgr, FeedMgr, VuviduMgr and ItemMgr, save, and compare the record found in
 * storage. Damaged files must read as if absent. The reset flag, the tutorial flag and the server
 * time held by BoardMgr are shared state that changes what a call does, so the order of steps
 * inside a test matters.
 */
#include <array>
#include <functional>
#include <limits>
#include <set>

#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/BoardMgr.h"
#include "manager/SoundMgr.h"
#include "tests/game/gameManager/StateFixture.h"
#include "util/EncDec.h"
#include "GameContext.h"

using namespace vn;

namespace {

class SaveMgrTest : public test::StateFixture {
protected:
    // The levels run from 2 to 8 without repeating, and the other figures also differ, so a saver
    // that swaps two fields produces a visible mismatch.
    void fillState() {
        DataMgr& d = DataMgr::getInstance();
        d.setUserGold(1234);
        d.setUserFeed(567);
        d.setGoldMakerT(-1);
        d.setFeedMakerT(0);
        d.setGoldMakerX(120.5);
        // A whole number on purpose: it must still reach the file as the real 300.0.
        d.setGoldMakerY(300);
        d.setFeedMakerX(80);
        d.setFeedMakerY(410.25);
        d.setFeedLv(2);
        d.setRoomLv(3);
        d.setWashLv(4);
        d.setDrugLv(5);
        d.setToyLv(6);
        d.setFeedMakerLv(7);
        d.setGoldMakerLv(8);
        FeedMgr::getInstance().setSaveObj(FeedSaveObj{1000, 1600, 3800, 200});
        auto a = std::make_shared<VuviduData>(11, std::nullopt, 0, 1, 5, 3, 10, 10, 10, 900, 0, 50);
        auto b = std::make_shared<VuviduData>(12, std::nullopt, 0, 2, 0, 0, 10, 10, 10, 950, 0, 60);
        VuviduMgr::getInstance().inputMyVuviduData(a);
        VuviduMgr::getInstance().inputMyVuviduData(b);
        ItemMgr::getInstance().initItemData(eng::Json::array({{{"idx", 7}, {"itemcode", 3}, {"grade", 1}},
                                                              {{"idx", 9}, {"itemcode", 4}, {"grade", 2}}}));
        // Position 1 is the item with idx 9, so 9 is the one id expected in the new-item file.
        ItemMgr::getInstance().getItemDataAll()[1]->setNewF(true);
    }
};

// The set that the wipe test creates and then surveys. A file missing from this list is neither
// created nor checked there, so a new save file should be added here as well.
const std::vector<std::string> kAllFiles = {
    SaveMgr::CUSTNO_FILE,  SaveMgr::USERDATA_FILE, SaveMgr::MAKERDATA_FILE, SaveMgr::UPG_FILE,
    SaveMgr::VUVIDU_FILE,  SaveMgr::OPTION_FILE,   SaveMgr::NEWITEM_FILE,   SaveMgr::NEWGAME_FILE,
    SaveMgr::CONTEST_FILE, SaveMgr::SHOPGUIDE_FILE, SaveMgr::SCOREBOARD_FILE, "com.ulo.nu.trophy",
    "com.ulo.nu.data1",    "com.ulo.nu.videoad"};

} // namespace

TEST_F(SaveMgrTest, EachRecordFileHoldsItsFieldsAndReadsBack) {
    fillState();
    SaveMgr& s = SaveMgr::getInstance();
    // The dismissal of the new-game promotion is stamped with the server time, which is where the
    // expected "ti" of 777 comes from.
    BoardMgr::getInstance().setSvrTime(777);
    struct Case {
        std::string file;
        std::function<bool()> save;
        eng::Json want;
    };
    // The order matters: the read-back checks after the loop refer to the first four entries by
    // index.
    const Case cases[] = {
        {SaveMgr::USERDATA_FILE, [&] { return s.saveUserdataLocal(); },
         {{"gold", 1234}, {"feed", 567},
          {"feedObj", {{"feedStartT", 1000}, {"feedEndT", 1600}, {"makingFeed", 3800}, {"makedFeed", 200}}}}},
        {SaveMgr::MAKERDATA_FILE, [&] { return s.saveMakerdataLocal(); },
         {{"goldMakerT", -1}, {"feedMakerT", 0}, {"goldMakerX", 120.5}, {"goldMakerY", 300.0},
          {"feedMakerX", 80.0}, {"feedMakerY", 410.25}}},
        {SaveMgr::UPG_FILE, [&] { return s.saveUserUpgrageLoacal(); },
         {{"feedLv", 2}, {"roomLv", 3}, {"washLv", 4}, {"drugLv", 5}, {"toyLv", 6}, {"feedMakerLv", 7},
          {"goldMakerLv", 8}}},
        {SaveMgr::VUVIDU_FILE, [&] { return s.saveVuviduLoacal(); },
         {{"vuvidu_data", {{{"idx", 11}, {"exp", 3}, {"goldT", 900}}, {{"idx", 12}, {"exp", 0}, {"goldT", 950}}}}}},
        {SaveMgr::NEWITEM_FILE, [&] { return s.saveNewItemLoacal(); }, {{"item_data", {9}}}},
        {SaveMgr::OPTION_FILE, [&] { return s.saveOptionLocal(); }, {{"sound", 1.0}, {"music", 1.0}}},
        {SaveMgr::NEWGAME_FILE, [&] { return s.saveNewGameLoacal(true); }, {{"ti", 777}}},
        {SaveMgr::CONTEST_FILE, [&] { return s.saveContestGold(350); }, {{"gold", 350}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.save()) << c.file;
        const auto rec = record(c.file);
        ASSERT_TRUE(rec) << c.file;
        // Equality goes by value and does not tell 300 from 300.0, which is why the number type is
        // compared separately afterwards.
        EXPECT_EQ(*rec, c.want) << c.file;
        // Integers stay integers and positions stay reals.
        for (auto it = c.want.begin(); it != c.want.end(); ++it)
            EXPECT_EQ(rec->at(it.key()).is_number_float(), it->is_number_float()) << c.file << " " << it.key();
    }
    EXPECT_EQ(*s.loadUserdataLocal(), cases[0].want);
    EXPECT_EQ(*s.loadMakerdataLocal(), cases[1].want);
    EXPECT_EQ(*s.loadUserUpgrageLocal(), cases[2].want);
    // Unlike the three loaders above, this one returns the inner array and not the record around
    // it.
    EXPECT_EQ(s.loadVuviduLocal(), cases[3].want["vuvidu_data"]);
    EXPECT_EQ(s.loadNewItemLocal(), std::vector<int>{9});
    ASSERT_TRUE(s.loadOptionLocal());
    EXPECT_EQ(s.loadOptionLocal()->music, 1);
}

TEST_F(SaveMgrTest, CustomerNumberIsStoredEncipheredAndReadBack) {
    SaveMgr& s = SaveMgr::getInstance();
    // With no file the load fails but still sets a default name that follows the language. The
    // second attempt, after the switch to "ko", also replaces the name set by the first.
    EXPECT_FALSE(s.loadCustnoLocal());
    EXPECT_EQ(s.getNick(), std::optional<std::string>("NUPA"));
    vn::GameContext::current().settings().lang = "ko";
    EXPECT_FALSE(s.loadCustnoLocal());
    EXPECT_EQ(s.getNick(), std::optional<std::string>("동물누파"));

    s.setCustno("Cust0042abc");
    ASSERT_TRUE(s.saveCustnoLocal());
    const auto rec = record(SaveMgr::CUSTNO_FILE);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->at("custno"), EncDec::encrypt0("Cust0042abc"));
    EXPECT_NE(rec->at("custno"), "Cust0042abc");

    // Clearing the number in memory proves that the next load takes it from the file. The name is
    // not part of that record, so a successful load leaves "kept" alone.
    s.setCustno(std::nullopt);
    s.setNick("kept");
    ASSERT_TRUE(s.loadCustnoLocal());
    EXPECT_EQ(s.getCustno(), std::optional<std::string>("Cust0042abc"));
    EXPECT_EQ(s.getNick(), std::optional<std::string>("kept"));
}

// Three kinds of damage are tried on every file: bytes that are no record, a valid record that is
// an array, and an object whose fields have the wrong types.
TEST_F(SaveMgrTest, UnreadableOrMisshapenFilesReadAsAbsent) {
    SaveMgr& s = SaveMgr::getInstance();
    const std::string junk = "\x01\x02not a record";
    for (const auto& bad : {std::string("garbage"), std::string("array"), std::string("fields")}) {
        for (const auto& f : {SaveMgr::CUSTNO_FILE, SaveMgr::USERDATA_FILE, SaveMgr::MAKERDATA_FILE,
                              SaveMgr::UPG_FILE, SaveMgr::VUVIDU_FILE, SaveMgr::OPTION_FILE, SaveMgr::NEWITEM_FILE,
                              SaveMgr::NEWGAME_FILE, SaveMgr::CONTEST_FILE}) {
            if (bad == "garbage") {
                // Written as raw bytes, because put() would store a well-formed record.
                ASSERT_TRUE(storage().writeBytes(f, std::span(reinterpret_cast<const uint8_t*>(junk.data()),
                                                              junk.size())));
            } else if (bad == "array") {
                put(f, eng::Json::array({1, 2}));
            } else {
                put(f, {{"custno", 5}, {"vuvidu_data", "x"}, {"item_data", {{"a", 1}}}, {"ti", "soon"}});
            }
        }
        SCOPED_TRACE(bad);
        EXPECT_FALSE(s.loadCustnoLocal());
        // In the "fields" round the file is a proper object, so these four loaders, which do not
        // look for the damaged keys, are not expected to report it as absent.
        if (bad != "fields") {
            EXPECT_FALSE(s.loadUserdataLocal());
            EXPECT_FALSE(s.loadMakerdataLocal());
            EXPECT_FALSE(s.loadUserUpgrageLocal());
            EXPECT_FALSE(s.loadOptionLocal());
        }
        EXPECT_TRUE(s.loadVuviduLocal().empty());
        EXPECT_TRUE(s.loadNewItemLocal().empty());
        // True means the promotion may be shown: a dismissal that cannot be read counts as none.
        EXPECT_TRUE(s.loadNewGameLocal());
        // A stake that cannot be read adds nothing, and the file is gone.
        DataMgr::getInstance().setUserGold(10);
        s.restoreContestGold();
        EXPECT_EQ(DataMgr::getInstance().getUserGold(), 10);
        EXPECT_FALSE(storage().exists(SaveMgr::CONTEST_FILE));
    }
}

TEST_F(SaveMgrTest, WipesDeleteExactlyTheirFiles) {
    SaveMgr& s = SaveMgr::getInstance();
    // Called again before the second wipe, so that files deleted by the first cannot be mistaken
    // for its work.
    const auto makeAll = [&] {
        for (const auto& f : kAllFiles) put(f, {{"x", 1}});
    };
    const auto present = [&] {
        std::set<std::string> out;
        for (const auto& f : kAllFiles)
            if (storage().exists(f)) out.insert(f);
        return out;
    };
    std::set<std::string> all(kAllFiles.begin(), kAllFiles.end());

    makeAll();
    // Raised first so that the check below shows resetAllLocal lowering it, and not merely finding
    // it low.
    s.setResetFlag(true);
    s.resetAllLocal();
    EXPECT_FALSE(s.getResetFlag());
    auto want = all;
    // The full wipe covers progress only. The customer number, options, contest stake and maker
    // positions are among the files that stay.
    for (const auto& f : {SaveMgr::USERDATA_FILE, SaveMgr::UPG_FILE, SaveMgr::VUVIDU_FILE, SaveMgr::NEWITEM_FILE,
                          SaveMgr::SHOPGUIDE_FILE})
        want.erase(f);
    EXPECT_EQ(present(), want);
    // Gone at once: the readers that follow find nothing.
    EXPECT_FALSE(s.loadUserdataLocal());

    makeAll();
    // Number, name and temporary user are all filled, because resetCustnoLocal has to clear the
    // copies in memory along with its one file.
    s.setCustno("abc");
    s.setNick("me");
    s.setTempUser("tmp", "tnick");
    s.resetCustnoLocal();
    want = all;
    want.erase(SaveMgr::CUSTNO_FILE);
    EXPECT_EQ(present(), want);
    EXPECT_TRUE(s.getResetFlag());
    EXPECT_FALSE(s.getCustno());
    EXPECT_FALSE(s.getNick());
    EXPECT_FALSE(s.getTempUser());
    // An empty name is refused, so the name stays unset after the reset and does not become an
    // empty string.
    EXPECT_FALSE(s.setNick(""));
    EXPECT_FALSE(s.getNick());

    // The account rejection's order leaves the flag set.
    s.resetAllLocal();
    // resetAllLocal lowers the flag and resetCustnoLocal raises it, so the last call decides. In
    // the opposite order the flag would end up lowered.
    s.resetCustnoLocal();
    EXPECT_TRUE(s.getResetFlag());
}

TEST_F(SaveMgrTest, MarkersAreByteExact) {
    SaveMgr& s = SaveMgr::getInstance();
    // Asking changes the state: the first call returns true and leaves the marker file, and later
    // calls return false until a wipe removes it.
    EXPECT_TRUE(s.isShopGuide());
    // The markers are not records, so they are compared byte for byte through readBytes.
    EXPECT_EQ(storage().readBytes(SaveMgr::SHOPGUIDE_FILE), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x01}));
    EXPECT_FALSE(s.isShopGuide());
    EXPECT_FALSE(s.isShopGuide());
    s.resetAllLocal();
    EXPECT_TRUE(s.isShopGuide());
    EXPECT_FALSE(s.isShopGuide());

    // A plain query, unlike isShopGuide: asking does not create the marker, only saveScoreBoard
    // does.
    EXPECT_FALSE(s.hasScoreBoard());
    ASSERT_TRUE(s.saveScoreBoard());
    EXPECT_EQ(storage().readBytes(SaveMgr::SCOREBOARD_FILE), (std::vector<uint8_t>{0x00, 0x01, 0x31}));
    EXPECT_TRUE(s.hasScoreBoard());
}

TEST_F(SaveMgrTest, TutorialHoldsBackOnlyTheProgressFiles) {
    fillState();
    SaveMgr& s = SaveMgr::getInstance();
    // Put in place before the tutorial starts, so that a save slipping through would show as a
    // change from 5.
    put(SaveMgr::USERDATA_FILE, {{"gold", 5}, {"feed", 6}});
    room_.tutoFlag = true;
    EXPECT_FALSE(s.saveUserdataLocal());
    EXPECT_FALSE(s.saveMakerdataLocal());
    EXPECT_FALSE(s.saveUserUpgrageLoacal());
    EXPECT_FALSE(s.saveVuviduLoacal());
    EXPECT_FALSE(s.saveNewItemLoacal());
    // Asks for a write, which the tutorial holds back. The gold in memory still rises from 1234 to
    // 1334.
    DataMgr::getInstance().incUserGold(100, false, true);
    EXPECT_EQ(record(SaveMgr::USERDATA_FILE)->at("gold"), 5);
    for (const auto& f : {SaveMgr::MAKERDATA_FILE, SaveMgr::UPG_FILE, SaveMgr::VUVIDU_FILE, SaveMgr::NEWITEM_FILE})
        EXPECT_FALSE(storage().exists(f)) << f;

    // Account, options, promotion, contest stake and shop guide are not tutorial progress, so they
    // are saved as usual.
    s.setCustno("x1");
    EXPECT_TRUE(s.saveCustnoLocal());
    EXPECT_TRUE(s.saveOptionLocal());
    EXPECT_TRUE(s.saveNewGameLoacal(true));
    EXPECT_TRUE(s.saveContestGold(10));
    EXPECT_TRUE(s.isShopGuide());

    room_.tutoFlag = false;
    EXPECT_TRUE(s.saveUserdataLocal());
    // The 100 gold earned during the tutorial was kept in memory and reaches the file with the
    // first save after it.
    EXPECT_EQ(record(SaveMgr::USERDATA_FILE)->at("gold"), 1334);
}

TEST_F(SaveMgrTest, ContestStakeIsCreditedAndSavedBeforeItsFileGoes) {
    SaveMgr& s = SaveMgr::getInstance();
    DataMgr& d = DataMgr::getInstance();
    struct Case {
        std::optional<int64_t> stake;
        int64_t wantGold;
        bool wantPurseFile;
    };
    // A stake of 0 still counts as one and causes a purse save. With no stake file at all the
    // purse is neither changed nor written.
    const Case cases[] = {{250, 1250, true}, {0, 1000, true}, {std::nullopt, 1000, false}};
    for (const auto& c : cases) {
        // Removed for each case, so that a purse file found afterwards must come from
        // restoreContestGold.
        storage().remove(SaveMgr::USERDATA_FILE);
        d.setUserGold(1000);
        if (c.stake) {
            ASSERT_TRUE(s.saveContestGold(*c.stake));
        }
        s.restoreContestGold();
        EXPECT_EQ(d.getUserGold(), c.wantGold);
        EXPECT_FALSE(storage().exists(SaveMgr::CONTEST_FILE));
        ASSERT_EQ(storage().exists(SaveMgr::USERDATA_FILE), c.wantPurseFile);
        if (c.wantPurseFile) {
            EXPECT_EQ(record(SaveMgr::USERDATA_FILE)->at("gold"), c.wantGold);
        }
    }
}

TEST_F(SaveMgrTest, NewGamePromotionComparesTheDayOfTheMonthInLocalTime) {
    // In this POSIX notation the sign is reversed: "KST-9" is nine hours ahead of UTC.
    setZone("KST-9");
    SaveMgr& s = SaveMgr::getInstance();
    BoardMgr& b = BoardMgr::getInstance();
    EXPECT_TRUE(s.loadNewGameLocal());
    struct Case {
        int64_t stored, now;
        bool want;
    };
    const int64_t k = 9 * 3600;  // local = UTC + 9 h
    // Only the day number counts: 5 March and 5 April are both the 5th, so the promotion stays
    // dismissed a month later. From 23:50 to 0:10 just twenty minutes pass, but the day changes
    // and it returns.
    const Case cases[] = {
        {test::utcSeconds(2026, 3, 5, 10) - k, test::utcSeconds(2026, 3, 5, 23) - k, false},
        {test::utcSeconds(2026, 3, 5, 10) - k, test::utcSeconds(2026, 4, 5, 1) - k, false},
        {test::utcSeconds(2026, 3, 5, 23, 50) - k, test::utcSeconds(2026, 3, 6, 0, 10) - k, true},
        // 20:00 UTC on the 5th is already the 6th here.
        {test::utcSeconds(2026, 3, 5, 10), test::utcSeconds(2026, 3, 5, 20), true},
    };
    for (const auto& c : cases) {
        // The save stamps the file with the current server time, so the clock is set to the stored
        // moment first and moved to "now" afterwards.
        b.setSvrTime(c.stored);
        ASSERT_TRUE(s.saveNewGameLoacal(true));
        b.setSvrTime(c.now);
        EXPECT_EQ(s.loadNewGameLocal(), c.want) << c.stored << " " << c.now;
    }
    // Passing false takes the dismissal back by deleting the file, so no record with an old time
    // remains.
    EXPECT_TRUE(s.saveNewGameLoacal(false));
    EXPECT_FALSE(storage().exists(SaveMgr::NEWGAME_FILE));
    EXPECT_TRUE(s.loadNewGameLocal());
    // A damaged file's time beyond any clock is no dismissal (and no overflow on the way).
    for (const int64_t ti : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        put(SaveMgr::NEWGAME_FILE, {{"ti", ti}});
        EXPECT_TRUE(s.loadNewGameLocal()) << ti;
    }
}

TEST_F(SaveMgrTest, AccountHeldInMemory) {
    SaveMgr& s = SaveMgr::getInstance();
    EXPECT_FALSE(s.getTempUser());
    // A temporary user may lack a name, and the text "none" is kept as an ordinary number, not
    // treated as absent.
    s.setTempUser("none", std::nullopt);
    ASSERT_TRUE(s.getTempUser());
    EXPECT_EQ(s.getTempUser()->custno, "none");
    // The return value tells whether the name was accepted. A refused one, empty or absent, leaves
    // the previous name in place.
    EXPECT_TRUE(s.setNick("Bo"));
    EXPECT_FALSE(s.setNick(""));
    EXPECT_FALSE(s.setNick(std::nullopt));
    EXPECT_EQ(s.getNick(), std::optional<std::string>("Bo"));
}
