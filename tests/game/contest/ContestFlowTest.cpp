// Contests from the entry popup to the ranking: the screen host against the real server on
// loopback (fixed server clock), with relays in front of it that lose a request or its reply.
#include <algorithm>
#include <functional>
#include <optional>

#include "../content/ContentFixture.h"
#include "../net/ConnectFixture.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "ui/PopBase.h"
#include "gameManager/TrophyMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "server/service/PlayerRows.h"
#include "server/store/AccountRepo.h"
#include "server/store/PossessionRepo.h"
#include "server/store/Store.h"
#include "contest/ContestRun.h"
#include "contest/ContestSlam.h"
#include "objects/ItemBoxA.h"
#include "objects/NumObj.h"
#include "ui/PopContest.h"
#include "ui/PopRank.h"
#include "ui/PopResult.h"
#include "ui/PopRankObj.h"
#include "ui/PopTrophy.h"

namespace {

using conntest::Answer;
using conntest::ScriptedHost;
using conntest::Seen;

constexpr int64_t kNow = 1'800'000'000;  // the fixture's server clock
constexpr int64_t kLevel = 15;
constexpr int64_t kFee = 280;            // 20 gold for each level from 2 to 15

class ContestFlow : public contenttest::ContentFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(serverStarted) << serverError;
        settings().deviceId = "contest-device";
        game = &makeConnectedGame();
        connect().newUserDataDB("Nupa", "img", std::nullopt);
        pump();
        custno = vn::SaveMgr::getInstance().getCustno().value_or("");
        ASSERT_FALSE(custno.empty());
        entrantIdx = addAnimal(kLevel);
        editAccount([](srv::Account& a) {
            a.gold = 50000;
            a.ruby = 30;
            a.gdTuto = a.udTuto = "N";  // past the tutorial on the server too: its match pays no rubies
        });
        connect().getGameInfo();
        pump();
        // Past the tutorial: entering the room starts no guided tour; the promotion stays away.
        vn::DataMgr::getInstance().setTutoAct(0);
        vn::SaveMgr::getInstance().saveNewGameLoacal(true);
        request(*game, "introToGame", game->intro());
        frames(150);
        pump();
        // The check-in popup of the entry lies above the message box these tests press.
        closeEntryPopups();
        ASSERT_EQ(game->nowScreen(), "Game");
        ASSERT_EQ(vn::VuviduMgr::getInstance().getContestVuviduList().size(), 1u);
        gold0 = vn::DataMgr::getInstance().getUserGold();
        srvGold0 = serverAccount().gold;
    }

    static vn::ConnectMgr& connect() { return vn::ConnectMgr::getInstance(); }
    // Frames until no request is in flight.
    void pump() {
        for (int i = 0; i < 3000 && connect().pending() > 0; ++i) frame();
        frame();
    }

    bool transact(const std::function<bool(srv::Tx&)>& fn) {
        return server->store()->transact(srv::TxMode::Write, fn) == srv::TxStatus::Committed;
    }
    srv::Account serverAccount() { return server.account(custno).value_or(srv::Account{}); }
    void editAccount(const std::function<void(srv::Account&)>& change) {
        ASSERT_TRUE(server.editAccount(custno, change));
    }
    int64_t addAnimal(int64_t lv) {
        srv::Animal a;
        a.fcode = vn::Main::VUVIDU_ID;
        a.lv = lv;
        a.evolStop = 10;
        a.pNum = a.eNum = a.sNum = 10;
        a.regtime = kNow - 100000;
        return server.addAnimal(custno, a);
    }
    std::optional<srv::Animal> serverAnimal() { return server.animal(custno, entrantIdx); }
    void setServerRest(int64_t condt) {
        ASSERT_TRUE(server.editAnimal(custno, entrantIdx, [&](srv::Animal& a) { a.condt = condt; }));
    }
    int64_t paidResults() {
        const int64_t id = serverAccount().id;
        int64_t n = -1;
        transact([&](srv::Tx& tx) {
            auto r = tx.query("SELECT COUNT(*) FROM contest_results WHERE account_id = $1", {id});
            if (r && !r->empty()) n = r->rows[0].integer(0);
            return true;
        });
        return n;
    }

    std::shared_ptr<vn::VuviduData> entrant() { return vn::VuviduMgr::getInstance().getContestVuviduList().at(0); }
    // The contest file's stake; none without the file.
    std::optional<int64_t> stake() {
        const auto rec = storage.readRecord(vn::SaveMgr::CONTEST_FILE);
        if (!rec) return std::nullopt;
        return eng::getInt(*rec, "gold");
    }
    // The entry popup with the one grown animal, started; the reply handled.
    vn::PopContest& start() {
        vn::PopContest& pop = *game->popContest();
        pop.init();
        pop.setEntry(vn::InContest::CONTEST_SLAM, vn::VuviduMgr::getInstance().getContestVuviduList());
        pop.setConstestAniaml();
        pump();
        return pop;
    }
    // Started and drawn, ready to report.
    vn::InContest& contestDrawn() {
        start();
        runContest(*game);
        return *game->contest();
    }
    void pressOk() {
        advance(0.4);
        vn::PopMsg& box = vn::PopMsg::getInstance();
        ASSERT_TRUE(box.visible());
        tapOn(*box.okButton());
    }
    // A relay in front of the real game host; the script says what becomes of each request.
    std::string forwardToServer(const Seen& s) {
        srv::BlockingHttpClient c(server->gameUrl());
        auto r = c.post(s.target, s.body, "application/x-www-form-urlencoded");
        return r.status == 200 ? r.body : std::string();
    }

    vn::Game* game = nullptr;
    std::string custno;
    int64_t entrantIdx = 0;
    int64_t gold0 = 0, srvGold0 = 0;
};

TEST_F(ContestFlow, StartPlayEndAndTheRankingFollows) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    vn::BoardMgr& b = vn::BoardMgr::getInstance();
    connect().getRankData(vn::InContest::CONTEST_SLAM, 0);
    pump();
    EXPECT_EQ(b.getRankList(vn::InContest::CONTEST_SLAM, 0), nullptr);
    const int64_t ruby0 = serverAccount().ruby;

    vn::PopContest& pop = start();
    // The device's fee, the server's fee and the stake file agree; the entrant rests on both sides.
    EXPECT_EQ(pop.startPrice(), kFee);
    EXPECT_EQ(stake(), kFee);
    EXPECT_EQ(d.getUserGold(), gold0 - kFee);
    EXPECT_EQ(storage.readRecord(vn::SaveMgr::USERDATA_FILE).value_or(eng::Json())["gold"], gold0 - kFee);
    EXPECT_EQ(serverAccount().gold, srvGold0 - kFee);
    EXPECT_EQ(serverAnimal()->condt, kNow);
    EXPECT_GT(entrant()->condt(), 0);
    EXPECT_GT(entrant()->getLeftT(), 0);

    runContest(*game);
    vn::InContest& contest = *game->contest();
    ASSERT_EQ(game->nowScreen(), "Contest");
    EXPECT_TRUE(contest.isDraw());
    EXPECT_EQ(contest.fee(), kFee);
    EXPECT_EQ(contest.avgLv(), kLevel);
    EXPECT_EQ(contest.points(), 1);  // one entrant of star grade 1
    ASSERT_EQ(contest.rivalRows().size(), 2u);
    // One entrant of mine: each rival team has one to three.
    EXPECT_GE(contest.teamA().size(), 1u);
    EXPECT_LE(contest.teamA().size(), 3u);
    EXPECT_GE(contest.teamB().size(), 1u);
    EXPECT_LE(contest.teamB().size(), 3u);

    // A first place with 30 gold and 2 rubies collected and one power-up used.
    contest.usePowerEff(0, 0);
    contest.setResultData(2, 1, 3, 900, 30, 2);
    contest.saveResult();
    EXPECT_EQ(stake(), 0);  // settled on sending
    pump();
    const int64_t upgold = kFee * 5 + 30;
    EXPECT_EQ(contest.goldWon(), upgold);
    ASSERT_EQ(contest.resultCount(), 1);
    const eng::Json& info = contest.resultInfo();
    ASSERT_TRUE(info.is_array());
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[1], 1);  // afterrank
    EXPECT_EQ(info[2], 2);  // afterpoint: twice the star grades
    ASSERT_TRUE(info[3].is_array());
    ASSERT_EQ(info[3].size(), 1u);
    EXPECT_EQ(info[3][0]["custno"], custno);
    EXPECT_EQ(d.getUserGold(), gold0 - kFee + upgold);
    EXPECT_EQ(storage.readRecord(vn::SaveMgr::USERDATA_FILE).value_or(eng::Json())["gold"], d.getUserGold());
    EXPECT_EQ(serverAccount().gold, srvGold0 - kFee + upgold);
    EXPECT_EQ(serverAccount().ruby, ruby0 + 2);
    EXPECT_EQ(d.getUserRuby(), ruby0 + 2);
    EXPECT_EQ(vn::TrophyMgr::getInstance().trophy(), 2);
    ASSERT_NE(contest.resultPopup(), nullptr);
    EXPECT_TRUE(contest.resultPopup()->visible());
    EXPECT_EQ(contest.resultPopup()->shownScore(), 2);  // the ranking points after it

    // The first place cleared the cached board; the next fetch shows the points.
    connect().getRankData(vn::InContest::CONTEST_SLAM, 0);
    pump();
    const auto* list = b.getRankList(vn::InContest::CONTEST_SLAM, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].score, 2);
    EXPECT_EQ((*list)[0].nick, "Nupa");
    EXPECT_EQ(b.getMySlamWeekRank(), 1);
    EXPECT_EQ(b.getMySlamWeekPoint(), 2);
    EXPECT_EQ(paidResults(), 1);

    // Back in the room nothing more is credited.
    backToRoom(*game);
    ASSERT_EQ(game->nowScreen(), "Game");
    EXPECT_EQ(d.getUserGold(), gold0 - kFee + upgold);
    EXPECT_FALSE(stake());
}

// The whole road through the real screens: three animals picked in the entry popup by touch, the
// fee paid, the race played to its end by a player who jumps and spends its power-ups, the
// reward reported and the ranking of the race fetched again.
TEST_F(ContestFlow, ThreeAnimalsPickedTheRacePlayedAndTheResultRanked) {
    addAnimal(20);
    addAnimal(31);
    editAccount([](srv::Account& a) { a.powerup = 2; });
    connect().getGameInfo();
    pump();
    // The title screen lowers the game info's indicator; here the test does.
    vn::PopMsg::getInstance().hideLoading();
    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setUserGold(serverAccount().gold);
    ASSERT_EQ(vn::VuviduMgr::getInstance().getContestVuviduList().size(), 3u);
    ASSERT_EQ(d.getPowerup(), 2);
    gold0 = d.getUserGold();
    srvGold0 = serverAccount().gold;

    game->showCustomPopup("contest");
    vn::PopContest& pop = *game->popContest();
    ASSERT_TRUE(pop.visible());
    ASSERT_EQ(pop.ownList().size(), 3u);
    EXPECT_EQ(pop.ownList()[0]->lv(), 31);  // the highest level first
    EXPECT_EQ(pop.shownPowerup(), 2);
    tapOn(*pop.kindButton(vn::InContest::CONTEST_RUN));
    EXPECT_EQ(pop.contestKind(), vn::InContest::CONTEST_RUN);
    EXPECT_TRUE(pop.checkMark(1)->visible());
    EXPECT_FALSE(pop.checkMark(0)->visible());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        tapOn(*pop.listBoxes()[0]);
        ASSERT_EQ(pop.selected(), pop.listBoxes()[0]);
        ASSERT_TRUE(pop.applyButton()->visible());
        tapOn(*pop.applyButton());
        EXPECT_EQ(pop.entrants().size(), static_cast<size_t>(i + 1));
        EXPECT_TRUE(pop.slots()[static_cast<size_t>(i)]->visible());
    }
    const int64_t fee = vn::PopContest::entryFee(31) + vn::PopContest::entryFee(20) + vn::PopContest::entryFee(kLevel);
    EXPECT_EQ(pop.startPrice(), fee);
    EXPECT_EQ(pop.feeCounter()->num(), fee);
    EXPECT_TRUE(pop.ownList().empty());
    EXPECT_TRUE(pop.notice()->visible() == false);

    tapOn(*pop.startButton());
    pump();
    EXPECT_EQ(d.getUserGold(), gold0 - fee);
    EXPECT_EQ(serverAccount().gold, srvGold0 - fee);
    runContest(*game);
    vn::InContest& contest = *game->contest();
    ASSERT_EQ(game->nowScreen(), "Contest");
    ASSERT_TRUE(contest.isDraw());
    ASSERT_EQ(contest.myTeam().size(), 3u);
    EXPECT_EQ(contest.teamA().size(), 3u);
    EXPECT_EQ(contest.teamB().size(), 3u);
    EXPECT_EQ(contest.avgLv(), 22);  // ceil(66 / 3)
    auto* race = dynamic_cast<vn::ContestRun*>(contest.gameSprite());
    ASSERT_NE(race, nullptr);

    // The versus card waits for a touch; the ready armature plays, then the race runs.
    ASSERT_TRUE(contest.card()->visible());
    frames(30);
    EXPECT_FALSE(race->playing());
    tapOn(*contest.card());
    ASSERT_TRUE(advanceUntil([&] { return race->playing(); }, 5));
    EXPECT_FALSE(contest.card()->visible());
    int n = 0;
    for (; n < 12000 && race->playing(); ++n) {
        if (n % 3 == 0) race->pressJump();
        if (n % 200 == 100) race->pressPower();
        frame();
    }
    ASSERT_FALSE(race->playing()) << "the race never ended";
    EXPECT_GE(contest.powerUsed(), 1);
    ASSERT_TRUE(advanceUntil([&] { return contest.resultCount() > 0; }, 10));
    pump();
    const int place = contest.myPlace();
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 3);
    const int64_t won = vn::InContest::feeReward(fee, place) + race->gold();
    EXPECT_EQ(contest.goldWon(), won);
    EXPECT_EQ(contest.points(), place == 1 ? 2 * (1 + 1 + 3) : 0);
    EXPECT_EQ(d.getUserGold(), gold0 - fee + won);
    EXPECT_EQ(serverAccount().gold, srvGold0 - fee + won);
    EXPECT_EQ(serverAccount().powerup, 2 - contest.powerUsed());
    EXPECT_EQ(stake(), 0);
    ASSERT_EQ(contest.resultInfo().size(), 4u);
    EXPECT_EQ(contest.resultInfo()[2], contest.points());

    // The result popup's OK, live after its counters, takes the player back to the room, where the
    // ranking of the race shows the player with the points won.
    vn::PopResult& result = *contest.resultPopup();
    ASSERT_TRUE(result.visible());
    EXPECT_EQ(result.shownScore(), contest.resultInfo()[2].get<int64_t>());
    ASSERT_TRUE(advanceUntil([&] { return result.buttonsLive(); }, 5));
    tapOn(*result.okButton());
    frames(150);
    ASSERT_EQ(game->nowScreen(), "Game");
    EXPECT_EQ(d.getUserGold(), gold0 - fee + won);
    game->showCustomPopup("rank");
    pump();
    vn::PopRank& rank = *static_cast<vn::PopRank*>(game->getCustomPopup("rank"));
    EXPECT_EQ(rank.shownKind(), vn::InContest::CONTEST_SLAM);
    tapOn(*rank.kindButton(vn::InContest::CONTEST_RUN));
    pump();
    ASSERT_EQ(rank.shownKind(), vn::InContest::CONTEST_RUN);
    ASSERT_EQ(rank.shownRows().size(), 1u);
    EXPECT_EQ(rank.shownRows()[0].nick, "Nupa");
    EXPECT_EQ(rank.shownRows()[0].score, contest.points());
    EXPECT_EQ(rank.myRow()->getScore(), contest.points());
    EXPECT_EQ(rank.shownMyRank(), 1);
    EXPECT_TRUE(rank.rows()[0]->visible());
    EXPECT_FALSE(rank.rows()[1]->visible());
}

// The pushing contest through the same screens: one animal, a player who charges and spends its
// power-up, the reward of its place, the result popup and its OK back to the room.
TEST_F(ContestFlow, PushingContestPlayedToItsResult) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    start();
    runContest(*game);
    vn::InContest& contest = *game->contest();
    ASSERT_TRUE(contest.isDraw());
    auto* slam = dynamic_cast<vn::ContestSlam*>(contest.gameSprite());
    ASSERT_NE(slam, nullptr);
    tapOn(*contest.card());
    ASSERT_TRUE(advanceUntil([&] { return slam->playing(); }, 5));
    for (int n = 0; n < 60 * 60 * 8 && slam->playing(); ++n) {
        if (n % 7 == 0) slam->slamMyVuvidu();
        if (n % 500 == 250) slam->pressPower();
        frame();
    }
    ASSERT_FALSE(slam->playing()) << "the contest never ended";
    ASSERT_TRUE(advanceUntil([&] { return contest.resultCount() > 0; }, 10));
    const int place = contest.myPlace();
    const int64_t won = vn::InContest::feeReward(kFee, place) + slam->gold();
    EXPECT_EQ(contest.goldWon(), won);
    EXPECT_EQ(contest.points(), place == 1 ? 2 : 0);
    EXPECT_EQ(d.getUserGold(), gold0 - kFee + won);
    EXPECT_EQ(serverAccount().gold, srvGold0 - kFee + won);
    EXPECT_EQ(vn::TrophyMgr::getInstance().trophy(), place == 1 ? 2 : place == 2 ? 1 : 0);
    vn::PopResult& result = *contest.resultPopup();
    ASSERT_TRUE(result.visible());
    ASSERT_TRUE(advanceUntil([&] { return result.buttonsLive(); }, 5));
    tapOn(*result.okButton());
    frames(150);
    EXPECT_EQ(game->nowScreen(), "Game");
    EXPECT_EQ(d.getUserGold(), gold0 - kFee + won);
    EXPECT_FALSE(stake());
}

// A contest left without its end (the application closed in it) gives its stake back in the room.
TEST_F(ContestFlow, StakeOfAContestThatNeverEndedComesBackInTheRoom) {
    contestDrawn();
    ASSERT_TRUE(game->contest()->isDraw());
    EXPECT_EQ(stake(), kFee);
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0 - kFee);
    backToRoom(*game);
    ASSERT_EQ(game->nowScreen(), "Game");
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0);
    EXPECT_FALSE(stake());
}

// The fifth trophy opens the bonus in earn mode 2.8 s after the result; during the pause that
// follows a first place earns none.
TEST_F(ContestFlow, FifthTrophyOpensTheBonusAndThePauseHoldsTheNext) {
    ASSERT_TRUE(storage.writeRecord(vn::TrophyMgr::TROPHY_FILE, {{"trophy", 4}, {"start_t", 0}}));
    vn::TrophyMgr& t = vn::TrophyMgr::getInstance();
    t.loadTrophyData();
    vn::InContest& contest = contestDrawn();
    contest.setResultData(2, 1, 3, 900, 0, 0);
    contest.saveResult();
    pump();
    ASSERT_EQ(contest.resultCount(), 1);
    EXPECT_EQ(t.trophy(), 0);
    EXPECT_GE(t.getLeftT(), vn::TrophyMgr::DELAY_T - 5);
    vn::PopTrophy& bonus = *game->popTrophy();
    advance(2.7);
    EXPECT_FALSE(bonus.visible());
    advance(0.2);
    EXPECT_TRUE(bonus.visible());
    EXPECT_EQ(bonus.mode(), 1);

    backToRoom(*game);
    setServerRest(0);
    entrant()->setCondt(0);
    contestDrawn();
    ASSERT_TRUE(contest.isDraw());
    contest.setResultData(2, 1, 3, 900, 0, 0);
    contest.saveResult();
    pump();
    ASSERT_EQ(contest.resultCount(), 2);
    EXPECT_EQ(t.trophy(), 0);
}

struct LostEnd {
    const char* name;
    int lost;            // attempts that fail before one gets through
    bool reachesServer;  // a failed attempt is paid and only its reply is lost
};

class ContestEndLost : public ContestFlow, public ::testing::WithParamInterface<LostEnd> {};

TEST_P(ContestEndLost, ResentUntilItArrivesAndPaidOnce) {
    const LostEnd& c = GetParam();
    vn::InContest& contest = contestDrawn();
    ASSERT_TRUE(contest.isDraw());
    ScriptedHost relay([&](const Seen& s, size_t i) {
        if (static_cast<int>(i) < c.lost) {
            if (c.reachesServer) forwardToServer(s);
            return Answer{500, ""};
        }
        const std::string body = forwardToServer(s);
        return body.empty() ? Answer{502, ""} : Answer{200, body};
    });
    connect().setSettings({relay.url(), server->portalUrl()});

    contest.setResultData(3, 2, 1, 500, 10, 0);
    contest.saveResult();
    pump();
    const int64_t upgold = kFee * 2 + 10;
    vn::PopMsg& box = vn::PopMsg::getInstance();
    for (int attempt = 0; attempt < c.lost; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(box.visible());
        EXPECT_EQ(box.type(), "conn_resave");
        EXPECT_EQ(stake(), 0);
        EXPECT_EQ(contest.resultCount(), 0);
        EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0 - kFee);
        EXPECT_EQ(paidResults(), c.reachesServer ? 1 : 0);
        pressOk();
        pump();
    }
    const auto seen = relay.seen();
    ASSERT_EQ(seen.size(), static_cast<size_t>(c.lost + 1));
    for (const auto& s : seen) {
        EXPECT_EQ(s.target, seen[0].target);
        EXPECT_EQ(s.body, seen[0].body);
    }
    EXPECT_EQ(contest.resultCount(), 1);
    EXPECT_FALSE(box.visible() && box.type() == "conn_resave");
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0 - kFee + upgold);
    EXPECT_EQ(serverAccount().gold, srvGold0 - kFee + upgold);
    EXPECT_EQ(paidResults(), 1);
    // Second place: one trophy, no points.
    EXPECT_EQ(vn::TrophyMgr::getInstance().trophy(), 1);
    EXPECT_EQ(contest.resultInfo()[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Contest, ContestEndLost,
                         ::testing::Values(LostEnd{"NeverArrived", 1, false}, LostEnd{"ReplyLost", 1, true},
                                           LostEnd{"RepliesLostThreeTimes", 3, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A report the server refuses leaves nothing to show: after its message the player is back in
// the room, with the stake settled and nothing more credited.
TEST_F(ContestFlow, RefusedReportReturnsToTheRoomAfterItsMessage) {
    vn::InContest& contest = contestDrawn();
    ASSERT_TRUE(contest.isDraw());
    ScriptedHost relay([](const Seen&, size_t) { return Answer{200, conntest::envelope("end_contest", "E9004")}; });
    connect().setSettings({relay.url(), server->portalUrl()});
    contest.setResultData(2, 1, 3, 900, 30, 0);
    contest.saveResult();
    pump();
    vn::PopMsg& box = vn::PopMsg::getInstance();
    ASSERT_TRUE(box.visible());
    EXPECT_EQ(box.type(), "network_err_intro");
    EXPECT_EQ(contest.resultCount(), 0);
    pressOk();
    frames(150);
    EXPECT_EQ(game->nowScreen(), "Game");
    EXPECT_FALSE(game->cover()->visible());
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0 - kFee);
    EXPECT_FALSE(stake());
}

// Rival rows the contest cannot be played with cost nothing and leave the player in the room.
TEST_F(ContestFlow, UnplayableRivalRowsTakeNoFee) {
    ScriptedHost relay([&](const Seen& s, size_t) {
        const std::string body = forwardToServer(s);
        auto reply = nlohmann::json::parse(body, nullptr, false);
        if (reply.is_object() && reply.contains("result")) reply["result"]["u_result"][1]["vuvidu_a"] = "A0005|x|0|1|1|1";
        return Answer{200, reply.dump()};
    });
    connect().setSettings({relay.url(), server->portalUrl()});
    start();
    frames(120);
    EXPECT_EQ(game->nowScreen(), "Game");
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "network_err_continue");
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0);
    EXPECT_EQ(stake(), 0);
    game->room()->initialize();
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0);
}

struct FailedStart {
    const char* name;
    bool resting;     // the server still has the entrant resting and refuses
    const char* message;
};

class ContestStartFails : public ContestFlow, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(ContestStartFails, NoStakeNoGoldTakenNoContest) {
    const FailedStart& c = GetParam();
    std::optional<ScriptedHost> relay;
    if (c.resting) {
        setServerRest(kNow);
    } else {
        relay.emplace([](const Seen&, size_t) { return Answer{500, ""}; });
        connect().setSettings({relay->url(), server->portalUrl()});
    }
    const int64_t condt0 = entrant()->condt();
    start();
    frames(60);
    EXPECT_EQ(vn::PopMsg::getInstance().type(), c.message);
    EXPECT_FALSE(stake());
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0);
    EXPECT_EQ(serverAccount().gold, srvGold0);
    EXPECT_EQ(entrant()->condt(), condt0);
    EXPECT_EQ(game->nowScreen(), "Game");
    EXPECT_FALSE(game->changing());
    EXPECT_EQ(game->contest()->rivalRows().size(), 0u);
    // The room shown next credits nothing.
    game->room()->initialize();
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0);
}

INSTANTIATE_TEST_SUITE_P(Contest, ContestStartFails,
                         ::testing::Values(FailedStart{"Refused", true, "network_err_intro"},
                                           FailedStart{"NoReply", false, "network_err_continue"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct PowerupBuy {
    const char* name;
    const char* buyType;
    int64_t serverRuby;
    int64_t rubyAfter;
    int powerupAfter;
    const char* message;
};

class PowerupShop : public ContestFlow, public ::testing::WithParamInterface<PowerupBuy> {};

// The shown rubies follow the server's word whether it sold or refused.
TEST_P(PowerupShop, BuyingSetsRubiesAndTheCountFromTheReply) {
    const PowerupBuy& c = GetParam();
    editAccount([&](srv::Account& a) {
        a.ruby = c.serverRuby;
        a.powerup = 1;
    });
    vn::DataMgr::getInstance().setUserRuby(999);
    vn::DataMgr::getInstance().setPowerup(1);
    const auto buys = [] {
        const auto& played = vn::SoundMgr::getInstance().played();
        return std::count(played.begin(), played.end(), vn::SoundMgr::SOUND_BUY);
    };
    const auto buys0 = buys();
    connect().buyPowerup(c.buyType);
    pump();
    EXPECT_EQ(vn::PopMsg::getInstance().type(), c.message);
    EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), c.rubyAfter);
    EXPECT_EQ(vn::DataMgr::getInstance().getPowerup(), c.powerupAfter);
    const bool sold = std::string(c.message) == "succ_inapp";
    EXPECT_EQ(game->popContest()->shownPowerup(), sold ? c.powerupAfter : 0);
    EXPECT_EQ(buys() - buys0, sold ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Contest, PowerupShop,
                         ::testing::Values(PowerupBuy{"SmallPack", "power3", 30, 20, 3, "succ_inapp"},
                                           PowerupBuy{"LargePack", "power10", 60, 10, 13, "succ_inapp"},
                                           PowerupBuy{"TooFewRubies", "power10", 40, 40, 1, "not_enough_ruby"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct RestRelease {
    enum Target { Own, Helper, Unknown };
    const char* name;
    Target target;
    int64_t serverRuby;
    bool released;
    int64_t rubyAfter;    // the device starts with 50
    const char* message;  // "" for none
};

class RestLift : public ContestFlow, public ::testing::WithParamInterface<RestRelease> {
protected:
    // A resting helper of the player's, on the server and in the registry. It is the account's
    // first helper, added after the own entrant: numbered apart from own animals, each from 1,
    // it would carry the entrant's index.
    int64_t addRestingHelper() {
        srv::Helper h;
        h.fcode = "R0029";
        h.lv = kLevel;  // the entrant's rest, the entrant's price
        h.condt = kNow;
        h.accountId = serverAccount().id;
        h.idx = server.addHelper(custno, h);
        auto row = eng::parseJson(nlohmann::json::array({srv::helperRow(h)}).dump());
        vn::VuviduMgr::getInstance().initHelperVuviduData(row.value_or(eng::Json::array()));
        return h.idx;
    }
    std::optional<srv::Helper> serverHelper(int64_t idx) { return server.helper(custno, idx); }
};

TEST_P(RestLift, RubiesEndARestOnlyOnTheServersWord) {
    const RestRelease& c = GetParam();
    setServerRest(kNow);
    entrant()->setCondt(vn::BoardMgr::getInstance().getSvrTime());
    const int64_t helperIdx = c.target == RestRelease::Helper ? addRestingHelper() : 0;
    editAccount([&](srv::Account& a) { a.ruby = c.serverRuby; });
    vn::DataMgr::getInstance().setUserRuby(50);
    const std::string before = vn::PopMsg::getInstance().type();
    const int64_t idx = c.target == RestRelease::Own ? entrantIdx : c.target == RestRelease::Helper ? helperIdx : entrantIdx + 1000;
    connect().removeLimitContest(idx, 2);
    pump();
    const bool ownReleased = c.released && c.target == RestRelease::Own;
    EXPECT_EQ(entrant()->condt() == 0, ownReleased);
    EXPECT_EQ(serverAnimal()->condt == 0, ownReleased);
    if (c.target == RestRelease::Helper) {
        const auto helpers = vn::VuviduMgr::getInstance().getHelperVuviduData();
        ASSERT_EQ(helpers.size(), 1u);
        EXPECT_EQ(helpers[0]->condt() == 0, c.released);
        ASSERT_TRUE(serverHelper(helperIdx));
        EXPECT_EQ(serverHelper(helperIdx)->condt == 0, c.released);
    }
    EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), c.rubyAfter);
    EXPECT_EQ(vn::PopMsg::getInstance().type(), *c.message ? std::string(c.message) : before);
}

INSTANTIATE_TEST_SUITE_P(Contest, RestLift,
                         ::testing::Values(RestRelease{"Released", RestRelease::Own, 10, true, 8, ""},
                                           RestRelease{"HelperReleased", RestRelease::Helper, 10, true, 8, ""},
                                           RestRelease{"TooFewRubies", RestRelease::Own, 1, false, 1, "not_enough_ruby"},
                                           RestRelease{"UnknownAnimal", RestRelease::Unknown, 10, false, 50, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
