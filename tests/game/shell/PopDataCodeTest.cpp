// The data-transfer code popup: the issued code on the old device (leaving it logs out), the
// 8-character input on the new one (OK follows the field at each loss of focus) and the code sent
// exactly as typed.
#include "ShellFixture.h"

#include <algorithm>

#include "engine/native/TextInputField.h"
#include "manager/SoundMgr.h"
#include "ui/PopDataCode.h"
#include "ui/PopSetup.h"
#include "GameContext.h"

namespace shelltest {
namespace {

// Drives the code popup with taps and typed keys, then checks what it shows, what it sends and
// when it logs out. The constructor links a text-input router, makes the game and points the
// popup's send callback at a recording list, so tests can read results from that list, the popup's
// state and the call and sound logs. A test opens the popup with init in input or issued-code
// mode, acts on it and looks. Typed text counts once the field loses focus, which the typing
// helper brings about with its last tap.
class DataCode : public ShellFixture {
protected:
    DataCode() {
        // Linked before makeGame, so the router is already in place while the game and its popups
        // are built.
        vn::AppLinks::getInstance().textInput = &router;
        game = &makeGame();
        pop = vn::PopDataCode::of(game);
        setup = dynamic_cast<vn::PopSetup*>(game->getCustomPopup("setup"));
        pop->onSendCode = [this](const std::string& code) { sent.push_back(code); };
    }
    // The link points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    ~DataCode() override { vn::AppLinks::getInstance().textInput = nullptr; }

    eng::TextInputField* field() { return pop->inputField()->field(); }
    bool onStack() const {
        const auto& s = game->customPops();
        return std::find(s.begin(), s.end(), pop) != s.end();
    }
    // Looks at the direct children of the stage only; a field nested deeper would not be found.
    bool fieldOnStage() const {
        for (size_t i = 0; i < stage.numChildren(); ++i)
            if (dynamic_cast<eng::TextInputField*>(stage.getChildAt(i))) return true;
        return false;
    }
    // The player taps the code, types (after erasing) and taps outside the form.
    void type(const std::string& text, int erase = 0) {
        tapOn(*pop->codeText());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(router.focused(), field());
        EXPECT_DOUBLE_EQ(field()->alpha(), 1.0);
        EXPECT_DOUBLE_EQ(pop->codeText()->alpha(), 0.0);
        for (int i = 0; i < erase; ++i) router.backspace();
        router.typeText(text);
        // This tap lands outside the form and takes the focus away, the moment at which the shown
        // code and OK are brought up to date.
        tapAt(240, 100);
        EXPECT_EQ(router.focused(), nullptr);
        EXPECT_DOUBLE_EQ(field()->alpha(), 0.0);
        EXPECT_DOUBLE_EQ(pop->codeText()->alpha(), 1.0);
    }
    // Counts since the setup popup was made, so a test that leaves twice expects a running total.
    int logouts() const {
        const auto& c = setup->calls();
        return static_cast<int>(std::count(c.begin(), c.end(), "actLogout"));
    }
    // The log also holds earlier clicks, so callers take the count before a tap and compare.
    int clicks() {
        const auto& p = vn::SoundMgr::getInstance().played();
        return static_cast<int>(std::count(p.begin(), p.end(), vn::SoundMgr::SOUND_CLICK));
    }

    eng::TextInputRouter router;
    vn::Game* game = nullptr;
    vn::PopDataCode* pop = nullptr;
    vn::PopSetup* setup = nullptr;
    std::vector<std::string> sent;
};

TEST_F(DataCode, TitleDescriptionAndPromptByModeAndLanguage) {
    ASSERT_TRUE(pop);
    // Each language has two neighbouring title frames, input first and issued code second: Korean
    // 0 and 1, English 2 and 3, Japanese 4 and 5.
    struct Case {
        const char* lang;
        int inputFrame, getFrame;
        const char* prompt;
    };
    const Case cases[] = {
        {"ko", 0, 1, "발행된 코드를 입력하세요."},
        {"en", 2, 3, "Type issued code."},
        {"ja", 4, 5, "発行されたコードを入力してください."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The same popup serves all three languages, so init has to pick up the language set just
        // before it.
        vn::GameContext::current().settings().lang = c.lang;
        pop->init(vn::PopDataCode::INPUT_CODE);
        EXPECT_EQ(pop->titleClip()->currentFrame(), c.inputFrame);
        EXPECT_EQ(pop->codeText()->text(), c.prompt);
        EXPECT_EQ(pop->descText()->text(), vn::PopDataCode::description("input_code", c.lang));
        EXPECT_FALSE(pop->okActive());
        pop->hide();
        pop->init(vn::PopDataCode::GET_CODE, "Q7W2E9R4");
        EXPECT_EQ(pop->titleClip()->currentFrame(), c.getFrame);
        EXPECT_EQ(pop->codeText()->text(), "Q7W2E9R4");
        EXPECT_EQ(pop->descText()->text(), vn::PopDataCode::description("get_code", c.lang));
        // An issued code needs no typing, so OK is active from the start.
        EXPECT_TRUE(pop->okActive());
        pop->hide();
    }
    // Without this, the description checks above would also pass if both modes shared one text.
    EXPECT_NE(vn::PopDataCode::description("get_code", "en"), vn::PopDataCode::description("input_code", "en"));
}

TEST_F(DataCode, OkFollowsTheTypedLengthAtEachLossOfFocus) {
    pop->init(vn::PopDataCode::INPUT_CODE);
    EXPECT_TRUE(pop->visible());
    EXPECT_TRUE(onStack());
    EXPECT_TRUE(fieldOnStage());
    // The field is on the stage but transparent until the code text is tapped; until then the text
    // stands in for it.
    EXPECT_DOUBLE_EQ(field()->alpha(), 0.0);
    EXPECT_EQ(pop->codeText()->text(), "Type issued code.");

    // Steps build on one another: typed is added to what the field already holds, after erase
    // backspaces. "ABCD123" followed by "4" gives "ABCD1234", eight characters, and OK turns
    // active.
    struct Step {
        const char* what;
        std::string typed;
        int erase;
        std::string shown;
        bool active;
    };
    // The length is counted in code points, not bytes: the eight Hangul syllables take 24 bytes in
    // UTF-8 and still fit. Erasing 8 from a field of 7 shows that a backspace on an empty field
    // does no harm.
    const Step steps[] = {
        {"seven", "ABCD123", 0, "ABCD123", false},
        {"eight", "4", 0, "ABCD1234", true},
        {"a ninth cannot be typed", "5", 0, "ABCD1234", true},
        {"one erased", "", 1, "ABCD123", false},
        {"emptied", "", 8, "Type issued code.", false},
        {"blanks and lower case", " ab-cD e", 0, " ab-cD e", true},
        {"emptied again", "", 8, "Type issued code.", false},
        {"eight code points of Hangul", "가나다라마바사아", 0, "가나다라마바사아", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        type(s.typed, s.erase);
        EXPECT_EQ(pop->codeText()->text(), s.shown);
        EXPECT_EQ(pop->okActive(), s.active);
    }
}

TEST_F(DataCode, OkSendsTheCodeExactlyAsTypedOnlyWhenActive) {
    pop->init(vn::PopDataCode::INPUT_CODE);
    type("abc");
    int before = clicks();
    tapOn(*pop->okButton());
    // The inactive button still clicks, but three characters are neither sent nor close the popup.
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(pop->visible());

    type(" ab-cDe");   // cut at eight
    // "abc" stayed from the first typing, so 3 + 7 characters reach for 10 and the last two, "De",
    // are dropped.
    EXPECT_EQ(pop->inputField()->text(), "abc ab-c");
    before = clicks();
    tapOn(*pop->okButton());
    EXPECT_EQ(clicks(), before + 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "abc ab-c");
    EXPECT_FALSE(pop->visible());
    EXPECT_FALSE(onStack());
    EXPECT_FALSE(fieldOnStage());
    // Leaving input mode does not log out, unlike leaving an issued code.
    EXPECT_EQ(logouts(), 0);

    // Reopened after a rejected code: an empty field and the prompt.
    pop->init(vn::PopDataCode::INPUT_CODE);
    EXPECT_EQ(pop->inputField()->text(), "");
    EXPECT_EQ(pop->codeText()->text(), "Type issued code.");
    EXPECT_FALSE(pop->okActive());
    // The close button only closes.
    tapOn(*pop->closeButton());
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(logouts(), 0);
}

TEST_F(DataCode, LeavingTheIssuedCodeLogsOutByEitherButton) {
    ASSERT_TRUE(setup);
    // Running total of logouts: 1 after the close button, 2 after OK, so each way out adds exactly
    // one.
    int n = 0;
    for (bool byOk : {false, true}) {
        SCOPED_TRACE(byOk ? "OK" : "close");
        pop->init(vn::PopDataCode::GET_CODE, "Q7W2E9R4");
        EXPECT_FALSE(fieldOnStage());
        EXPECT_TRUE(onStack());
        const int before = clicks();
        tapOn(byOk ? *pop->okButton() : *pop->closeButton());
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_FALSE(pop->visible());
        EXPECT_FALSE(onStack());
        EXPECT_EQ(logouts(), ++n);
    }
    // OK closes an issued code without sending it anywhere.
    EXPECT_TRUE(sent.empty());
}

TEST_F(DataCode, AScreenChangeClosesItAndTakesTheFieldAway) {
    pop->init(vn::PopDataCode::INPUT_CODE);
    // The field is left focused on purpose, so the screen change has to drop the focus as well as
    // the field.
    tapOn(*pop->codeText());
    router.typeText("ABCD");
    game->resetCustomPop();
    EXPECT_FALSE(pop->visible());
    EXPECT_FALSE(fieldOnStage());
    EXPECT_EQ(router.focused(), nullptr);
    // The typed text stays until the next opening empties it.
    EXPECT_EQ(pop->inputField()->text(), "ABCD");
    pop->init(vn::PopDataCode::INPUT_CODE);
    EXPECT_EQ(pop->inputField()->text(), "");
    // An issued code arriving over the input mode takes the field away.
    pop->init(vn::PopDataCode::GET_CODE, "Q7W2E9R4");
    EXPECT_FALSE(fieldOnStage());
    EXPECT_EQ(pop->codeText()->text(), "Q7W2E9R4");
    // Tapping in input mode sets this text's alpha to 0; an issued code has to be readable, so it
    // must be back at 1.
    EXPECT_DOUBLE_EQ(pop->codeText()->alpha(), 1.0);
}

} // namespace
} // namespace shelltest
