// The animal actor's body and behaviour: gold over server time, needs and their chance, the
// adoption box's countdown and opening, skins, faces and equipment, level bar and fever.
#include "tests/game/room/RoomFixture.h"

#include <cstdint>
#include <limits>

#include "custom/InGameConst.h"
#include "engine/skeleton/Armature.h"
#include "gameManager/ItemMgr.h"
#include "objects/ArrowObj.h"
#include "objects/BarObj.h"
#include "objects/MakerObj.h"
#include "objects/ani/VuviduBarObj.h"

namespace roomtest2 {
namespace {

using vn::InGameConst;
using vn::VuviduAni;

// The tests build actors from records, move frames and server time on, and read the results from
// the actor, from the record both sides share and from the fixture's room.
class VuviduBehaviourTest : public RoomFixture {
protected:
    // Builds a room around one animal and keeps its record, so a test can see what the actor
    // writes back, such as a new goldT. The record must exist before initGame, which makes the
    // actors.
    VuviduAni* single(int lv, int64_t goldT = kNow, int64_t regtime = kNow) {
        record_ = own(1, lv, goldT, regtime);
        roomMgr().initGame();
        return animals().getMyVuviduAni().at(0);
    }
    // Frames until the actor's next need test (it tests when its counter is a multiple of 60).
    void toNextTest(VuviduAni* a) {
        // At least one frame runs before the check, so a call made right on a multiple of 60 goes
        // on to the next test instead of returning at once.
        do frame();
        while (a->actCount() % 60 != 0);
    }
    std::shared_ptr<vn::VuviduData> record_;
};

TEST_F(VuviduBehaviourTest, GoldMadeOverServerTime) {
    // Used with the smallest int64_t below: the difference of the two does not fit the type, so a
    // plain subtraction would overflow. The result must still be the full 11356.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* name;
        int lv;
        int64_t goldT, now, gold;
    };
    // Level 1 makes 120 gold in 300 s, or 0.4 a second: 150 s give 60, 400 s stay at 120, and 2 s
    // give 0.8, which counts as 0.
    const Case cases[] = {
        {"level 1 after 150 s", 1, 1000, 1150, 60},
        {"level 1 full after 300 s", 1, 1000, 1300, 120},
        {"level 1 capped after 400 s", 1, 1000, 1400, 120},
        {"level 1 after 2 s", 1, 1000, 1002, 0},
        {"level 11 half way", 11, 0, 450, 196},
        {"top level full", 70, 0, 21600, 11356},
        {"above the top level reads the top row", 71, 0, 100000, 11356},
        {"a box makes nothing", 0, 0, 100000, 0},
        {"a negative level makes nothing", -3, 0, 100000, 0},
        {"a clock that went back", 5, 2000, 1000, 0},
        {"the longest absence", 70, std::numeric_limits<int64_t>::min(), kMax, 11356},
    };
    for (const auto& c : cases) EXPECT_EQ(VuviduAni::goldMade(c.lv, c.goldT, c.now), c.gold) << c.name;
    // The full time must give exactly the table's maximum at each paid level, with no gold lost to
    // rounding. Index 0 is left out because a box makes nothing.
    for (int lv = 1; lv <= 70; ++lv)
        EXPECT_EQ(VuviduAni::goldMade(lv, 0, InGameConst::GOLD_MAKE_TIME[lv]), InGameConst::GOLD_MAKE_MAX[lv]) << lv;
}

TEST_F(VuviduBehaviourTest, TouchCollectsTheGoldAndTheBubbleComesWhenFull) {
    VuviduAni* a = single(1, kNow - 150);
    a->setSelectAni(true);
    const int64_t gold0 = vn::DataMgr::getInstance().getUserGold();
    a->getVuviduGold();
    EXPECT_EQ(vn::DataMgr::getInstance().getUserGold(), gold0 + 60);
    ASSERT_EQ(room_.plusItems().size(), 1u);
    EXPECT_EQ(room_.plusItems()[0].amount, 60);
    EXPECT_EQ(room_.plusItems()[0].y, a->y() - 40);
    EXPECT_EQ(record_->goldT(), kNow);
    // Less than 3 s later nothing is made and the accumulation start stays.
    wait(2);
    a->getVuviduGold();
    EXPECT_EQ(room_.plusItems().size(), 1u);
    // An empty collection must not restart the accumulation, or frequent touches would keep
    // throwing away the seconds already gathered.
    EXPECT_EQ(record_->goldT(), kNow);
    // The bubble comes up at the first test after the fill time.
    wait(297);
    // The waits add up to 299 s since the collection, one short of the 300 s level 1 needs, so
    // this test must not raise the bubble yet.
    toNextTest(a);
    EXPECT_FALSE(a->goldBubble()->visible());
    // Now 301 s of waiting lie behind, past the fill time; the bubble still needs the next test to
    // appear.
    wait(2);
    toNextTest(a);
    EXPECT_TRUE(a->goldBubble()->visible());
    a->getVuviduGold();
    EXPECT_FALSE(a->goldBubble()->visible());
    // More than 300 s have gone by, yet the amount stops at the level's maximum.
    EXPECT_EQ(room_.plusItems().back().amount, 120);
}

TEST_F(VuviduBehaviourTest, NeedsPayByKindAndLevel) {
    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setWashLv(3);
    d.setDrugLv(10);
    d.setToyLv(12);   // past the table: reads its last paid row
    struct Case {
        const char* name;
        int kind;
        int64_t pays;
        int bubbleFrame;
        const char* face;
    };
    // Each kind has ten bubble frames, indexed by its level less one: washing at 3 gives 0 + 2,
    // medicine at 10 gives 10 + 9, and the toy at 12 is held to the tenth, 20 + 9. Washing leaves
    // the ordinary face "e1"; the other two change it.
    const Case cases[] = {
        {"washing", VuviduAni::NEED_CLEAN, 90, 2, "e1"},
        {"medicine", VuviduAni::NEED_DRUG, 300, 19, "bad"},
        {"toy", VuviduAni::NEED_TOY, 0, 29, "ang"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        animals().resetMyVuviduData();
        VuviduAni* a = single(5);
        a->setSelectAni(true);
        a->startNeedAct(c.kind);
        EXPECT_EQ(a->needKind(), c.kind);
        EXPECT_TRUE(a->needBubble()->visible());
        EXPECT_EQ(a->needBubble()->currentFrame(), c.bubbleFrame);
        EXPECT_EQ(a->eyeAniType(), c.face);
        const int64_t gold0 = d.getUserGold();
        if (c.kind == VuviduAni::NEED_CLEAN) {
            EXPECT_TRUE(a->isDirty());
            // Washing cannot be met by dropping an object on the animal; it takes WASH_RUBS calls
            // of cleanAct.
            EXPECT_FALSE(a->dropNeedObjAct(VuviduAni::NEED_CLEAN));
            // One rub short of the full count, the need must still be pending; the last rub alone
            // ends it and pays.
            for (int i = 0; i < VuviduAni::WASH_RUBS - 1; ++i) a->cleanAct();
            EXPECT_EQ(a->needKind(), c.kind);
            EXPECT_EQ(a->rubsLeft(), 1);
            a->cleanAct();
        } else {
            // An object of the wrong kind is refused and leaves the need as it was, so the right
            // one still works afterwards.
            const int other = c.kind == VuviduAni::NEED_DRUG ? VuviduAni::NEED_TOY : VuviduAni::NEED_DRUG;
            EXPECT_FALSE(a->dropNeedObjAct(other));
            EXPECT_EQ(a->needKind(), c.kind);
            EXPECT_TRUE(a->dropNeedObjAct(c.kind));
        }
        EXPECT_EQ(a->needKind(), VuviduAni::NEED_NONE);
        EXPECT_FALSE(a->needBubble()->visible());
        EXPECT_EQ(d.getUserGold(), gold0 + c.pays);
        EXPECT_TRUE(a->isGood());
        EXPECT_EQ(a->aniType(), "act");
        // The two bounds sit the other way round from their names: needProbResetMax is the lower
        // end and needProbResetMin the upper.
        EXPECT_GE(a->needChance(), VuviduAni::needProbResetMax);
        EXPECT_LE(a->needChance(), VuviduAni::needProbResetMin);
        roomMgr().destroyGame();
    }
}

TEST_F(VuviduBehaviourTest, NeedChanceRisesUntilANeedAndStaysOffAfterOne) {
    VuviduAni* a = single(5);
    a->setSelectAni(true);
    int tests = 0;
    // The chance starts at 0.01 and grows by 0.003 with each failed test, reaching 0.01 + 10 *
    // 0.003 = 0.04. That the ten tests fail rests on the seed, so a change in the number or order
    // of random draws can break the assertion after the loop.
    while (a->needKind() == VuviduAni::NEED_NONE && tests < 10) {
        EXPECT_NEAR(a->needChance(), 0.01 + 0.003 * tests, 1e-12);
        toNextTest(a);
        ++tests;
    }
    // Under this seed the first ten tests fail.
    ASSERT_EQ(a->needKind(), VuviduAni::NEED_NONE);
    EXPECT_NEAR(a->needChance(), 0.04, 1e-12);
    a->startNeedAct(VuviduAni::NEED_TOY);
    ASSERT_TRUE(a->dropNeedObjAct(VuviduAni::NEED_TOY));
    // The happy reaction runs its 120 frames, then three tests pass without a need.
    frames(VuviduAni::GOOD_FRAMES);
    EXPECT_FALSE(a->isGood());
    a->setSelectAni(true);
    for (int i = 0; i < 3; ++i) {
        toNextTest(a);
        EXPECT_EQ(a->needKind(), VuviduAni::NEED_NONE) << i;
    }
    // No needs for boxes or while the tutorial runs.
    room_.tutoFlag = true;
    // Up to 60 frames a turn, this runs about 12,000 frames with the tutorial flag up.
    for (int i = 0; i < 200; ++i) toNextTest(a);
    EXPECT_EQ(a->needKind(), VuviduAni::NEED_NONE);
    room_.tutoFlag = false;
}

TEST_F(VuviduBehaviourTest, AfterALongAbsenceAboutSevenInTenHaveANeed) {
    // One second past the 1800 s limit. It is set before initGame because the needs are drawn
    // while the actors are built; no frame runs before they are counted.
    vn::DataMgr::getInstance().setUpdt(kNow - 1801);
    for (int i = 0; i < 100; ++i) own(i + 1, 5);
    // The boxes take idx values from 200 on, clear of the animals' 1 to 100.
    for (int i = 0; i < 10; ++i) own(200 + i, 0);
    roomMgr().initGame();
    int needs = 0;
    for (VuviduAni* a : animals().getMyVuviduAni()) {
        // Boxes are checked one by one and kept out of the count, so needs is out of exactly 100
        // animals.
        if (a->isBox()) EXPECT_EQ(a->needKind(), VuviduAni::NEED_NONE);
        else needs += a->needKind() != VuviduAni::NEED_NONE;
    }
    // At seven in ten the expected count is 70 with a spread of about 4.6, so the limits lie
    // roughly three spreads to either side.
    EXPECT_GE(needs, 55);
    EXPECT_LE(needs, 85);
    roomMgr().destroyGame();
    // Thirty minutes exactly is no absence.
    vn::DataMgr::getInstance().setUpdt(kNow - 1800);
    // The records were not reset, so the same 110 are built again and the shorter absence is the
    // difference.
    roomMgr().initGame();
    for (VuviduAni* a : animals().getMyVuviduAni()) EXPECT_EQ(a->needKind(), VuviduAni::NEED_NONE);
}

TEST_F(VuviduBehaviourTest, BoxCountsDownItsRemainingTimeAndOpens) {
    struct Case {
        const char* name;
        int64_t adoptedAgo;
        bool timerAtStart;
        int64_t minutes, seconds;   // at the first countdown step, a second after the build
        bool timerAfter;
    };
    // The shown time is one second behind boxRemaining at the first step: adopted 300 s ago, it
    // reads 5:00 while 299 s remain, and the second step reads 4:59. A box past its 600 s has no
    // timer and keeps the initial 10:00.
    const Case cases[] = {
        {"adopted 5 minutes ago", 300, true, 5, 0, true},
        {"just adopted", 0, true, 10, 0, true},
        {"its last second", 599, true, 0, 1, true},
        {"ran out while away", 700, false, 10, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        animals().resetMyVuviduData();
        // The waits of the previous case moved the time on, so both clocks go back before the
        // box's age is worked out.
        clock_.set(100);
        vn::BoardMgr::getInstance().setSvrTime(kNow);
        VuviduAni* a = single(0, kNow, kNow - c.adoptedAgo);
        EXPECT_TRUE(a->isBox());
        EXPECT_EQ(a->boxTimerShown(), c.timerAtStart);
        // The arrow may not exist while the timer runs, hence the null check.
        EXPECT_EQ(a->getBoxArrow() != nullptr && a->getBoxArrow()->visible(), !c.timerAtStart);
        EXPECT_EQ(a->boxMinutes(), 10);
        EXPECT_EQ(a->boxSeconds(), 0);
        // The countdown steps on the 60th frame; until then the digits hold the initial 10:00
        // whatever the age of the box.
        frames(59);
        EXPECT_EQ(a->boxMinutes(), 10);
        frame();
        EXPECT_EQ(a->boxTimerShown(), c.timerAfter);
        EXPECT_EQ(a->boxMinutes(), c.minutes);
        EXPECT_EQ(a->boxSeconds(), c.seconds);
        EXPECT_EQ(VuviduAni::boxRemaining(kNow - c.adoptedAgo, kNow + 1), 599 - c.adoptedAgo);
        frames(60);
        if (c.timerAfter) {
            EXPECT_EQ(a->boxMinutes() * 60 + a->boxSeconds(), 599 - c.adoptedAgo);
        }
        // With 599 s gone the steps show 0:01, then 0:00, and the third swaps the timer for the
        // arrow.
        if (c.adoptedAgo == 599) {
            frames(60);
            EXPECT_FALSE(a->boxTimerShown());
            EXPECT_TRUE(a->getBoxArrow()->visible());
        }
        // No needs, no gold for a box.
        frames(600);
        EXPECT_EQ(a->needKind(), VuviduAni::NEED_NONE);
        EXPECT_FALSE(a->goldBubble()->visible());

        // The level is raised on the record before openBox; in a real press the touch handling
        // does this.
        record_->setLv(1);
        a->openBox();
        EXPECT_FALSE(a->isBox());
        EXPECT_EQ(a->getBoxArrow(), nullptr);
        // Gold starts to accumulate at the opening, so the time spent as a box earns nothing.
        EXPECT_EQ(record_->goldT(), vn::BoardMgr::getInstance().getSvrTime());
        EXPECT_FALSE(a->isDraggable());
        wait(1.9);
        EXPECT_FALSE(a->isDraggable());
        // Counted before the opening animation ends, to show that its end refreshes the status
        // panel exactly once.
        const int statusUpdates = room_.statusUpdates();
        wait(0.2);
        EXPECT_TRUE(a->isDraggable());
        EXPECT_EQ(room_.statusUpdates(), statusUpdates + 1);
        roomMgr().destroyGame();
    }
}

TEST_F(VuviduBehaviourTest, SkinFaceEquipmentAndLevelBar) {
    // Animals wear an item by its idx, 7, while the picture follows its itemcode: 12 gives frame
    // 11.
    vn::ItemMgr::getInstance().initItemData(eng::Json::array({{{"idx", 7}, {"itemcode", 12}, {"grade", 1}, {"lv", 1}}}));
    struct Case {
        const char* name;
        int lv;
        int item;
        int skin;
        bool eqpShown;
        int eqpFrame;
        int star;
        bool marker;
    };
    // A baby, up to level 10, takes its skin from the record, here 3, and has no star. A grown
    // animal's skin and star follow the level, (lv - 1) / 10: 11 gives 1, 65 and 70 give 6. The
    // marker shows at 10 and 70, the multiples of ten here.
    const Case cases[] = {
        {"baby at level 5", 5, 0, 3, false, 0, 0, false},
        {"baby at level 10", 10, 0, 3, false, 0, 0, true},
        {"grown at level 11 wearing an item", 11, 7, 1, true, 11, 1, false},
        {"grown at level 65 with an unknown item", 65, 99, 6, false, 0, 6, false},
        {"grown at level 70", 70, 0, 6, false, 0, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        animals().resetMyVuviduData();
        auto v = std::make_shared<vn::VuviduData>(1, std::nullopt, c.item, 3, c.lv, 2, 1, 1, 1, kNow, 0, kNow);
        animals().inputMyVuviduData(v);
        room_.setLowMenuLeft(false);
        roomMgr().initGame();
        VuviduAni* a = animals().getMyVuviduAni().at(0);
        EXPECT_EQ(a->isMini(), c.lv <= 10);
        EXPECT_EQ(a->skin(), c.skin);
        EXPECT_EQ(a->eyeAniType(), "e" + std::to_string(c.skin));
        if (!a->isMini()) {
            ASSERT_NE(a->equipment(), nullptr);
            EXPECT_EQ(a->equipment()->visible(), c.eqpShown);
            // The frame is compared just for shown equipment; the 0 in the other rows is a filler.
            if (c.eqpShown) {
                EXPECT_EQ(a->equipment()->currentFrame(), c.eqpFrame);
            }
            // Each body bone's skin child stops at the skin's animation.
            const auto* body0 = a->getArmature()->getBone("body0");
            ASSERT_NE(body0, nullptr);
            ASSERT_NE(body0->childArmature(), nullptr);
            EXPECT_EQ(body0->childArmature()->lastAnimationName(), "i" + std::to_string(c.skin));
            // Passing null hides even an item the animal really wears.
            a->setTempEqp(nullptr);
            EXPECT_FALSE(a->equipment()->visible());
        } else {
            EXPECT_EQ(a->equipment(), nullptr);
        }
        // The lower menu on its feed page: levels show at once.
        ASSERT_NE(a->levelBar(), nullptr);
        EXPECT_TRUE(a->levelUiShown());
        EXPECT_EQ(a->levelBar()->level(), c.lv);
        EXPECT_EQ(a->levelBar()->starFrame(), c.star);
        EXPECT_EQ(a->levelBar()->bar().highlightAlpha(), c.marker ? 1 : 0);
        EXPECT_NEAR(a->levelBar()->bar().mainFill(), 0.4, 1e-9);
        roomMgr().destroyGame();
        room_.setLowMenuLeft(true);
    }
}

TEST_F(VuviduBehaviourTest, EatingFaceReturnsOnlyAfterTheLastRequest) {
    VuviduAni* a = single(5);
    a->setSelectAni(true);
    a->eyeAni("eat");
    wait(1);
    // The second request starts the wait again. The face goes back between 1.5 and 1.7 s after it;
    // counted from the first request, it would have changed before the check at 1.5 s. A
    // "return_good" in between does not cut the eating short.
    a->eyeAni("eat");
    a->eyeAni("return_good");
    EXPECT_EQ(a->eyeAniType(), "eat");
    wait(1.5);
    EXPECT_EQ(a->eyeAniType(), "eat");
    wait(0.2);
    EXPECT_EQ(a->eyeAniType(), "e1");
    // With a pending medicine need the face returns to it.
    a->startNeedAct(VuviduAni::NEED_DRUG);
    a->eyeAni("eat");
    wait(1.7);
    EXPECT_EQ(a->eyeAniType(), "bad");
}

TEST_F(VuviduBehaviourTest, FeverStopsWalkingAndNeedsAndTheDanceFollowsTheMakerWork) {
    VuviduAni* a = single(15);
    VuviduAni* b = nullptr;
    {
        own(2, 3);
        vn::DataMgr::getInstance().setFeedMakerLv(1);
        roomMgr().initGame();
        // Both pointers are read after the second initGame, which built the room with two animals;
        // the one from single() is not relied on.
        a = animals().getMyVuviduAni().at(0);
        b = animals().getMyVuviduAni().at(1);
    }
    // The work starts before the fever, so the fever has to leave it running to its end.
    b->makerAni(0);
    EXPECT_TRUE(b->getMakerFlag());
    animals().startFever();
    EXPECT_EQ(a->aniType(), "ready3");
    EXPECT_EQ(a->eyeAniType(), "good");
    EXPECT_FALSE(a->levelBar()->visible());
    const eng::Point at{a->x(), a->y()};
    frames(1200);
    EXPECT_EQ(a->x(), at.x);
    EXPECT_EQ(a->y(), at.y);
    EXPECT_EQ(a->needKind(), VuviduAni::NEED_NONE);
    // The work goes on through the fever; when it ends the dance begins at once.
    frames(VuviduAni::MAKER_FRAMES - 1200);
    EXPECT_FALSE(b->getMakerFlag());
    EXPECT_EQ(b->aniType(), "ready1");
    EXPECT_TRUE(roomMgr().getMakerObj(vn::RoomMgr::MAKER_FEED)->hasProduct());
    animals().endFever();
    EXPECT_EQ(a->aniType(), "d");
    EXPECT_TRUE(a->levelBar()->visible());
}

TEST_F(VuviduBehaviourTest, WalksHeadForTheFloorAndFaceTheirWay) {
    VuviduAni* a = single(5);
    int walks = 0;
    // The frame limit makes an animal that stops walking fail the count below instead of looping
    // for ever.
    for (int f = 0; f < 6000 && walks < 5; ++f) {
        // Comparing the state before and after the frame catches just the start of a walk, so each
        // one is counted once.
        const bool was = a->isMoving();
        frame();
        if (a->isMoving() && !was) {
            ++walks;
            const eng::Point s = a->step();
            const double v = std::hypot(s.x, s.y);
            // The small allowance covers rounding, as the length is worked out again from the two
            // components.
            EXPECT_GE(v, 1.5 - 1e-9);
            EXPECT_LE(v, 2.5);
            // A step to the right, or straight up or down, mirrors the actor with -1; a step to
            // the left gives 1.
            EXPECT_EQ(a->mirror(), s.x >= 0 ? -1 : 1);
            EXPECT_EQ(a->aniType(), "move");
        }
    }
    EXPECT_EQ(walks, 5);
}

} // namespace
} // namespace roomtest2
