// The room screen driven by touches on the real screen host against the real server on loopback:
// adopting at the table's price, the box opening, collecting gold through the coins, selling; the
// buttons and the popups they open, the menu pages and the status modes; a fever started by a tap
// on the crossing angel and paid by its taps; and the room with its two menu pages as the software
// renderer draws it in each language.
#include <algorithm>

#include "custom/InGameConst.h"
#include "engine/render/SdlRenderer.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/RoomMgr.h"
#include "objects/AngelObj.h"
#include "objects/CoinObj.h"
#include "objects/FeverObj.h"
#include "objects/NumObj.h"
#include "objects/ani/VuviduAni.h"
#include "tests/game/net/RoomFixture.h"
#include "tests/support/GoldenPicture.h"
#include "ui/TutorialSp.h"
#include "ui/PopBase.h"
#include "ui/PopMsg.h"
#include "ui/TutorialSp.h"
#include "ui/PopNewInfo.h"

namespace roomscreentest {
namespace {

using vn::InGameConst;
using vn::RoomMgr;
using vn::VuviduAni;

class RoomScreenTest : public roomtest::RoomFixture {
protected:
    // The room entered from the title, behind its cover.
    void enterRoom() {
        vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
        game->intro()->dispatchEvent(nav);
        ASSERT_TRUE(advanceUntil([this] { return game->nowScreen() == "Game" && !game->changing(); }, 5));
        advance(1.5);
        closeEntryPopups();
        ASSERT_TRUE(room->visible());
    }
    // Both clocks, the server's and the client's idea of it, move on.
    void later(int64_t seconds) {
        serverNow += seconds;
        vn::BoardMgr::getInstance().setSvrTime(vn::BoardMgr::getInstance().getSvrTime() + seconds);
    }
    vn::PopMsg& box() { return vn::PopMsg::getInstance(); }
    void pressOk() {
        advance(0.4);
        ASSERT_TRUE(box().visible());
        tapOn(*box().okButton());
        settle();
        advance(0.1);
    }
    // A tap on that animal, the others stepped aside (they walk where they like meanwhile).
    void tapAnimal(VuviduAni& a) {
        a.setPosition(360, 460);
        for (VuviduAni* other : animals().getMyVuviduAni())
            if (other != &a) other->setPosition(80, 240);
        tapAt(a.x(), a.y() - 30);
    }
    void closeReveal() {
        for (vn::PopBase* p : game->roomPopups())
            if (dynamic_cast<vn::PopNewInfo*>(p) && p->visible()) p->hide();
    }
    int64_t fileGold() { return purseGold(); }
};

TEST_F(RoomScreenTest, AdoptOpenCollectAndSellByTouches) {
    addAnimal(12);
    relogin();
    enterRoom();
    ASSERT_EQ(animals().getMyVuviduNum(), 1);
    const int64_t gold0 = data().getUserGold();
    const int64_t price = InGameConst::VUVIDU_BUY_PRICE[1];

    // Adopt from the second menu page: the offer names the table's price, OK buys a box.
    tapOn(*room->menuArrow());
    advance(0.3);
    EXPECT_EQ(room->lowMenu()->x(), vn::InGame::LOW_MENU_RIGHT_X);
    EXPECT_EQ(room->statusMode(), RoomMgr::FEED_MODE);
    tapOn(*room->buyBtn());
    EXPECT_EQ(box().type(), "buy_vuvidu_now");
    pressOk();
    ASSERT_EQ(animals().getMyVuviduNum(), 2);
    EXPECT_EQ(data().getUserGold(), gold0 - price);
    EXPECT_EQ(room->vuviduNumObj()->num(), 2);
    const auto boxed = animals().getMyVuviduData().back();
    ASSERT_EQ(boxed->lv(), 0);
    VuviduAni* actor = animals().getVuviduAniAsData(boxed.get());
    ASSERT_TRUE(actor && actor->isBox());
    EXPECT_TRUE(serverAnimal(boxed->idx()));

    // Ten minutes on, a touch opens it and the level goes to the server.
    later(601);
    tapAnimal(*actor);
    settle();
    EXPECT_FALSE(actor->isBox());
    EXPECT_EQ(boxed->lv(), 1);
    EXPECT_EQ(serverAnimal(boxed->idx())->lv, 1);
    advance(2.1);
    closeReveal();
    EXPECT_EQ(animals().getSelectedVuvidu(), actor);
    EXPECT_EQ(room->statusMode(), RoomMgr::VUVIDU_MODE);
    EXPECT_TRUE(room->feedNumObj()->visible());

    // Five minutes of gold, collected by a touch: it lands as coins that fly to the counter.
    later(300);
    const int64_t before = data().getUserGold();
    tapAnimal(*actor);
    ASSERT_FALSE(room->plusItems().empty());
    EXPECT_EQ(room->plusItems().back().amount, 120);
    EXPECT_EQ(data().getUserGold(), before);
    EXPECT_EQ(RoomMgr::getInstance().activeCoins().size(), 3u);
    advance(16);
    EXPECT_TRUE(RoomMgr::getInstance().activeCoins().empty());
    EXPECT_EQ(data().getUserGold(), before + 120);
    EXPECT_EQ(fileGold(), before + 120);

    // Sold for its level's price; the actor leaves after its animation.
    tapOn(*room->sellBtn());
    EXPECT_EQ(box().type(), "sell_vuvidu");
    const int64_t idx = boxed->idx();
    pressOk();
    EXPECT_EQ(animals().getMyVuviduNum(), 1);
    EXPECT_EQ(data().getUserGold(), before + 120 + vn::VuviduMgr::getSellVuviduPrice(1));
    EXPECT_FALSE(serverAnimal(idx));
    EXPECT_TRUE(actor->isSelling());
    // The sold animal was the selected one: the panel is back to the page's mode at once.
    EXPECT_EQ(animals().getSelectedVuvidu(), nullptr);
    EXPECT_EQ(room->statusMode(), RoomMgr::FEED_MODE);
    EXPECT_FALSE(room->feedNumObj()->visible());
    advance(2.6);
    EXPECT_EQ(animals().getMyVuviduAni().size(), 1u);
    EXPECT_EQ(room->vuviduNumObj()->num(), 1);
    // The sale's gold is written at once, so quitting now keeps it; collecting the animal kept
    // writes both files again.
    EXPECT_EQ(fileGold(), data().getUserGold());
    VuviduAni* kept = animals().getMyVuviduAni().at(0);
    tapAnimal(*kept);
    advance(16);
    EXPECT_EQ(fileGold(), data().getUserGold());
    const auto files = animalFileIdx();
    EXPECT_EQ(files, std::vector<int64_t>{kept->getVuviduData()->idx()});
}

TEST_F(RoomScreenTest, EveryMenuButtonOpensItsPopupByKey) {
    enterRoom();
    struct Case {
        const char* name;
        eng::Button* (vn::InGame::*button)() const;
        const char* popup;
    };
    const Case cases[] = {
        {"contest", &vn::InGame::contestBtn, "contest"},
        {"shop", &vn::InGame::shopBtn, "shop"},
        {"item draw", &vn::InGame::itemBtn, "draw"},
        {"my items", &vn::InGame::myBtn, "my"},
        {"rank", &vn::InGame::rankBtn, "rank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vn::PopBase* pop = game->getCustomPopup(c.popup);
        ASSERT_NE(pop, nullptr);
        const int opened = pop->openCount();
        tapOn(*(room->*c.button)());
        advance(0.5);
        EXPECT_EQ(pop->openCount(), opened + 1);
        EXPECT_TRUE(pop->visible());
        if (std::string(c.popup) == "shop") {
            // The first visit's guide covers the shop until one tap.
            ASSERT_TRUE(game->tutorialSp()->visible());
            EXPECT_EQ(game->tutorialSp()->step(), "tuto_16");
            tapAt(240, 400);
            EXPECT_FALSE(game->tutorialSp()->visible());
        }
        pop->hide();
        advance(0.5);
    }
    // The settings from the top bar, and the help from the settings.
    tapAt(456, 24);
    advance(0.5);
    vn::PopBase* setup = game->getCustomPopup("setup");
    EXPECT_TRUE(setup->visible());
}

TEST_F(RoomScreenTest, PagesAndStatusModesFollowTheSelection) {
    const int64_t evolvable = addAnimal(10, 10);
    const int64_t top = addAnimal(70);
    const int64_t plain = addAnimal(11);
    relogin();
    enterRoom();
    EXPECT_EQ(room->lowMenu()->x(), vn::InGame::LOW_MENU_LEFT_X);
    EXPECT_EQ(room->statusMode(), RoomMgr::ROOM_MODE);
    EXPECT_TRUE(room->feedBtn()->desaturated());

    struct Case {
        int64_t idx;
        bool feedShown, grey, costShown, evolShown;
        int64_t number;
    };
    const Case cases[] = {
        {plain, true, false, true, false, vn::VuviduMgr::getLvFeedNum(11)},
        {evolvable, false, false, false, true, vn::VuviduMgr::getLvEvolPrice(10)},
        {top, true, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idx);
        VuviduAni* a = animals().getVuviduAniAsData(animal(c.idx).get());
        ASSERT_NE(a, nullptr);
        animals().selectMyVuvidu(a);
        EXPECT_EQ(room->statusMode(), RoomMgr::VUVIDU_MODE);
        EXPECT_EQ(room->feedBtn()->visible(), c.feedShown);
        EXPECT_EQ(room->feedBtn()->desaturated(), c.grey);
        EXPECT_EQ(room->feedNumObj()->visible(), c.costShown);
        EXPECT_EQ(room->evolBtn()->visible(), c.evolShown);
        if (c.costShown) {
            EXPECT_EQ(room->feedNumObj()->num(), c.number);
        }
        if (c.evolShown) {
            EXPECT_EQ(room->evolNumObj()->num(), c.number);
        }
    }
    // Switching pages keeps the selection's mode; without one the page decides.
    tapOn(*room->menuArrow());
    advance(0.3);
    EXPECT_EQ(room->statusMode(), RoomMgr::VUVIDU_MODE);
    EXPECT_DOUBLE_EQ(room->lowMenu()->x(), vn::InGame::LOW_MENU_RIGHT_X);
    EXPECT_TRUE(room->menuArrow()->hitTestStagePoint({31, 664})) << "the arrow stays on screen";
    tapAt(200, 100);   // the wall, above every animal
    EXPECT_EQ(animals().getSelectedVuvidu(), nullptr);
    EXPECT_EQ(room->statusMode(), RoomMgr::FEED_MODE);
    tapOn(*room->menuArrow());
    advance(0.3);
    EXPECT_EQ(room->statusMode(), RoomMgr::ROOM_MODE);
    // Left on page 2, the next visit starts on page 1.
    tapOn(*room->menuArrow());
    advance(0.3);
    vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"gameToIntro", true}, true);
    room->dispatchEvent(nav);
    ASSERT_TRUE(advanceUntil([this] { return game->nowScreen() == "Intro" && !game->changing(); }, 5));
    enterRoom();
    EXPECT_DOUBLE_EQ(room->lowMenu()->x(), vn::InGame::LOW_MENU_LEFT_X);
    EXPECT_EQ(room->statusMode(), RoomMgr::ROOM_MODE);
}

TEST_F(RoomScreenTest, ATapOnTheCrossingAngelStartsAFeverThatEndsAfterItsTimeAndPaysWhatTheTapsThrew) {
    addAnimal(20);
    addAnimal(25);
    // Angels visit only once the tutorial is over.
    edit([](srv::Account& a) { a.gdTuto = a.udTuto = "N"; });
    relogin();
    enterRoom();
    RoomMgr& rm = RoomMgr::getInstance();
    vn::AngelObj* angel = rm.getFeverAngel();
    ASSERT_NE(angel, nullptr);
    const int64_t gold0 = data().getUserGold(), feed0 = data().getUserFeed();
    const auto angelAt = [angel] {
        const eng::MovieClip* b = angel->body();
        return b->localToGlobal({b->quadWidth() / 2, b->quadHeight() / 2});
    };
    // The animals stand mid-room, apart from the angel's path near either side.
    const auto stepAside = [this] {
        for (VuviduAni* a : animals().getMyVuviduAni()) a->setPosition(240, 260);
    };

    // Its wait run out, the angel crosses; a second in, a tap on it starts the fever.
    rm.initFeverAngel();
    advance(1.0);
    stepAside();
    EXPECT_FALSE(room->feverRunning());
    const eng::Point start = angelAt();
    tapAt(start.x, start.y);
    ASSERT_TRUE(room->feverRunning());
    ASSERT_NE(room->feverObj(), nullptr);
    EXPECT_TRUE(room->feverObj()->running());
    EXPECT_EQ(rm.feverCount(), RoomMgr::FEVER_TIME);
    for (VuviduAni* a : animals().getMyVuviduAni()) EXPECT_TRUE(a->inFever());
    EXPECT_EQ(rm.feverFeed(), 116);   // average level 22
    EXPECT_EQ(rm.feverGold(), 52);

    // The overlay takes every tap: the low menu does not react, a tap beside the angel throws
    // nothing, one on it throws one or two drops.
    vn::PopBase* contest = game->getCustomPopup("contest");
    const int contests = contest->openCount();
    tapOn(*room->contestBtn());
    EXPECT_EQ(contest->openCount(), contests);
    int hits = 0;
    while (rm.feverCount() > 20) {
        advance(10 * test::kFrame);
        const eng::Point at = angelAt();
        const int before = rm.feverThrown().drops;
        tapAt(at.x < 240 ? 450 : 30, 200);
        EXPECT_EQ(rm.feverThrown().drops, before);
        tapAt(at.x, at.y);
        ++hits;
        EXPECT_GT(rm.feverThrown().drops, before);
    }
    const RoomMgr::FeverThrow thrown = rm.feverThrown();
    EXPECT_GE(thrown.drops, hits);
    EXPECT_LE(thrown.drops, 2 * hits);
    EXPECT_EQ(thrown.gold / 52 + thrown.feed / 116, thrown.drops);

    // It ends after its 480 frames; the angel flies off and the animals stop dancing.
    advance(rm.feverCount() * test::kFrame + 0.05);
    EXPECT_EQ(rm.feverCount(), 0);
    EXPECT_FALSE(room->feverRunning());
    EXPECT_FALSE(room->feverObj()->running());
    for (VuviduAni* a : animals().getMyVuviduAni()) EXPECT_FALSE(a->inFever());
    advance(1.2);
    EXPECT_TRUE(angel->x() <= -100 || angel->x() >= 580);
    tapOn(*room->contestBtn());
    advance(0.5);
    EXPECT_EQ(contest->openCount(), contests + 1);
    contest->hide();

    // The drops lie, fly to the counters and are credited: exactly what the taps threw.
    advance(20);
    EXPECT_EQ(data().getUserGold(), gold0 + thrown.gold);
    EXPECT_EQ(data().getUserFeed(), feed0 + thrown.feed);
}

class RoomScreenPicture : public RoomScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        settings().lang = GetParam();
        RoomScreenTest::SetUp();
    }
};

// Both menu pages side by side. The room holds no animal, so nothing in it moves at random. A piece
// added to the room screen changes this picture: rewrite it with VN_UPDATE_GOLDEN=1 and look at it.
TEST_P(RoomScreenPicture, BothMenuPagesMatchTheStoredPicture) {
    enterRoom();
    auto renderer = eng::SdlRenderer::createSoftware(480, 800);
    ASSERT_TRUE(renderer);
    stage.setViewport(renderer->outputWidth(), renderer->outputHeight());
    auto shot = [&] {
        stage.render(*renderer);
        return renderer->readPixels({0, 0, 480, 800});
    };
    const auto page1 = shot();
    room->setLowMenuLeft(false, false);
    const auto page2 = shot();
    ASSERT_TRUE(page1 && page2);
    eng::Bitmap both(960, 800);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 480; ++x) {
            both.set(x, y, page1->get(x, y));
            both.set(480 + x, y, page2->get(x, y));
        }
    goldentest::expectMatchesGolden(both, std::string("room_menus_") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, RoomScreenPicture, ::testing::Values("ko", "en", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

} // namespace
} // namespace roomscreentest
