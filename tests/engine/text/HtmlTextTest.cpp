/*
 * Checks how markup becomes a list of styled spans, each holding text, a colour and a bold flag. A
 * table of named cases runs through one parameterised test that parses each string with the same
 * base style and compares the whole list, so order, merging and style are checked together.
 * Separate tests cover a bold base style, escaping of outside text by passing it back through the
 * parser, and the plain path that reads no markup.
 */
#include "engine/text/HtmlText.h"

#include <gtest/gtest.h>

namespace {

using eng::TextSpan;

struct HtmlCase {
    const char* name;
    const char* html;
    std::vector<TextSpan> want;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of dumping the struct's bytes.
void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.name; }

// Differs from every colour named in the markup below, so text that wrongly kept or lost its tag's
// colour shows up.
constexpr uint32_t kBase = 0x101010;

class HtmlParse : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlParse, Spans) {
    const auto& c = GetParam();
    EXPECT_EQ(eng::parseHtml(c.html, kBase, false), c.want) << c.html;
}

// Neighbouring text with equal style comes back as one span: a stray close tag or a bad colour
// leaves no seam, so "r" and "s" give "rs". An entity without its semicolon stays as typed. The
// lambda at the end turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Markup, HtmlParse,
    ::testing::Values(
        HtmlCase{"plain", "abc", {{"abc", kBase, false}}},
        HtmlCase{"singleQuoted", "<font color='#ff0000'>red</font> tail",
                 {{"red", 0xFF0000, false}, {" tail", kBase, false}}},
        HtmlCase{"doubleQuotedUpper", "<FONT COLOR=\"#00Ff00\">g</FONT>", {{"g", 0x00FF00, false}}},
        HtmlCase{"otherAttributes", "<font size='3' color='#0000ff' face='x'>b</font>", {{"b", 0x0000FF, false}}},
        HtmlCase{"nested", "a<font color='#111111'>b<font color='#222222'>c</font>d</font>e",
                 {{"a", kBase, false}, {"b", 0x111111, false}, {"c", 0x222222, false},
                  {"d", 0x111111, false}, {"e", kBase, false}}},
        HtmlCase{"unclosedRunsToEnd", "x <font color='#123456'>y\nz",
                 {{"x ", kBase, false}, {"y\nz", 0x123456, false}}},
        HtmlCase{"strayCloseKeepsBase", "</font>a</font>b", {{"ab", kBase, false}}},
        HtmlCase{"badColourKeepsCurrent", "<font color='#ff0000'>r<font color='zz'>s</font></font>",
                 {{"rs", 0xFF0000, false}}},
        HtmlCase{"bold", "n<b>b<font color='#ff0000'>r</font></b>n",
                 {{"n", kBase, false}, {"b", kBase, true}, {"r", 0xFF0000, true}, {"n", kBase, false}}},
        HtmlCase{"unclosedBold", "<b>x", {{"x", kBase, true}}},
        HtmlCase{"entities", "&lt;b&gt; &amp; &quot;q&quot; &apos;s&#65;&#x42;",
                 {{"<b> & \"q\" 'sAB", kBase, false}}},
        HtmlCase{"unknownEntityIsText", "&foo; & &amp", {{"&foo; & &amp", kBase, false}}},
        HtmlCase{"lineBreaks", "a<br>b<BR/>c<br />d\ne\r\nf\rg", {{"a\nb\nc\nd\ne\nf\ng", kBase, false}}},
        HtmlCase{"unknownTagsDropped", "<i>x</i><p align='left'>y</p><u>z", {{"xyz", kBase, false}}},
        HtmlCase{"loneAngleIsText", "1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", kBase, false}}},
        HtmlCase{"empty", "", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// A close tag with nothing open must not switch off the bold that came from the caller.
TEST(HtmlParse, BaseBoldAppliesEverywhere) {
    EXPECT_EQ(eng::parseHtml("a</b>b", 0, true), (std::vector<TextSpan>{{"ab", 0, true}}));
}

TEST(HtmlEscape, OutsideTextStaysLiteral) {
    // Already contains "&amp;", which must come back as those five characters. That works only if
    // escaping also treats the ampersand of an existing entity.
    const std::string hostile = "<font color='#ff0000'>x</font> & <b>\"bold\"</b> &amp; <br>";
    EXPECT_EQ(eng::escapeHtml("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&apos;");
    const auto spans = eng::parseHtml("<font color='#00ff00'>" + eng::escapeHtml(hostile) + "</font>", kBase, false);
    // One green span holding the exact input shows that none of its tags, quotes or entities took
    // effect inside the surrounding font tag.
    EXPECT_EQ(spans, (std::vector<TextSpan>{{hostile, 0x00FF00, false}}));
}

TEST(PlainSpans, OnlyNormalisesLineBreaks) {
    EXPECT_EQ(eng::plainSpans("<b>a</b>&amp;\r\nb", 7, false),
              (std::vector<TextSpan>{{"<b>a</b>&amp;\nb", 7, false}}));
}

} // namespace
