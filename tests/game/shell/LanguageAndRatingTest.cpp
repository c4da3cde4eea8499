// What the language changes in the cover and the message box, and the rate-this-app prompt.
#include "ShellFixture.h"

#include "engine/native/NativeAlert.h"
#include "engine/core/Random.h"
#include "net/ConnectMgr.h"
#include "ui/InterLoading.h"
#include "ui/LoadingTips.h"
#include "ui/PopMsg.h"
#include "GameContext.h"

namespace shelltest {
namespace {

// Checks what the language setting changes on the loading cover and in the message box, and when
// the rating prompt may appear. The language test runs once per row of expected fonts, sizes, tip
// counts and a word of the message, with the setting made before the game. The rating tests link
// an alert service, call linkScorePop() repeatedly until an alert is up, then answer it and poll
// so that the effects can be read. The marker file written by a yes is what later calls are tested
// against.
struct LangCase {
    const char* lang;
    const char* font;
    int tipSize, msgSize;
    size_t tips;
    const char* firstText;   // a Korean, Japanese or English word of the same message
};

class Language : public ShellFixture, public ::testing::WithParamInterface<LangCase> {};

TEST_P(Language, PicksFontsTipsAndTexts) {
    const LangCase& c = GetParam();
    // Set before the game is made and the cover initialised, so what is read below was chosen
    // under this language.
    vn::GameContext::current().settings().lang = c.lang;
    vn::Game& g = makeGame();
    g.cover()->init();
    EXPECT_EQ(g.cover()->tipField()->fontName(), c.font);
    EXPECT_EQ(g.cover()->tipField()->fontSize(), c.tipSize);
    EXPECT_EQ(vn::loadingTips(c.lang).size(), c.tips);
    const auto& tips = vn::loadingTips(c.lang);
    // Which tip comes up is not fixed, so the test asks that it belongs to the list of this
    // language.
    EXPECT_NE(std::find(tips.begin(), tips.end(), g.cover()->tip()), tips.end());
    vn::PopMsg& box = vn::PopMsg::getInstance();
    box.init("not_enough_gold_charge");
    EXPECT_EQ(box.text()->fontName(), c.font);
    EXPECT_EQ(box.text()->fontSize(), c.msgSize);
    EXPECT_NE(box.text()->text().find(c.firstText), std::string::npos) << box.text()->text();
}

// Japanese has its own smaller sizes, 16 for the tip and 14 for the message; English shares the
// Korean sizes but has 20 tips instead of 25.
INSTANTIATE_TEST_SUITE_P(Shell, Language,
                         ::testing::Values(LangCase{"ko", "Verdana", 20, 18, 25, "골드"},
                                           LangCase{"ja", "", 16, 14, 25, "ゴールド"},
                                           LangCase{"en", "Verdana", 20, 18, 20, "golds"}),
                         [](const auto& p) { return std::string(p.param.lang); });

TEST(LoadingTipsList, MaximumLevelTipCarriesTheBalanceFigure) {
    for (const char* lang : {"ko", "ja", "en"}) {
        const auto& tips = vn::loadingTips(lang);
        EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [](const std::string& t) { return t.find("70") != std::string::npos; }))
            << lang;
    }
}

class Rating : public ShellFixture {
protected:
    Rating() { vn::AppLinks::getInstance().alerts = &alerts; }
    // Asks often enough that the one-in-five draw comes up.
    bool promptShows(vn::Game& g) {
        // Stops at the first prompt. With independent one-in-five draws, 60 misses in a row have a
        // chance of 0.8^60, about 1.5 in a million, so a false result can be read as the prompt
        // being withheld.
        for (int i = 0; i < 60 && !alerts.current(); ++i) g.linkScorePop();
        return alerts.current() != nullptr;
    }
    eng::AlertService alerts;
};

TEST_F(Rating, YesWritesTheMarkerAndOpensTheStoreAndThenThePromptStaysAway) {
    // A fixed seed makes the draws the same on every run.
    eng::Random::global().reseed(7);
    vn::Game& g = makeGame();
    ASSERT_TRUE(promptShows(g));
    EXPECT_EQ(alerts.current()->title, "Rate & review");
    ASSERT_EQ(alerts.current()->buttons.size(), 2u);
    EXPECT_EQ(alerts.current()->buttons[0].label, "NO");
    ASSERT_TRUE(alerts.answer(eng::AlertRole::Confirm));
    // The answer's effects are looked for after this poll, not straight after answer().
    alerts.poll();
    const auto marker = storage.readBytes(vn::Game::SCORE_BOARD_FILE);
    ASSERT_TRUE(marker);
    EXPECT_EQ(*marker, (std::vector<uint8_t>{0x00, 0x01, '1'}));
    EXPECT_EQ(vn::ConnectMgr::getInstance().marketLinks(), 1);
    // The answered alert is gone, so this goes through the draws again; it is the marker that must
    // hold the prompt back.
    EXPECT_FALSE(promptShows(g));
}

TEST_F(Rating, NeverOnIosOrInTestBuilds) {
    // Each pair has one blocking condition alone, iOS without debug and Android with debug, so
    // either must be enough by itself.
    for (auto [platform, debug] : {std::pair{vn::Main::IOS, false}, {vn::Main::ANDROID, true}}) {
        vn::GameContext::current().settings().platform = platform;
        vn::GameContext::current().settings().debug = debug;
        // A separate game for each pair, made after the settings and destroyed at the end of the
        // pass.
        vn::Game g;
        EXPECT_FALSE(promptShows(g)) << platform << debug;
    }
}

} // namespace
} // namespace shelltest
