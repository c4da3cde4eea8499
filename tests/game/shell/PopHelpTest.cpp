// The help popup: ten topics in the player's language, the topic an opener names open and the
// others closed, bars that toggle on a tap but not on a drag, and the list laid out anew.
#include "ShellFixture.h"
#include "tests/support/PopupName.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "manager/SoundMgr.h"
#include "ui/PopHelp.h"
#include "ui/PopHelpObj.h"

namespace shelltest {
namespace {

// Opens the help popup through the game, presses topic bars with raw touches and checks which rows
// are open, where they lie and which sounds were played. The fixture finds the popup by name among
// the room's popups. Tests compare the open flags of all ten rows at once, so a wrongly opened
// neighbour shows up too. Layout is checked by the distance between row tops, and sounds by
// marking the log before an action and reading what follows.
class Help : public ShellFixture {
protected:
    Help() : game(makeGame()), help(dynamic_cast<vn::PopHelp*>(findHelp())) {}

    vn::PopBase* findHelp() {
        for (vn::PopBase* p : game.roomPopups())
            if (test::popupName(p) == "PopHelp") return p;
        return nullptr;
    }
    // One flag per row in list order, so an index here is the topic's index.
    std::vector<bool> opened() const {
        std::vector<bool> out;
        for (const vn::PopHelpObj* row : help->rows()) out.push_back(row->isOpen());
        return out;
    }
    // A press on a bar that ends `dy` points lower.
    void press(int row, double dy) {
        const eng::Rect b = help->rows().at(static_cast<size_t>(row))->bar()->getBounds(nullptr);
        // The bounds are read at each press, so a bar that moved when a row above opened is still
        // hit.
        const double x = b.x + 20, y = b.y + b.height / 2;
        stage.handleTouch(0, eng::TouchPhase::Began, x, y);
        // The finger also moves 30 points sideways in every press, taps included, so only the
        // vertical distance decides between tap and drag.
        stage.handleTouch(0, eng::TouchPhase::Moved, x + 30, y + dy);
        stage.handleTouch(0, eng::TouchPhase::Ended, x + 30, y + dy);
    }
    // The sounds played since `mark`.
    static std::vector<std::string> soundsSince(size_t mark) {
        const auto& p = vn::SoundMgr::getInstance().played();
        // The mark is capped at the log's size, so a log shorter than the mark gives an empty
        // list, not an iterator past the end.
        return {p.begin() + static_cast<std::ptrdiff_t>(std::min(mark, p.size())), p.end()};
    }
    static size_t soundMark() { return vn::SoundMgr::getInstance().played().size(); }
    double rowY(int row) const { return help->rows().at(static_cast<size_t>(row))->getBounds(nullptr).y; }

    // Must stay declared before help, whose initializer searches this game's popups.
    vn::Game& game;
    vn::PopHelp* help;
};

TEST_F(Help, TheNamedTopicStartsOpenAndTheListAtItsTop) {
    ASSERT_TRUE(help);
    // No topic and an empty topic are different cases: nullopt calls showCustomPopup without a
    // key, while "" is passed on as a key.
    struct Case {
        const char* name;
        std::optional<std::string> topic;
        int open;   // -1: none
    };
    const Case cases[] = {
        {"from the settings", std::nullopt, -1},
        {"from the ranking popup", "rank", 5},
        {"a key no topic has", "nope", -1},
        {"the empty key opens none of the keyless topics", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is scrolled away first; otherwise position 0 after opening would prove nothing.
        help->list()->content()->setY(-200);
        if (c.topic) game.showCustomPopup("help", *c.topic);
        else game.showCustomPopup("help");
        ASSERT_EQ(help->rows().size(), 10u);
        // Starts all closed; "rank" sets index 5 alone, and -1 leaves every flag false.
        std::vector<bool> want(10, false);
        if (c.open >= 0) want[static_cast<size_t>(c.open)] = true;
        EXPECT_EQ(opened(), want);
        EXPECT_DOUBLE_EQ(help->list()->position(), 0) << "the list starts at its top";
        EXPECT_TRUE(help->visible());
        help->hide();
        EXPECT_FALSE(help->visible());
        EXPECT_TRUE(game.customPops().empty());
    }
}

TEST_F(Help, TitlesFollowTheLanguage) {
    struct Case {
        const char* lang;
        const char* first;
        const char* sixth;
    };
    // French has no titles of its own here and expects the English ones.
    const Case cases[] = {{"ko", "골드 획득", "동물 대회 랭킹"}, {"ja", "ゴールド獲得", "動物大会ランキング"},
                          {"en", "Gain gold", "Vuvidu contest rank"}, {"fr", "Gain gold", "Vuvidu contest rank"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        settings().lang = c.lang;
        // The popup is torn down and drawn again after the language changes, so the rows checked
        // below are built under the new one.
        help->destroy();
        help->drawScreen();
        game.showCustomPopup("help", std::string("rank"));
        EXPECT_EQ(help->rows()[0]->titleField()->text(), c.first);
        EXPECT_EQ(help->rows()[5]->titleField()->text(), c.sixth);
        EXPECT_FALSE(help->rows()[5]->textField()->text().empty());
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(help->rows()[5]->textField()->text().rfind("- ", 0), 0u) << "lines begin with a dash";
        help->hide();
    }
}

TEST_F(Help, ATapTogglesATopicAndADragDoesNot) {
    game.showCustomPopup("help");
    // Distance between the tops of two neighbouring closed rows, the measure for the later checks.
    // Differences are used so that the list's own position drops out.
    const double closedStep = rowY(2) - rowY(1);
    EXPECT_NEAR(rowY(1) - rowY(0), closedStep, 0.01) << "closed rows stack without gaps";

    press(1, 5);
    EXPECT_FALSE(help->rows()[1]->isOpen()) << "5 points down was a drag";
    press(1, -5);
    EXPECT_FALSE(help->rows()[1]->isOpen()) << "5 points up too";
    const size_t mark = soundMark();
    press(1, 4);
    EXPECT_TRUE(help->rows()[1]->isOpen()) << "4 points is a tap";
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{vn::SoundMgr::SOUND_WEAK_CLICK});
    const double openStep = rowY(2) - rowY(1);
    EXPECT_GT(openStep, closedStep + 20) << "the rows below moved down for the text";
    // An open row adds its text's height plus about 6 points; the tolerance of 8 leaves room for
    // spacing.
    EXPECT_NEAR(openStep, closedStep + help->rows()[1]->textField()->height() + 6, 8);

    press(3, 0);
    EXPECT_EQ(opened(), (std::vector<bool>{false, true, false, true, false, false, false, false, false, false}))
        << "topics open independently";
    press(1, 0);
    EXPECT_FALSE(help->rows()[1]->isOpen());
    EXPECT_NEAR(rowY(2) - rowY(1), closedStep, 0.01) << "the rows below moved back up";

    // Rows 1 and 3 were touched and row 3 is still open here, so the reopened list has something
    // to reset.
    help->hide();
    game.showCustomPopup("help");
    EXPECT_EQ(opened(), std::vector<bool>(10, false)) << "reopening closes what was opened before";
}

TEST_F(Help, ClosingPlaysAClickAndAScreenChangeClosesIt) {
    game.showCustomPopup("help");
    // Marked after opening, so the expected list holds the closing click alone.
    const size_t mark = soundMark();
    tapOn(*help->closeButton());
    EXPECT_FALSE(help->visible());
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{vn::SoundMgr::SOUND_CLICK});

    game.showCustomPopup("help");
    ASSERT_EQ(game.customPops().size(), 1u);
    game.resetCustomPop();
    EXPECT_FALSE(help->visible());
    // Hiding is not enough: the scrolling list must stop being live too.
    EXPECT_FALSE(help->list()->live());
}

} // namespace
} // namespace shelltest
