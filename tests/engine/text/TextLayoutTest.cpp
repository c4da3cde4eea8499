/*
 * Checks line breaking, alignment, fitting and measuring of text in two passes. The first swaps
 * the font for simple arithmetic, so that expected positions are exact numbers. The second uses
 * the real font and mostly checks properties that hold whatever the glyph widths are, such as no
 * line being too wide and no line breaking too early. Most tests build a format with box, lay the
 * text out as a plain span and join the runs back into one string per line.
 */
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::HAlign;
using eng::TextFormat;
using eng::TextLayout;
using eng::VAlign;

// Every character is half an em wide; lines are 1.25 em. Makes expected positions exact.
class FixedMetrics : public eng::FontMetrics {
public:
    double textWidth(std::string_view s, const eng::FontRequest& f) override {
        // Counts code points rather than bytes, so a kana of three UTF-8 bytes is as wide as a
        // Latin letter. At size 10 each is 5 wide. The bold flag is ignored.
        return 0.5 * f.size * static_cast<double>(eng::decodeUtf8(s).size());
    }
    double lineHeight(const eng::FontRequest& f) override { return 1.25 * f.size; }
    double baseline(const eng::FontRequest& f) override { return f.size; }
};

// A line holds no text itself: firstRun and runCount select its slice of the layout's shared run
// list. A blank line comes back as an empty string.
std::vector<std::string> lineTexts(const TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) {
        std::string s;
        for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) s += l.runs[r].text;
        out.push_back(s);
    }
    return out;
}

// Pins the text to the top left so that offsets start at 0. Word wrap is left at its default,
// which is on.
TextFormat box(double w, double h, int size) {
    TextFormat f;
    f.width = w;
    f.height = h;
    f.size = size;
    f.hAlign = HAlign::Left;
    f.vAlign = VAlign::Top;
    return f;
}

TextLayout lay(const std::string& text, const TextFormat& f, eng::FontMetrics& m) {
    return eng::layoutText(eng::plainSpans(text, 0, false), f, m);
}

// ---- with exact fake metrics ----

TEST(TextLayoutFixed, LineBreaksAndEmptyText) {
    FixedMetrics m;
    // Empty text has no lines at all, but a line break always opens another one, so "a\n" has two.
    // A tab turns into a space and other control characters vanish. The last literal is split
    // because "b" and "e" are hex digits and would otherwise be read as part of the \x01 escape.
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n", {"a", ""}},
        {"\n", {"", ""}},
        {"  indented", {"  indented"}},
        {"tab\tand\x01" "bell", {"tab andbell"}},
    };
    for (const auto& c : cases) {
        const auto l = lay(c.text, box(1000, 100, 10), m);
        EXPECT_EQ(lineTexts(l), c.lines) << c.text;
        // The line height is reported even when there are no lines.
        EXPECT_DOUBLE_EQ(l.lineHeight, 12.5);
        for (size_t i = 0; i < l.lines.size(); ++i) EXPECT_DOUBLE_EQ(l.lines[i].y, 12.5 * static_cast<double>(i));
    }
}

TEST(TextLayoutFixed, AlignmentOffsets) {
    FixedMetrics m;   // "Hi!!" at size 10: 20 wide, 12.5 high, in a 200 x 100 box
    struct Case {
        HAlign h;
        VAlign v;
        double x, y;
    } cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0},          {HAlign::Center, VAlign::Top, 90, 0},
        {HAlign::Right, VAlign::Top, 180, 0},       {HAlign::Left, VAlign::Center, 0, 43.75},
        {HAlign::Center, VAlign::Center, 90, 43.75}, {HAlign::Right, VAlign::Bottom, 180, 87.5},
    };
    // Centring halves the slack: (200 - 20) / 2 = 90 across and (100 - 12.5) / 2 = 43.75 down.
    // Right and bottom take all of it, giving 180 and 87.5.
    for (const auto& c : cases) {
        TextFormat f = box(200, 100, 10);
        f.hAlign = c.h;
        f.vAlign = c.v;
        const auto l = lay("Hi!!", f, m);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_DOUBLE_EQ(l.runs[0].x, c.x);
        EXPECT_DOUBLE_EQ(l.runs[0].y, c.y);
        EXPECT_EQ(l.bounds, (eng::Rect{c.x, c.y, 20, 12.5}));
    }
}

TEST(TextLayoutFixed, EachLineAlignsOnItsOwnWidthWithoutTrailingSpaces) {
    FixedMetrics m;
    TextFormat f = box(100, 100, 10);   // 20 characters per line
    f.hAlign = HAlign::Right;
    // The first two words need 23 characters and only 20 fit, so they wrap. The widths are then
    // 20, 90 and 15, and 100 minus each gives the x values below. Counting the three spaces after
    // "ccc" would move that line to 70.
    const auto l = lay("aaaa bbbbbbbbbbbbbbbbbb\nccc   ", f, m);
    EXPECT_EQ(lineTexts(l), (std::vector<std::string>{"aaaa", "bbbbbbbbbbbbbbbbbb", "ccc"}));
    EXPECT_DOUBLE_EQ(l.lines[0].x, 80);
    EXPECT_DOUBLE_EQ(l.lines[1].x, 10);
    EXPECT_DOUBLE_EQ(l.lines[2].x, 85);
}

TEST(TextLayoutFixed, StyledRunsSitSideBySide) {
    FixedMetrics m;
    const auto spans = eng::parseHtml("ab<font color='#ff0000'>cd</font><b>e</b>", 0x000000, false);
    const auto l = eng::layoutText(spans, box(1000, 20, 10), m);
    ASSERT_EQ(l.runs.size(), 3u);
    EXPECT_EQ(l.runs[1].text, "cd");
    EXPECT_EQ(l.runs[1].color, 0xFF0000u);
    // Each run starts where the one before it ends: two characters of 5 put "cd" at 10 and "e" at
    // 20.
    EXPECT_DOUBLE_EQ(l.runs[1].x, 10);
    EXPECT_TRUE(l.runs[2].bold);
    EXPECT_DOUBLE_EQ(l.runs[2].x, 20);
}

TEST(TextLayoutFixed, AutoScalePicksLargestFittingSize) {
    FixedMetrics m;
    // 30 characters in one word-less line, 100 wide: size s fits when 15 s <= 100 -> 6.
    TextFormat f = box(100, 40, 20);
    f.wordWrap = false;
    f.autoScale = true;
    auto l = lay(std::string(30, 'x'), f, m);
    // Size 7 would need 15 x 7 = 105, just over the 100 available.
    EXPECT_EQ(l.fontSize, 6);
    EXPECT_TRUE(l.fits);
    // Wrapped text must fit the height too: 3 words of 10 letters in 100 x 40.
    // s=20: 10 px a char -> one word per line, 3 lines x 25 = 75 > 40. s=13: 2 lines? 6.5*21 = 136.5 > 100 ->
    // still 3 lines x 16.25 = 48.75 > 40. s=10: 3 x 12.5 = 37.5 fits.
    f.wordWrap = true;
    l = lay("aaaaaaaaaa bbbbbbbbbb cccccccccc", f, m);
    // Size 11 just misses: two words need 21 x 5.5 = 115.5, so there are still three lines, and 3
    // x 13.75 = 41.25 is over 40.
    EXPECT_EQ(l.fontSize, 10);
    EXPECT_TRUE(l.fits);
    // Nothing fits: stops at the minimum and says so.
    f.minSize = 8;
    l = lay(std::string(200, 'x'), f, m);
    // At size 8 a line takes 25 characters, so 200 of them need 8 lines of 10, twice the height of
    // the box.
    EXPECT_EQ(l.fontSize, 8);
    EXPECT_FALSE(l.fits);
    // Text that already fits keeps its size.
    l = lay("ok", f, m);
    // The size asked for is an upper limit; short text is not enlarged to fill the box.
    EXPECT_EQ(l.fontSize, 20);
}

TEST(TextLayoutFixed, AutoSizeHeightFollowsText) {
    FixedMetrics m;
    TextFormat f = box(100, 30, 10);
    f.autoSize = true;
    f.vAlign = VAlign::Bottom;   // irrelevant once the box hugs the text
    auto l = lay("one\ntwo\nthree\nfour", f, m);
    // Four lines of 12.5 replace the given height of 30. The same text without automatic height,
    // at the end of this test, overflows and reports that it does not fit.
    EXPECT_DOUBLE_EQ(l.height, 50);
    EXPECT_TRUE(l.fits);
    EXPECT_DOUBLE_EQ(l.lines.front().y, 0);
    EXPECT_DOUBLE_EQ(l.bounds.bottom(), 50);
    l = lay("", f, m);
    EXPECT_DOUBLE_EQ(l.height, 0);
    f.autoSize = false;
    EXPECT_FALSE(lay("one\ntwo\nthree\nfour", f, m).fits);
}

TEST(TextLayoutFixed, NoWrapKeepsLinesWhole) {
    FixedMetrics m;
    TextFormat f = box(50, 100, 10);
    f.wordWrap = false;
    const auto l = lay("a long line of words\nnext", f, m);
    EXPECT_EQ(lineTexts(l), (std::vector<std::string>{"a long line of words", "next"}));
    // Twenty characters are 100 wide in a box of 50. The overflow is reported rather than cut off.
    EXPECT_FALSE(l.fits);
}

TEST(TextLayoutFixed, OverlongWordBreaksByCharacter) {
    FixedMetrics m;
    const auto l = lay("ab cdefghijklmn op", box(25, 100, 10), m);   // 5 characters a line
    // The long word starts on a fresh line instead of filling up the one with "ab". Its remainder
    // "mn" then shares a line with the next word, since "mn op" is exactly five characters.
    EXPECT_EQ(lineTexts(l), (std::vector<std::string>{"ab", "cdefg", "hijkl", "mn op"}));
    // Every line is within the width and the height is ample, so it is the broken word alone that
    // makes this false.
    EXPECT_FALSE(l.fits);
    // A box narrower than one character still places one per line.
    EXPECT_EQ(lineTexts(lay("abc", box(2, 100, 10), m)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextLayoutFixed, CjkBreaksBetweenCharactersButKeepsPunctuation) {
    FixedMetrics m;   // 4 characters a line
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"あいうえおかきくけこ", {"あいうえ", "おかきく", "けこ"}},
        {"あいうえ。かきくけこ", {"あいう", "え。かき", "くけこ"}},       // 。 never starts a line
        {"あいう「かきくけこ", {"あいう", "「かきく", "けこ"}},           // 「 never ends one
        {"漢字ABCDEFで", {"漢字", "ABCD", "EFで"}},                    // Latin inside stays a word
        {"안녕 하세요 반가워", {"안녕", "하세요", "반가워"}},              // Hangul wraps at spaces
    };
    // In the second text the full stop would be a fifth character, so the one before it moves down
    // too. In the third the bracket would fit as the fourth character but is carried over to the
    // text it opens. In the Korean text one more syllable would fit after the first space, yet the
    // word is kept whole.
    for (const auto& c : cases) EXPECT_EQ(lineTexts(lay(c.text, box(20, 100, 10), m)), c.lines) << c.text;
}

// ---- with the real font ----

class TextLayoutNoto : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts.available()) << "install fonts-noto-cjk (scripts/packages.txt)";
    }
    // Measures through the same library that the layout uses, so a line's stored width can be
    // compared for equality.
    double width(const std::string& s, int size, bool bold = false) {
        return fonts.textWidth(s, {"Verdana", size, bold});
    }
    eng::FontLibrary fonts;
};

TEST_F(TextLayoutNoto, WrapsGreedilyWithinWidthInEveryLanguage) {
    struct Case {
        const char* lang;
        std::string text;
        double width;
        int size;
        size_t minLines;
        bool spaceSeparated;
    } cases[] = {
        {"en", "The quick brown fox jumps over the lazy dog and keeps on running far away", 150, 20, 4, true},
        {"ko", "네트워크 연결이 원활하지 않습니다. 잠시 후 다시 시도해 주세요.", 200, 18, 3, true},
        {"ja", "ネットワークに接続できません。しばらくしてからもう一度お試しください。", 200, 14, 3, false},
    };
    for (const auto& c : cases) {
        TextFormat f = box(c.width, 500, c.size);
        const auto l = lay(c.text, f, fonts);
        const auto lines = lineTexts(l);
        EXPECT_GE(lines.size(), c.minLines) << c.lang;
        EXPECT_TRUE(l.fits) << c.lang;
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(width(lines[i], c.size), c.width) << c.lang << ": " << lines[i];
            EXPECT_DOUBLE_EQ(l.lines[i].width, width(lines[i], c.size)) << c.lang;
            // Wrapping drops the space at a break. Putting it back lets the joined lines be
            // compared with the input, which shows that no character was lost or doubled.
            if (i > 0 && c.spaceSeparated) joined += ' ';
            joined += lines[i];
            if (i + 1 < lines.size()) {
                // Greedy: the next line's first word would not have fitted here.
                const auto next = eng::decodeUtf8(lines[i + 1]);
                size_t n = 1;   // the next line's first unbreakable piece
                while (n < next.size() && !eng::canBreakBetween(next[n - 1], next[n])) ++n;
                const std::u32string first = next.substr(0, n);
                // Rebuilds the line as it would have been with one more piece on it. If that still
                // fitted, the break came too early.
                const std::string tryLine = lines[i] + (c.spaceSeparated ? " " : "") + eng::encodeUtf8(first);
                EXPECT_GT(width(tryLine, c.size), c.width) << c.lang << ": " << tryLine;
                EXPECT_NE(next.front(), U'。');
                EXPECT_NE(next.front(), U'ー');
            }
        }
        EXPECT_EQ(joined, c.text) << c.lang;
    }
}

TEST_F(TextLayoutNoto, FullWidthKanaWrapsAtExactCount) {
    // Kana advance one em, so 5 fit on a 100-pixel line at size 20.
    const auto l = lay("あいうえおかきくけこさしすせそたちつてと", box(100, 500, 20), fonts);
    // Five kana measure exactly 100, so this also pins down that a line as wide as the box is
    // allowed.
    EXPECT_EQ(lineTexts(l),
              (std::vector<std::string>{"あいうえお", "かきくけこ", "さしすせそ", "たちつてと"}));
}

TEST_F(TextLayoutNoto, AutoScaleFitsMessageBox) {
    // The message box: 300 x 150 at 18 points; a long notice must shrink until it fits.
    const std::string notice =
        "서버 점검 중입니다. 점검 시간 동안에는 게임에 접속할 수 없습니다. 이용에 불편을 드려 죄송합니다. "
        "점검이 끝나면 보상으로 루비를 지급해 드립니다. 자세한 내용은 공지사항을 확인해 주세요. "
        "앞으로도 더 좋은 서비스로 찾아뵙겠습니다.";
    TextFormat f = box(300, 150, 18);
    f.autoScale = true;
    // Goes through the markup parser, while the check at the end lays the notice out as plain
    // text. The notice has no tags or entities, so both give the same text.
    const auto l = eng::layoutText(eng::parseHtml(notice, 0, false), f, fonts);
    EXPECT_LT(l.fontSize, 18);
    EXPECT_TRUE(l.fits);
    EXPECT_LE(l.bounds.height, 150);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 300);
    // One size larger would not have fitted.
    TextFormat bigger = f;
    bigger.autoScale = false;
    bigger.size = l.fontSize + 1;
    // With scaling off and the size one larger the text must overflow, which shows that the search
    // did not stop below the largest size that fits.
    EXPECT_FALSE(lay(notice, bigger, fonts).fits);
}

TEST_F(TextLayoutNoto, BoldIsWiderAndNamesShareOneFace) {
    EXPECT_GT(width("Hello World", 20, true), width("Hello World", 20, false));
    // An empty or unknown font name must measure the same as a known one instead of failing.
    for (const char* name : {"", "Verdana", "NoSuchFont"})
        EXPECT_DOUBLE_EQ(fonts.textWidth("가나 日本 abc", {name, 16, false}), width("가나 日本 abc", 16));
    EXPECT_GT(width("漢字", 16), 0);
}

TEST(FontLibraryMissing, MeasuresNothingAndDrawsNothing) {
    // A font file that cannot be opened leaves a library that still accepts calls: widths are 0
    // and drawing leaves every byte of the bitmap as it was.
    eng::FontLibrary fonts(eng::FontFiles{"/nonexistent/font.ttc", "", 0});
    EXPECT_FALSE(fonts.available());
    EXPECT_EQ(fonts.textWidth("abc", {"Verdana", 12, false}), 0);
    eng::Bitmap bmp(10, 10, 0);
    fonts.drawText(bmp, "abc", {"Verdana", 12, false}, 0xFFFFFF, 0, 10);
    for (uint8_t p : bmp.pixels) EXPECT_EQ(p, 0);
}

} // namespace
