// The room status panel: empty in the plain room, the selected animal's figures with its gold per
// period label (by grade and language), and the feed one charge yields on the feed page.
#include "tests/game/room/RoomFixture.h"

#include "objects/RoomStatusObj.h"
#include "util/RunSettings.h"

namespace roomtest2 {
namespace {

using vn::RoomMgr;
using vn::RoomStatusObj;

// The tests drive one panel through the shared managers: they set the language and the animal,
// change the mode, then read back the shown numbers and frames.
class RoomStatusObjTest : public RoomFixture {
protected:
    void TearDown() override {
        // The language is a shared setting and both tests finish on "ja", so it is put back before
        // another test reads it.
        vn::RunSettings::current().lang = "en";
        RoomFixture::TearDown();
    }
    // One animal in the room, selected; stats 80/80/80, wearing item `item` (0: none).
    void select(int lv, int item = 0) {
        // The previous case's data and actors go first; otherwise at(0) below could return that
        // case's animal.
        animals().resetMyVuviduData();
        roomMgr().destroyGame();
        animals().inputMyVuviduData(
            std::make_shared<vn::VuviduData>(1, std::nullopt, item, 1, lv, 0, 80, 80, 80, kNow, 0, kNow));
        roomMgr().initGame();
        animals().selectMyVuvidu(animals().getMyVuviduAni().at(0));
    }
    RoomStatusObj panel_;
};

TEST_F(RoomStatusObjTest, SelectedAnimalFiguresAndGoldLabel) {
    // The animal refers to the item by idx 5, and the bonuses add to 80/80/80: power 80 + 5 = 85,
    // energy 80 + 7 = 87, speed 80 + 2 = 82. An idx the registry lacks, such as 9, adds nothing.
    vn::ItemMgr::getInstance().inputItemData(
        {{"idx", 5}, {"itemcode", 3}, {"grade", 1}, {"lv", 1}, {"exp", 0}, {"p_num", 5}, {"e_num", 7}, {"s_num", 2}, {"regtime", 1}});
    struct Case {
        const char* name;
        const char* lang;
        int lv, item;
        int64_t p, e, s, gold;
        int labelFrame;
    };
    // The label has seven frames per language, ko from 0, en from 7 and ja from 14, and in these
    // cases the grade added is (lv - 1) / 10. Level 31 has grade 3, so frame 10 in English and 17
    // in Japanese; a box counts as grade 0.
    const Case cases[] = {
        {"box", "en", 0, 0, 0, 0, 0, 0, 7},
        {"level 10", "ko", 10, 0, 80, 80, 80, vn::InGameConst::GOLD_MAKE_MAX[10], 0},
        {"level 11", "ko", 11, 0, 80, 80, 80, vn::InGameConst::GOLD_MAKE_MAX[11], 1},
        {"level 70", "ko", 70, 0, 80, 80, 80, vn::InGameConst::GOLD_MAKE_MAX[70], 6},
        {"with its item", "en", 31, 5, 85, 87, 82, vn::InGameConst::GOLD_MAKE_MAX[31], 10},
        {"item not in the registry", "ja", 31, 9, 80, 80, 80, vn::InGameConst::GOLD_MAKE_MAX[31], 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vn::RunSettings::current().lang = c.lang;
        select(c.lv, c.item);
        panel_.setStatusMode(RoomMgr::VUVIDU_MODE);
        EXPECT_TRUE(panel_.vuviduPart()->visible());
        EXPECT_FALSE(panel_.feedPart()->visible());
        EXPECT_EQ(panel_.power()->num(), c.p);
        EXPECT_EQ(panel_.energy()->num(), c.e);
        EXPECT_EQ(panel_.speed()->num(), c.s);
        EXPECT_EQ(panel_.gold()->num(), c.gold);
        EXPECT_EQ(panel_.goldLabel()->currentFrame(), c.labelFrame);
        // The label's place depends on the width of the digits, so it has to be laid out after the
        // number is set.
        EXPECT_DOUBLE_EQ(panel_.goldLabel()->x(), panel_.gold()->x() + panel_.gold()->width() + 2);
    }
}

TEST_F(RoomStatusObjTest, PlainRoomIsEmptyAndTheFeedPageShowsOneCharge) {
    EXPECT_EQ(panel_.statusMode(), RoomMgr::ROOM_MODE);
    EXPECT_FALSE(panel_.vuviduPart()->visible());
    EXPECT_FALSE(panel_.feedPart()->visible());
    EXPECT_FALSE(panel_.touchable());
    vn::DataMgr& d = vn::DataMgr::getInstance();
    // The yield doubles with each feed level, starting from 3800.
    const std::pair<int, int64_t> levels[] = {{1, 3800}, {2, 7600}, {3, 15200}, {4, 30400}};
    for (const auto& [lv, amount] : levels) {
        SCOPED_TRACE(lv);
        d.setFeedLv(lv);
        vn::RunSettings::current().lang = "en";
        panel_.setStatusMode(RoomMgr::FEED_MODE);
        EXPECT_TRUE(panel_.feedPart()->visible());
        EXPECT_FALSE(panel_.vuviduPart()->visible());
        EXPECT_EQ(panel_.feed()->num(), amount);
        EXPECT_EQ(panel_.feedLevel()->currentFrame(), lv - 1);
        // Here a language takes four frames, en from 4 and ja from 8: level 3 shows 2 + 4 = 6,
        // then 2 + 8 = 10.
        EXPECT_EQ(panel_.feedLabel()->currentFrame(), lv - 1 + 4);
        vn::RunSettings::current().lang = "ja";
        // A refresh without a mode change is enough to pick up the new language.
        panel_.update();
        EXPECT_EQ(panel_.feedLabel()->currentFrame(), lv - 1 + 8);
    }
    // Nothing selected in the animal mode: the figures stay as they were.
    animals().selectMyVuvidu(nullptr);
    panel_.setStatusMode(RoomMgr::VUVIDU_MODE);
    // Zero is the starting figure: this test has its own panel, which has not shown an animal yet.
    EXPECT_EQ(panel_.power()->num(), 0);
}

} // namespace
} // namespace roomtest2
