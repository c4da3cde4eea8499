// The digit counter: which places show, where they sit for each alignment, and which digit each
// place shows.
#include "ShellFixture.h"

#include "Assets.h"
#include "objects/NumObj.h"

namespace shelltest {
namespace {

struct NumCase {
    const char* name;
    int digits;
    bool zeroShown;
    int align;
    int64_t value;
    // Measured in steps and not in pixels, so the cases hold whatever the width of the digit art.
    std::vector<double> xSteps;   // x of each shown place in steps, highest shown place first
    std::string shown;            // the digits the shown places show
};

class NumObjLayout : public ShellFixture, public ::testing::WithParamInterface<NumCase> {};

TEST_P(NumObjLayout, PlacesAndDigits) {
    const NumCase& c = GetParam();
    vn::NumObj n(c.digits, vn::NumObj::TBS, c.zeroShown, c.align);
    // The positions are divided by the step below, so a zero step has to end the test here.
    ASSERT_GT(n.step(), 0);
    n.setNum(c.value);
    std::vector<double> xs;
    std::string digits;
    // Place 0 is the units, so counting down reads the number from left to right. Hidden places
    // are skipped, and each frame number is the digit shown.
    for (int i = n.digitCount() - 1; i >= 0; --i) {
        eng::MovieClip* p = n.place(i);
        if (!p->visible()) continue;
        xs.push_back(p->x() / n.step());
        digits += static_cast<char>('0' + p->currentFrame());
    }
    EXPECT_EQ(digits, c.shown);
    // Must stop on a mismatch, because the loop below indexes both lists by the same position.
    ASSERT_EQ(xs.size(), c.xSteps.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(xs[i], c.xSteps[i]) << "shown place " << i;
}

// With four places, one centred digit leaves three free and starts at 3 / 2 = 1.5 steps; two
// centred digits start at 1. Aligned right, the single digit sits at 3. A value that is too long
// loses its highest digits, so 345 in two places shows 45.
INSTANTIATE_TEST_SUITE_P(
    NumObj, NumObjLayout,
    ::testing::Values(
        NumCase{"LeftOneDigit", 4, false, vn::NumObj::LEFT, 7, {0}, "7"},
        NumCase{"LeftThreeDigits", 4, false, vn::NumObj::LEFT, 512, {0, 1, 2}, "512"},
        NumCase{"CentreOneDigit", 4, false, vn::NumObj::CENTER, 7, {1.5}, "7"},
        NumCase{"RightOneDigit", 4, false, vn::NumObj::RIGNT, 7, {3}, "7"},
        NumCase{"ZeroHiddenShowsUnits", 3, false, vn::NumObj::LEFT, 0, {0}, "0"},
        NumCase{"TooLongKeepsLowestPlaces", 2, false, vn::NumObj::LEFT, 345, {0, 1}, "45"},
        NumCase{"LeadingZerosShown", 2, true, vn::NumObj::LEFT, 5, {0, 1}, "05"},
        NumCase{"ZerosShownIgnoreAlignment", 3, true, vn::NumObj::CENTER, 42, {0, 1, 2}, "042"},
        NumCase{"CentreTwoOfFour", 4, false, vn::NumObj::CENTER, 10, {1, 2}, "10"},
        NumCase{"ExactPowerOfTen", 4, false, vn::NumObj::LEFT, 1000, {0, 1, 2, 3}, "1000"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShellFixture, NumObjRestoresPositionsWhenTheValueGrowsBack) {
    vn::NumObj n(4, vn::NumObj::GWS, false, vn::NumObj::LEFT);
    n.setNum(512);
    std::vector<double> first;
    for (int i = 0; i < 4; ++i) first.push_back(n.place(i)->x());
    // A single left-aligned digit moves the units from the third position to x = 0, so the next
    // setNum(512) has to move them back.
    n.setNum(7);
    EXPECT_DOUBLE_EQ(n.place(0)->x(), 0);
    n.setNum(512);
    // Only the three places that 512 fills are compared; the fourth is hidden.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(n.place(i)->x(), first[static_cast<size_t>(i)]) << i;
    n.init();
    EXPECT_EQ(n.num(), 0);
    EXPECT_EQ(n.place(0)->currentFrame(), 0);
}

TEST_F(ShellFixture, NumObjStepIsTheDigitWidthLessTheNarrowing) {
    const struct {
        vn::NumObj::Style style;
        // A function pointer, so each atlas is fetched inside the loop, when its case runs.
        eng::TextureAtlas& (*atlas)();
        const char* stem;
        double narrowing;
    } cases[] = {{vn::NumObj::RRR, &vn::Assets::getPopupCommon, "numObjR", 1},
                 {vn::NumObj::GBB, &vn::Assets::getGame, "numObjBB", 4},
                 {vn::NumObj::GYS, &vn::Assets::getGame, "numObjYS", 0},
                 {vn::NumObj::RWM, &vn::Assets::getPopupContest, "numObjRWM", 2}};
    for (const auto& c : cases) {
        vn::NumObj n(2, c.style);
        const auto frames = c.atlas().getTextures(c.stem);
        // Ends the test before frames[0] is read from an empty list, and requires one frame for
        // each digit from 0 to 9.
        ASSERT_EQ(frames.size(), 10u) << c.stem;
        EXPECT_DOUBLE_EQ(n.step(), frames[0].width() - c.narrowing) << c.stem;
        // No value has been set yet: the higher place starts at the left edge and the units one
        // step to its right.
        EXPECT_DOUBLE_EQ(n.place(1)->x(), 0);
        EXPECT_DOUBLE_EQ(n.place(0)->x(), n.step());
    }
}

} // namespace
} // namespace shelltest
