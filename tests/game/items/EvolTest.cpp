// Evolution: who may evolve and at what price, the partner list and its selection, the grey button
// without partners, the animation and its steps, and a shop opened over a running animation.
#include "PopupFixture.h"

#include <memory>
#include <vector>

#include "Main.h"
#include "engine/skeleton/SkeletonClock.h"
#include "objects/ItemBoxB.h"
#include "objects/ItemBoxS.h"
#include "objects/NumObj.h"
#include "objects/StatusObj.h"
#include "objects/ani/VuviduAni.h"
#include "ui/PopEvol.h"
#include "ui/PopMsg.h"
#include "ui/PopNewInfo.h"
#include "ui/PopShop.h"

namespace itemstest {
namespace {

using vn::PopEvol;
using vn::VuviduMgr;

// These rules are static functions, so a bare animal with the wanted level is enough and no popup
// is opened.
TEST(EvolRules, EligibilityPriceAndShownGainByLevel) {
    struct Case {
        int lv;
        bool may;
        int64_t price;   // for those that may
        int gain;
    };
    // Only the full tens from 10 to 60 may evolve; 0 and 70 are tens too, but fall outside. The
    // price starts at 600 and doubles with each ten, so level 60 costs 600 * 32 = 19200. The gain
    // is lv / 10 + 2 for each of the three stats: 3 at level 10, 8 at level 60.
    const Case cases[] = {{0, false, 0, 0},      {9, false, 0, 0},      {10, true, 600, 3},   {11, false, 0, 0},
                          {20, true, 1200, 4},   {30, true, 2400, 5},   {40, true, 4800, 6},  {50, true, 9600, 7},
                          {60, true, 19200, 8},  {69, false, 0, 0},     {70, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        vn::VuviduData v(1, std::nullopt, 0, 0, c.lv, 0, 1, 1, 1, 0, 0, 0);
        EXPECT_EQ(VuviduMgr::isEvolVuviduData(&v), c.may);
        // Price and gain are checked only for levels that may evolve; the zeros in the other rows
        // are fillers, not expected results.
        if (!c.may) continue;
        EXPECT_EQ(VuviduMgr::getLvEvolPrice(c.lv), c.price);
        const auto gain = VuviduMgr::getVuviduLvupStatus(c.lv);
        EXPECT_EQ(gain[0], c.gain);
        EXPECT_EQ(gain[1], c.gain);
        EXPECT_EQ(gain[2], c.gain);
    }
    EXPECT_EQ(PopEvol::noPartnerText(20, "en"),
              "There is no additional animal of level 20 that can be evolving. After receiving the sale, please raise the level.");
}

class Evol : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        evol = popup<PopEvol>("PopEvol");
        ASSERT_TRUE(evol);
        // Enough for the dearest evolution (19200), so a test that does not set the gold itself is
        // never stopped by the price.
        vn::DataMgr::getInstance().setUserGold(100000);
    }
    // The animal's room actor (the registry places it on the room layer).
    vn::VuviduAni* actor(const std::shared_ptr<vn::VuviduData>& v) {
        return VuviduMgr::getInstance().makeMyVuviduAni(false, v);
    }
    // The popup is given the animal's room actor, not its data. The frames let the opening tween
    // finish, so that the bounds read later for taps are those of the resting layout.
    void open(const std::shared_ptr<vn::VuviduData>& target) {
        game->showCustomPopup("evol", actor(target));
        frames(20);   // the opening tween
    }
    // A drag along the list from a box.
    void dragBox(int box, double dx) {
        // The centre is measured once, before the touch begins, so dx is the exact distance the
        // finger travels. With dx 0 this is a plain tap.
        const eng::Rect b = evol->box(box)->getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        stage.handleTouch(0, eng::TouchPhase::Began, x, y);
        stage.handleTouch(0, eng::TouchPhase::Moved, x + dx, y);
        stage.handleTouch(0, eng::TouchPhase::Ended, x + dx, y);
    }
    PopEvol* evol = nullptr;
};

// The target never appears in its own list, and levels must match exactly: 19 and 21 are left out
// around 20. The partners keep the order in which they were added, idx 3 before idx 5.
TEST_F(Evol, PartnersAreTheOtherAnimalsOfTheSameLevelAndTheFirstIsChosen) {
    auto target = animal(1, 20, 0, 40, 50, 60);
    animal(2, 19);
    auto a = animal(3, 20);
    animal(4, 21);
    auto b = animal(5, 20);
    open(target);
    ASSERT_TRUE(evol->visible());
    ASSERT_EQ(evol->candidates().size(), 2u);
    EXPECT_EQ(evol->candidates()[0], a);
    EXPECT_EQ(evol->candidates()[1], b);
    EXPECT_EQ(evol->selected(), 0);
    EXPECT_TRUE(evol->box(0)->checkMark()->visible());
    EXPECT_FALSE(evol->box(1)->checkMark()->visible());
    // There is one box for each animal a full room can hold besides the target, and those without
    // a partner stay hidden.
    for (int i = 2; i < PopEvol::MAX_VUVIDU - 1; ++i) EXPECT_FALSE(evol->box(i)->visible());
    EXPECT_EQ(evol->priceNum()->num(), 1200);
    EXPECT_EQ(evol->stats()->value(vn::StatusObj::P)->num(), 40);
    // The arrows preview the gain for level 20, which is 20 / 10 + 2 = 4.
    EXPECT_EQ(evol->stats()->up(vn::StatusObj::S)->num(), 4);
    EXPECT_TRUE(evol->stats()->up(vn::StatusObj::E)->visible());
    EXPECT_FALSE(evol->message()->visible());
    EXPECT_FALSE(evol->evolButton()->desaturated());
    EXPECT_EQ(evol->slot(1)->levelNum()->num(), 20);

    // A drag of 5 points scrolls; a tap chooses; tapping the chosen box again does nothing.
    size_t mark = soundMark();
    dragBox(1, 5);
    EXPECT_EQ(evol->selected(), 0);
    // Four points of movement still count as a tap, while the five above already count as a
    // scroll.
    dragBox(1, 4);
    EXPECT_EQ(evol->selected(), 1);
    EXPECT_TRUE(played(mark, vn::SoundMgr::SOUND_WEAK_CLICK));
    EXPECT_FALSE(evol->box(0)->checkMark()->visible());
    EXPECT_TRUE(evol->box(1)->checkMark()->visible());
    // The mark is taken anew, so the click from choosing this box is not mistaken for a second
    // one.
    mark = soundMark();
    dragBox(1, 0);
    EXPECT_FALSE(played(mark, vn::SoundMgr::SOUND_WEAK_CLICK));
    tapOn(*evol->evolButton());
    ASSERT_EQ(sentCount("evol_vuvidu"), 1);
    EXPECT_EQ(eng::getInt(sent.back().second, "targetIdx"), 1);
    // The request carries the idx of the chosen animal (5), not its place in the list (1).
    EXPECT_EQ(eng::getInt(sent.back().second, "addIdx"), 5);
    EXPECT_EQ(eng::getInt(sent.back().second, "price"), 1200);
}

TEST_F(Evol, AFullRoomOfOneLevelListsAllSixOthersAndScrolls) {
    auto target = animal(1, 30);
    // The target is idx 1, so this loop adds MAX_VUVIDU - 1 = 6 partners and fills the room.
    for (int i = 2; i <= PopEvol::MAX_VUVIDU; ++i) animal(i, 30);
    open(target);
    ASSERT_EQ(evol->candidates().size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(evol->box(i)->visible());
    // A lower drag limit below 0 means the six boxes need more width than the list shows, so there
    // is something to scroll to.
    EXPECT_LT(evol->list()->dragMin(), 0);
}

TEST_F(Evol, WithoutPartnersTheMessageNamesTheLevelAndTheGreyButtonIgnoresTaps) {
    auto target = animal(1, 60);
    // One level short, so it must not count as a partner.
    animal(2, 59);
    open(target);
    EXPECT_TRUE(evol->candidates().empty());
    EXPECT_TRUE(evol->message()->visible());
    EXPECT_EQ(evol->message()->text(), PopEvol::noPartnerText(60, vn::Main::LANG()));
    EXPECT_FALSE(evol->list()->visible());
    EXPECT_TRUE(evol->slot(1)->emptyMark()->visible());
    EXPECT_TRUE(evol->evolButton()->desaturated());
    // The price is shown even without a partner, but the stat panel shows no gain.
    EXPECT_EQ(evol->priceNum()->num(), 19200);
    EXPECT_FALSE(evol->stats()->arrow(vn::StatusObj::P)->visible());
    // The purse would cover the price, so only the missing partner can hold the request back. The
    // tap must not raise a message either, since the popup already shows its own text.
    tapOn(*evol->evolButton());
    EXPECT_EQ(sentCount("evol_vuvidu"), 0);
    EXPECT_FALSE(vn::PopMsg::getInstance().visible());
}

TEST_F(Evol, TooLittleGoldAsksToChargeAndGoldEqualToThePriceIsEnough) {
    auto target = animal(1, 10);
    animal(2, 10);
    open(target);
    // The gold changes after the popup has opened, so the check has to read the purse at the
    // moment of the tap. 599 is one short of the level 10 price and 600 is exactly enough.
    vn::DataMgr::getInstance().setUserGold(599);
    tapOn(*evol->evolButton());
    EXPECT_EQ(sentCount("evol_vuvidu"), 0);
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "not_enough_gold_charge");
    // The message from the first tap is removed so that the second tap is made with nothing over
    // the button.
    vn::PopMsg::getInstance().destroy();
    vn::DataMgr::getInstance().setUserGold(600);
    tapOn(*evol->evolButton());
    EXPECT_EQ(sentCount("evol_vuvidu"), 1);
}

TEST_F(Evol, TheAnimationHidesTheSlotsAtItsFlashAndEndsInTheReveal) {
    auto target = animal(1, 10);
    animal(2, 10);
    open(target);
    auto* reveal = popup<vn::PopNewInfo>("PopNewInfo");
    const size_t mark = soundMark();
    // Called directly, in the place of the server's success, to start the animation without a
    // request.
    evol->afterAni();
    ASSERT_TRUE(evol->animating());
    EXPECT_TRUE(played(mark, vn::SoundMgr::SOUND_EVOL_1));
    EXPECT_FALSE(evol->slot(0)->checkMark()->visible());
    EXPECT_FALSE(evol->label(1)->visible());
    EXPECT_TRUE(evol->effectMask()->visible());
    EXPECT_TRUE(eng::SkeletonClock::shared().contains(evol->evolArmature()));
    // The two waits pin the order: first the slots vanish while the popup is still up, then the
    // popup closes and the reveal takes over. Each waits for a condition with a limit of 4, so the
    // test does not depend on exact frame counts.
    ASSERT_TRUE(advanceUntil([&] { return !evol->slot(0)->visible(); }, 4));
    EXPECT_TRUE(played(mark, vn::SoundMgr::SOUND_EVOL_2));
    EXPECT_TRUE(evol->visible());
    ASSERT_TRUE(advanceUntil([&] { return !evol->visible(); }, 4));
    EXPECT_TRUE(played(mark, vn::SoundMgr::SOUND_EVOL_3));
    EXPECT_TRUE(reveal->visible());
    EXPECT_EQ(reveal->kind(), vn::PopNewInfo::EVOL_VUVIDU);
    EXPECT_EQ(reveal->currentVuvidu(), target);
    // At the end the armature must be off the shared clock, which would otherwise go on driving
    // it, and the popup must have let go of its target.
    EXPECT_FALSE(eng::SkeletonClock::shared().contains(evol->evolArmature()));
    EXPECT_EQ(evol->target(), nullptr);
}

TEST_F(Evol, AShopOpenedDuringTheAnimationStopsItForGood) {
    auto target = animal(1, 10);
    animal(2, 10);
    open(target);
    auto* reveal = popup<vn::PopNewInfo>("PopNewInfo");
    // Openings are counted instead of looking at visibility, so a reveal that opened and closed
    // again within the frames below would still be noticed.
    const int reveals = reveal->openCount();
    evol->afterAni();
    frames(20);
    game->showCustomPopup(vn::PopShop::SHOP_GOLD);
    EXPECT_FALSE(evol->visible());
    EXPECT_FALSE(evol->animating());
    EXPECT_FALSE(evol->evolArmature()->visible());
    EXPECT_FALSE(eng::SkeletonClock::shared().contains(evol->evolArmature()));
    // Long enough for a step left over from the stopped animation to come due and open the reveal.
    frames(300);
    EXPECT_EQ(reveal->openCount(), reveals);
    // Closing the shop does not bring the evolution back.
    game->getCustomPopup("shop")->hide();
    EXPECT_FALSE(evol->visible());
    // A late success for the forgotten target opens nothing either.
    evol->afterAni();
    EXPECT_FALSE(evol->animating());
    EXPECT_EQ(reveal->openCount(), reveals);
}

TEST_F(Evol, TheTutorialsEvolveTapEvolvesLocallyAndMovesTheTutorialOn) {
    room->tutoFlag = true;
    // The partner has idx 0, so here 0 is a real animal and must not be taken for "none".
    auto material = animal(0, 10);
    auto target = animal(1, 10);
    open(target);
    vn::DataMgr::getInstance().setUserGold(1000);
    const eng::Rect b = evol->evolButton()->getBounds(nullptr);
    // The point is right but the step is not, so nothing may happen; the level is still 10.
    evol->chkHit("tuto_8_0", {b.x + b.width / 2, b.y + b.height / 2});
    EXPECT_EQ(target->lv(), 10);
    evol->chkHit(PopEvol::TUTO_STEP, {b.x + b.width / 2, b.y + b.height / 2});
    // No request goes out, so the client makes all the changes itself: the target rises to 11, the
    // partner is used up and leaves one animal, and the price is paid, 1000 - 600 = 400.
    EXPECT_EQ(sentCount("evol_vuvidu"), 0);
    EXPECT_EQ(target->lv(), 11);
    EXPECT_EQ(target->p_num(), 100);
    EXPECT_EQ(VuviduMgr::getInstance().getMyVuviduNum(), 1);
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), 400);
    EXPECT_TRUE(evol->animating());
    EXPECT_EQ(tutorial()->step(), "tuto_8_2");
    room->tutoFlag = false;
}

} // namespace
} // namespace itemstest

namespace itemstest {
namespace {

// Destroying the popup in the middle of the animation must cancel its remaining steps, and
// drawScreen must be able to build it up again afterwards.
TEST_F(Evol, LeavingTheRoomMidAnimationReleasesItAndTheNextVisitEvolvesAgain) {
    auto target = animal(1, 10);
    animal(2, 10);
    open(target);
    evol->afterAni();
    frames(30);
    game->resetCustomPop();
    evol->destroy();
    // These frames run after destroy and before drawScreen, when evolArmature() is null. A step
    // still waiting would fire now, against parts that are gone.
    frames(200);
    EXPECT_EQ(evol->evolArmature(), nullptr);
    // The parts have to be rebuilt before the popup is opened again, because destroy dropped the
    // armature that afterAni plays.
    evol->drawScreen();
    open(target);
    ASSERT_TRUE(evol->visible());
    evol->afterAni();
    auto* reveal = popup<vn::PopNewInfo>("PopNewInfo");
    // One wait covers the whole second run, through the flash to the reveal, which shows that the
    // first, broken-off run left nothing behind to block it.
    EXPECT_TRUE(advanceUntil([&] { return reveal->visible(); }, 6));
}

} // namespace
} // namespace itemstest
