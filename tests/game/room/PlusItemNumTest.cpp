// The rising amount label and the room screen's ring of five.
#include "tests/game/room/RoomFixture.h"

#include "ui/PlusItemNum.h"

namespace roomtest2 {
namespace {

using vn::PlusItemNum;

class PlusItemNumTest : public RoomFixture {};

TEST_F(PlusItemNumTest, ALabelRisesAHundredPointsOpaqueAtFirstThenFading) {
    PlusItemNum label;
    EXPECT_DOUBLE_EQ(label.alpha(), 0) << "idle labels are invisible";
    label.setData(PlusItemNum::TYPE_FEED, 35, 100, 300);
    EXPECT_EQ(label.iconFrame(), 2);
    EXPECT_EQ(label.shownAmount(), 35);
    EXPECT_DOUBLE_EQ(label.ap(), 2);
    EXPECT_DOUBLE_EQ(label.alpha(), 1);
    wait(0.25);
    EXPECT_GT(label.ap(), 1);
    EXPECT_DOUBLE_EQ(label.alpha(), 1);
    wait(0.35);
    EXPECT_LT(label.alpha(), 1);
    wait(0.45);
    EXPECT_DOUBLE_EQ(label.y(), 200);
    EXPECT_DOUBLE_EQ(label.alpha(), 0);
    // The largest collection shows in full; beyond the label's room it stops at its last figure.
    label.setData(PlusItemNum::TYPE_GOLD, 11356, 0, 0);
    EXPECT_EQ(label.shownAmount(), 11356);
    label.setData(PlusItemNum::TYPE_GOLD, 5'000'000, 0, 0);
    EXPECT_EQ(label.shownAmount(), PlusItemNum::MAX_SHOWN);
}

TEST_F(PlusItemNumTest, TheRoomShowsLabelsInARingOfFive) {
    room_.drawGame();
    const auto& ring = room_.plusItemLabels();
    ASSERT_EQ(ring.size(), 5u);
    for (int i = 0; i < 6; ++i) room_.showPlusItem(vn::RoomView::TYPE_GOLD, 10 + i, 40.0 * i, 400);
    // The sixth took the first label again, while the others still rise.
    EXPECT_EQ(ring[0]->shownAmount(), 15);
    EXPECT_DOUBLE_EQ(ring[0]->x(), 200);
    EXPECT_EQ(ring[1]->shownAmount(), 11);
    EXPECT_EQ(ring[4]->shownAmount(), 14);
    EXPECT_FALSE(ring[0]->touchable());
    room_.disposeTemporarily();
}

} // namespace
} // namespace roomtest2
