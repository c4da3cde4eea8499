// Check-in, adoption, box, level save, sale, evolution, upgrade report and packs against the
// real server: what the client keeps in memory and on disk after each answer.
#include <any>

#include "custom/InGameConst.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/RoomMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ani/VuviduAni.h"
#include "tests/game/net/RoomFixture.h"
#include "ui/PopAttend.h"
#include "ui/PopEvol.h"

using namespace vn;

namespace {

// Gives the tests typed access to the two popups whose content they check. A typical test prepares
// the account with edit() or addAnimal(), sends one request through connect(), and lets settle()
// carry it to its answer. It then compares three places: the client's memory, the stored files and
// the server's account. Animals added on the server need a relogin() before the client can look
// them up.
class RoomRequestTest : public roomtest::RoomFixture {
protected:
    // The cast is dereferenced at once, so the popup has to be registered under "attend" before
    // the first use. evolPop() hands out a pointer instead, because evolVuvidu() takes one.
    PopAttend& attendPop() { return *dynamic_cast<PopAttend*>(game->getCustomPopup("attend")); }
    PopEvol* evolPop() { return dynamic_cast<PopEvol*>(game->getCustomPopup("evol")); }
};

// Two calls on the same day: the first pays out and the second must repeat the state without
// crediting anything again.
TEST_F(RoomRequestTest, CheckInAppliesItsStateOnTheFirstAndTheRepeatedCallOfADay) {
    // These amounts wait on the server's account and reach the purse with the check-in: 100000 +
    // 300 gold gives 100300, and 500 + 40 feed gives 540.
    edit([](srv::Account& a) {
        a.upGold = 300;
        a.upFeed = 40;
    });
    // Set on the client alone, so a reply that touched the ruby lottery's count would show up
    // below.
    data().setFree_draw_r1(2);
    connect().connAttend();
    settle();
    // Read after settle(), so rubies, powerup and free draws are compared with what the server
    // holds once the day is paid, not with fixed figures.
    const srv::Account a = account();
    EXPECT_EQ(attendPop().openCount(), 1);
    // The first check-in stamps day 1 and pays day 1 of the default table.
    EXPECT_EQ(attendPop().count(), 0);
    // Slots count from 0: the first day is slot 0, and slot 1 must still be unreached.
    EXPECT_EQ(attendPop().todaySlot(), 0);
    EXPECT_TRUE(attendPop().slotReached(0));
    EXPECT_FALSE(attendPop().slotReached(1));
    EXPECT_EQ(attendPop().todayRuby(), 1);
    EXPECT_EQ(attendPop().premiumRuby(), 0);
    EXPECT_FALSE(attendPop().event());
    EXPECT_EQ(data().getUserRuby(), a.ruby);
    EXPECT_EQ(data().getPowerup(), a.powerup);
    EXPECT_EQ(data().getFree_draw_g1(), a.freeDrawG1);
    EXPECT_EQ(data().getFree_draw_g2(), a.freeDrawG2);
    EXPECT_EQ(data().getFree_draw_r1(), 2);  // the ruby lottery's are not the check-in's
    EXPECT_EQ(data().getUserGold(), 100300);
    EXPECT_EQ(data().getUserFeed(), 540);
    EXPECT_EQ(purseGold(), 100300);
    EXPECT_TRUE(room->freeDrawBadge());
    EXPECT_TRUE(rec.messages().empty());
    expectSettled();
    const eng::Json body = lastSent("attend");
    EXPECT_EQ(body.at("premium_flag"), false);
    EXPECT_EQ(body.at("gcode"), Main::GAME_ID);
    EXPECT_EQ(body.at("reward_app"), "");

    // The same day again ("E1003"): no rubies for today in the popup, the state still applied,
    // and the purse file written although nothing was added.
    storage.remove(SaveMgr::USERDATA_FILE);
    // Changed behind the client's back, so the 77 expected below can come only from the second
    // reply.
    edit([](srv::Account& acc) { acc.ruby = 77; });
    connect().connAttend();
    settle();
    EXPECT_EQ(attendPop().openCount(), 2);
    EXPECT_EQ(attendPop().count(), 0);
    EXPECT_EQ(attendPop().todaySlot(), 0);
    EXPECT_EQ(attendPop().todayRuby(), 0);
    EXPECT_EQ(attendPop().premiumRuby(), 0);
    EXPECT_EQ(data().getUserRuby(), 77);
    // Still 100300 and not 100600: the waiting 300 gold was handed over by the first call.
    EXPECT_EQ(data().getUserGold(), 100300);
    // The file was removed before the second call, so reading the figure here proves that it was
    // written again.
    EXPECT_EQ(purseGold(), 100300);
    EXPECT_TRUE(rec.messages().empty());
    expectSettled();
}

// The price leaves memory at once while the purse file stays behind. The animal file, in contrast,
// already lists the new animal.
TEST_F(RoomRequestTest, AdoptionPlacesABoxAndTakesGoldWithoutWritingThePurse) {
    addAnimal(3);
    relogin();
    // The price index used here follows the number of animals already held: one animal gives index
    // 1, and the later calls use 2 and 3.
    const int64_t price = InGameConst::VUVIDU_BUY_PRICE[1];
    connect().buyVuvidu(price);
    settle();
    ASSERT_EQ(animals().getMyVuviduNum(), 2);
    // A new animal is appended, so the last record is the adopted one. Its level 0 is the state of
    // an unopened box, which the box test below raises to 1.
    const auto& fresh = animals().getMyVuviduData().back();
    EXPECT_EQ(fresh->lv(), 0);
    EXPECT_EQ(fresh->exp(), 0);
    EXPECT_EQ(fresh->goldT(), roomtest::kNow);
    EXPECT_EQ(fresh->regtime(), roomtest::kNow);
    ASSERT_TRUE(serverAnimal(fresh->idx()));
    VuviduAni* actor = animals().getVuviduAniAsData(fresh.get());
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->isMini());
    EXPECT_EQ(animalFileIdx().back(), fresh->idx());
    EXPECT_EQ(data().getUserGold(), 100000 - price);
    // The file keeps the old 100000 although memory has already paid. A change that saves the
    // purse on adoption would break this line.
    EXPECT_EQ(purseGold(), 100000);
    EXPECT_EQ(room->shownVuviduNum(), 2);
    EXPECT_EQ(room->shownVuviduMax(), animals().getMyVuviduMaxNum());
    expectSettled();

    // The room holds three at its first level: the next adoption is refused.
    connect().buyVuvidu(InGameConst::VUVIDU_BUY_PRICE[2]);
    settle();
    // Makes sure the second adoption went through. Otherwise the room would hold two animals and
    // the next call would not meet the limit.
    ASSERT_TRUE(rec.messages().empty());
    // The whole state is compared, so a refused adoption may not change gold, the purse file or
    // anything else the snapshot holds.
    const State full = state();
    connect().buyVuvidu(InGameConst::VUVIDU_BUY_PRICE[3]);
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"buy_vuvidu_max"});
    EXPECT_EQ(state(), full);
    expectSettled();
}

// The same box is tried twice, first with too few rubies and then with enough, so the refusal must
// leave both record and actor usable for the second try.
TEST_F(RoomRequestTest, BoxOpenedForRubiesOrRefusedForTooFew) {
    const int64_t idx = addAnimal(0);
    relogin();
    // The opening needs the record and its actor: the record takes the new level, and the actor
    // counts the box openings it has played.
    VuviduAni* actor = RoomMgr::getInstance().makeVuvidu(true, animal(idx));
    ASSERT_NE(actor, nullptr);

    // Sets the client's figure and the account's together, unlike edit() further down, which
    // changes the account alone.
    setRuby(5);
    connect().openVuviduBoxRuby(animal(idx).get(), actor);
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"not_enough_ruby"});
    EXPECT_EQ(animal(idx)->lv(), 0);
    EXPECT_EQ(actor->boxOpens(), 0);
    expectSettled();

    rec.events.clear();
    edit([](srv::Account& a) { a.ruby = 30; });  // the client's figure is stale: the reply's wins
    // The client still believes in 5 rubies here. That the box opens anyway shows that the request
    // is sent regardless and the server's 30 decide.
    connect().openVuviduBoxRuby(animal(idx).get(), actor);
    settle();
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(animal(idx)->lv(), 1);
    EXPECT_EQ(animal(idx)->goldT(), roomtest::kNow);
    EXPECT_EQ(actor->boxOpens(), 1);
    // Counted from the server's 30, not from the client's 5, so the balance is taken from the
    // reply and not reduced locally.
    EXPECT_EQ(data().getUserRuby(), 30 - InGameConst::OPEN_BOX_RUBY);
    EXPECT_EQ(data().getUserRuby(), account().ruby);
    EXPECT_EQ(animalFileIdx(), std::vector<int64_t>{idx});
    EXPECT_EQ(serverAnimal(idx)->lv, 1);
    expectSettled();
}

// The level is raised locally first and reported afterwards. The test covers both answers: an
// accepted save, which brings back new stats, and a refused one, which leaves the local level
// ahead of the server's.
TEST_F(RoomRequestTest, LevelSaveTakesTheServersStatsOrKeepsTheRaisedLevelSilently) {
    const int64_t idx = addAnimal(5);
    relogin();
    // Removed so that the purse figure read after the save can come only from a fresh write.
    storage.remove(SaveMgr::USERDATA_FILE);
    animal(idx)->setLv(6);
    connect().saveOneVuvidu(animal(idx).get());
    settle();
    // A copy, because the refused save further down is compared with these same stats.
    const srv::Animal stored = *serverAnimal(idx);
    EXPECT_EQ(stored.lv, 6);
    // The client raised the level alone; the three stats must follow the server's record after the
    // answer.
    EXPECT_EQ(animal(idx)->p_num(), stored.pNum);
    EXPECT_EQ(animal(idx)->e_num(), stored.eNum);
    EXPECT_EQ(animal(idx)->s_num(), stored.sNum);
    EXPECT_NE(stored.pNum, 10);
    EXPECT_EQ(purseGold(), 100000);
    EXPECT_EQ(animalFileIdx(), std::vector<int64_t>{idx});
    EXPECT_EQ(rec.count("show"), 0u);  // no indicator
    EXPECT_GT(room->statusUpdates(), 0);

    // Past the evolution stop the server refuses; the local level stays raised, nothing is written.
    storage.remove(SaveMgr::USERDATA_FILE);
    storage.remove(SaveMgr::VUVIDU_FILE);
    // The server still stores level 6 at this point. The evolution test shows that the step from
    // 10 to 11 belongs to an evolution, so a plain save of 11 is turned down.
    animal(idx)->setLv(11);
    connect().saveOneVuvidu(animal(idx).get());
    settle();
    EXPECT_EQ(animal(idx)->lv(), 11);
    // The stats stay those of the last accepted save, although the local level is now 11.
    EXPECT_EQ(animal(idx)->p_num(), stored.pNum);
    // Both files were removed before the call, so their absence proves that a refused save writes
    // neither of them.
    EXPECT_FALSE(file(SaveMgr::USERDATA_FILE));
    EXPECT_FALSE(file(SaveMgr::VUVIDU_FILE));
    EXPECT_EQ(serverAnimal(idx)->lv, 6);
    EXPECT_TRUE(rec.messages().empty());
    expectSettled();
}

// Covers an accepted sale and one for an animal known to the client alone. The credited gold stays
// in memory; the purse file is not touched.
TEST_F(RoomRequestTest, SaleRemovesTheAnimalAndCreditsGoldUnsaved) {
    const int64_t idx = addAnimal(7);
    relogin();
    VuviduAni* actor = RoomMgr::getInstance().makeVuvidu(true, animal(idx));
    ASSERT_NE(actor, nullptr);
    // The title screen's display animals are listed too; the sold one leaves the list.
    const size_t listed = animals().getMyVuviduAni().size();
    connect().sellVuvidu(animal(idx));
    settle();
    EXPECT_EQ(animal(idx), nullptr);
    // A lookup with null must find nothing, even though the actors left in the list carry null as
    // their data.
    EXPECT_EQ(animals().getVuviduAniAsData(nullptr), nullptr);
    EXPECT_EQ(animals().getMyVuviduAni().size(), listed - 1);
    // No remaining actor may still point at a record, least of all at the sold one.
    for (const VuviduAni* a : animals().getMyVuviduAni()) EXPECT_EQ(a->getVuviduData(), nullptr);
    // The level 7 animal brings 700 gold, so memory shows 100700 while the file checked next still
    // says 100000.
    EXPECT_EQ(data().getUserGold(), 100000 + 700);
    EXPECT_EQ(purseGold(), 100000);
    EXPECT_EQ(room->shownVuviduNum(), 0);
    EXPECT_FALSE(serverAnimal(idx));
    expectSettled();

    // An animal the server does not hold ("E4001"): the title-screen message, nothing removed.
    auto ghost = std::make_shared<VuviduData>(987654, std::nullopt, 0, 0, 4, 0, 1, 1, 1, 0, 0, 0);
    animals().inputMyVuviduData(ghost);
    // Taken after the ghost was added, so an equal state afterwards means that the ghost is still
    // listed too.
    const State before = state();
    connect().sellVuvidu(ghost);
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_intro"});
    EXPECT_EQ(state(), before);
    expectSettled();
}

// One pairing of target and material. With materialOnServer false the material exists on the
// client alone, and evolves selects which set of checks applies.
struct EvolCase {
    const char* name;
    int64_t targetLv, materialLv;
    bool materialOnServer;
    bool evolves;
};

// All cases run on one account, so animals from earlier cases stay on it. The checks therefore
// look animals up by idx or compare with a snapshot taken in the same round.
TEST_F(RoomRequestTest, EvolutionOfTwoAnimalsAtAStopAndItsRefusals) {
    const EvolCase cases[] = {
        {"material unknown (E4001)", 10, 10, false, false},
        {"levels differ (E4002)", 10, 9, true, false},
        {"two at level 10", 10, 10, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t target = addAnimal(c.targetLv);
        const int64_t material = c.materialOnServer ? addAnimal(c.materialLv) : 0;
        relogin();
        // Done after relogin(), so the client's list is already loaded from the server when the
        // unknown animal joins it.
        if (!c.materialOnServer)
            animals().inputMyVuviduData(
                std::make_shared<VuviduData>(876543, std::nullopt, 0, 0, 10, 0, 1, 1, 1, 0, 0, 0));
        // Holds a share of the record for the whole round. The call gets a raw pointer, and a
        // successful evolution takes the material out of the client's list.
        const auto matRecord = c.materialOnServer ? animal(material) : animal(876543);
        // Depends on the level before the evolution, 10 in each case, because a successful target
        // already stands at 11 when the gold is checked.
        const int64_t price = VuviduMgr::getLvEvolPrice(static_cast<int>(c.targetLv));
        // The popup has to be open with the target's actor before the request, since the evolution
        // and its sound are played there.
        game->showCustomPopup("evol", animals().makeMyVuviduAni(false, animal(target)));
        const auto& played = SoundMgr::getInstance().played();
        // Counts afresh on each call, because played refers to the live list. Only the difference
        // matters, so sounds from earlier rounds do no harm.
        const auto evolSounds = [&] { return std::count(played.begin(), played.end(), SoundMgr::SOUND_EVOL_1); };
        const auto soundsBefore = evolSounds();
        const State before = state();
        connect().evolVuvidu(animal(target).get(), matRecord.get(), price, evolPop());
        settle();
        if (c.evolves) {
            EXPECT_TRUE(rec.messages().empty());
            EXPECT_EQ(animal(target)->lv(), 11);
            EXPECT_EQ(animal(target)->p_num(), serverAnimal(target)->pNum);
            EXPECT_EQ(animal(material), nullptr);
            EXPECT_EQ(data().getUserGold(), before.gold - price);
            EXPECT_EQ(purseGold(), before.purseGold);
            const auto file = animalFileIdx();
            // The material must be gone from the file, and the target must appear exactly once,
            // neither lost nor written twice.
            EXPECT_EQ(std::count(file.begin(), file.end(), material), 0);
            EXPECT_EQ(std::count(file.begin(), file.end(), target), 1);
            EXPECT_EQ(room->shownVuviduNum(), animals().getMyVuviduNum());
            // The open popup plays the evolution.
            EXPECT_EQ(evolSounds(), soundsBefore + 1);
        } else {
            EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_intro"});
            EXPECT_EQ(state(), before);
            EXPECT_EQ(evolSounds(), soundsBefore);
        }
        expectSettled();
        // Without this, the message of a refused case would still be recorded and the successful
        // one would fail its check for no messages.
        rec.events.clear();
    }
}

// The levels are set on the client and taken over by the server as sent. The gold travels in the
// same request, unchanged at 100000.
TEST_F(RoomRequestTest, UpgradeReportCarriesTheLevelsAsTheyAre) {
    data().setRoomLv(3);
    data().setFeedMakerLv(2);
    connect().upgradeShop();
    settle();
    EXPECT_EQ(account().roomLv, 3);
    EXPECT_EQ(account().feedMakerLv, 2);
    EXPECT_EQ(lastSent("shop_upgrade").at("gold"), 100000);
    EXPECT_TRUE(rec.messages().empty());
    expectSettled();
}

// The expected amounts are totals after the purchase, not differences, so each row builds on the
// one before.
struct PackCase {
    const char* type;
    int index;
    int64_t expectFeed, expectGold;
    int pileFrame;
};

// The order of the cases matters: the gold row still expects the feed bought in the first round.
TEST_F(RoomRequestTest, FeedAndGoldPacksAddTheServersAmountAndSaveThePurse) {
    // A pack is worth its value plus its bonus, both taken from the same index.
    const int64_t feedPack = InGameConst::SHOP_FEED_VALUE[5] + InGameConst::SHOP_FEED_BONUS[5];
    const int64_t goldPack = InGameConst::SHOP_GOLD_VALUE[5] + InGameConst::SHOP_GOLD_BONUS[5];
    const PackCase cases[] = {
        {"feed", 5, 500 + feedPack, 100000, 1},
        {"gold", 5, 500 + feedPack, 100000 + goldPack, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        connect().chargeFeedGold(c.type, c.index);
        settle();
        EXPECT_TRUE(rec.messages().empty());
        EXPECT_EQ(data().getUserFeed(), c.expectFeed);
        EXPECT_EQ(data().getUserGold(), c.expectGold);
        EXPECT_EQ(purseGold(), c.expectGold);
        // purseGold() covers the gold only, so the feed is read from the stored file directly.
        EXPECT_EQ(eng::getInt(*file(SaveMgr::USERDATA_FILE), "feed"), c.expectFeed);
        EXPECT_EQ(data().getUserRuby(), account().ruby);
        EXPECT_EQ(room->feedPileFrame(), c.pileFrame);
        expectSettled();
    }
    // One feed and one gold pack are subtracted at twice the feed price, so this holds as long as
    // both packs at index 5 cost the same.
    EXPECT_EQ(data().getUserRuby(), 500 - 2 * InGameConst::SHOP_FEED_PRICE[5]);
}

// Answers the real server never gives for this flag, from a scripted host.
TEST_F(RoomRequestTest, PackAnswersOutsideTheServersRepertoire) {
    // Chooses the answer by the pack type asked for: a feed request is refused with "E1001", and
    // any other is accepted but names the type "ruby". One host thus serves both halves of the
    // test.
    conntest::ScriptedHost host([](const conntest::Seen& s, size_t) {
        const auto body = eng::parseJson(s.myObject);
        return conntest::Answer{200, eng::getText(*body, "charge_type") == "feed"
                                         ? conntest::envelope("charge_feed_gold", "E1001", R"({"ruby":1})")
                                         : conntest::envelope("charge_feed_gold", "TRUE",
                                                              R"({"charge_type":"ruby","charge_amount":"999","ruby":"42"})")};
    });
    // Both addresses lead to the scripted host, so the embedded server sees none of the requests
    // that follow.
    connect().setSettings({host.url(), host.url()});
    // One below the first threshold of 100, so even a single unit of feed added by mistake would
    // change the pile's frame.
    data().setUserFeed(99);
    room->updateStageFeed();
    EXPECT_EQ(room->feedPileFrame(), 0);

    connect().chargeFeedGold("feed", 0);
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_intro"});
    // The refusal carries a ruby figure of 1, which must be ignored: the balance stays at 500.
    EXPECT_EQ(data().getUserRuby(), 500);
    expectSettled();

    // A pack type the client does not know adds nothing, yet the rubies follow.
    rec.events.clear();
    connect().chargeFeedGold("gold", 0);
    settle();
    EXPECT_TRUE(rec.messages().empty());
    // The balance arrives as the text "42" and is still taken over as a number, although the
    // pack's 999 is credited neither to feed nor to gold.
    EXPECT_EQ(data().getUserRuby(), 42);
    EXPECT_EQ(data().getUserFeed(), 99);
    EXPECT_EQ(data().getUserGold(), 100000);
    EXPECT_EQ(room->feedPileFrame(), 0);

    // The pile's thresholds.
    for (auto [feed, frame] : {std::pair{99, 0}, {100, 1}, {9999, 1}, {10000, 2}}) {
        // The values sit on both sides of each limit: 99 gives frame 0, 100 and 9999 give frame 1,
        // and 10000 gives frame 2.
        data().setUserFeed(feed);
        room->updateStageFeed();
        EXPECT_EQ(room->feedPileFrame(), frame) << feed;
    }
}

} // namespace

namespace {

// The reply names 5 rubies for today and 2 premium ones, yet "E1003" marks the day as already
// paid, so the popup must show 0 for both.
TEST_F(RoomRequestTest, RepeatedCheckInShowsNoRubiesForTodayWhateverTheReplyCarries) {
    conntest::ScriptedHost host([](const conntest::Seen&, size_t) {
        return conntest::Answer{
            200, conntest::envelope("attend", "E1003",
                                    R"({"app_attend_cnt":"4","attend_ruby":5,"evt_flag":"true","premium_ruby":2,)"
                                    R"("ruby":"12","powerup":3,"user_free_g1":0,"user_free_g2":0,"user_upgold":0,"user_upfeed":0})")};
    });
    connect().setSettings({host.url(), host.url()});
    connect().connAttend();
    settle();
    // The reply mixes texts and plain numbers: "4" and "12" are read as numbers, "true" as a flag,
    // and the powerup comes as a bare 3.
    EXPECT_EQ(attendPop().count(), 4);
    EXPECT_EQ(attendPop().todayRuby(), 0);
    EXPECT_EQ(attendPop().premiumRuby(), 0);
    EXPECT_TRUE(attendPop().event());
    EXPECT_EQ(data().getUserRuby(), 12);
    EXPECT_EQ(data().getPowerup(), 3);
    // Both free draw counts in this reply are 0, so the badge goes out.
    EXPECT_FALSE(room->freeDrawBadge());
    expectSettled();
}

} // namespace
