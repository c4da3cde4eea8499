/*
 * Renders text blocks into bitmaps and checks their pixels against the layout, the text bounds and
 * other renderings. inkOf boils a bitmap down to summed coverage, colour counts and the box the
 * ink fills, and the tests compare those figures. Tests on the fixture draw with its font library
 * and stop in SetUp when it has no usable font; the one without the fixture checks exactly that
 * missing-font case. Where a test compares pixels with points, it sets the content scale to 1 so
 * that the two units match.
 */
#include "engine/text/FontLibrary.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>

namespace {

using eng::Bitmap;
using eng::TextBlock;

struct Ink {
    long alpha = 0;      // summed coverage
    int red = 0, blue = 0, other = 0;
    // The limits start inside out, so the first inked pixel replaces all four. A picture without
    // ink keeps minX above maxX.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// Covers columns x0 up to but not including x1, and a negative x1 means the full width. With a
// split at 72, the calls (0, 72) and (72) read columns 0 to 71 and 72 to the end, so no pixel
// counts twice.
Ink inkOf(const Bitmap& b, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = b.width;
    Ink ink;
    for (int y = 0; y < b.height; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = b.at(x, y);
            if (p[3] == 0) continue;
            ink.alpha += p[3];
            ink.minX = std::min(ink.minX, x); ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y); ink.maxY = std::max(ink.maxY, y);
            // A pixel of alpha 120 has already widened the box and added 120 to the coverage, but
            // gets no colour, since soft glyph edges would otherwise land in other.
            if (p[3] < 200) continue;   // judge colour on solid pixels only
            if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++ink.red;
            else if (p[2] > 200 && p[0] < 60 && p[1] < 60) ++ink.blue;
            else ++ink.other;
        }
    return ink;
}

class TextRender : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so tests may rely on a usable font.
    void SetUp() override { ASSERT_TRUE(fonts.available()) << "install fonts-noto-cjk"; }
    // gtest builds a new fixture for each test, so nothing this library has cached passes from one
    // test to the next.
    eng::FontLibrary fonts;
};

TEST_F(TextRender, RunsKeepTheirColoursAndStayInsideTheirBounds) {
    TextBlock t(200, 40, "", &fonts);
    t.setContentScale(1);
    t.setFontSize(24);
    t.setHAlign(eng::HAlign::Left);
    t.setHtmlText("<font color='#ff0000'>漢漢漢</font><font color='#0000ff'>字字字</font>");
    const Bitmap bmp = t.renderBitmap();
    ASSERT_EQ(bmp.width, 200);
    ASSERT_EQ(bmp.height, 40);
    const auto& runs = t.layout().runs;
    ASSERT_EQ(runs.size(), 2u);
    // The start of the second run serves as a bitmap column because the text is left-aligned and
    // the scale is 1.
    const int split = static_cast<int>(runs[1].x);
    const Ink left = inkOf(bmp, 0, split), right = inkOf(bmp, split);
    EXPECT_GT(left.red, 20);
    EXPECT_EQ(left.blue, 0);
    EXPECT_GT(right.blue, 20);
    EXPECT_EQ(right.red, 0);
    EXPECT_EQ(left.other + right.other, 0);
    const Ink all = inkOf(bmp);
    const eng::Rect b = t.textBounds();
    // One pixel of slack on each side allows for edge coverage that spills just past the measured
    // bounds.
    EXPECT_GE(all.minX, b.x - 1);
    EXPECT_LE(all.maxX, b.right() + 1);
    EXPECT_GE(all.minY, b.y - 1);
    EXPECT_LE(all.maxY, b.bottom() + 1);
}

TEST_F(TextRender, BoldDrawsHeavierStrokes) {
    TextBlock regular(200, 40, "Bold Hangul 한글", &fonts), bold(200, 40, "Bold Hangul 한글", &fonts);
    regular.setContentScale(1);
    bold.setContentScale(1);
    bold.setBold(true);
    // The product is taken before the division: a regular sum of 50000 asks for more than 55000.
    // Grouping 11 / 10 first would give 1 in integer arithmetic and lose the ten percent margin.
    EXPECT_GT(inkOf(bold.renderBitmap()).alpha, inkOf(regular.renderBitmap()).alpha * 11 / 10);
}

// One open font per style serves every size: going back and forth between sizes measures and
// draws exactly what a library that only ever saw that size does.
TEST_F(TextRender, SizesTakenInTurnMeasureAndDrawAsEachAlone) {
    const std::string text = "Size 크기 サイズ 1234";
    const struct {
        // Sizes return after other sizes and weights have been used, so a size or style left set
        // in the shared library would show up as a difference.
        int size;
        bool bold;
    } turns[] = {{20, false}, {13, false}, {20, true}, {32, false}, {13, true}, {20, false}, {32, true}};
    for (const auto& t : turns) {
        // Made anew on each pass, so it has seen no other size, while the fixture's library
        // carries its state through all the turns.
        eng::FontLibrary alone;
        const eng::FontRequest req{"", t.size, t.bold};
        EXPECT_EQ(fonts.textWidth(text, req), alone.textWidth(text, req)) << t.size << (t.bold ? " bold" : "");
        eng::Bitmap a(300, 60), b(300, 60);
        fonts.drawText(a, text, req, 0x336699, 2, 40);
        alone.drawText(b, text, req, 0x336699, 2, 40);
        EXPECT_EQ(a.pixels, b.pixels) << t.size << (t.bold ? " bold" : "");
    }
}

TEST_F(TextRender, ContentScaleDoublesPixelsNotPoints) {
    TextBlock one(150, 60, "Tap to start the game now", &fonts), two(150, 60, "Tap to start the game now", &fonts);
    one.setContentScale(1);
    two.setContentScale(2);
    one.setFontSize(18);
    two.setFontSize(18);
    EXPECT_EQ(one.renderBitmap().width, 150);
    const Bitmap big = two.renderBitmap();
    EXPECT_EQ(big.width, 300);
    EXPECT_EQ(big.height, 120);
    // The layout works in pixels, 18 points times 2, while usedFontSize and textBounds report
    // points again.
    EXPECT_EQ(two.layout().fontSize, 36);
    EXPECT_EQ(one.numLines(), two.numLines());
    const eng::Rect a = one.textBounds(), b = two.textBounds();
    // Glyph measures at 36 pixels need not be exactly twice those at 18, so the bounds agree only
    // within a tolerance.
    EXPECT_NEAR(a.width, b.width, 3);
    EXPECT_NEAR(a.height, b.height, 1);
    EXPECT_DOUBLE_EQ(two.usedFontSize(), 18);
}

TEST_F(TextRender, ChangesBumpTheRevisionOnlyWhenSomethingDiffers) {
    TextBlock t(100, 20, "a", &fonts);
    const auto r0 = t.revision();
    // These three calls repeat what the block already holds, which also pins black as the default
    // text colour.
    t.setText("a");
    t.setColor(0x000000);
    t.setBoxWidth(100);
    EXPECT_EQ(t.revision(), r0);
    t.setHtmlText("a");   // same characters, now markup
    const auto r1 = t.revision();
    EXPECT_GT(r1, r0);
    // Each step must differ from the state the steps before it left behind. Should a default
    // become size 20 or right alignment, that step would change nothing and the test would fail.
    for (auto change : std::initializer_list<std::function<void()>>{
             [&] { t.setColor(0xFF0000); }, [&] { t.setBold(true); }, [&] { t.setFontSize(20); },
             [&] { t.setHAlign(eng::HAlign::Right); }, [&] { t.setAutoSize(true); }, [&] { t.setText("b"); }}) {
        const auto before = t.revision();
        change();
        EXPECT_GT(t.revision(), before);
    }
}

TEST_F(TextRender, AutoSizeGrowsDownwardAndShrinksBack) {
    TextBlock t(120, 30, "", &fonts);
    t.setContentScale(1);
    t.setFontSize(16);
    t.setAutoSize(true);
    t.setText("A help topic text that is long enough to need several lines in this narrow box.");
    const double tall = t.boxHeight();
    EXPECT_GT(tall, 30);
    // The height comes from whole lines, not from the 30 passed in: four lines of 20 would give
    // 80.
    EXPECT_DOUBLE_EQ(tall, t.layout().lineHeight * static_cast<double>(t.numLines()));
    EXPECT_DOUBLE_EQ(t.textBounds().y, 0);
    // A fractional height rounds up, so 70.4 needs 71 rows and the last line is not cut.
    EXPECT_EQ(t.renderBitmap().height, static_cast<int>(std::ceil(tall)));
    // Empty text has no lines, so the box falls to 0 and does not return to its first height of
    // 30.
    t.setText("");
    EXPECT_DOUBLE_EQ(t.boxHeight(), 0);
}

// A plain TEST, since the fixture would refuse to run without an installed font.
TEST(TextRenderNoFont, EmptyPictureAndNoCrash) {
    eng::FontLibrary none(eng::FontFiles{"/nonexistent/x.ttf", "", 0});
    TextBlock t(50, 20, "text", &none);
    t.setContentScale(1);
    const Bitmap b = t.renderBitmap();
    EXPECT_EQ(b.width, 50);
    for (uint8_t p : b.pixels) ASSERT_EQ(p, 0);
}

} // namespace

namespace {

// Draws the same text with and without a glow and compares the two pictures pixel by pixel. The
// glow adds its padding on all four sides: a padding of 6 would turn 140 by 24 into 152 by 36.
TEST_F(TextRender, GlowOutlinesLettersAndGrowsThePicture) {
    TextBlock plain(140, 24, "NICK 닉네임", &fonts), glowing(140, 24, "NICK 닉네임", &fonts);
    for (auto* t : {&plain, &glowing}) {
        t->setContentScale(1);
        t->setFontSize(18);
        t->setBold(true);
        t->setColor(0xFFFFFF);
    }
    glowing.setGlow(eng::TextGlow{0x000000, 1.0, 2.0, 4.0});
    const Bitmap p = plain.renderBitmap(), g = glowing.renderBitmap();
    const int pad = static_cast<int>(glowing.picturePadding());
    ASSERT_GT(pad, 0);
    EXPECT_EQ(g.width, p.width + 2 * pad);
    EXPECT_EQ(g.height, p.height + 2 * pad);
    int dark = 0, lost = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const uint8_t* q = g.at(x, y);
            // Maps a pixel of the larger picture back to the plain one. With a padding of 6, pixel
            // (6, 6) matches (0, 0), and the margin has no counterpart and counts as empty.
            const int px = x - pad, py = y - pad;
            const bool inside = px >= 0 && py >= 0 && px < p.width && py < p.height;
            const uint8_t textA = inside ? p.at(px, py)[3] : 0;
            if (textA == 0 && q[3] > 200 && q[0] < 40) ++dark;   // solid outline around the letters
            // Only pixels fully covered in the plain picture are held to white, because the dark
            // glow may show through at soft edges.
            if (textA == 255 && (q[3] != 255 || q[0] < 250)) ++lost;   // the letters stay white
        }
    EXPECT_GT(dark, 100);
    EXPECT_EQ(lost, 0);
    const auto r = glowing.revision();
    // An equal glow in a new object must not count as a change, so the comparison goes by value.
    glowing.setGlow(eng::TextGlow{0x000000, 1.0, 2.0, 4.0});
    EXPECT_EQ(glowing.revision(), r);
    glowing.setGlow(std::nullopt);
    EXPECT_EQ(glowing.picturePadding(), 0);
}

} // namespace
