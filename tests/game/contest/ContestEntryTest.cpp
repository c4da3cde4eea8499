// The contest entry popup, its animal box and the contest screen's teams on a bare stage: the
// lists, selection and entrants, the fee and the request's animal record, the rest clock and its
// price, the trophy row, and the rival teams built from the start's rows by entrant count.
#include <gtest/gtest.h>

#include "../shell/ShellFixture.h"
#include "contest/ContestRun.h"
#include "engine/skeleton/Armature.h"
#include "events/NavigationEvent.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/TrophyMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/ItemBoxA.h"
#include "objects/NumObj.h"
#include "screens/InContest.h"
#include "manager/AdMgr.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/InterLoading.h"
#include "ui/PopContest.h"
#include "ui/PopMsg.h"

namespace {

using Vuvidu = std::shared_ptr<vn::VuviduData>;

// Builds an own animal with fixed stats 10, 20 and 30, so tests can recognise them in counters and
// records. condt is the server time of its last contest; the default 0 lies so far back that the
// animal is rested.
Vuvidu own(int idx, int lv, int64_t condt = 0) {
    return std::make_shared<vn::VuviduData>(idx, vn::Main::VUVIDU_ID, 0, 0, lv, 0, 10, 20, 30, 0, condt, 0);
}

// Works on the popup, its boxes and the contest's teams directly, with no server answering. The
// animals, gold, items, trophies and server clock live in shared managers, so SetUp gives them a
// known start and tests change them before the popup reads them.
class ContestEntry : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        game = &makeGame();
        vn::BoardMgr::getInstance().setSvrTime(1'800'000'000);
        // The size and version are placeholders that merely have to be valid, since a row without
        // a positive size is left out of the list. No archive is downloaded here.
        vn::ResourceMgr::getInstance().initData(nlohmann::json::array(
            {{{"idx", 1}, {"fcode", "A0005"}, {"cf_size", 10}, {"cf_ver", 1}},
             {{"idx", 2}, {"fcode", "A0007"}, {"cf_size", 10}, {"cf_ver", 1}}}));
        vn::DataMgr::getInstance().setUserGold(100000);
    }
    // Replaces the own animals and then shows the popup, which builds its list from them. The
    // reset lets a test open the popup several times without the animals adding up.
    vn::PopContest& open(const std::vector<Vuvidu>& mine) {
        vn::VuviduMgr& m = vn::VuviduMgr::getInstance();
        m.resetMyVuviduData();
        for (const auto& v : mine) m.inputMyVuviduData(v);
        game->showCustomPopup("contest");
        return *game->popContest();
    }
    // The index refers to the list as it is now. An applied animal leaves the list and the others
    // close up, so the same index can mean another animal on the next call.
    void pick(vn::PopContest& pop, int box) {
        pop.selectBox(pop.listBoxes().at(static_cast<size_t>(box)));
        pop.applyVuvidu();
    }
    // Rest and trophy times are measured against the server clock, not the machine's, so test
    // times are offsets from this.
    static int64_t now() { return vn::BoardMgr::getInstance().getSvrTime(); }

    vn::Game* game = nullptr;
};

TEST_F(ContestEntry, EntrantsMoveBetweenTheListAndTheSlotsInOrder) {
    vn::PopContest& pop = open({own(1, 11), own(2, 30), own(3, 12), own(4, 9)});
    // Only animals above level 10, the highest level first.
    ASSERT_EQ(pop.ownList().size(), 3u);
    EXPECT_EQ(pop.ownList()[0]->lv(), 30);
    EXPECT_EQ(pop.ownList()[2]->lv(), 11);
    EXPECT_FALSE(pop.notice()->visible());
    pick(pop, 0);   // 30
    pick(pop, 1);   // 11 (12 moved to the front)
    pick(pop, 0);   // 12
    // The slots keep the order of picking, 30, 11, 12, and not the order of the list.
    ASSERT_EQ(pop.entrants().size(), 3u);
    // The fee is a sum over the entrants: 680 for level 30, 200 for level 11 and 220 for level 12.
    EXPECT_EQ(pop.startPrice(), 680 + 200 + 220);
    const eng::Json obj = pop.makeEntrants();
    EXPECT_EQ(obj["vuvidu_num"], 3);
    EXPECT_EQ(obj["vuvidu_lv"], 18);   // ceil(53 / 3)
    // The record joins species, level, item and the three stats with bars, the same six fields the
    // rival rows carry.
    EXPECT_EQ(obj["vuviduA"]["adata"], vn::Main::VUVIDU_ID + "|30|0|10|20|30");
    EXPECT_EQ(obj["vuviduC"]["idx"], 3);

    // With three entrants a list box offers neither apply nor cancel, a slot offers cancel.
    pop.showVuviduList();
    EXPECT_TRUE(pop.ownList().empty());
    // Slot 1 holds the level 11 animal, picked second.
    pop.selectBox(pop.slots()[1]);
    EXPECT_TRUE(pop.cancelButton()->visible());
    EXPECT_FALSE(pop.applyButton()->visible());
    // The third counter shows the third stat of the selected animal, which own sets to 30.
    EXPECT_EQ(pop.statCounters()[2]->num(), 30);
    pop.cancelVuvidu();
    ASSERT_EQ(pop.entrants().size(), 2u);
    EXPECT_EQ(pop.entrants()[0]->lv(), 30);
    EXPECT_EQ(pop.entrants()[1]->lv(), 12);   // the third moved into the second slot
    EXPECT_FALSE(pop.slots()[2]->visible());
    // The cancelled animal goes back to the list; the level 9 one still does not qualify.
    ASSERT_EQ(pop.ownList().size(), 1u);
    EXPECT_EQ(pop.startPrice(), 680 + 220);
    const eng::Json two = pop.makeEntrants();
    EXPECT_TRUE(two.contains("vuviduB"));
    // The record has no key at all for an empty slot, so vuviduC is absent and not null.
    EXPECT_FALSE(two.contains("vuviduC"));

    // A shop over the popup and back: no entrants, the own tab.
    pop.hide(false);
    pop.init();
    EXPECT_TRUE(pop.entrants().empty());
    EXPECT_EQ(pop.tab(), vn::PopContest::TAB_OWN);
    EXPECT_EQ(pop.startPrice(), 0);
}

TEST_F(ContestEntry, StartChecksGoldThenEntrants) {
    struct Case {
        const char* name;
        int64_t gold;
        bool entrant;
        const char* message;
    };
    // The first case lacks both entrant and gold and shows that the missing entrant is reported
    // first. A level 11 entrant costs 200, so 199 and 200 sit on either side of the limit.
    const Case cases[] = {{"no entrant and no gold", 0, false, "contest_select_vuvidu"},
                          {"one gold short", 199, true, "not_enough_gold_charge"},
                          // Sent; nothing answers on this bare stage.
                          {"gold equal to the fee", 200, true, "network_err_continue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A message left from the case before would otherwise be taken for this one's.
        vn::PopMsg::getInstance().destroy();
        vn::PopContest& pop = open({own(1, 11)});
        if (c.entrant) pick(pop, 0);
        // Set after the pick, so it is the gold at the moment of starting that counts.
        vn::DataMgr::getInstance().setUserGold(c.gold);
        pop.clickStart();
        const vn::PopMsg& msg = vn::PopMsg::getInstance();
        // A hidden box is compared as empty text, so a stale type cannot pass for a shown message.
        EXPECT_EQ(msg.visible() ? msg.type() : std::string(), c.message);
        pop.hide(false);
    }
}

TEST_F(ContestEntry, RestingAnimalsWaitUntilTheirClockRunsOut) {
    // Entered 100 s ago at level 25: a rest of 900 s.
    vn::PopContest& pop = open({own(1, 25, now() - 100)});
    vn::ItemBoxA& box = *pop.listBoxes()[0];
    ASSERT_TRUE(box.restLayer()->visible());
    // 900 - 100 leaves 800 s, which is 0 hours, 13 minutes and 20 seconds.
    EXPECT_EQ(box.clockPart(0), 0);
    EXPECT_EQ(box.clockPart(1), 13);
    EXPECT_EQ(box.clockPart(2), 20);
    EXPECT_EQ(box.price(), 5);
    // A resting animal can be selected, but applying it brings up the message and leaves the slots
    // empty.
    pick(pop, 0);
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "contest_limit_time");
    EXPECT_TRUE(pop.entrants().empty());

    // The box holds the animal itself, so moving its contest time back stands in for waiting;
    // update then works out the rest and the price again.
    box.getVuviduData()->setCondt(now() - 300);   // 600 s left
    box.update();
    EXPECT_EQ(box.price(), 2);
    // Exactly 900 s have passed, and the limit itself already counts as rested.
    box.getVuviduData()->setCondt(now() - 900);
    box.update();
    EXPECT_FALSE(box.restLayer()->visible());
    EXPECT_EQ(box.leftT(), 0);
    vn::PopMsg::getInstance().destroy();
    pick(pop, 0);
    EXPECT_EQ(pop.entrants().size(), 1u);
}

TEST_F(ContestEntry, HelperTabGrowsWithItsDataAndStarMarksFollowTheLevel) {
    eng::Json helpers = eng::Json::array();
    // The same species, level and item thirteen times, with only idx differing, so the last box
    // can be checked by position alone.
    for (int i = 0; i < 13; ++i)
        helpers.push_back({{"idx", 100 + i}, {"fcode", "A0005"}, {"lv", 45}, {"itemcode", 3}, {"t_p_num", 5}});
    vn::VuviduMgr::getInstance().initHelperVuviduData(helpers);
    vn::PopContest& pop = open({});
    EXPECT_TRUE(pop.notice()->visible());   // no own animal to enter
    tapOn(*pop.tabButton(vn::PopContest::TAB_HELPER));
    EXPECT_EQ(pop.tab(), vn::PopContest::TAB_HELPER);
    EXPECT_FALSE(pop.notice()->visible());
    ASSERT_EQ(pop.listBoxes().size(), 13u);
    vn::ItemBoxA& last = *pop.listBoxes()[12];
    EXPECT_TRUE(last.visible());
    // Boxes are placed by their centre: half a width for the first, plus twelve widths for the box
    // at index 12.
    EXPECT_EQ(last.x(), vn::PopContest::BOX_WIDTH / 2 + 12 * vn::PopContest::BOX_WIDTH);
    // The key is the species code followed by the star grade, here 4 for level 45. Frames count
    // from 0, so the star mark stands at 3 and item code 3 gives equipment frame 2.
    EXPECT_EQ(last.helperKey(), "A00054");
    EXPECT_TRUE(last.starMark()->visible());
    EXPECT_EQ(last.starMark()->currentFrame(), 3);
    EXPECT_TRUE(last.equipment()->visible());
    EXPECT_EQ(last.equipment()->currentFrame(), 2);
    // The thirteenth box takes touches like the others.
    pop.selectBox(&last);
    pop.applyVuvidu();
    EXPECT_EQ(pop.entrants().size(), 1u);
    EXPECT_EQ(pop.entrants()[0]->fcode(), "A0005");
    // A late picture for an animal the box no longer shows is dropped.
    pop.selectBox(pop.slots()[0]);
    pop.cancelVuvidu();
    vn::ItemBoxA& first = *pop.listBoxes()[0];
    // The box turns from a helper to an own animal before the picture arrives. The bitmap is not
    // empty, so it is the key that no longer matches.
    first.initVuvidu(own(1, 15));
    first.setHelperImg("A00054", eng::Bitmap(4, 4));
    EXPECT_EQ(first.helperImage(), nullptr);
    EXPECT_TRUE(first.ownPicture()->visible());
    EXPECT_EQ(first.ownPicture()->currentFrame(), 1);
    EXPECT_EQ(first.starMark()->currentFrame(), 0);
    EXPECT_FALSE(first.equipment()->visible());
    // An own animal wears its item at the small thumbnail's place; one whose item is gone, none.
    vn::ItemMgr::getInstance().initItemData(eng::Json::array({{{"idx", 31}, {"itemcode", 7}, {"grade", 1}, {"lv", 1}}}));
    // The animal refers to its item by idx 31, while the frame follows the item code: 7 gives
    // frame 6.
    auto worn = std::make_shared<vn::VuviduData>(2, vn::Main::VUVIDU_ID, 31, 0, 15, 0, 1, 1, 1, 0, 0, 0);
    first.initVuvidu(worn);
    ASSERT_TRUE(first.equipment()->visible());
    EXPECT_EQ(first.equipment()->currentFrame(), 6);
    EXPECT_EQ(first.equipment()->x(), -5);
    EXPECT_EQ(first.equipment()->y(), -25);
    EXPECT_EQ(first.equipment()->scaleX(), 0.5);
    EXPECT_EQ(first.levelNum()->num(), 15);
    vn::ItemMgr::getInstance().removeAllItemData();
    // The animal still names idx 31, but no such item exists now, so the box must hide the
    // equipment left from the previous call.
    first.initVuvidu(worn);
    EXPECT_FALSE(first.equipment()->visible());
}

TEST_F(ContestEntry, TrophyRowPowerUpBadgeAndKinds) {
    vn::DataMgr::getInstance().setPowerup(150);
    // The record has to be stored before loadTrophyData reads it. The clock shows start_t less the
    // server time: 86398 s is two seconds short of a day, so 23:59:58.
    storage.writeRecord(vn::TrophyMgr::TROPHY_FILE, {{"trophy", 0}, {"start_t", now() + 86398}});
    vn::TrophyMgr::getInstance().loadTrophyData();
    vn::PopContest& pop = open({own(1, 11)});
    // The badge stops at 99, although the stored value is 150.
    EXPECT_EQ(pop.shownPowerup(), 99);
    ASSERT_TRUE(pop.trophyClock()->visible());
    EXPECT_EQ(pop.trophyClock()->text(), "TIME 23:59:58");
    EXPECT_EQ(pop.trophiesShown(), 0);
    pop.hide(false);

    vn::DataMgr::getInstance().setPowerup(0);
    storage.writeRecord(vn::TrophyMgr::TROPHY_FILE, {{"trophy", 3}, {"start_t", 0}});
    vn::TrophyMgr::getInstance().loadTrophyData();
    // Choosing the running contest first shows that init overrides an earlier choice when the
    // tutorial flag is set.
    pop.selectContest(vn::InContest::CONTEST_RUN);
    game->room()->tutoFlag = true;
    pop.init();
    EXPECT_EQ(pop.shownPowerup(), 0);
    EXPECT_FALSE(pop.trophyClock()->visible());
    EXPECT_EQ(pop.trophiesShown(), 3);
    // The tutorial always plays the pushing contest; the third thumbnail chooses nothing.
    EXPECT_EQ(pop.contestKind(), vn::InContest::CONTEST_SLAM);
    tapOn(*pop.kindButton(2));
    EXPECT_EQ(pop.contestKind(), vn::InContest::CONTEST_SLAM);
    EXPECT_FALSE(pop.checkMark(2)->visible());
}

// Rival teams by the number of my entrants; a chance of 0 or 1 makes the draws certain.
TEST_F(ContestEntry, RivalTeamsFollowMyTeamsSize) {
    struct Case {
        const char* name;
        int mine;
        // Steers the chance of extra rivals: -10 makes each draw fail and 90 makes each succeed.
        int avgLv;
        bool tutorial;
        size_t rivals;
    };
    const Case cases[] = {{"one entrant, no draw succeeds", 1, -10, false, 1}, {"one entrant, every draw", 1, 90, false, 3},
                          {"one entrant in the tutorial", 1, 90, true, 1},   {"two entrants, no draw", 2, -10, false, 2},
                          {"two entrants, both draws", 2, 90, false, 3},      {"three entrants", 3, -10, false, 3}};
    // The first row supplies team A and the second team B. The entries vuvidu_b and vuvidu_c are
    // used once the player enters two or three animals.
    const eng::Json rows = eng::Json::array(
        {{{"nick", "A"}, {"user_thumb", "/a.png"}, {"vuvidu_a", "A0005|12|1|50|60|70"}, {"vuvidu_b", "A0034|85|0|1|1|1"},
          {"vuvidu_c", "A0999|20|0|2|2|2"}},
         {{"nick", "B"}, {"user_thumb", ""}, {"vuvidu_a", "A0007|13|0|5|6|7"}, {"vuvidu_b", "A0007|14|0|5|6|7"},
          {"vuvidu_c", "A0007|15|0|5|6|7"}}});
    vn::InContest& contest = *game->contest();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->room()->tutoFlag = c.tutorial;
        std::vector<Vuvidu> team;
        for (int i = 0; i < c.mine; ++i) team.push_back(own(i + 1, 15 + 10 * i));
        ASSERT_TRUE(contest.initData(vn::InContest::CONTEST_RUN, team, rows, 100, c.avgLv));
        // Both teams have the same size, never smaller than the player's own. In the tutorial a
        // single entrant meets single rivals even where the draws would succeed.
        ASSERT_EQ(contest.teamA().size(), c.rivals);
        ASSERT_EQ(contest.teamB().size(), c.rivals);
        EXPECT_EQ(contest.teamA()[0]->fcode(), "A0005");
        // The last field of the row, 70, ends up as this stat, so the fields are taken in order.
        EXPECT_EQ(contest.teamA()[0]->total_s_num(), 70);
        if (c.mine >= 2) {
            // Numbered above this title's species: entered as the own species, level capped.
            EXPECT_EQ(contest.teamA()[1]->fcode(), vn::Main::VUVIDU_ID);
            // The row says level 85, which is cut to 70.
            EXPECT_EQ(contest.teamA()[1]->lv(), 70);
        } else if (c.rivals == 3) {
            EXPECT_EQ(contest.teamA()[2]->lv(), 12);   // a copy of the first
        }
        EXPECT_EQ(contest.nickA(), "A");
        // Points depend on the player's entrants and not on the rivals: one entrant gives 1 even
        // against teams of three, two give 3 and three give 6.
        EXPECT_EQ(contest.points(), c.mine == 1 ? 1 : c.mine == 2 ? 1 + 2 : 1 + 2 + 3);
    }
    game->room()->tutoFlag = false;
    ASSERT_TRUE(contest.initData(vn::InContest::CONTEST_RUN, {own(1, 15), own(2, 15), own(3, 15)}, rows, 0, 15));
    // Each species is listed once, the player's first and then the rivals' in team order. A0999
    // does not appear, because it too is entered as the own species.
    EXPECT_EQ(contest.getVuviduData(), (std::vector<std::string>{vn::Main::VUVIDU_ID, "A0005", "A0007"}));
}

TEST_F(ContestEntry, RowsThatCannotMakeTheTeamsAreRefused) {
    // Without a second argument the key vuvidu_b is left out altogether.
    const auto row = [](const char* a, const char* b = nullptr) {
        eng::Json r = {{"nick", "X"}, {"user_thumb", ""}, {"vuvidu_a", a}};
        if (b) r["vuvidu_b"] = b;
        return r;
    };
    const char* good = "A0005|12|1|50|60|70";
    struct Case {
        const char* name;
        int mine;
        eng::Json rows;
    };
    // Each faulty row is paired with a good one, so one bad row is enough to refuse both teams.
    // The row without vuvidu_b is refused because two animals enter; a single entrant would not
    // need it.
    const Case cases[] = {
        {"one row", 1, eng::Json::array({row(good)})},
        {"not an array", 1, eng::Json::object()},
        {"vuvidu_b missing for two entrants", 2, eng::Json::array({row(good, good), row(good)})},
        {"five fields", 1, eng::Json::array({row(good), row("A0005|12|1|50|60")})},
        {"a level that is no number", 1, eng::Json::array({row(good), row("A0005|x|1|50|60|70")})},
        {"no species", 1, eng::Json::array({row(good), row("|12|1|50|60|70")})},
        {"seven fields", 1, eng::Json::array({row(good), row("A0005|12|1|50|60|70|1")})},
    };
    vn::InContest& contest = *game->contest();
    ASSERT_TRUE(contest.initData(vn::InContest::CONTEST_RUN, {own(1, 15)}, eng::Json::array({row(good), row(good)}), 280, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vuvidu> team;
        for (int i = 0; i < c.mine; ++i) team.push_back(own(i + 1, 15));
        // The kind and the fee both differ from the accepted call above, so a refusal that had
        // already stored part of its arguments would show up in the checks below.
        EXPECT_FALSE(contest.initData(vn::InContest::CONTEST_SLAM, team, c.rows, 999, 15));
        // The last good hand-over stays.
        EXPECT_EQ(contest.fee(), 280);
        EXPECT_EQ(contest.contestType, vn::InContest::CONTEST_RUN);
    }
}

} // namespace
