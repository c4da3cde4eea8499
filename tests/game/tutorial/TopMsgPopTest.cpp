// The caption banner: its drop-in and rise, the caption sliding in while it is down, the
// captions of every step in the three languages, and a caption that arrives while it leaves.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/tutorial/TutorialFixture.h"
#include "ui/TopMsgCaptions.h"

namespace tutotest {
namespace {

class TopMsg : public TutorialFixture {};

TEST_F(TopMsg, DropsInSlidesTheTextAndRises) {
    vn::TopMsgPop& b = banner();
    EXPECT_FALSE(b.visible());
    EXPECT_DOUBLE_EQ(b.y(), vn::TopMsgPop::HIDDEN_Y);
    // A key without a caption drops the banner in with the first text.
    b.init("tuto_4");
    EXPECT_TRUE(b.visible());
    EXPECT_EQ(b.text(), "팁");
    advance(0.05);
    EXPECT_GT(b.y(), vn::TopMsgPop::HIDDEN_Y);
    EXPECT_LT(b.y(), 0);
    // Again while still dropping in: the text changes without sliding.
    b.init("tuto_1");
    EXPECT_EQ(b.text(), vn::topMsgCaption("tuto_1", "en"));
    EXPECT_DOUBLE_EQ(b.caption()->x(), vn::TopMsgPop::TEXT_X);
    advance(0.35);
    EXPECT_DOUBLE_EQ(b.y(), vn::TopMsgPop::SHOWN_Y);
    // Down already: the next text slides in from the left while fading in.
    b.init("tuto_2");
    EXPECT_DOUBLE_EQ(b.caption()->x(), vn::TopMsgPop::TEXT_FROM_X);
    EXPECT_DOUBLE_EQ(b.caption()->alpha(), 0);
    advance(0.35);
    EXPECT_DOUBLE_EQ(b.caption()->x(), vn::TopMsgPop::TEXT_X);
    EXPECT_DOUBLE_EQ(b.caption()->alpha(), 1);
    EXPECT_DOUBLE_EQ(b.y(), vn::TopMsgPop::SHOWN_Y);
    b.hide();
    EXPECT_FALSE(b.touchable()) << "a leaving banner lets touches through to what lies under it";
    advance(0.35);
    EXPECT_FALSE(b.visible());
    EXPECT_DOUBLE_EQ(b.y(), vn::TopMsgPop::HIDDEN_Y);
    EXPECT_EQ(b.text(), vn::topMsgCaption("tuto_2", "en")) << "the text persists";
}

TEST_F(TopMsg, ANewCaptionTakesBackAHideUnderWay) {
    vn::TopMsgPop& b = banner();
    b.init("tuto_10");
    advance(0.35);
    b.hide();
    advance(0.05);
    b.init("tuto_11");
    EXPECT_TRUE(b.touchable());
    advance(0.5);
    EXPECT_TRUE(b.visible()) << "the pending hide does not take the new caption away";
    EXPECT_DOUBLE_EQ(b.y(), vn::TopMsgPop::SHOWN_Y);
    EXPECT_EQ(b.text(), vn::topMsgCaption("tuto_11", "en"));
}

TEST_F(TopMsg, EveryStepWithACaptionHasItInEachLanguage) {
    const auto& all = vn::topMsgCaptions();
    EXPECT_EQ(all.size(), 21u);
    std::set<std::string> keys;
    for (const vn::TopMsgCaption& c : all) {
        SCOPED_TRACE(c.key);
        keys.insert(c.key);
        EXPECT_TRUE(vn::TutorialSp::find(c.key)) << "a step of the tutorial";
        for (const char* lang : {"ko", "ja", "en"}) EXPECT_STRNE(vn::topMsgCaption(c.key, lang), "");
        EXPECT_STRNE(vn::topMsgCaption(c.key, "ko"), vn::topMsgCaption(c.key, "en"));
        EXPECT_STRNE(vn::topMsgCaption(c.key, "ja"), vn::topMsgCaption(c.key, "en"));
        EXPECT_STREQ(vn::topMsgCaption(c.key, "fr"), vn::topMsgCaption(c.key, "en"));
    }
    EXPECT_EQ(keys.size(), all.size());
    // The steps that show a caption are exactly those that have one.
    for (const vn::TutorialSp::Step& s : vn::TutorialSp::steps())
        EXPECT_EQ(s.caption, keys.count(s.key) == 1) << s.key;
    EXPECT_EQ(vn::topMsgCaption("tuto_4", "en"), nullptr);
}

TEST_F(TopMsg, ALongCaptionShrinksIntoItsBoxInsteadOfBeingCut) {
    vn::TopMsgPop& b = banner();
    b.init("tuto_1");
    const double normal = b.caption()->usedFontSize();
    EXPECT_DOUBLE_EQ(normal, 20);
    b.caption()->setText(std::string(vn::topMsgCaption("tuto_16", "en")) + " " + vn::topMsgCaption("tuto_13", "en"));
    EXPECT_LT(b.caption()->usedFontSize(), normal);
    const eng::Rect r = b.caption()->textBounds();
    EXPECT_LE(r.y + r.height, vn::TopMsgPop::TEXT_H + 0.5);
    EXPECT_LE(r.x + r.width, vn::TopMsgPop::TEXT_W + 0.5);
}

} // namespace
} // namespace tutotest
