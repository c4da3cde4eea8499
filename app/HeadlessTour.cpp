#include "HeadlessTour.h"

#include <vector>

#include "Game.h"
#include "Main.h"
#include "engine/app/Script.h"
#include "events/NavigationEvent.h"
#include "gameManager/VuviduData.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/PopContest.h"
#include "ui/PopMsg.h"

namespace {

// Coordinates are stage points of the 480x800 stage; waits are frames of 1/60 s.
constexpr const char* kTitle =
    "wait 6\n"
    "screenshot logo\n"
    "wait 104\n"
    "screenshot title\n";
// New game, the profile form, a nickname typed into its field, OK; the room after the cover.
constexpr const char* kNewPlayer =
    "tap 240 617\n"
    "wait 30\n"
    "screenshot profile\n"
    "tap 240 436\n"
    "type Nupa\n"
    "tap 240 100\n"
    "wait 2\n"
    "screenshot nickname\n"
    "tap 240 571\n"
    "wait 260\n"
    "screenshot cover\n"
    "wait 100\n";
// A touch anywhere on the title starts; the room after the cover.
constexpr const char* kReturning =
    "tap 240 400\n"
    "wait 260\n"
    "screenshot cover\n"
    "wait 100\n";
// The popups of the run's first entry, each closed in turn: the check-in on top, the new games
// (closed at its top-right button), the image notice (at its picture's corner); then the room.
constexpr const char* kEntryPopups =
    "screenshot entry_notices\n"
    "tap 240 400\n"
    "wait 10\n"
    "screenshot new_games\n"
    "tap 452 72\n"
    "wait 10\n"
    "screenshot image_notice\n"
    "tap 414 156\n"
    "wait 10\n"
    "screenshot room\n";

// The room's second menu page and its adoption offer (cancelled), the shop (its first-visit guide
// closed, then back), the settings from the top bar and the help from there (closed), ending in
// the room.
constexpr const char* kRoomTour =
    "tap 448 664\n"
    "wait 30\n"
    "screenshot room_page2\n"
    "tap 107 663\n"
    "wait 30\n"
    "screenshot adopt_offer\n"
    "tap 300 478\n"
    "wait 20\n"
    "tap 31 664\n"
    "wait 30\n"
    "tap 162 667\n"
    "wait 40\n"
    "screenshot shop\n"
    "tap 100 40\n"
    "wait 10\n"
    "tap 40 115\n"
    "wait 30\n"
    "tap 456 24\n"
    "wait 40\n"
    "screenshot setup\n"
    "tap 354 498\n"
    "wait 40\n"
    "screenshot help\n"
    "tap 434 100\n"
    "wait 30\n";
// The item draw and its first lottery, free for a new player: the box, then the card of the item
// (OK), back to the room.
constexpr const char* kItemDraw =
    "tap 264 663\n"
    "wait 30\n"
    "screenshot item_draw\n"
    "tap 128 282\n"
    "wait 90\n"
    "screenshot reveal_box\n"
    "wait 300\n"
    "screenshot reveal_card\n"
    "tap 98 600\n"
    "wait 30\n"
    "tap 38 113\n"
    "wait 30\n";
// My items with the first item chosen, its enhancement (closed), back to the room.
constexpr const char* kMyItems =
    "tap 364 663\n"
    "wait 30\n"
    "tap 56 438\n"
    "wait 30\n"
    "screenshot my_items\n"
    "tap 201 356\n"
    "wait 40\n"
    "screenshot enhance\n"
    "tap 429 121\n"
    "wait 30\n"
    "tap 37 96\n"
    "wait 30\n";
// The contest: its entry popup over the room; then, since a new player has no animal old enough
// to enter, a contest handed over directly (an entrant of the own species against two rivals),
// its versus card, and the race some seconds after the card is touched.
constexpr const char* kContestEntry =
    "wait 20\n"
    "screenshot contest_entry\n";
constexpr const char* kContestRace =
    "wait 240\n"
    "screenshot contest_versus\n"
    "tap 240 400\n"
    "wait 300\n"
    "screenshot race\n";

// The back key over the room opens the exit popup, and a second press closes it.
constexpr const char* kExitPopup =
    "back\n"
    "wait 10\n"
    "screenshot exit_popup\n"
    "back\n"
    "wait 10\n";

std::string messageShown() {
    const vn::PopMsg& msg = vn::PopMsg::getInstance();
    return msg.visible() ? "the message box \"" + msg.type() + "\"" : "";
}

} // namespace

std::string HeadlessTour::titleState(bool& returning) const {
    const vn::Game* game = main_.game();
    if (!game || game->nowScreen() != "Intro" || !game->intro()) return "no title screen";
    if (std::string msg = messageShown(); !msg.empty()) return msg;
    const vn::Intro& intro = *game->intro();
    returning = intro.waitingForTouch();
    if (returning || (intro.newGameButton() && intro.newGameButton()->visible())) return "";
    return "a title with neither New game nor touch to start";
}

std::string HeadlessTour::roomState() const {
    const vn::Game* game = main_.game();
    if (!game) return "no game";
    if (std::string msg = messageShown(); !msg.empty()) return msg;
    if (game->nowScreen() != "Game" || game->changing()) return "the screen \"" + game->nowScreen() + "\"";
    return "";
}

eng::ScriptRunResult HeadlessTour::play(const std::string& screenshotDir) {
    const auto title = eng::parseScript(kTitle);
    eng::ScriptRunResult result = runner_.run(title.commands, screenshotDir);
    if (!result.ok || result.quit) return result;
    bool returning = false;
    if (std::string found = titleState(returning); !found.empty()) {
        result.ok = false;
        result.error = "the tour expected the title and found " + found;
        return result;
    }
    // One text, so a quit is reported at its line of the whole tour.
    const auto whole = eng::parseScript(std::string(kTitle) + (returning ? kReturning : kNewPlayer) + kEntryPopups +
                                        kRoomTour + (returning ? "" : kItemDraw) + kMyItems + kExitPopup);
    const std::vector<eng::ScriptCommand> rest(whole.commands.begin() + static_cast<std::ptrdiff_t>(title.commands.size()),
                                               whole.commands.end());
    eng::ScriptRunResult more = runner_.run(rest, screenshotDir);
    result.screenshots.insert(result.screenshots.end(), more.screenshots.begin(), more.screenshots.end());
    result.quit = more.quit;
    result.quitLine = more.quitLine;
    if (!more.ok) {
        result.ok = false;
        result.error = more.error;
    } else if (!more.quit) {
        if (std::string found = roomState(); !found.empty()) {
            result.ok = false;
            result.error = "the tour expected the room and found " + found;
        } else {
            contest(result, screenshotDir);
        }
    }
    return result;
}

void HeadlessTour::contest(eng::ScriptRunResult& result, const std::string& screenshotDir) {
    vn::Game* game = main_.game();
    const auto run = [&](const char* text) {
        eng::ScriptRunResult r = runner_.run(eng::parseScript(text).commands, screenshotDir);
        result.screenshots.insert(result.screenshots.end(), r.screenshots.begin(), r.screenshots.end());
        if (!r.ok) {
            result.ok = false;
            result.error = r.error;
        }
        result.quit = r.quit;
        result.quitLine = r.quitLine;
        return r.ok && !r.quit;
    };
    game->showCustomPopup("contest");
    if (!run(kContestEntry)) return;
    game->popContest()->hide(false);
    const std::string rival = vn::Main::VUVIDU_ID + "|15|0|60|60|60";
    const eng::Json rows = eng::Json::array({{{"nick", "CPU1"}, {"user_thumb", ""}, {"vuvidu_a", rival}},
                                             {{"nick", "CPU2"}, {"user_thumb", ""}, {"vuvidu_a", rival}}});
    auto mine = std::make_shared<vn::VuviduData>(0, vn::Main::VUVIDU_ID, 0, 0, 15, 0, 60, 60, 60, 0, 0, 0);
    if (!game->contest()->initData(vn::InContest::CONTEST_RUN, {mine}, rows, 0, 15)) return;
    vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"gameToContest", true}, true);
    game->room()->dispatchEvent(nav);
    if (!run(kContestRace)) return;
    if (game->nowScreen() != "Contest" || !game->contest()->isDraw()) {
        result.ok = false;
        result.error = "the tour expected the race and found the screen \"" + game->nowScreen() + "\"";
    }
}
