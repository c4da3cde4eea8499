/*
 * Checks the timing and layout of the bar and arrow widgets, the shuffle, distance and stage
 * capture helpers, and that the widgets find real pictures in the game atlases. Widget animations
 * run on the one main juggler, and pictures come through the one source held by WidgetTextures.
 * Both are shared by the tests, so those that use them clear them before or after. Time moves only
 * when a test advances the juggler by fixed frames, which makes frame numbers exact: at 60 per
 * second, 0.25 s is frame 15.
 */
#include "objects/ArrowObj.h"
#include "objects/BarObj.h"
#include "objects/WidgetTextures.h"
#include "util/UloUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/anim/Juggler.h"
#include "engine/core/Clock.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "GameContext.h"

namespace {

// Widgets animate on the main juggler; each test starts it empty and steps it by fixed frames.
class WidgetClock : public ::testing::Test {
protected:
    // The purge comes first so that a tween left by an earlier test is not stepped by this test's
    // clock.
    void SetUp() override {
        eng::Juggler::main().purge();
        // Pictures of the recipe sizes, so layout against a picture's own width shows.
        vn::WidgetTextures::set([](vn::WidgetAtlas, const std::string& name) {
            if (name.rfind("charBar", 0) == 0) return eng::Texture::fromBitmap(eng::Bitmap(80, 14, 0xFFFFFFFF));
            if (name.rfind("BarObjM", 0) == 0) return eng::Texture::fromBitmap(eng::Bitmap(240, 22, 0xFFFFFFFF));
            if (name == "touchArrow0000") return eng::Texture::fromBitmap(eng::Bitmap(48, 60, 0xFF0000FF));
            // Other names get a default texture, so a widget asking for an unexpected name does
            // not receive one of the sized pictures.
            return eng::Texture();
        });
    }
    // Drops leftover tweens and puts an empty picture source back, so that later tests do not draw
    // with these plain bitmaps.
    void TearDown() override {
        eng::Juggler::main().purge();
        vn::WidgetTextures::set({});
    }
    // Advances to `frame` frames since the test's start.
    void until(int frame) {
        // The frame is absolute, not a step count: until(5) followed by until(16) advances 11
        // frames, and a frame already reached advances nothing.
        while (frames_ < frame) {
            eng::Juggler::main().advanceTime(clock_.tick());
            ++frames_;
        }
    }

private:
    eng::FixedStepClock clock_;
    // Counts only the steps made by until(). A test that advances the juggler itself leaves this
    // at 0.
    int frames_ = 0;
};

using BarTimings = WidgetClock;

TEST_F(BarTimings, LevelUpFillsThenFlashesAndEmptiesForEachSize) {
    // Frames at 60 per second: the fill is full once its tween ran out, the flash comes with the delay.
    struct Case {
        const char* size;
        // Each limit sits a frame beside the computed time. For the small bar 0.2 s is frame 12,
        // so it is full by 13, and 0.25 s is frame 15, so 14 is before the flash and 16 after. For
        // the medium bar the times are frames 48 and 51.
        int fullBy, beforeFlash, afterFlash;
    };
    const Case cases[] = {
        {vn::BarObj::SMALL, 13, 14, 16},    // 0.2 s fill, flash at 0.25 s
        {vn::BarObj::MEDIUM, 49, 50, 52},   // 0.8 s fill, flash at 0.85 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        eng::Juggler::main().purge();
        // Each size counts from frame 0 on its own clock, so the fixture's until() is not used
        // here.
        eng::FixedStepClock clock;
        auto step = [&](int n) {
            for (int i = 0; i < n; ++i) eng::Juggler::main().advanceTime(clock.tick());
        };
        vn::BarObj bar(c.size);
        bar.setBar(0.4, false);
        // The arguments are the ratio, then whether to animate, to level up and to highlight. The
        // target fill jumps to 1, while the main fill travels there from 0.4.
        bar.setBar(1, true, true, true);
        EXPECT_DOUBLE_EQ(bar.targetFill(), 1);   // at once
        EXPECT_TRUE(bar.levelUpPending());
        step(3);
        EXPECT_GT(bar.mainFill(), 0.4);
        EXPECT_LT(bar.mainFill(), 1);
        step(c.fullBy - 3);
        EXPECT_DOUBLE_EQ(bar.mainFill(), 1);
        step(c.beforeFlash - c.fullBy);
        EXPECT_DOUBLE_EQ(bar.flashAlpha(), 0);
        EXPECT_DOUBLE_EQ(bar.highlightAlpha(), 0);
        step(c.afterFlash - c.beforeFlash);
        // The flash is already fading one frame after it starts, so a lower bound is checked
        // instead of full alpha. Both fills drop to 0 in the same moment, hidden behind the flash.
        EXPECT_GT(bar.flashAlpha(), 0.5);
        EXPECT_DOUBLE_EQ(bar.highlightAlpha(), 1);
        EXPECT_DOUBLE_EQ(bar.mainFill(), 0);
        EXPECT_DOUBLE_EQ(bar.targetFill(), 0);
        // 0.3 s is 18 frames; the nineteenth covers rounding.
        step(19);   // the flash fades over 0.3 s
        EXPECT_DOUBLE_EQ(bar.flashAlpha(), 0);
        // After a finished level-up an immediate 0.5 shows at once, no flash, no highlight.
        bar.setBar(0.5, false);
        EXPECT_DOUBLE_EQ(bar.targetFill(), 0.5);
        EXPECT_DOUBLE_EQ(bar.mainFill(), 0.5);
        EXPECT_DOUBLE_EQ(bar.flashAlpha(), 0);
        EXPECT_DOUBLE_EQ(bar.highlightAlpha(), 0);
    }
}

// An immediate set during the delay cancels only the emptying of the fills. The flash itself stays
// scheduled, so at frame 16 it is visible over a bar that still shows 0.3.
TEST_F(BarTimings, SetBarDuringTheFlashDelayKeepsItsFillsAndTheFlashStillPlays) {
    vn::BarObj bar;
    bar.setBar(1, true, true);
    until(5);
    bar.setBar(0.3, false);
    EXPECT_FALSE(bar.levelUpPending());
    until(16);
    EXPECT_GT(bar.flashAlpha(), 0.5);
    EXPECT_DOUBLE_EQ(bar.mainFill(), 0.3);
    EXPECT_DOUBLE_EQ(bar.targetFill(), 0.3);
}

// On a gain the target fill marks the goal and the main fill catches up in 0.3 s. The highlight
// asked for is held back because this set is animated; the immediate sets show it at once.
TEST_F(BarTimings, AnimatedGainShowsTheTargetAtOnceAndHidesTheHighlight) {
    vn::BarObj bar;
    bar.setBar(0.2, false, false, true);
    EXPECT_DOUBLE_EQ(bar.highlightAlpha(), 1);
    bar.setBar(0.6, true, false, true);
    EXPECT_DOUBLE_EQ(bar.targetFill(), 0.6);
    EXPECT_DOUBLE_EQ(bar.mainFill(), 0.2);
    EXPECT_DOUBLE_EQ(bar.highlightAlpha(), 0);
    until(9);
    EXPECT_GT(bar.mainFill(), 0.2);
    EXPECT_LT(bar.mainFill(), 0.6);
    until(19);   // 0.3 s
    EXPECT_DOUBLE_EQ(bar.mainFill(), 0.6);
    // A loss shrinks the main fill over the target fill, which drops at once.
    bar.setBar(0.1);
    EXPECT_DOUBLE_EQ(bar.targetFill(), 0.1);
    EXPECT_DOUBLE_EQ(bar.mainFill(), 0.6);
    bar.setBar(0.6, false, false, true);
    EXPECT_DOUBLE_EQ(bar.highlightAlpha(), 1);
    // Frame 40 is 21 frames after the set, longer than the 18 frames a gain takes. A shrink tween
    // still running would have pulled the fill away from 0.6 by then.
    until(40);
    EXPECT_DOUBLE_EQ(bar.mainFill(), 0.6);   // the immediate set replaced the running tween
}

TEST_F(BarTimings, RatiosAreClampedAndLayersHangCentredBelowThePosition) {
    vn::BarObj bar(vn::BarObj::MEDIUM);
    for (auto [in, out] : {std::pair{1.7, 1.0}, {-0.2, 0.0}, {0.25, 0.25}}) {
        bar.setBar(in, false);
        EXPECT_DOUBLE_EQ(bar.mainFill(), out);
        EXPECT_DOUBLE_EQ(bar.targetFill(), out);
    }
    ASSERT_EQ(bar.numChildren(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // Half of the 240 wide medium picture, so the layers are centred on x, and y 0 makes them
        // hang down from the position.
        EXPECT_DOUBLE_EQ(bar.getChildAt(i)->x(), -120);
        EXPECT_DOUBLE_EQ(bar.getChildAt(i)->y(), 0);
    }
    EXPECT_FALSE(bar.touchable());
}

using ArrowBounce = WidgetClock;

TEST_F(ArrowBounce, BouncesDownOntoTheSpotEveryEightTenthsUntilDestroyed) {
    vn::ArrowObj arrow;
    EXPECT_FALSE(arrow.visible());
    // destroy() must be harmless before any init(), since nothing has been started yet.
    arrow.destroy();   // hidden: nothing happens
    EXPECT_FALSE(arrow.visible());
    arrow.init();
    EXPECT_TRUE(arrow.visible());
    EXPECT_DOUBLE_EQ(arrow.offset(), -30);
    // Tip at the spot at 0.4 s, back up at 0.8 s, again for every cycle.
    struct Sample {
        int frame;
        double lo, hi;
    };
    // A cycle is 48 frames with the tip down at 24, so 72 is the second landing (48 + 24) and 120
    // the third. At frame 12, halfway down, a linear move would be at -15; the range -30 to -20
    // demands a slow start.
    const Sample samples[] = {{12, -30, -20}, {24, -1, 0}, {36, -30, -20}, {48, -30, -29}, {60, -30, -20}, {72, -1, 0}, {96, -30, -29}, {120, -1, 0}};
    for (const auto& s : samples) {
        until(s.frame);
        EXPECT_GE(arrow.offset(), s.lo) << s.frame;
        EXPECT_LE(arrow.offset(), s.hi) << s.frame;
    }
    arrow.destroy();
    EXPECT_FALSE(arrow.visible());
    const double stopped = arrow.offset();
    // Another 80 frames must not move the arrow, and the empty juggler proves that no tween was
    // left behind to touch it later.
    until(200);
    EXPECT_DOUBLE_EQ(arrow.offset(), stopped);
    EXPECT_EQ(eng::Juggler::main().size(), 0u);
    // The arrow can be started again after destroy() and begins at the top, not where it stopped.
    arrow.init();
    EXPECT_DOUBLE_EQ(arrow.offset(), -30);
}

// Runs without the fixture, so it sets the picture source itself and must clear both the source
// and the juggler at the end.
TEST(ArrowPicture, TipSitsOnThePosition) {
    vn::WidgetTextures::set([](vn::WidgetAtlas, const std::string&) {
        return eng::Texture::fromBitmap(eng::Bitmap(48, 60, 0xFF0000FF));
    });
    vn::ArrowObj arrow;
    arrow.init();
    arrow.destroy();
    const eng::Rect b = arrow.getChildAt(0)->getBounds(&arrow);
    EXPECT_DOUBLE_EQ(b.x, -24);
    // The picture's lower edge follows the offset exactly, so at offset 0 the tip touches the
    // position. Horizontally, -24 is half of the 48 wide picture.
    EXPECT_DOUBLE_EQ(b.bottom(), arrow.offset());
    vn::WidgetTextures::set({});
    eng::Juggler::main().purge();
}

TEST(UloUtil, ShuffleSwapsInPlaceAndKeepsTheElements) {
    eng::Random r(7);
    std::vector<int> none, one{42};
    // Empty and single-element vectors must pass through unchanged; an empty one has no valid
    // position to draw.
    vn::UloUtil::shuffle(none, r);
    vn::UloUtil::shuffle(one, r);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> v(10);
    std::iota(v.begin(), v.end(), 0);
    auto a = v, b = v;
    eng::Random r1(99), r2(99);
    vn::UloUtil::shuffle(a, r1);
    vn::UloUtil::shuffle(b, r2);
    EXPECT_EQ(a, b);   // same seed, same order
    EXPECT_NE(a, v);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, v);
    // n swaps draw 2n positions: the source advanced by exactly that many draws.
    eng::Random counted(99);
    // Ten elements mean 20 draws. Comparing the next raw value of both sources then exposes a
    // shuffle that drew more or fewer, which would shift everything later taken from the same
    // seed.
    for (int i = 0; i < 20; ++i) counted.nextInt(0, 9);
    EXPECT_EQ(counted.nextU64(), r1.nextU64());
}

TEST(UloUtil, DistanceOfTwoPoints) {
    struct Case {
        double x1, y1, x2, y2, d;
    };
    for (const Case c : {Case{0, 0, 3, 4, 5}, Case{1, 1, 1, 1, 0}, Case{-2, 3, 4, -5, 10}})
        EXPECT_DOUBLE_EQ(vn::UloUtil::getDistance(c.x1, c.y1, c.x2, c.y2), c.d);
}

TEST(UloUtil, StageCaptureIsOpaqueOnePointPerPixelWithWhiteBeyondTheViewport) {
    auto renderer = eng::SdlRenderer::createSoftware(480, 800);
    ASSERT_TRUE(renderer);
    eng::Stage stage;
    stage.setColor(0x102030);
    auto* red = stage.addChild(std::make_unique<eng::Quad>(20, 20, 0xFF0000));
    red->setPosition(10, 10);
    auto* half = stage.addChild(std::make_unique<eng::Quad>(20, 20, 0x00FF00));
    // The 20 by 20 quad ends exactly at the corner (480, 800), so pixel (470, 790) lies inside it.
    half->setPosition(460, 780);
    half->setAlpha(0.5);

    auto full = vn::UloUtil::StageCapture(stage, *renderer, 0, 0, 480, 800);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width, 480);
    EXPECT_EQ(full->height, 800);
    // Colours are given as RGB, but captured pixels carry alpha in the lowest byte: 0xFF0000 reads
    // back as 0xFF0000FF.
    EXPECT_EQ(full->get(15, 15), 0xFF0000FFu);
    EXPECT_EQ(full->get(200, 400), 0x102030FFu);
    EXPECT_EQ(full->get(470, 790) & 0xFF, 0xFFu);   // opaque even under a half-transparent quad

    // This area reaches 10 pixels past both edges. Its (0, 0) is stage pixel (470, 790), while
    // (15, 5) falls at x 485 and (5, 15) at y 805, both outside and therefore white.
    auto corner = vn::UloUtil::StageCapture(stage, *renderer, 470, 790, 20, 20);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->get(0, 0) & 0xFF, 0xFFu);
    EXPECT_EQ(corner->get(0, 0) >> 8, full->get(470, 790) >> 8);
    EXPECT_EQ(corner->get(15, 5), 0xFFFFFFFFu);   // past the viewport's pixels
    EXPECT_EQ(corner->get(5, 15), 0xFFFFFFFFu);
}

} // namespace

namespace {

TEST(WidgetPictures, BarsAndTheArrowTakeTheirPicturesFromTheGameAtlases) {
    vn::GameContext ctx;
    // With no source set by a test, the widgets must find their pictures through the game context
    // created above, which has to outlive them here.
    vn::WidgetTextures::set({});
    struct Case {
        const char* size;
        double width;
    };
    for (const Case c : {Case{vn::BarObj::SMALL, 80}, Case{vn::BarObj::MEDIUM, 240}}) {
        vn::BarObj bar(c.size);
        for (size_t i = 0; i < bar.numChildren(); ++i) {
            // The cast is unchecked and relies on every child of the bar being an Image.
            const auto* img = static_cast<const eng::Image*>(bar.getChildAt(i));
            EXPECT_FALSE(img->texture().isPlaceholder()) << c.size << " layer " << i;
            EXPECT_DOUBLE_EQ(img->x(), -c.width / 2);
        }
    }
    vn::ArrowObj arrow;
    const auto* img = static_cast<const eng::Image*>(arrow.getChildAt(0));
    EXPECT_FALSE(img->texture().isPlaceholder());
    // The pivot at the full picture height puts the lower edge, the tip, on the arrow's position.
    EXPECT_DOUBLE_EQ(img->pivotY(), img->quadHeight());
}

} // namespace
