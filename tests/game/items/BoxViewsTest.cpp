// The small box of an animal or an item, the stat panel and the collection count bar.
#include "ItemsFixture.h"

#include <string>
#include <vector>

#include "objects/ItemBoxB.h"
#include "objects/ItemBoxS.h"
#include "objects/NumObj.h"
#include "objects/StatusObj.h"

namespace itemstest {
namespace {

using vn::ItemBoxS;
using vn::StatusObj;

// Adds nothing to the fixture. The name only groups the small-box cases, which build their data
// with the inherited item() and animal().
class SmallBox : public ItemsFixture {};

// One box is reused for every row, so each initVuvidu must also undo what the row before it
// showed. The second row shows the worn item, for example, and the third has to hide it again on
// the same box.
TEST_F(SmallBox, AnimalPictureStarAndWornItemFollowTheLevel) {
    // The arguments are idx, item code, grade and level. Animals refer to the idx (5), while the
    // picture comes from the code: code 7 is frame 6.
    item(5, 7, 2, 3);
    struct Case {
        const char* name;
        int lv, itemIdx;
        int picture;   // frame
        int star;      // -1: hidden
        int eqp;       // -1: hidden
    };
    // The picture changes just after each tenth level, and the rows fit (lv - 1) / 10: level 10
    // gives 0, 11 gives 1, 61 gives 6. The star is one frame behind the picture, so picture 0 has
    // no star and level 61 has star 5. Item 99 was never created, so the box must cope with an idx
    // that the inventory cannot resolve.
    const Case cases[] = {
        {"baby form ignores its item", 10, 5, 0, -1, -1},
        {"first grown level wears the item", 11, 5, 1, 0, 6},
        {"grown without an item", 11, 0, 1, 0, -1},
        {"item not in the inventory", 21, 99, 2, 1, -1},
        {"last star", 61, 5, 6, 5, 6},
    };
    ItemBoxS box(ItemBoxS::TYPE_VUVIDU);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = animal(1, c.lv, c.itemIdx);
        box.initVuvidu(v);
        EXPECT_EQ(box.getVuviduData(), v);
        EXPECT_TRUE(box.picture()->visible());
        EXPECT_EQ(box.picture()->currentFrame(), c.picture);
        EXPECT_EQ(box.starMark()->visible(), c.star >= 0);
        // The frame is compared only when a star is expected, because -1 stands for "hidden" and
        // is not a frame.
        if (c.star >= 0) {
            EXPECT_EQ(box.starMark()->currentFrame(), c.star);
        }
        EXPECT_EQ(box.equipment()->visible(), c.eqp >= 0);
        if (c.eqp >= 0) {
            EXPECT_EQ(box.equipment()->currentFrame(), c.eqp);
        }
        EXPECT_EQ(box.levelNum()->num(), c.lv);
        EXPECT_FALSE(box.checkBox()->visible());
        EXPECT_FALSE(box.checkMark()->visible());
    }
    // The last row left the picture, star, worn item and level showing, so a null animal really
    // has to clear them here and not just leave an empty box as it was.
    box.initVuvidu(nullptr);
    EXPECT_EQ(box.getVuviduData(), nullptr);
    for (const eng::DisplayObject* part : std::vector<const eng::DisplayObject*>{
             box.picture(), box.starMark(), box.equipment(), box.levelMark(), box.levelNum(), box.checkBox(),
             box.checkMark()})
        EXPECT_FALSE(part->visible());
}

TEST_F(SmallBox, ItemShowsCodeGradeLevelAndItsBadges) {
    auto it = item(3, 55, 5, 20);   // marked new by the inventory
    ItemBoxS box(ItemBoxS::TYPE_ITEM);
    EXPECT_FALSE(box.checkBox()->visible());
    EXPECT_FALSE(box.newMark()->visible());
    box.initItem(it);
    // Codes count from 1 and frames from 0, so code 55 is frame 54. The grade needs no such shift:
    // grade 5 is star frame 5.
    EXPECT_EQ(box.picture()->currentFrame(), 54);
    EXPECT_EQ(box.starMark()->currentFrame(), 5);
    EXPECT_TRUE(box.starMark()->visible());
    EXPECT_EQ(box.levelNum()->num(), 20);
    EXPECT_TRUE(box.newMark()->visible());
    // setNew changes only the mark on this box. The item's own flag stays set, as the newF() check
    // below shows, so hiding the mark does not count as the player having seen the item.
    box.setNew(false);
    EXPECT_FALSE(box.newMark()->visible());
    EXPECT_EQ(box.getItemData(), it);
    EXPECT_TRUE(it->newF());

    box.initItem(nullptr);
    EXPECT_FALSE(box.picture()->visible());
    EXPECT_FALSE(box.eqpMark()->visible());
    EXPECT_FALSE(box.levelNum()->visible());
}

// chkEqp answers two questions at once: the badge tells whether anybody wears the item, the
// background whether the wearer is the animal passed in.
TEST_F(SmallBox, WornBadgeAndBackgroundByWhoWearsTheItem) {
    auto worn = item(1, 3, 0, 1);
    auto free = item(2, 4, 0, 1);
    // The third argument is the idx of the worn item. This animal wears item 1, and the 0 on the
    // next line means nothing is worn.
    auto wearer = animal(10, 15, 1);
    auto other = animal(11, 15, 0);
    struct Case {
        const char* name;
        std::shared_ptr<vn::ItemData> it;
        const vn::VuviduData* given;
        bool badge;
        int bg;
    };
    // A null animal counts as "somebody else": the badge stays and the background is
    // BG_WORN_ELSEWHERE. A null item gives the normal background even when an animal is passed.
    const Case cases[] = {
        {"worn by the animal given", worn, wearer.get(), true, ItemBoxS::BG_CHOSEN},
        {"worn by another animal", worn, other.get(), true, ItemBoxS::BG_WORN_ELSEWHERE},
        {"no animal given", worn, nullptr, true, ItemBoxS::BG_WORN_ELSEWHERE},
        {"worn by nobody", free, wearer.get(), false, ItemBoxS::BG_NORMAL},
        {"no item", nullptr, wearer.get(), false, ItemBoxS::BG_NORMAL},
    };
    ItemBoxS box(ItemBoxS::TYPE_ITEM);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The item has to go in first, since chkEqp receives only the animal and judges the item
        // the box already holds.
        box.initItem(c.it);
        box.chkEqp(c.given);
        EXPECT_EQ(box.eqpMark()->visible(), c.badge);
        EXPECT_EQ(box.bg()->currentFrame(), c.bg);
    }
    // The last row emptied the box, so the worn item is put back and its badge worked out again
    // before the alpha is set.
    box.initItem(worn);
    box.chkEqp(nullptr);
    box.setEqpAlpha(0.25);
    EXPECT_DOUBLE_EQ(box.eqpMark()->alpha(), 0.25);
}

TEST_F(SmallBox, SelectionMarksAndTheLockedLook) {
    auto it = item(1, 9, 1, 4);
    ItemBoxS box(ItemBoxS::TYPE_ITEM);
    box.initItem(it);
    box.selectItem(true);
    EXPECT_TRUE(box.checkMark()->visible());
    EXPECT_EQ(box.bg()->currentFrame(), ItemBoxS::BG_CHOSEN);
    box.selectItem(false);
    EXPECT_FALSE(box.checkMark()->visible());
    EXPECT_EQ(box.bg()->currentFrame(), ItemBoxS::BG_NORMAL);
    // The check box and the check mark are separate parts: selectItem drives the mark and the
    // background, selectItemEqp brings up the box.
    box.selectItemEqp(true);
    EXPECT_TRUE(box.checkBox()->visible());

    // The lock must win over everything set before it. The picture and the check box were showing
    // until now, and both have to go along with the rest.
    box.setLock(true);
    EXPECT_TRUE(box.getLock());
    EXPECT_EQ(box.bg()->currentFrame(), ItemBoxS::BG_LOCKED);
    for (const eng::DisplayObject* part : std::vector<const eng::DisplayObject*>{
             box.picture(), box.starMark(), box.levelMark(), box.levelNum(), box.checkBox(), box.checkMark(),
             box.newMark(), box.eqpMark()})
        EXPECT_FALSE(part->visible());
    // Locking hid the contents, so the box is filled again with initItem before the picture is
    // expected back.
    box.setLock(false);
    box.initItem(it);
    EXPECT_FALSE(box.getLock());
    EXPECT_EQ(box.bg()->currentFrame(), ItemBoxS::BG_NORMAL);
    EXPECT_TRUE(box.picture()->visible());
    // Unlocking a box that is not on the locked look keeps its background.
    box.selectItem(true);
    box.setLock(false);
    EXPECT_EQ(box.bg()->currentFrame(), ItemBoxS::BG_CHOSEN);
}

// Covers both number views, the three-value stat panel and the collection count bar.
class StatPanel : public ItemsFixture {};

class LargeBox : public ItemsFixture {};

// The large box differs from the small one in two ways: it shows the worn item even on a level 10
// animal, and a TYPE_NEW card has no star mark at all.
TEST_F(LargeBox, PictureStarAndWornItemFramesByLevelAndType) {
    item(5, 7, 2, 3);
    struct Case {
        const char* name;
        int type, lv, itemIdx;
        int picture;   // frame
        int star;      // -1: hidden or none
        int eqp;       // -1: hidden
    };
    const Case cases[] = {
        {"slot, level 10", vn::ItemBoxB::TYPE_EVOL, 10, 5, 0, -1, 6},
        {"slot, level 11", vn::ItemBoxB::TYPE_EVOL, 11, 5, 1, 0, 6},
        {"slot, level 61, item not held", vn::ItemBoxB::TYPE_EVOL, 61, 99, 6, 5, -1},
        {"slot, level 21, nothing worn", vn::ItemBoxB::TYPE_EVOL, 21, 0, 2, 1, -1},
        {"card, level 61", vn::ItemBoxB::TYPE_NEW, 61, 5, 6, -1, 6},
        {"card, level 1, nothing worn", vn::ItemBoxB::TYPE_NEW, 1, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type is fixed in the constructor, so each row needs its own box.
        vn::ItemBoxB box(c.type);
        box.initVuvidu(animal(1, c.lv, c.itemIdx).get());
        EXPECT_TRUE(box.vuviduPicture()->visible());
        EXPECT_EQ(box.vuviduPicture()->currentFrame(), c.picture);
        // A star of -1 covers two situations: a slot whose mark exists but is hidden, and a card
        // where starMark() is null and must not be dereferenced.
        if (box.starMark()) {
            EXPECT_EQ(box.starMark()->visible(), c.star >= 0);
            if (c.star >= 0) {
                EXPECT_EQ(box.starMark()->currentFrame(), c.star);
            }
        } else {
            EXPECT_EQ(c.star, -1);
        }
        EXPECT_EQ(box.eqp()->visible(), c.eqp >= 0);
        if (c.eqp >= 0) {
            EXPECT_EQ(box.eqp()->currentFrame(), c.eqp);
        }
        EXPECT_EQ(box.levelNum()->num(), c.lv);
        // The same card goes from animal to item, as a reveal may do. The worn item of the first
        // and fifth kind of row would stay on top of the new picture if initItem did not hide it.
        if (c.type == vn::ItemBoxB::TYPE_NEW) {
            // The card then shows an item: no overlay of the animal's item on it, and no grade mark.
            auto drawn = item(6, 3, 5, 4);
            box.initItem(drawn.get());
            EXPECT_FALSE(box.vuviduPicture()->visible());
            EXPECT_FALSE(box.eqp()->visible());
            EXPECT_EQ(box.itemPicture()->currentFrame(), 2);
            EXPECT_EQ(box.starMark(), nullptr);
            EXPECT_EQ(box.levelNum()->num(), 4);
        }
    }
    // The enhancement target's grade mark shows the item's grade.
    vn::ItemBoxB target(vn::ItemBoxB::TYPE_ITEM);
    auto top = item(7, 9, 5, 20);
    target.initItem(top.get());
    EXPECT_EQ(target.itemPicture()->currentFrame(), 8);
    ASSERT_TRUE(target.starMark());
    EXPECT_TRUE(target.starMark()->visible());
    EXPECT_EQ(target.starMark()->currentFrame(), 5);
}

TEST_F(StatPanel, ChangesBecomeArrowsAndMagnitudes) {
    for (const std::string& layout : {StatusObj::TYPE_ROW, StatusObj::TYPE_COL}) {
        SCOPED_TRACE(layout);
        StatusObj st(layout);
        // The values go in the order P, E, S, and initSub below takes its changes in the same
        // order.
        st.init(120, 45, 7);
        EXPECT_EQ(st.value(StatusObj::P)->num(), 120);
        EXPECT_EQ(st.value(StatusObj::S)->num(), 7);
        // The sign picks the arrow frame and the number, and the number is shown without its sign:
        // +3 gives frame 0 and "up" 3, -2 gives frame 1 and "down" 2. A change of 0 hides all
        // three parts.
        st.initSub(3, 0, -2);
        EXPECT_TRUE(st.arrow(StatusObj::P)->visible());
        EXPECT_EQ(st.arrow(StatusObj::P)->currentFrame(), 0);
        EXPECT_TRUE(st.up(StatusObj::P)->visible());
        EXPECT_EQ(st.up(StatusObj::P)->num(), 3);
        EXPECT_FALSE(st.down(StatusObj::P)->visible());
        EXPECT_FALSE(st.arrow(StatusObj::E)->visible());
        EXPECT_FALSE(st.up(StatusObj::E)->visible());
        EXPECT_FALSE(st.down(StatusObj::E)->visible());
        EXPECT_EQ(st.arrow(StatusObj::S)->currentFrame(), 1);
        EXPECT_TRUE(st.down(StatusObj::S)->visible());
        EXPECT_EQ(st.down(StatusObj::S)->num(), 2);
        EXPECT_FALSE(st.up(StatusObj::S)->visible());
        // The arrow sits after the shown digits of its value.
        EXPECT_GT(st.arrow(StatusObj::P)->x(), st.value(StatusObj::P)->x() + 2 * st.value(StatusObj::P)->step());

        st.init(1, 2, 3);
        // Arrows for P and S are still up from the first round, so zero changes have to clear them
        // and not merely add none.
        st.initSub(0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(st.arrow(i)->visible());
            EXPECT_FALSE(st.up(i)->visible());
            EXPECT_FALSE(st.down(i)->visible());
        }
        // init drops changes set earlier. Callers therefore have to call init first and initSub
        // after it; the other way round leaves no arrows.
        st.initSub(-1, 4, 1);
        st.init(1, 2, 3);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(st.arrow(i)->visible() || st.up(i)->visible() || st.down(i)->visible());
    }
    StatusObj col(StatusObj::TYPE_COL);
    EXPECT_DOUBLE_EQ(col.value(StatusObj::E)->y() - col.value(StatusObj::P)->y(), StatusObj::COL_STEP);
    EXPECT_DOUBLE_EQ(col.value(StatusObj::S)->y() - col.value(StatusObj::E)->y(), StatusObj::COL_STEP);
}

TEST_F(StatPanel, CountBarStaysFullAtZeroOverZero) {
    vn::NumBarObj bar;
    const double full = bar.bar()->width();
    // With count and maximum both 0 there is no real proportion to show, so the width must not
    // move for any ratio, including 2.0 above the range and -1.0 below it.
    for (double ratio : {0.0, 0.5, 2.0, -1.0}) {
        bar.setBar(ratio);
        EXPECT_EQ(bar.count()->num(), 0);
        EXPECT_EQ(bar.maximum()->num(), 0);
        EXPECT_DOUBLE_EQ(bar.bar()->width(), full);
        EXPECT_TRUE(bar.slash()->visible());
    }
    EXPECT_FALSE(bar.touchable());
}

} // namespace
} // namespace itemstest
