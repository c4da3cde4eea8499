/*
 * Holds the game's balance tables and the small formulas over them to worked values. The first
 * test gathers computed and expected numbers in one array and compares them in a single loop, so a
 * new case is just a new row. The second test passes indices outside the arrays to the checked
 * accessor, which the raw subscripts used in the first test must not do.
 */
#include "common/InGameConst.h"

#include <gtest/gtest.h>

using vn::InGameConst;

// Several rows come in pairs around a threshold, such as 600 and 601 seconds of rest or star
// levels 70 and 71. A boundary moved by one then fails under its own label.
TEST(InGameConst, WorkedExamples) {
    // Both numbers are 64-bit so that integer results of different widths share one row type. The
    // braces refuse narrowing, so a function changed to return a double would no longer compile
    // here.
    struct Case { const char* what; int64_t got, want; };
    // Level tables are subscripted by the level itself, and entry 0 of the gold time exists and
    // reads 0. Adoption prices count from zero instead: the first adoption is entry 0, the seventh
    // entry 6. The evolve price is reached in two steps, level to star and star to price.
    const Case cases[] = {
        {"feed cost level 1", InGameConst::feedCost(1), 15},
        {"feed cost level 10", InGameConst::feedCost(10), 150},
        {"feed cost level 11", InGameConst::feedCost(11), 190},
        {"feed cost level 20", InGameConst::feedCost(20), 550},
        {"feed cost level 69", InGameConst::feedCost(69), 10800},
        {"gold max level 1", InGameConst::GOLD_MAKE_MAX[1], 120},
        {"gold max level 10", InGameConst::GOLD_MAKE_MAX[10], 192},
        {"gold max level 31", InGameConst::GOLD_MAKE_MAX[31], 1844},
        {"gold max level 70", InGameConst::GOLD_MAKE_MAX[70], 11356},
        {"gold time level 10", InGameConst::GOLD_MAKE_TIME[10], 300},
        {"gold time level 11", InGameConst::GOLD_MAKE_TIME[11], 900},
        {"gold time level 70", InGameConst::GOLD_MAKE_TIME[70], 21600},
        {"gold time level 0", InGameConst::GOLD_MAKE_TIME[0], 0},
        {"first adoption", InGameConst::VUVIDU_BUY_PRICE[0], 0},
        {"second adoption", InGameConst::VUVIDU_BUY_PRICE[1], 100},
        {"seventh adoption", InGameConst::VUVIDU_BUY_PRICE[6], 5000},
        {"evolve at 10", InGameConst::VUVIDU_EVOL_PRICE[InGameConst::starForLevel(10)], 600},
        {"evolve at 60", InGameConst::VUVIDU_EVOL_PRICE[InGameConst::starForLevel(60)], 19200},
        {"coins for 19", InGameConst::coinCount(19), 1},
        {"coins for 20", InGameConst::coinCount(20), 2},
        {"coins for 100", InGameConst::coinCount(100), 3},
        {"coins for 5000", InGameConst::coinCount(5000), 8},
        {"feed press none queued", InGameConst::at(InGameConst::FEED_CHARGE_PRICE, 1, 0), 120},
        {"feed press one queued", InGameConst::at(InGameConst::FEED_CHARGE_PRICE, 1, 1), 160},
        {"feed press two queued", InGameConst::at(InGameConst::FEED_CHARGE_PRICE, 1, 2), 200},
        {"feed press six queued", InGameConst::at(InGameConst::FEED_CHARGE_PRICE, 1, 6), 0},
        {"slots at level 0", InGameConst::slotCount(0), 15},
        {"slots at level 9", InGameConst::slotCount(9), 60},
        {"slots past the top", InGameConst::slotCount(30), 60},
        {"fee back for a first place", InGameConst::contestFeeReward(40, 1), 200},
        {"fee back for a second place", InGameConst::contestFeeReward(40, 2), 80},
        {"fee back for a third place", InGameConst::contestFeeReward(40, 3), 40},
        {"points of a first place", InGameConst::contestPoints(4, 1), 8},
        {"points of a second place", InGameConst::contestPoints(4, 2), 0},
        {"points of a third place", InGameConst::contestPoints(4, 3), 0},
        {"rest 600 s", InGameConst::removeLimitRuby(600), 2},
        {"rest 601 s", InGameConst::removeLimitRuby(601), 5},
        {"rest 1200 s", InGameConst::removeLimitRuby(1200), 5},
        {"rest 1201 s", InGameConst::removeLimitRuby(1201), 10},
        {"star at 70", InGameConst::starForLevel(70), 6},
        {"star at 71", InGameConst::starForLevel(71), 7},
        {"item exp grade 0 level 1", InGameConst::itemNeedExp(0, 1), 200},
        {"item exp grade 5 level 19", InGameConst::itemNeedExp(5, 19), 8100},
        {"contest fee level 1", InGameConst::contestFee(1), 0},
        {"contest fee level 20", InGameConst::contestFee(20), 380},
        {"contest fee level 21", InGameConst::contestFee(21), 410},
        {"contest fee level 70", InGameConst::contestFee(70), 2880},
        {"contest fee past the top", InGameConst::contestFee(99), 2880},
    };
    // EXPECT lets the loop go on after a mismatch, and the label tells which row failed, since all
    // rows share this source line.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(InGameConst, CheckedAccessClampsOutsideIndices) {
    EXPECT_EQ(InGameConst::at(InGameConst::VUVIDU_BUY_PRICE, -5), 0);
    // An index past the end reads the last entry rather than answering zero.
    EXPECT_EQ(InGameConst::at(InGameConst::VUVIDU_BUY_PRICE, 100), 10000);
    EXPECT_EQ(InGameConst::at(InGameConst::FEED_CHARGE_PRICE, 9, 9), 0);
    // Each index is clamped on its own: column -1 becomes column 0 of row 4, which holds 960.
    EXPECT_EQ(InGameConst::at(InGameConst::FEED_CHARGE_PRICE, 4, -1), 960);
}
