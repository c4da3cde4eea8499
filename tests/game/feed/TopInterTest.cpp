// The top currency bar: counters set at once on entry, a changed counter rolling to its new value
// with its flash, leading zeros hidden, and the invisible counter buttons and the settings button.
#include <gtest/gtest.h>

#include "Game.h"
#include "engine/anim/Juggler.h"
#include "gameManager/DataMgr.h"
#include "manager/SoundMgr.h"
#include "tests/game/shell/ShellFixture.h"
#include "ui/PopShop.h"
#include "ui/PopSetup.h"
#include "ui/TopInter.h"

namespace {

using vn::TopInter;

// The first two tests drive a bar of their own without a game, through the data manager's setters;
// the last one uses the bar of a full game, because its buttons open that game's popups.
class TopInterTest : public shelltest::ShellFixture {
protected:
    static vn::DataMgr& data() { return vn::DataMgr::getInstance(); }
    // Steps the main juggler 60 times per second asked for. Adding 0.5 rounds to the nearest
    // frame, so 0.1 s gives 6 steps even if the product falls just short of 6.
    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) eng::Juggler::main().advanceTime(test::kFrame);
    }
};

// After entry the counters must already hold their values with no flash running; later changes
// must roll.
TEST_F(TopInterTest, EntryShowsAllThreeAtOnceAndAChangeRollsAndFlashesOnlyItsCounter) {
    TopInter bar(nullptr);
    data().setUserFeed(4000);
    data().setUserGold(3000);
    data().setUserRuby(7);
    bar.init();
    data().updateTopInter();
    EXPECT_EQ(bar.counter(TopInter::TYPE_FEED)->num(), 4000);
    EXPECT_EQ(bar.counter(TopInter::TYPE_GOLD)->num(), 3000);
    EXPECT_EQ(bar.counter(TopInter::TYPE_RUBY)->num(), 7);
    for (int t = 0; t < 3; ++t) EXPECT_FALSE(bar.background(t)->isPlaying()) << t;

    struct Case {
        const char* name;
        int type;
        void (*change)();
        int64_t from, to;
    };
    // The lambdas capture nothing, since data() is static, so they fit the plain function pointer.
    // The cases run on one bar, one per counter, so each begins from the entry value.
    const Case cases[] = {
        {"feed spent", TopInter::TYPE_FEED, [] { data().incUserFeed(-1500); }, 4000, 2500},
        {"gold earned", TopInter::TYPE_GOLD, [] { data().incUserGold(1000, true); }, 3000, 4000},
        {"rubies", TopInter::TYPE_RUBY, [] { data().setUserRuby(12, true); }, 7, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        for (int t = 0; t < 3; ++t) EXPECT_EQ(bar.background(t)->isPlaying(), t == c.type) << t;
        if (bar.icon(c.type)) {
            EXPECT_TRUE(bar.icon(c.type)->isPlaying());
        }
        // The roll takes longer than 0.1 s and at most 0.2 s: the first check catches it on its
        // way, the second finds it finished.
        frames(0.1);
        const int64_t mid = bar.counter(c.type)->num();
        EXPECT_NE(mid, c.from);
        EXPECT_NE(mid, c.to);
        // Compares directions: for feed going from 4000 to 2500 both sides are false, for gold
        // going up both are true.
        EXPECT_EQ(mid > c.from, c.to > c.from);
        frames(0.1);
        EXPECT_EQ(bar.counter(c.type)->num(), c.to);
        frames(0.5);
        EXPECT_FALSE(bar.background(c.type)->isPlaying());
    }
    // The ruby counter has a still icon only.
    EXPECT_EQ(bar.icon(TopInter::TYPE_RUBY), nullptr);
}

TEST_F(TopInterTest, ANewChangeReplacesARollAndHiddenBarsKeepUp) {
    TopInter bar(nullptr);
    data().setUserGold(1000);
    bar.init();
    data().updateTopInter();
    // Three frames into the roll to 1500 a second change brings the gold to 0. The counter must
    // settle there and not be pulled back by the first roll.
    data().incUserGold(500, true);
    frames(0.05);
    data().incUserGold(-1500, true);
    frames(0.3);
    EXPECT_EQ(bar.counter(TopInter::TYPE_GOLD)->num(), 0);
    // Leading zeros hidden: 0 is one digit.
    EXPECT_TRUE(bar.counter(TopInter::TYPE_GOLD)->place(0)->visible());
    EXPECT_FALSE(bar.counter(TopInter::TYPE_GOLD)->place(1)->visible());
    bar.hide();
    EXPECT_FALSE(bar.wired());
    data().setUserFeed(123, true);
    frames(0.3);
    // The feed changed while the bar was hidden, and it shows 123 right after init, with no frames
    // in between for a roll.
    bar.init();
    EXPECT_EQ(bar.counter(TopInter::TYPE_FEED)->num(), 123);
}

TEST_F(TopInterTest, CounterFiguresAndSettingsOpenTheirPopups) {
    vn::Game& g = makeGame();
    TopInter* bar = g.topInter();
    bar->init();
    advance(0.1);
    // On the gold figure itself: the invisible button under it takes the touch.
    const eng::Rect gold = bar->counter(TopInter::TYPE_GOLD)->getBounds(nullptr);
    // Aims 5 inside the figure's right edge at half its height, so the touch lands on the digits
    // and not on a button found by name.
    tapAt(gold.x + gold.width - 5, gold.y + gold.height / 2);
    ASSERT_TRUE(g.popShop()->visible());
    EXPECT_EQ(g.popShop()->tab(), vn::PopShop::SHOP_GOLD);
    g.popShop()->hide();
    tapOn(*bar->button(TopInter::TYPE_RUBY));
    EXPECT_EQ(g.popShop()->tab(), vn::PopShop::SHOP_RUBY);
    g.popShop()->hide();
    tapOn(*bar->setupButton());
    EXPECT_TRUE(g.getCustomPopup("setup")->visible());
    EXPECT_EQ(vn::SoundMgr::getInstance().played().back(), vn::SoundMgr::SOUND_OPTION);
    // Hidden, the bar takes no touches.
    g.getCustomPopup("setup")->hide();
    bar->hide();
    // The shop was hidden above, so its staying hidden shows that this tap did nothing.
    tapOn(*bar->button(TopInter::TYPE_FEED));
    EXPECT_FALSE(g.popShop()->visible());
}

} // namespace
