#include "HeadlessTour.h"

#include <cmath>
#include <vector>

#include "HeadlessTourTutorial.h"

#include "Game.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/app/Script.h"
#include "engine/display/Stage.h"
#include "events/NavigationEvent.h"
#include "gameManager/DataMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/AngelObj.h"
#include "objects/MakerObj.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/PopAttend.h"
#include "ui/PopContest.h"
#include "ui/PopMsg.h"
#include "ui/PopShop.h"
#include "ui/PopShopObj.h"
#include "ui/ShopUpgrades.h"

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
// The popups of the run's first entry, each closed in turn: the check-in on top (closed at its
// button, which stands higher where the premium partner panel shows below it), the new games (at
// its top-right button), the image notice (at its picture's corner); then the room, whose partner
// event button opens the partner's ad (closed at its picture's corner).
constexpr const char* kCheckIn = "screenshot check_in\n";
constexpr const char* kEntryPopups =
    "wait 10\n"
    "screenshot new_games\n"
    "tap 452 72\n"
    "wait 10\n"
    "screenshot image_notice\n"
    "tap 414 156\n"
    "wait 10\n"
    "screenshot room\n"
    "tap 55 450\n"
    "wait 30\n"
    "screenshot partner_ad\n"
    "tap 418 142\n"
    "wait 10\n";

// The room's second menu page and its adoption offer (cancelled), the shop (its first-visit guide
// closed by a touch beside the caption banner, which takes the banner's rise to clear, then back),
// the settings from the top bar and the help from there (closed), ending in the room. Paging the
// menu and leaving the shop may show a full-screen ad, which closes by itself after 2 s.
constexpr const char* kRoomTour =
    "tap 448 664\n"
    "wait 150\n"
    "screenshot room_page2\n"
    "tap 107 663\n"
    "wait 30\n"
    "screenshot adopt_offer\n"
    "tap 300 478\n"
    "wait 20\n"
    "tap 31 664\n"
    "wait 150\n"
    "tap 162 667\n"
    "wait 40\n"
    "screenshot shop\n"
    "tap 476 300\n"
    "wait 30\n"
    "tap 40 115\n"
    "wait 150\n"
    "tap 456 24\n"
    "wait 40\n"
    "screenshot setup\n"
    "tap 354 498\n"
    "wait 40\n"
    "screenshot help\n"
    "tap 434 100\n"
    "wait 30\n";
// The item draw and its first lottery, free for a new player: the box, then the card of the item
// (OK), back to the room. Leaving a large popup may show a full-screen ad, which closes by itself
// after 2 s in a headless run.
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
    "wait 150\n";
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
    "wait 150\n";
// The first animal adopted from the menu's second page (free for the first), back to page 1; the
// menu's arrow too may show a full-screen ad.
constexpr const char* kAdopt =
    "tap 448 664\n"
    "wait 150\n"
    "tap 107 663\n"
    "wait 30\n"
    "tap 180 478\n"
    "wait 120\n"
    "tap 31 664\n"
    "wait 150\n";
// After a tap on the box: opened for rubies, the new animal revealed (OK).
constexpr const char* kOpenBox =
    "wait 30\n"
    "tap 128 478\n"
    "wait 200\n"
    "screenshot reveal_animal\n"
    "tap 98 600\n"
    "wait 30\n";
// The shop's upgrades scrolled down to the makers.
constexpr const char* kShopMakers =
    "tap 162 667\n"
    "wait 40\n"
    "drag 240 600 240 150 30\n"
    "wait 60\n";
// Out of the shop.
constexpr const char* kShopBack =
    "wait 30\n"
    "tap 40 115\n"
    "wait 30\n";
// The contest: its entry popup over the room; then, since a new player has no animal old enough
// to enter, a contest handed over directly (an entrant of the own species against two rivals),
// its versus card, and the race some seconds after the card is touched.
constexpr const char* kContestEntry =
    "wait 20\n"
    "screenshot contest_entry\n";
constexpr const char* kContestShop =
    "wait 30\n"
    "screenshot contest_shop\n"
    "tap 440 184\n"
    "wait 30\n";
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

std::string tapText(eng::Point p) {
    return "tap " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)) + "\n";
}

eng::Point centre(const eng::DisplayObject& o) {
    const eng::Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// Whether a touch at that stage point reaches the object, nothing lying on top of it.
bool onTop(const eng::DisplayObject& o, eng::Point p) {
    eng::Stage* stage = o.stage();
    for (const eng::DisplayObject* hit = stage ? stage->hitTestStage(p) : nullptr; hit; hit = hit->parent())
        if (hit == &o) return true;
    return false;
}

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
    // A new player is guided through the tutorial first; the run's entry popups come after it.
    if (!returning) {
        if (!run(result, kNewPlayer, screenshotDir)) return result;
        vn::Game* game = main_.game();
        if (std::string found = roomState(); !found.empty()) {
            result.ok = false;
            result.error = "the tour expected the room and found " + found;
            return result;
        }
        const auto part = [&](const std::string& text) { return run(result, text, screenshotDir); };
        if (game->room()->tutoFlag && !HeadlessTourTutorial(part, *game, result).play()) return result;
    } else if (!run(result, kReturning, screenshotDir)) {
        return result;
    }
    if (!run(result, kCheckIn, screenshotDir)) return result;
    if (const vn::PopAttend* checkIn = main_.game()->popAttend(); checkIn && checkIn->visible() && checkIn->closeButton())
        if (!run(result, tapText(centre(*checkIn->closeButton())), screenshotDir)) return result;
    if (!run(result, std::string(kEntryPopups) + kRoomTour + (returning ? "" : kItemDraw) + kMyItems + kExitPopup,
             screenshotDir))
        return result;
    if (std::string found = roomState(); !found.empty()) {
        result.ok = false;
        result.error = "the tour expected the room and found " + found;
    } else if (makersAndFever(result, screenshotDir)) {
        contest(result, screenshotDir);
    }
    return result;
}

bool HeadlessTour::run(eng::ScriptRunResult& result, const std::string& text, const std::string& screenshotDir) {
    eng::ScriptRunResult r = runner_.run(eng::parseScript(text).commands, screenshotDir);
    result.screenshots.insert(result.screenshots.end(), r.screenshots.begin(), r.screenshots.end());
    if (!r.ok) {
        result.ok = false;
        result.error = r.error;
    }
    result.quit = r.quit;
    result.quitLine = r.quitLine;
    return r.ok && !r.quit;
}

bool HeadlessTour::tapWhenOnTop(eng::ScriptRunResult& result, const eng::DisplayObject& o, eng::Point p,
                                const std::string& dir) {
    // What walks or flies about the room may pass in front of it for a moment.
    for (int i = 0; i < 60 && !onTop(o, p); ++i)
        if (!run(result, "wait 5\n", dir)) return false;
    return run(result, tapText(p), dir);
}

bool HeadlessTour::makersAndFever(eng::ScriptRunResult& result, const std::string& dir) {
    vn::Game* game = main_.game();
    vn::VuviduMgr& animals = vn::VuviduMgr::getInstance();
    vn::RoomMgr& room = vn::RoomMgr::getInstance();
    vn::DataMgr& data = vn::DataMgr::getInstance();
    const auto expected = [&](const std::string& what) {
        const std::string found = roomState();
        result.ok = false;
        result.error = "the tour expected " + what + " and found " + (found.empty() ? "the room" : found);
        return false;
    };
    const auto first = [&]() -> vn::VuviduAni* {
        return animals.getMyVuviduAni().empty() ? nullptr : animals.getMyVuviduAni().front();
    };

    // A worker: a new player adopts a first animal and opens its box for rubies.
    if (animals.getMyVuviduNum() == 0 && !run(result, kAdopt, dir)) return false;
    vn::VuviduAni* worker = first();
    if (!worker) return expected("an adopted animal");
    if (worker->isBox()) {
        const eng::Point box = worker->localToGlobal({0, -30});
        if (!tapWhenOnTop(result, *worker, box, dir) || !run(result, kOpenBox, dir)) return false;
        worker = first();
        if (!worker || worker->isBox()) return expected("the opened box");
    }

    // The gold maker bought in the shop; the tour brings the gold a new player lacks.
    if (data.getGoldMakerLv() == 0) {
        const int64_t price = vn::InGameConst::ROOM_GOLD_MAKER_PRICE[0];
        if (data.getUserGold() < price) data.setUserGold(price, true);
        if (!run(result, kShopMakers, dir)) return false;
        const auto& rows = game->popShop()->rows();
        if (rows.size() <= static_cast<size_t>(vn::ShopUpgrades::GOLD_MAKER)) return expected("the shop's upgrades");
        const eng::Button* buy = rows[static_cast<size_t>(vn::ShopUpgrades::GOLD_MAKER)]->buyButton();
        if (!onTop(*buy, centre(*buy))) return expected("the gold maker's row in view");
        if (!run(result, tapText(centre(*buy)) + kShopBack, dir)) return false;
    }
    vn::MakerObj* maker = room.getMakerObj(vn::RoomMgr::MAKER_GOLD);
    if (!maker) return expected("the gold maker");
    // A product left from an earlier visit is collected first.
    if (maker->hasProduct() && !(tapWhenOnTop(result, *maker->body(), centre(*maker->body()), dir) &&
                                 run(result, "wait 30\n", dir)))
        return false;

    // The animal carried onto the maker (the finger holds it above its feet) works there, then
    // leaves its product.
    for (int i = 0; i < 60 && !onTop(*worker, worker->localToGlobal({0, -30})); ++i)
        if (!run(result, "wait 5\n", dir)) return false;
    const eng::Point from = worker->localToGlobal({0, -30}), to = centre(*maker->body());
    const std::string drag = "drag " + std::to_string(std::lround(from.x)) + " " + std::to_string(std::lround(from.y)) +
                             " " + std::to_string(std::lround(to.x)) + " " + std::to_string(std::lround(to.y)) + " 20\n";
    if (!run(result, drag + "wait 30\nscreenshot maker_busy\n", dir)) return false;
    if (!worker->getMakerFlag()) return expected("the animal at work on the gold maker");
    if (!run(result, "wait 3000\nscreenshot maker_product\n", dir)) return false;
    if (!maker->hasProduct()) return expected("the gold maker's product");

    // The fever angel. A new player meets it once the tutorial is over, and then only after a
    // wait of minutes: the tour lets it in as the tutorial's end does and has it cross at once.
    if (!room.getFeverAngel()) room.makeAngel(vn::AngelObj::TYPE_FEVER);
    vn::AngelObj* angel = room.getFeverAngel();
    room.initFeverAngel();
    if (!run(result, "wait 90\nscreenshot angel\n", dir)) return false;
    if (!tapWhenOnTop(result, *angel->body(), centre(*angel->body()), dir)) return false;
    if (!game->room()->feverRunning()) return expected("a fever");
    // Taps on the angel throw gold and feed; the overlay takes them wherever it flies.
    for (int i = 0; i < 4; ++i)
        if (!run(result, "wait 15\n" + tapText(centre(*angel->body())), dir)) return false;
    if (!run(result, "wait 10\nscreenshot fever\nwait 480\n", dir)) return false;
    if (game->room()->feverRunning()) return expected("the fever's end");
    return true;
}

void HeadlessTour::contest(eng::ScriptRunResult& result, const std::string& screenshotDir) {
    vn::Game* game = main_.game();
    const auto run = [&](const char* text) { return this->run(result, text, screenshotDir); };
    game->showCustomPopup("contest");
    if (!run(kContestEntry)) return;
    // The power-up shop from the entry popup, closed at its button (top right of its panel).
    if (const eng::Button* power = game->popContest()->powerButton();
        power && !this->run(result, tapText(centre(*power)) + kContestShop, screenshotDir))
        return;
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
