/*
 * Checks the rules for owned animals: costs and gains by level, room capacity, login data merged
 * with the local file, feeding, selection, evolution, sale and equipment positions. An animal is a
 * shared VuviduData record in the manager's list, while its VuviduAni actor is made separately and
 * found again through the record. Tests add records with own() or load them from JSON, make actors
 * where the screen matters, then read results from the record, the actor, the room's panel, the
 * storage and the requests sent. Record changes show at once, but an actor's eating shows only
 * after the juggler has been advanced.
 */
#include <limits>

#include "engine/anim/Juggler.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/RoomMgr.h"
#include "objects/MakerObj.h"
#include "objects/ani/VuviduAni.h"
#include "tests/game/gameManager/StateFixture.h"

using namespace vn;

namespace {

class VuviduMgrTest : public test::StateFixture {
protected:
    // Returns the same record the manager holds, so a test sees level, exp and status changes
    // through this pointer. The base status is 10, 20, 30, and item 0 means nothing is worn.
    std::shared_ptr<VuviduData> own(int idx, int lv, int exp = 0, int item = 0) {
        auto v = std::make_shared<VuviduData>(idx, std::nullopt, item, 1, lv, exp, 10, 20, 30, 500, 0, 0);
        VuviduMgr::getInstance().inputMyVuviduData(v);
        return v;
    }
    // Animation time is separate from clock_: moving the clock does not play an actor's animation,
    // this does.
    static void runAnimations(double seconds) { eng::Juggler::main().advanceTime(seconds); }
};

} // namespace

// From level 1 the star grade is (lv - 1) / 10, so it rises at 11, 21 and so on, while the gain
// per status is lv / 10 + 2 and rises at 10, 20. Level 10 therefore has grade 0 but gains 3. From
// 70 the gain is 0.
TEST_F(VuviduMgrTest, StarGradeFeedingCostAndLevelGain) {
    struct Case {
        int lv, star;
        int64_t feed;
        std::array<int, 3> gain;
    };
    // The feeding cost grows by a fixed step within a star grade, and the step rises with the
    // grade. Grade 0 adds 15 a level, so level 10 costs 150; grade 1 adds 40, so level 20 costs
    // 150 + 10 * 40 = 550.
    const Case cases[] = {
        {0, 0, 0, {2, 2, 2}},           {1, 0, 15, {2, 2, 2}},         {9, 0, 135, {2, 2, 2}},
        {10, 0, 150, {3, 3, 3}},        {11, 1, 190, {3, 3, 3}},       {20, 1, 550, {4, 4, 4}},
        {21, 2, 620, {4, 4, 4}},        {60, 5, 6750, {8, 8, 8}},      {61, 6, 7200, {8, 8, 8}},
        {69, 6, 10800, {8, 8, 8}},      {70, 6, 11250, {0, 0, 0}},     {71, 7, 12500, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VuviduMgr::getStarForLevel(c.lv), c.star) << c.lv;
        EXPECT_EQ(VuviduMgr::getLvFeedNum(c.lv), c.feed) << c.lv;
        EXPECT_EQ(VuviduMgr::getVuviduLvupStatus(c.lv), c.gain) << c.lv;
    }
}

// Growth stops at 10, 20 up to 60, not at 0 or from 70 on. The evolution price starts at 600,
// doubles with each ten levels from 20 and stays at 19200 from 60. The sale price is 100 a level.
TEST_F(VuviduMgrTest, EvolutionStopsPricesAndSale) {
    struct Case {
        int lv;
        bool stop;
        int64_t evolPrice, sellPrice;
    };
    const Case cases[] = {{0, false, 600, 0},       {5, false, 600, 500},    {10, true, 600, 1000},
                          {20, true, 1200, 2000},   {30, true, 2400, 3000},  {40, true, 4800, 4000},
                          {50, true, 9600, 5000},   {60, true, 19200, 6000}, {65, false, 19200, 6500},
                          {70, false, 19200, 7000}, {80, false, 19200, 8000}};
    for (const auto& c : cases) {
        const VuviduData v(1, std::nullopt, 0, 0, c.lv, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(VuviduMgr::isEvolVuviduData(&v), c.stop) << c.lv;
        EXPECT_EQ(VuviduMgr::getLvEvolPrice(c.lv), c.evolPrice) << c.lv;
        EXPECT_EQ(VuviduMgr::getSellVuviduPrice(c.lv), c.sellPrice) << c.lv;
    }
    EXPECT_FALSE(VuviduMgr::isEvolVuviduData(nullptr));
}

TEST_F(VuviduMgrTest, CapacityAndAdoption) {
    VuviduMgr& m = VuviduMgr::getInstance();
    EXPECT_EQ(m.getBuyVuviduPrice(), 0);
    // An empty list gives 0 instead of dividing by no animals.
    EXPECT_EQ(m.getAvgLv(), 0);
    struct Case {
        int roomLv, owned;
        const char* key;
        int64_t price;
    };
    // The room holds its level + 2 animals. When full, the key is the shop one below room level 5
    // and the plain maximum at 5. The price follows the number owned, not the room: 3 animals cost
    // 500 in rooms 1 and 2. The last row owns more than the 7 allowed and still counts as full.
    const Case cases[] = {{1, 3, "buy_vuvidu_max_shop", 500}, {5, 7, "buy_vuvidu_max", 10000},
                          {2, 3, "buy_vuvidu_now", 500},      {1, 0, "buy_vuvidu_now", 0},
                          {3, 4, "buy_vuvidu_now", 1000},     {4, 6, "buy_vuvidu_max_shop", 5000},
                          {5, 9, "buy_vuvidu_max", 10000}};
    for (const auto& c : cases) {
        m.resetMyVuviduData();
        // The first animal is a closed box at level 0; it takes up a place and raises the price
        // like the others.
        for (int i = 0; i < c.owned; ++i) own(i + 1, i == 0 ? 0 : 3);
        DataMgr::getInstance().setRoomLv(c.roomLv);
        EXPECT_EQ(m.getMyVuviduMaxNum(), c.roomLv + 2);
        EXPECT_EQ(m.buyVuviduKey(), std::string(c.key)) << c.roomLv << "/" << c.owned;
        EXPECT_EQ(m.getBuyVuviduPrice(), c.price) << c.owned;
    }
    m.resetMyVuviduData();
    own(1, 3);
    own(2, 4);
    own(3, 0);
    // The closed box counts in the average: (3 + 4 + 0) / 3 is 2 after rounding down, where
    // leaving it out would give 3. The info list does leave it out.
    EXPECT_EQ(m.getAvgLv(), 2);
    EXPECT_EQ(m.getInfoVuviduList().size(), 2u);
    EXPECT_EQ(m.getContestVuviduList().size(), 0u);
}

TEST_F(VuviduMgrTest, LoginLoadMergesTheLocalAnimalFile) {
    clock_.set(50);
    BoardMgr::getInstance().setSvrTime(9000);
    // The inventory is filled before the animals load, so that item 70 can be found for animal 1.
    ItemMgr::getInstance().initItemData(eng::Json::array(
        {{{"idx", 70}, {"itemcode", 12}, {"grade", 1}, {"lv", 1}, {"p_num", 5}, {"e_num", 6}, {"s_num", 7}}}));
    // Animal 3's time is beyond any clock (a damaged file): it counts as never collected.
    put(SaveMgr::VUVIDU_FILE, {{"vuvidu_data", {{{"idx", 2}, {"exp", 3}, {"goldT", 4000}},
                                                {{"idx", 99}, {"exp", 1}, {"goldT", 1}},
                                                {{"idx", 3}, {"goldT", std::numeric_limits<int64_t>::min()}}}}});
    VuviduMgr& m = VuviduMgr::getInstance();
    // Animal 1's level comes as text and must still be read as 12. Fields left out, such as fcode
    // and most statuses, show what the load fills in.
    m.initMyVuviduData(eng::Json::array(
        {{{"idx", 1}, {"item_idx", 70}, {"skin", 2}, {"lv", "12"}, {"p_num", 10}, {"e_num", 11}, {"s_num", 12},
          {"condt", 8000}, {"regtime", 7000}},
         {{"idx", 2}, {"item_idx", 71}, {"lv", 4}},
         {{"idx", 3}, {"lv", 0}}}));
    const auto& mine = m.getMyVuviduData();
    // Only the server's list decides what is owned: entry 99 of the local file has no server
    // record and is dropped.
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0]->fcode(), Main::VUVIDU_ID);
    EXPECT_EQ(mine[0]->exp(), 0);
    // Animal 1 is not in the local file, so its collection time starts at the current server time
    // and its exp at 0.
    EXPECT_EQ(mine[0]->goldT(), 9000);
    EXPECT_EQ(mine[0]->itemcode(), 12);
    // Base status plus that of item 70: 10 + 5, 11 + 6, 12 + 7, which sum to 51.
    EXPECT_EQ(mine[0]->getTotalStatus(), (std::array<int64_t, 3>{15, 17, 19}));
    EXPECT_EQ(mine[0]->getSumStatus(), 51);
    EXPECT_EQ(mine[1]->exp(), 3);
    EXPECT_EQ(mine[1]->goldT(), 4000);
    // An item the inventory lacks: no code and nothing added.
    EXPECT_EQ(mine[1]->itemcode(), 0);
    EXPECT_EQ(mine[1]->getSumStatus(), 0);
    EXPECT_EQ(mine[2]->goldT(), 9000);
    EXPECT_EQ(m.getContestVuviduList().size(), 1u);
    // The array holds only what the local file keeps, and animal 3 now carries the replaced time,
    // so the next save repairs the damaged entry.
    EXPECT_EQ(m.getLocalSaveArray(), (eng::Json::array({{{"idx", 1}, {"exp", 0}, {"goldT", 9000}},
                                                        {{"idx", 2}, {"exp", 3}, {"goldT", 4000}},
                                                        {{"idx", 3}, {"exp", 0}, {"goldT", 9000}}})));
    EXPECT_EQ(m.chkSameItem(ItemMgr::getInstance().getItemDataAsIdx(70).get()), mine[0]);
    EXPECT_EQ(m.chkSameItem(nullptr), nullptr);
    EXPECT_EQ(mine[0]->getSaveObj(), (eng::Json{{"item_idx", 70}, {"skin", 2}, {"lv", 12}}));

    // Contest rest: 300 s per star grade plus one, counted from condt in server time.
    EXPECT_EQ(mine[0]->getLeftT(), 8000 + 600 - 9000);
    mine[0]->setCondt(8900);
    EXPECT_EQ(mine[0]->getLeftT(), 500);
}

TEST_F(VuviduMgrTest, HelpersReportTheirServerTotals) {
    VuviduMgr& m = VuviduMgr::getInstance();
    // Helpers arrive with finished totals in the t_ fields and an itemcode, not with base statuses
    // or an item idx.
    m.initHelperVuviduData(eng::Json::array({{{"idx", 5}, {"fcode", "A0005"}, {"lv", 33}, {"condt", 1},
                                              {"itemcode", 9}, {"t_p_num", 40}, {"t_e_num", 50}, {"t_s_num", 60}}}));
    const auto helpers = m.getHelperVuviduData();
    ASSERT_EQ(helpers.size(), 1u);
    EXPECT_EQ(helpers[0]->p_num(), 0);
    EXPECT_EQ(helpers[0]->itemcode(), 9);
    EXPECT_EQ(helpers[0]->item_idx(), 0);
    EXPECT_EQ(helpers[0]->getTotalStatus(), (std::array<int64_t, 3>{40, 50, 60}));
    // Sums the three totals into ts: 40 + 50 + 60.
    helpers[0]->setTotalStatus();
    EXPECT_EQ(helpers[0]->ts(), 150);
    // A helper's item id never looks the inventory up.
    helpers[0]->setItem_idx(3);
    EXPECT_EQ(helpers[0]->itemcode(), 9);
}

// exp counts feedings within a level: the fifth raises the level and sets exp back to 0. Level 0,
// the evolution stops and level 70 refuse food and leave the record unchanged.
TEST_F(VuviduMgrTest, FeedingLevelsUpEveryFifthAndIsRefusedWhereItMustNot) {
    VuviduMgr& m = VuviduMgr::getInstance();
    DataMgr::getInstance().setUserGold(10);
    struct Case {
        const char* name;
        int lv, exp;
        bool tutorial;
        bool fed;
        int wantLv, wantExp;
        int wantSaves;
    };
    const Case cases[] = {
        {"a feeding", 3, 1, false, true, 3, 2, 0},
        {"fifth feeding levels up and reports", 9, 4, false, true, 10, 0, 1},
        {"tutorial level-up is not reported", 12, 4, true, true, 13, 0, 0},
        {"closed box", 0, 0, false, false, 0, 0, 0},
        {"evolution stop", 20, 2, false, false, 20, 2, 0},
        {"top level", 70, 0, false, false, 70, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Animals, actors, the file and the recorded requests are cleared for each row, since the
        // checks below count requests and test whether the file exists.
        m.resetMyVuviduData();
        m.resetMyVuviduAni();
        storage().remove(SaveMgr::VUVIDU_FILE);
        sent_.clear();
        room_.tutoFlag = c.tutorial;
        auto v = own(1, c.lv, c.exp);
        VuviduAni* a = m.makeMyVuviduAni(c.lv <= 10, v);
        // The record and any request change inside this call; the actor follows later through its
        // animation.
        EXPECT_EQ(m.eatFeed(a), c.fed);
        EXPECT_EQ(v->lv(), c.wantLv);
        EXPECT_EQ(v->exp(), c.wantExp);
        EXPECT_EQ(sentCount("save_one_vuvidu"), c.wantSaves);
        if (c.wantSaves) {
            EXPECT_EQ(sent_[0].second.at("idx"), 1);
            EXPECT_EQ(sent_[0].second.at("vuvidu_data").at("lv"), c.wantLv);
            EXPECT_TRUE(sent_[0].second.contains("gold"));
        }
        // A plain feeding writes the animal file at once; a level-up waits for the reply.
        const bool plain = c.fed && c.wantExp > 0;
        EXPECT_EQ(storage().exists(SaveMgr::VUVIDU_FILE), plain);
        runAnimations(0.1);
        EXPECT_EQ(a->eats(), 0);
        // 0.25 s in all: the bite reaches the actor somewhere after 0.1 s. A refused feeding
        // starts none, so the count stays 0.
        runAnimations(0.15);
        EXPECT_EQ(a->eats(), c.fed ? 1 : 0);
        // The tutorial row also plays the level-up on the actor; the tutorial holds back only the
        // report to the server.
        EXPECT_EQ(a->levelUpEats(), c.fed && c.wantExp == 0 ? 1 : 0);
    }
    room_.tutoFlag = false;
    EXPECT_FALSE(m.eatFeed(nullptr));
}

TEST_F(VuviduMgrTest, SelectionSwitchesTheStatusPanel) {
    VuviduMgr& m = VuviduMgr::getInstance();
    VuviduAni* a = m.makeMyVuviduAni(true, own(1, 3));
    VuviduAni* b = m.makeMyVuviduAni(false, own(2, 13));
    // Making an actor already dresses it once, without a separate call.
    EXPECT_EQ(a->skinChanges(), 1);
    EXPECT_EQ(m.getVuviduAniAsData(m.getMyVuviduData()[1].get()), b);

    m.selectMyVuvidu(a);
    EXPECT_TRUE(a->isSelectedMark());
    EXPECT_EQ(room_.statusMode(), RoomMgr::VUVIDU_MODE);
    // Counting the updates shows that a repeated selection stops early, which the unchanged mode
    // alone could not prove.
    const int updates = room_.statusUpdates();
    m.selectMyVuvidu(a);
    EXPECT_EQ(room_.statusUpdates(), updates);  // the same actor again changes nothing

    m.selectMyVuvidu(b);
    EXPECT_FALSE(a->isSelectedMark());
    // Losing the selection to another actor also drops the old one, so it cannot stay lifted.
    EXPECT_EQ(a->drops(), 1);
    EXPECT_TRUE(b->isSelectedMark());

    // Where the panel goes on deselection depends on the low menu: the feed panel when it is not
    // on the left, the room panel when it is.
    room_.setLowMenuLeft(false);
    m.selectMyVuvidu(nullptr);
    EXPECT_EQ(room_.statusMode(), RoomMgr::FEED_MODE);
    // Selects again first, so that the next null is a real deselection and has to choose a panel.
    m.selectMyVuvidu(a);
    room_.setLowMenuLeft(true);
    m.selectMyVuvidu(nullptr);
    EXPECT_EQ(room_.statusMode(), RoomMgr::ROOM_MODE);
    EXPECT_EQ(m.getSelectedVuvidu(), nullptr);

    // Removing the selected actor deselects it the same way.
    m.selectMyVuvidu(b);
    ASSERT_EQ(room_.statusMode(), RoomMgr::VUVIDU_MODE);
    const int beforeRemoval = room_.statusUpdates();
    m.removeMyVuviduAni(b);
    EXPECT_EQ(m.getSelectedVuvidu(), nullptr);
    EXPECT_EQ(room_.statusMode(), RoomMgr::ROOM_MODE);
    EXPECT_GT(room_.statusUpdates(), beforeRemoval);
    EXPECT_EQ(m.getMyVuviduAni().size(), 1u);
    m.resetMyVuviduAni();
    EXPECT_TRUE(m.getMyVuviduAni().empty());

    // An actor the display tree disposed of drops out of the list and the selection.
    VuviduAni* c = m.makeMyVuviduAni(true, own(3, 2));
    m.makeMyVuviduAni(true, own(4, 2));
    m.selectMyVuvidu(c);
    c->removeFromParent(true);
    // Disposal is completed here, so the list and the selection are checked only after it.
    eng::DisplayObject::flushDisposed();
    EXPECT_EQ(m.getMyVuviduAni().size(), 1u);
    EXPECT_EQ(m.getSelectedVuvidu(), nullptr);
    m.showMyVuviduLevel(true);
    EXPECT_TRUE(m.getMyVuviduAni()[0]->levelUiShown());
}

TEST_F(VuviduMgrTest, EvolutionAndSaleApplyToRecordsAndActors) {
    VuviduMgr& m = VuviduMgr::getInstance();
    auto target = own(1, 20);
    auto other = own(2, 5);
    auto partner = own(3, 20);
    auto third = own(4, 20);
    // Material for evolution is another animal of the same level: animals 3 and 4 at level 20
    // qualify, animal 2 at level 5 and the target itself do not.
    EXPECT_EQ(m.chkEvolMatVuvidu(target.get())->size(), 2u);
    EXPECT_EQ((*m.chkEvolMatVuvidu(target.get()))[0], partner);
    // Level 5 is no evolution stop, so there is no list at all.
    EXPECT_FALSE(m.chkEvolMatVuvidu(other.get()));
    for (const auto& v : m.getMyVuviduData()) RoomMgr::getInstance().makeVuvidu(v->lv() <= 10, v);
    // The partner is put to work at a maker, so that using it up also has to settle that work.
    m.getVuviduAniAsData(partner.get())->setMakerWork(true, 1);
    DataMgr::getInstance().setGoldMakerLv(1);
    RoomMgr::getInstance().makeMaker(RoomMgr::MAKER_GOLD);
    // The maker starts empty, so a product found after the evolution must come from it.
    ASSERT_FALSE(RoomMgr::getInstance().getMakerObj(RoomMgr::MAKER_GOLD)->hasProduct());

    // Animal 1 evolves and uses up animal 3; the last three numbers become its new base statuses.
    // It goes from 20 to 21 and so leaves the stop.
    m.actEvolVuvidu(1, 3, 70, 80, 90);
    ASSERT_EQ(m.getMyVuviduNum(), 3);
    EXPECT_EQ(target->lv(), 21);
    EXPECT_EQ(target->p_num(), 70);
    EXPECT_EQ(target->s_num(), 90);
    EXPECT_EQ(m.getVuviduAniAsData(partner.get()), nullptr);
    EXPECT_TRUE(RoomMgr::getInstance().getMakerObj(RoomMgr::MAKER_GOLD)->hasProduct()) << "its maker holds the product";
    // Looked up again after the evolution instead of keeping an actor pointer from before it.
    VuviduAni* grown = m.getVuviduAniAsData(target.get());
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(grown->isMini());
    EXPECT_EQ(m.getMyVuviduAni().size(), 3u);
    // Animal 4 is still at a stop, but animal 1 is now level 21 and animal 3 is gone, so no
    // partner is left.
    EXPECT_FALSE(m.chkEvolMatVuvidu(third.get()));

    // The animal is selected before its sale, so the sale must also clear the selection along with
    // the record and the actor.
    m.selectMyVuvidu(m.getVuviduAniAsData(other.get()));
    m.actSellVuvidu(other.get());
    EXPECT_EQ(m.getMyVuviduNum(), 2);
    EXPECT_EQ(m.getSelectedVuvidu(), nullptr);
    EXPECT_EQ(m.getMyVuviduAni().size(), 2u);

    m.setVuviduStatusForIdx(4, 1, 2, 3);
    // Animal 4 wears nothing, so its totals equal the statuses just set.
    EXPECT_EQ(third->getTotalStatus(), (std::array<int64_t, 3>{1, 2, 3}));
}

// Positions come as text with x, y and scale. If any part fails to parse the whole triple is
// replaced: "1,x,3" gives the own species' default, not a mix of both.
TEST_F(VuviduMgrTest, EquipmentPositionsWithAFallbackForUnknownSpecies) {
    ResourceMgr::getInstance().initData(eng::Json::array(
        {{{"idx", 1}, {"fcode", "A0005"}, {"cf_size", "1200"}, {"cf_ver", "1.50"}, {"eqp_pos", "-10,-20,0.8"},
          {"thumb_pos", "1,2,0.3"}, {"con_scale", 1.1}},
         {{"idx", 2}, {"fcode", "A0006"}, {"eqp_pos", "bad"}, {"thumb_pos", "1,x,3"}}}));
    using P = std::array<double, 3>;
    struct Case {
        std::string code;
        P eqp, thumb, mini;
    };
    const P own{-68, -65, 1}, ownThumb{-5, -40, 0.9}, ownMini{-5, -25, 0.5};
    const Case cases[] = {
        {Main::VUVIDU_ID, own, ownThumb, ownMini},
        {"A0005", {-10, -20, 0.8}, {1, 2, 0.3}, {1, 2, 0.3}},
        {"A0006", own, ownThumb, ownMini},
        {"A9999", own, ownThumb, ownMini},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VuviduMgr::getEqpPos(c.code), c.eqp) << c.code;
        EXPECT_EQ(VuviduMgr::getThumbEqpPos(c.code), c.thumb) << c.code;
        EXPECT_EQ(VuviduMgr::getThumbMiniEqpPos(c.code), c.mini) << c.code;
    }
    const ResourceData* r = ResourceMgr::getInstance().findData("A0005");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->cf_size(), 1200);
    // The version is treated as a number, so "1.50" becomes v1.5 in the file name.
    EXPECT_EQ(r->localName(), "content/A0005_contest_v1.5");
    EXPECT_EQ(r->contest_scale(), 1.1);
}
