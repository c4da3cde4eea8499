// The reveal: the box openings, the grade marks and effects by grade or star, the two button sets,
// the flash that holds taps back, the skip button, re-draws and the tutorial's closing.
#include "PopupFixture.h"

#include <memory>
#include <vector>

#include "AppLinks.h"
#include "custom/InGameConst.h"
#include "engine/core/Random.h"
#include "engine/native/NativeAlert.h"
#include "engine/skeleton/SkeletonClock.h"
#include "objects/ItemBoxB.h"
#include "objects/NumObj.h"
#include "ui/PopNewInfo.h"

namespace itemstest {
namespace {

using vn::PopNewInfo;
using Items = std::vector<std::shared_ptr<vn::ItemData>>;
using Animals = std::vector<std::shared_ptr<vn::VuviduData>>;

// Opens the reveal directly with made-up items or animals, so no draw or evolution request is
// needed. The usual path is showCustomPopup, then toCard() to get past the box and the flash, then
// taps on the card's buttons. An evolution skips the box, so its test reads the card straight
// away.
class Reveal : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        reveal = popup<PopNewInfo>("PopNewInfo");
        ASSERT_TRUE(reveal);
    }
    // Frames until the box animation has handed over to the first card and its flash is gone.
    void toCard() {
        // A timeout returns from this helper alone; the failure is recorded but the calling test
        // carries on.
        ASSERT_TRUE(advanceUntil([&] { return !reveal->boxPlaying(); }, 6));
        frames(62);
    }
    Items items(std::vector<int> grades) {
        Items out;
        // The items differ in idx and grade, and the tests tell the cards apart by grade.
        // Numbering starts at 100 on each call, so a second call in the same test uses the same
        // idx values again.
        for (size_t i = 0; i < grades.size(); ++i) out.push_back(item(static_cast<int>(100 + i), 3, grades[i], 1));
        return out;
    }
    PopNewInfo* reveal = nullptr;
};

TEST_F(Reveal, MarksAndEffectsFollowTheItemsGrade) {
    struct Case {
        int grade;
        int light;           // 0: "A_light1", 1: "A_light2"
        const char* child;   // on the second light's bone
        bool sparkleB;
    };
    // Grades 0 to 2 use the first light without a child; from grade 3 the second light takes over
    // with child "c" plus the grade less 2, so grade 5 gives "c3".
    const Case cases[] = {{0, 0, "", false}, {1, 0, "", false}, {2, 0, "", false},
                          {3, 1, "c1", true}, {4, 1, "c2", true}, {5, 1, "c3", true}};
    ASSERT_TRUE(reveal->light(0) && reveal->light(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD2, items({c.grade}));
        toCard();
        EXPECT_TRUE(reveal->gradeMark()->visible());
        EXPECT_EQ(reveal->gradeMark()->currentFrame(), c.grade);
        EXPECT_TRUE(reveal->starMark()->visible());
        EXPECT_EQ(reveal->starMark()->currentFrame(), c.grade);
        EXPECT_EQ(reveal->effectLevel(), c.grade);
        EXPECT_EQ(reveal->light(c.light)->visible(), true);
        // 1 - light picks the other of the two lights, so exactly one may be showing.
        EXPECT_EQ(reveal->light(1 - c.light)->visible(), false);
        EXPECT_EQ(reveal->lightChild(), c.child);
        if (c.light == 1) {
            // Looks past the reported name to the armature itself, whose last started animation
            // must be the same child.
            eng::Armature* child = reveal->light(1)->getBone("light")->childArmature();
            ASSERT_TRUE(child);
            EXPECT_EQ(child->lastAnimationName(), c.child);
        }
        EXPECT_FALSE(reveal->card()->vuviduPicture()->visible());
        EXPECT_TRUE(reveal->card()->itemPicture()->visible());
        // Closing between cases makes the next grade start from a closed reveal, so marks and
        // lights left over from this one would be noticed.
        reveal->hide();
    }
}

TEST_F(Reveal, AnAnimalsStarPicksItsMarksAndAStarBeyondTheTableTakesTheLastRow) {
    struct Case {
        int lv;
        int marks;    // frame, -1 hidden
        int effect;   // level of the effect table
        const char* child;
    };
    // The rows follow star = (lv - 1) / 10 in whole numbers: the marks use frame star - 1 and are
    // hidden at star 0, and the effect level is the star capped at 5. Level 61 is star 6, so it
    // shows frame 5 but effect 5 with "c3", the same effect as level 51.
    const Case cases[] = {{1, -1, 0, ""},  {10, -1, 0, ""}, {11, 0, 1, ""},   {21, 1, 2, ""},
                          {31, 2, 3, "c1"}, {41, 3, 4, "c2"}, {51, 4, 5, "c3"}, {61, 5, 5, "c3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        // The level doubles as the idx, which gives every row an animal of its own in the
        // registry.
        auto v = animal(c.lv, c.lv);
        game->showCustomPopup(PopNewInfo::EVOL_VUVIDU, Animals{v});
        // An evolution shows its card at once, without a box.
        EXPECT_FALSE(reveal->boxPlaying());
        EXPECT_TRUE(reveal->cardLayer()->visible());
        EXPECT_EQ(reveal->gradeMark()->visible(), c.marks >= 0);
        EXPECT_EQ(reveal->starMark()->visible(), c.marks >= 0);
        if (c.marks >= 0) {
            EXPECT_EQ(reveal->starMark()->currentFrame(), c.marks);
        }
        EXPECT_EQ(reveal->effectLevel(), c.effect);
        EXPECT_EQ(reveal->lightChild(), c.child);
        EXPECT_EQ(reveal->light(1)->visible(), c.effect >= 3);
        EXPECT_EQ(reveal->buttonSet(), PopNewInfo::BTN_CARD);
        EXPECT_EQ(reveal->currentVuvidu(), v);
        EXPECT_EQ(reveal->statNum(0)->num(), v->p_num());
        reveal->hide();
        // Hiding must let go of the animal, so a closed reveal does not report the last one shown.
        EXPECT_EQ(reveal->currentVuvidu(), nullptr);
    }
}

TEST_F(Reveal, ASingleDrawEndsOnTheRedrawOfItsLotteryAndAFiveDrawNeverOffersIt) {
    struct Case {
        const std::string* kind;
        int64_t price;
        int icon;
    };
    // The icon frame tells the currency of the price: 0 for the two gold lotteries, 1 for the ruby
    // one.
    const Case cases[] = {{&PopNewInfo::NEW_ITEM_GOLD1, vn::InGameConst::DRAW_GOLD1_PRICE1, 0},
                          {&PopNewInfo::NEW_ITEM_GOLD2, vn::InGameConst::DRAW_GOLD2_PRICE1, 0},
                          {&PopNewInfo::NEW_ITEM_RUBY1, vn::InGameConst::DRAW_RUBY1_PRICE1, 1}};
    vn::DataMgr::getInstance().setFree_draw_g1(3);   // the price shows all the same
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.kind);
        game->showCustomPopup(*c.kind, items({0}));
        toCard();
        EXPECT_EQ(reveal->buttonSet(), PopNewInfo::BTN_SINGLE_DRAW);
        EXPECT_TRUE(reveal->button(PopNewInfo::RE_DRAW)->visible());
        EXPECT_FALSE(reveal->button(PopNewInfo::PIC_SHARE)->visible());
        EXPECT_EQ(reveal->redrawPrice()->num(), c.price);
        EXPECT_EQ(reveal->redrawIcon()->currentFrame(), c.icon);
        reveal->hide();
    }

    // The grades 0 to 4 equal the card positions, so comparing the grade with the loop counter
    // proves that the cards come in list order.
    game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, items({0, 1, 2, 3, 4}));
    toCard();
    for (int card = 0; card < 5; ++card) {
        SCOPED_TRACE(card);
        EXPECT_EQ(reveal->buttonSet(), PopNewInfo::BTN_CARD);
        EXPECT_FALSE(reveal->button(PopNewInfo::RE_DRAW)->visible());
        EXPECT_EQ(reveal->currentItem()->grade(), card);
        // Taken anew for each card, so the sounds checked below belong to this tap alone.
        const size_t mark = soundMark();
        tapOn(*reveal->button(PopNewInfo::OK));
        if (card < 4) {
            // The draw sound goes with the next card coming up. The last OK closes the reveal and
            // plays just the click.
            EXPECT_TRUE(played(mark, vn::SoundMgr::SOUND_ITEM_DRAW2));
            EXPECT_TRUE(reveal->visible());
            // The new card has its own flash, which would swallow the next tap.
            frames(62);
        } else {
            EXPECT_FALSE(played(mark, vn::SoundMgr::SOUND_ITEM_DRAW2));
            EXPECT_FALSE(reveal->visible());
        }
        EXPECT_TRUE(played(mark, vn::SoundMgr::SOUND_CLICK));
    }
}

TEST_F(Reveal, TapsDuringACardsFirstSecondDoNothing) {
    game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, items({0, 1}));
    ASSERT_TRUE(advanceUntil([&] { return !reveal->boxPlaying(); }, 6));
    // After 30 frames the flash is still up and the tap leaves the first card in place. The 32
    // further frames make 62, by which it is gone; that is where the waits of 62 frames elsewhere
    // come from.
    frames(30);
    EXPECT_TRUE(reveal->flash()->visible());
    tapOn(*reveal->button(PopNewInfo::OK));
    EXPECT_EQ(reveal->currentItem()->grade(), 0);
    frames(32);
    EXPECT_FALSE(reveal->flash()->visible());
    tapOn(*reveal->button(PopNewInfo::OK));
    EXPECT_EQ(reveal->currentItem()->grade(), 1);
}

TEST_F(Reveal, SkipCutsTheAdoptionBoxAndShowsTheAnimalAtOnce) {
    auto v = animal(1, 1);
    game->showCustomPopup(PopNewInfo::NEW_VUVIDU, Animals{v});
    ASSERT_TRUE(reveal->boxPlaying());
    // Armature 0 is the adoption box; the lotteries use armature 1.
    EXPECT_TRUE(reveal->boxArmature(0)->visible());
    EXPECT_TRUE(eng::SkeletonClock::shared().contains(reveal->boxArmature(0)));
    EXPECT_TRUE(reveal->skipButton()->visible());
    EXPECT_FALSE(reveal->cardLayer()->visible());
    frames(10);
    tapOn(*reveal->skipButton());
    EXPECT_FALSE(reveal->boxPlaying());
    EXPECT_FALSE(reveal->boxArmature(0)->visible());
    // Hiding the box is not enough: it must also leave the shared clock, or its animation would go
    // on running unseen and could still reach its end.
    EXPECT_FALSE(eng::SkeletonClock::shared().contains(reveal->boxArmature(0)));
    EXPECT_FALSE(reveal->skipButton()->visible());
    EXPECT_TRUE(reveal->cardLayer()->visible());
    EXPECT_EQ(reveal->currentVuvidu(), v);
    // A new animal is of star 0: no marks, the white light.
    EXPECT_FALSE(reveal->gradeMark()->visible());
    EXPECT_EQ(reveal->effectLevel(), 0);
    EXPECT_TRUE(reveal->light(0)->visible());
    // The box animation does not come back to show the card a second time.
    frames(200);
    EXPECT_EQ(reveal->currentVuvidu(), v);
}

TEST_F(Reveal, TheItemBoxStopsItsChildrenAtTheLotterysLook) {
    const std::pair<const std::string*, const char*> kinds[] = {
        {&PopNewInfo::NEW_ITEM_GOLD1, "1"}, {&PopNewInfo::NEW_ITEM_GOLD2, "2"}, {&PopNewInfo::NEW_ITEM_RUBY1, "3"}};
    for (const auto& [kind, n] : kinds) {
        SCOPED_TRACE(*kind);
        game->showCustomPopup(*kind, items({0}));
        eng::Armature* box = reveal->boxArmature(1);
        ASSERT_TRUE(reveal->boxPlaying());
        EXPECT_FALSE(reveal->skipButton()->visible());
        // The lottery's digit selects the look of every part: for the ruby lottery the box and its
        // cover stop at "b3" and the light at "c3".
        for (const char* bone : {"box", "box_cover"})
            EXPECT_EQ(box->getBone(bone)->childArmature()->lastAnimationName(), std::string("b") + n);
        EXPECT_EQ(box->getBone("light")->childArmature()->lastAnimationName(), std::string("c") + n);
        toCard();
        EXPECT_FALSE(box->visible());
        reveal->hide();
    }
}

TEST_F(Reveal, AnEmptyListClosesAtOnceAndListenersAreAddedOnce) {
    const int closes = reveal->closeCount();
    game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, Items{});
    EXPECT_FALSE(reveal->visible());
    // Exactly one close is expected, so the popup does not close twice on its way out, and it must
    // not remain in the list of open popups.
    EXPECT_EQ(reveal->closeCount(), closes + 1);
    EXPECT_TRUE(std::find(game->customPops().begin(), game->customPops().end(), reveal) == game->customPops().end());

    // A re-draw's reply opens the reveal again over its own card: one OK still moves one card on.
    game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, items({0}));
    toCard();
    // Opened again without hiding first. The box plays once more, so the old card has to disappear
    // until the new one is due.
    game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, items({1, 2}));
    EXPECT_FALSE(reveal->cardLayer()->visible());
    toCard();
    EXPECT_EQ(reveal->currentItem()->grade(), 1);
    // Had the second opening added the button listeners again, this one tap would move on twice,
    // past grade 2, and close the reveal.
    tapOn(*reveal->button(PopNewInfo::OK));
    EXPECT_EQ(reveal->currentItem()->grade(), 2);
    EXPECT_TRUE(reveal->visible());
}

TEST_F(Reveal, TheRedrawAsksTheDrawPopupForOneMoreOfItsLottery) {
    vn::DataMgr::getInstance().setUserRuby(0);
    vn::DataMgr::getInstance().setUserGold(0);
    // With ruby and gold both at 0, the one free ruby draw is what lets the request go out.
    vn::DataMgr::getInstance().setFree_draw_r1(1);
    game->showCustomPopup(PopNewInfo::NEW_ITEM_RUBY1, items({0}));
    toCard();
    tapOn(*reveal->button(PopNewInfo::RE_DRAW));
    ASSERT_EQ(sentCount("draw_item"), 1);
    // The lottery is taken from the kind the reveal was opened with, and the suffix 1 asks for a
    // single draw.
    EXPECT_EQ(eng::getText(sent.back().second, "draw_type"), "ruby1_1");
    EXPECT_TRUE(reveal->visible());
}

TEST_F(Reveal, DuringTheTutorialSharesAreSilentNoRedrawAndClosingMovesTheTutorialOn) {
    room->tutoFlag = true;
    game->showTutorial("tuto_9_3");
    game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, items({0}));
    toCard();
    // One drawn item would normally end on the re-draw set; in the tutorial it gets the plain card
    // buttons.
    EXPECT_EQ(reveal->buttonSet(), PopNewInfo::BTN_CARD);
    const size_t mark = soundMark();
    tapOn(*reveal->button(PopNewInfo::TXT_SHARE));
    tapOn(*reveal->button(PopNewInfo::PIC_SHARE));
    // Not even the click sound is played, so the share buttons are ignored altogether and not
    // merely kept from sharing.
    EXPECT_TRUE(soundsSince(mark).empty());
    tapOn(*reveal->button(PopNewInfo::OK));
    EXPECT_FALSE(reveal->visible());
    ASSERT_TRUE(tutorial());
    EXPECT_EQ(tutorial()->step(), "tuto_10") << "the drawn item's reveal ends its step";
    room->tutoFlag = false;
}

TEST_F(Reveal, OutsideTheTutorialClosingTheLastCardHandsOverToTheRatingPrompt) {
    eng::AlertService alerts;
    vn::AppLinks::getInstance().alerts = &alerts;
    game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, items({0, 1}));
    toCard();
    // The prompt comes one time in five: a random source whose next draw is such a time.
    uint64_t seed = 1;
    while (!(eng::Random(seed).nextDouble() < 0.2)) ++seed;
    // The lucky seed is set for the first card as well. That no prompt appears then shows that the
    // card's position holds it back, not chance.
    eng::Random::global().reseed(seed);
    tapOn(*reveal->button(PopNewInfo::OK));
    frames(62);
    EXPECT_TRUE(reveal->visible());
    EXPECT_EQ(alerts.current(), nullptr) << "only the last card's close hands over";
    // Reseeded because the frames in between may have drawn from the global source and moved it
    // past the lucky value.
    eng::Random::global().reseed(seed);
    tapOn(*reveal->button(PopNewInfo::OK));
    EXPECT_FALSE(reveal->visible());
    ASSERT_NE(alerts.current(), nullptr);
    EXPECT_EQ(alerts.current()->title, "Rate & review");
    vn::AppLinks::getInstance().alerts = nullptr;
}

TEST(RevealTexts, ShareTextNamesThePlayerInEachLanguage) {
    EXPECT_EQ(PopNewInfo::shareText("Nupa", "ko", "http://h"), "Nupa 님이 새로운 아이템을 획득했습니다! http://h/main.php?brand=nu");
    EXPECT_EQ(PopNewInfo::shareText("Nupa", "ja", "http://h"), "Nupa 様が 新しいアイテムを もらいました! http://h/main.php?brand=nu");
    EXPECT_EQ(PopNewInfo::shareText("Nupa", "en", "http://h"), "Nupa obtained new items! http://h/main.php?brand=nu");
    // The kind for a re-draw is the lottery's name with "_1" for a single draw. An evolution has
    // no lottery to repeat and gives an empty string.
    EXPECT_EQ(PopNewInfo::redrawKind(PopNewInfo::NEW_ITEM_GOLD2), "gold2_1");
    EXPECT_EQ(PopNewInfo::redrawKind(PopNewInfo::EVOL_VUVIDU), "");
}

} // namespace
} // namespace itemstest

namespace itemstest {
namespace {

TEST_F(Reveal, LeavingTheRoomMidAnimationReleasesEverythingAndTheNextVisitStartsAfresh) {
    // Three moments spread over the opening, so that leaving is tried at different stages of it.
    for (int at : {5, 90, 150}) {
        SCOPED_TRACE(at);
        game->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, items({3, 4}));
        frames(at);
        game->resetCustomPop();
        reveal->destroy();
        // Gives timers or animation callbacks that survived destroy() the time to fire; they would
        // then touch a card that no longer exists.
        frames(200);
        EXPECT_FALSE(reveal->visible());
        EXPECT_EQ(reveal->card(), nullptr);
        // The popup object itself outlives destroy(), which releases its contents. They have to be
        // drawn again before the next opening.
        reveal->drawScreen();
        game->showCustomPopup(PopNewInfo::NEW_VUVIDU, Animals{animal(1, 1)});
        toCard();
        EXPECT_EQ(reveal->currentVuvidu()->idx(), 1);
        reveal->hide();
    }
}

} // namespace
} // namespace itemstest
