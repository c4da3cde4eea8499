#include "HeadlessTour.h"

#include <vector>

#include "Game.h"
#include "Main.h"
#include "engine/app/Script.h"
#include "screens/Intro.h"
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
    "wait 100\n"
    "screenshot room\n";
// A touch anywhere on the title starts; the room after the cover.
constexpr const char* kReturning =
    "tap 240 400\n"
    "wait 260\n"
    "screenshot cover\n"
    "wait 100\n"
    "screenshot room\n";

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
    const auto whole = eng::parseScript(std::string(kTitle) + (returning ? kReturning : kNewPlayer) + kExitPopup);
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
        }
    }
    return result;
}
