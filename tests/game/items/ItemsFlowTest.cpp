// The draw and the evolution end to end against the embedded server: a free single draw, then a
// five-draw, each revealed card by card; two animals of level 10 evolved through the popup; and a
// shop opened while the evolution animation runs.
#include "tests/game/net/RoomFixture.h"

#include <memory>
#include <string>

#include "custom/InGameConst.h"
#include "engine/particles/GpuCheck.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "gameManager/RoomMgr.h"
#include "ui/InterLoading.h"
#include "objects/NumObj.h"
#include "objects/ani/VuviduAni.h"
#include "ui/PopDrawItem.h"
#include "ui/PopEvol.h"
#include "ui/PopNewInfo.h"
#include "ui/PopShop.h"

namespace itemstest {
namespace {

using vn::PopNewInfo;

// Drives real taps through the popups and then checks the outcome on both sides: the client's
// registries and, where it matters, the server's own account or animal. A tap sends its request at
// once, but the result may be read only after settle() has let the reply arrive. The three popup
// pointers are looked up once in SetUp and shared by the tests.
class ItemsFlow : public roomtest::RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // The login moves on to the room, which closes every popup on its way: be there first.
        advanceUntil([&] { return game->nowScreen() == "Game" && !game->changing() && !game->cover()->visible(); }, 20);
        advance(0.5);
        closeEntryPopups();
        draw = dynamic_cast<vn::PopDrawItem*>(game->getCustomPopup("draw"));
        evol = dynamic_cast<vn::PopEvol*>(game->getCustomPopup("evol"));
        // The reveal is found by its type among the room's popups, not by a name as the other two
        // are.
        for (vn::PopBase* p : game->roomPopups())
            if (auto* r = dynamic_cast<PopNewInfo*>(p)) reveal = r;
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // three pointers without checking them again.
        ASSERT_TRUE(draw && evol && reveal);
    }
    void frames(int n) { advance(n * test::kFrame); }
    // Taps OK on every card until the reveal closes; the number of cards seen.
    int dismissAll() {
        // The cap of 10 ends the loop if an OK never closes the reveal; a box that does not finish
        // in time gives -1, which no expected count can match.
        int cards = 0;
        while (reveal->visible() && cards < 10) {
            if (!advanceUntil([&] { return !reveal->boxPlaying(); }, 6)) return -1;
            // A tap while the card's flash is still up is ignored. Without this wait the same card
            // would be counted twice.
            frames(62);
            ++cards;
            tapOn(*reveal->button(PopNewInfo::OK));
        }
        return cards;
    }

    vn::PopDrawItem* draw = nullptr;
    vn::PopEvol* evol = nullptr;
    PopNewInfo* reveal = nullptr;
};

TEST_F(ItemsFlow, AFreeSingleDrawThenAFiveDrawAreRevealedCardByCard) {
    data().setUserGold(20000);
    ASSERT_EQ(data().getFree_draw_g1(), 1);
    // The counts below are relative to what the account already holds: held + 1 after the single
    // draw, held + 6 once the five-draw has added its own.
    const int held = items().getItemDataNum();
    game->showCustomPopup("draw");
    ASSERT_TRUE(draw->visible());
    EXPECT_TRUE(draw->freeCaption(0)->visible());

    tapOn(*draw->drawButton(0));
    // Read before settle(), while the reply is still outstanding; afterwards the loading state
    // would be gone.
    EXPECT_TRUE(rec.loading);
    settle();
    expectSettled();
    EXPECT_EQ(data().getFree_draw_g1(), 0);
    EXPECT_EQ(data().getUserGold(), 20000);   // the free draw cost nothing
    EXPECT_FALSE(draw->freeCaption(0)->visible());
    ASSERT_EQ(items().getItemDataNum(), held + 1);
    ASSERT_TRUE(reveal->visible());
    EXPECT_EQ(reveal->kind(), PopNewInfo::NEW_ITEM_GOLD1);
    ASSERT_TRUE(advanceUntil([&] { return !reveal->boxPlaying(); }, 6));
    // Relies on a drawn item being appended to the registry, so the newest one is the last.
    EXPECT_EQ(reveal->currentItem(), items().getItemDataAll().back());
    frames(62);
    EXPECT_EQ(reveal->buttonSet(), PopNewInfo::BTN_SINGLE_DRAW);
    tapOn(*reveal->button(PopNewInfo::OK));
    EXPECT_FALSE(reveal->visible());
    EXPECT_TRUE(draw->visible());   // the draw popup stayed open beneath

    tapOn(*draw->drawButton(1));
    settle();
    expectSettled();
    // The free draw left 20000 untouched, so the price of one five-draw is the whole difference.
    EXPECT_EQ(data().getUserGold(), 20000 - vn::InGameConst::DRAW_GOLD1_PRICE5);
    ASSERT_EQ(items().getItemDataNum(), held + 6);
    EXPECT_EQ(dismissAll(), 5);
    EXPECT_FALSE(reveal->visible());
    EXPECT_EQ(account().gold, data().getUserGold());
}

TEST_F(ItemsFlow, TwoAnimalsOfLevelTenEvolveIntoOneOfLevelEleven) {
    const int64_t target = addAnimal(10);
    const int64_t material = addAnimal(10);
    relogin();
    // Both animals need an actor in the room, and the popup is opened with the actor of the animal
    // that is to grow.
    vn::VuviduAni* actor = vn::RoomMgr::getInstance().makeVuvidu(false, animal(target));
    vn::RoomMgr::getInstance().makeVuvidu(false, animal(material));
    ASSERT_TRUE(vn::VuviduMgr::isEvolVuviduAni(actor));
    const int64_t gold = data().getUserGold();
    game->showCustomPopup("evol", actor);
    frames(20);
    // Two animals are owned but one candidate is listed: the animal being evolved is not offered
    // as its own material.
    ASSERT_EQ(evol->candidates().size(), 1u);
    tapOn(*evol->evolButton());
    settle();
    expectSettled();
    // The reply is applied while the animation still runs: the target has its new level and the
    // material is gone from client and server before the reveal appears.
    EXPECT_EQ(animal(target)->lv(), 11);
    EXPECT_EQ(animal(material), nullptr);
    EXPECT_EQ(serverAnimal(material), std::nullopt);
    EXPECT_EQ(data().getUserGold(), gold - 600);
    ASSERT_TRUE(evol->animating());
    ASSERT_TRUE(advanceUntil([&] { return reveal->visible(); }, 6));
    EXPECT_FALSE(evol->visible());
    EXPECT_EQ(reveal->kind(), PopNewInfo::EVOL_VUVIDU);
    EXPECT_EQ(reveal->currentVuvidu(), animal(target));
    // Level 11 is the first level with a star mark, which is frame 0; level 21 would show frame 1.
    EXPECT_EQ(reveal->starMark()->currentFrame(), 0);
    frames(62);
    EXPECT_EQ(dismissAll(), 1);
}

TEST_F(ItemsFlow, TheEvolvedAnimalSparklesInTheRoomAfterTheAnimation) {
    // The sparkle exists only with a renderer that is not a software one.
    eng::NullRenderer gpu(480, 800);
    // The renderer is a local that the engine refers to by pointer. Restore is declared after it
    // and so is destroyed first, which detaches the renderer before it goes away, also when an
    // assertion leaves the test early.
    eng::setActiveRenderer(&gpu);
    eng::Renderer::setDriverDescriptionOverride("Fake GPU 1.0");
    struct Restore {
        ~Restore() {
            eng::Renderer::setDriverDescriptionOverride("");
            eng::setActiveRenderer(nullptr);
        }
    } restore;
    const int64_t target = addAnimal(10);
    const int64_t material = addAnimal(10);
    relogin();
    vn::VuviduAni* actor = vn::RoomMgr::getInstance().makeVuvidu(false, animal(target));
    vn::VuviduAni* other = vn::RoomMgr::getInstance().makeVuvidu(false, animal(material));
    ASSERT_NE(actor->evolSparkle(), nullptr);
    ASSERT_NE(other->evolSparkle(), nullptr);
    game->showCustomPopup("evol", actor);
    frames(20);
    tapOn(*evol->evolButton());
    settle();
    expectSettled();
    ASSERT_TRUE(evol->animating());
    // The reply remade the actor in its grown form; it waits for the animation to end.
    vn::VuviduAni* grown = vn::VuviduMgr::getInstance().getVuviduAniAsData(animal(target).get());
    ASSERT_NE(grown, nullptr);
    ASSERT_NE(grown->evolSparkle(), nullptr);
    EXPECT_FALSE(grown->evolSparkle()->isEmitting());
    ASSERT_TRUE(advanceUntil([&] { return reveal->visible(); }, 6));
    // The actor must still be the same object, or the pointer taken before the animation could not
    // be used for the checks that follow.
    ASSERT_EQ(vn::VuviduMgr::getInstance().getVuviduAniAsData(animal(target).get()), grown);
    EXPECT_TRUE(grown->evolSparkle()->isEmitting());
    // It sparkles for 30 s.
    advance(29);
    EXPECT_TRUE(grown->evolSparkle()->isEmitting());
    advance(1.5);
    EXPECT_FALSE(grown->evolSparkle()->isEmitting());
}

TEST_F(ItemsFlow, TheShopOpenedDuringTheEvolutionAnimationEndsItWithoutAReveal) {
    const int64_t target = addAnimal(10);
    addAnimal(10);
    relogin();
    vn::VuviduAni* actor = vn::RoomMgr::getInstance().makeVuvidu(false, animal(target));
    game->showCustomPopup("evol", actor);
    frames(20);
    tapOn(*evol->evolButton());
    settle();
    ASSERT_TRUE(evol->animating());
    frames(30);
    // Taken in mid-animation, so that a reveal opened later shows as a higher count even if it has
    // closed again.
    const int reveals = reveal->openCount();
    game->showCustomPopup(vn::PopShop::SHOP_GOLD);
    EXPECT_TRUE(game->popShop()->visible());
    EXPECT_FALSE(evol->visible());
    EXPECT_FALSE(evol->animating());
    // Long enough for a leftover step of the cut animation to open the reveal if it had not been
    // cancelled.
    frames(300);
    EXPECT_EQ(reveal->openCount(), reveals);
    EXPECT_TRUE(game->popShop()->visible());
    // The evolution itself stands.
    EXPECT_EQ(animal(target)->lv(), 11);
    game->popShop()->hide();
    EXPECT_FALSE(evol->visible());
}

} // namespace
} // namespace itemstest
