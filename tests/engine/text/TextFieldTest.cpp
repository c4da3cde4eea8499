/*
 * Exercises text fields on a real stage with the real fonts, by looking at captured pixels, at the
 * identity of the field's texture and at its reported sizes. The fixture supplies a stage and a
 * software renderer, and each test adds its own field and then changes it through setters. The
 * fields' measurements are read straight after a change, with no render call in between.
 */
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using eng::TextField;

class TextFieldOnStage : public ::testing::Test {
protected:
    void SetUp() override {
        // Asserts first, so a machine without the fonts fails here with a hint about what to
        // install rather than in each measurement.
        ASSERT_TRUE(eng::FontLibrary::shared().available()) << "install fonts-noto-cjk";
        renderer = eng::SdlRenderer::createSoftware(480, 800);
        ASSERT_NE(renderer, nullptr);
        stage.setColor(0x000000);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, the renderer before the stage. Emptying the
        // stage here lets go of the fields while the renderer still exists.
        stage.removeChildren(true);
        eng::DisplayObject::flushDisposed();
    }
    eng::Stage stage;
    std::unique_ptr<eng::SdlRenderer> renderer;
};

TEST_F(TextFieldOnStage, DrawsInsideItsBoxInItsColour) {
    auto* tf = stage.addChild(std::make_unique<TextField>(200, 50, "가나다 ABC", "Verdana", 24, 0xFF0000, true));
    tf->setPosition(100, 200);
    const auto shot = stage.capture(*renderer);
    ASSERT_TRUE(shot);
    int inside = 0, outside = 0;
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x) {
            const uint32_t px = shot->get(x, y);
            // Masks out alpha, because the opaque black background has a non-zero alpha byte and
            // would otherwise count as lit.
            const bool lit = (px & 0xFFFFFF00u) != 0;
            // The right and bottom edges are exclusive: a 200 x 50 box at (100, 200) covers x 100
            // to 299 and y 200 to 249.
            const bool inBox = x >= 100 && x < 300 && y >= 200 && y < 250;
            if (lit && inBox) {
                ++inside;
                // Red over black: edges darken but never turn green or blue.
                EXPECT_LE(((px >> 16) & 0xFF) + ((px >> 8) & 0xFF), 16u) << "not red at " << x << "," << y;
            }
            if (lit && !inBox) ++outside;
        }
    // Without a minimum number of lit pixels, a field that drew nothing would pass the check for
    // strays.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextFieldOnStage, RedrawsOnlyAfterAChange) {
    auto* tf = stage.addChild(std::make_unique<TextField>(100, 30, "one"));
    const auto first = tf->texture().source();
    ASSERT_NE(first, nullptr);
    // Setting a value the field already has must keep the same texture source. A different source
    // is the sign that the text was drawn again.
    tf->setText("one");
    tf->setColor(0x000000);
    EXPECT_EQ(tf->texture().source(), first);
    tf->setText("two");
    const auto second = tf->texture().source();
    EXPECT_NE(second, first);
    tf->setHAlign(eng::HAlign::Left);
    EXPECT_NE(tf->texture().source(), second);
    tf->setText("");
    EXPECT_FALSE(tf->texture().valid());   // nothing to draw
}

TEST_F(TextFieldOnStage, BoundsHitsAndAutoSize) {
    auto* tf = stage.addChild(std::make_unique<TextField>(120, 20, "", "Verdana", 16));
    tf->setPosition(10, 10);
    EXPECT_EQ(tf->getBounds(&stage), (eng::Rect{10, 10, 120, 20}));
    // The point is in the field's own coordinates, so (5, 5) hits although the field sits at (10,
    // 10). The box counts, not the glyphs: the text is still empty.
    EXPECT_EQ(tf->hitTest({5, 5}), tf);
    EXPECT_EQ(tf->hitTest({125, 5}), nullptr);
    tf->setAutoSize(true);
    tf->setText("A topic text long enough to need a few lines in a narrow box.");
    EXPECT_GT(tf->numLines(), 2u);
    EXPECT_GT(tf->boxHeight(), 40);
    EXPECT_DOUBLE_EQ(tf->height(), tf->boxHeight());
    // With automatic height the box hugs the text, so vertical alignment has no slack to
    // distribute and the text starts at the top.
    EXPECT_DOUBLE_EQ(tf->textBounds().y, 0);
    tf->setText("");
    EXPECT_DOUBLE_EQ(tf->height(), 0);
}

TEST_F(TextFieldOnStage, ContentScaleSharpensWithoutResizing) {
    stage.setContentScale(2);
    auto* tf = stage.addChild(std::make_unique<TextField>(200, 40, "Sharp", "Verdana", 20));
    const eng::Texture& tex = tf->texture();
    ASSERT_TRUE(tex.valid());
    // Twice the pixels for the same logical width: 200 units at scale 2 give a 400-pixel source,
    // while the texture, font size and field still report unscaled values.
    EXPECT_EQ(tex.source()->width(), 400);
    EXPECT_DOUBLE_EQ(tex.width(), 200);
    EXPECT_DOUBLE_EQ(tf->usedFontSize(), 20);
    EXPECT_DOUBLE_EQ(tf->width(), 200);
}

TEST_F(TextFieldOnStage, AutoScaleShrinksTheTip) {
    // The loading tip: 330 x 60, bold, size 20, scaled to fit.
    auto* tf = stage.addChild(std::make_unique<TextField>(330, 60, "", "Verdana", 20, 0xFFFFFF, true));
    tf->setAutoScale(true);
    tf->setText("Tap an animal to feed it. Animals that are fed often grow faster and give you more coins "
                "when they level up.");
    // The size used has to drop below the 20 that was asked for, and the resulting text must fit
    // the box both ways.
    EXPECT_LT(tf->usedFontSize(), 20);
    EXPECT_LE(tf->textBounds().height, 60);
    EXPECT_LE(tf->textBounds().width, 330);
}

} // namespace
