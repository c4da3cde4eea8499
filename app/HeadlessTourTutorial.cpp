/*
 * Walks a new player through the tutorial by sending short pieces of script through the caller's
 * callback and reading the tutorial's current step name between them. The three parts that play()
 * chains share the game's state, and each begins at the step where the one before it ended, so
 * they cannot be reordered or run alone. Within a part, a touch is mostly followed by a wait for
 * the step it should bring. The || chains stop at the first piece that returns false, so no later
 * touch is sent after a failure or a quit. Limits count frames run, not clock time.
 */
#include "HeadlessTourTutorial.h"

#include "Game.h"
#include "contest/ContestSlam.h"
#include "objects/FeedControls.h"
#include "objects/ItemBoxA.h"
#include "objects/ItemBoxS.h"
#include "objects/NeedObj.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "ui/InterLoading.h"
#include "ui/PopContest.h"
#include "ui/PopDrawItem.h"
#include "ui/PopEvol.h"
#include "ui/PopNewInfo.h"
#include "ui/PopResult.h"
#include "ui/PopVuviduInfo.h"
#include "ui/TutorialSp.h"

namespace {
// A point of the room that no step's control covers, below the caption banner.
constexpr eng::Point kAnywhere{20, 200};

eng::Point centre(const eng::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
// A null control gives kAnywhere, so the touch lands at 20 200 and the wait for the next step
// fails there, with no null pointer followed.
eng::Point centre(const eng::DisplayObject* o) { return o ? centre(o->getBounds(nullptr)) : kAnywhere; }
} // namespace

// Fractions are cut off, not rounded: a centre at 107.5 is touched at 107.
bool HeadlessTourTutorial::tap(eng::Point p) {
    return run("tap " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) + "\n");
}

// Returns false in every case, so callers can end a condition or a return with it. The step and
// screen are read at the moment of failure.
bool HeadlessTourTutorial::fail(const std::string& what) {
    result_.ok = false;
    result_.error = "the tour's tutorial " + what + " (at step \"" + game_.tutorialSp()->step() + "\" on the screen \"" +
                    game_.nowScreen() + "\")";
    return false;
}

// A condition that already holds costs no frames. When run() itself fails, fail() is not called,
// so the error already in the result stays.
bool HeadlessTourTutorial::waitFor(const std::function<bool()>& cond, int frames, const std::string& what) {
    for (int i = 0; i < frames && !cond(); ++i)
        if (!run("wait 1\n")) return false;
    // Asked once more after the loop, so a condition that comes true on the very last frame still
    // counts.
    return cond() || fail("waited in vain for " + what);
}

bool HeadlessTourTutorial::reach(const std::string& step, int frames) {
    return waitFor([&] { return game_.tutorialSp()->step() == step; }, frames, "\"" + step + "\"");
}

// The point is asked for anew before each touch, so a moving target is followed. Any other step
// counts as past, even one current before the first touch; callers use reach() afterwards to check
// which step came.
bool HeadlessTourTutorial::tapUntilPast(const std::string& step, const std::function<eng::Point()>& where, int most) {
    for (int i = 0; i < most && game_.tutorialSp()->step() == step; ++i)
        if (!tap(where()) || !run("wait 2\n")) return false;
    return game_.tutorialSp()->step() != step || fail("never got past \"" + step + "\"");
}

// Shared by the new animal, the evolution and the item draw. The popup must be visible with its
// box animation over before OK is touched; 600 frames are ten seconds at 60 a second.
bool HeadlessTourTutorial::closeReveal() {
    vn::PopNewInfo* reveal = game_.popNewInfo();
    if (!waitFor([&] { return reveal->visible() && !reveal->boxPlaying(); }, 600, "the reveal")) return false;
    return run("wait 70\n") && tap(centre(reveal->button(vn::PopNewInfo::OK)));
}

// room() ends at tuto_8, popups() goes on from there to tuto_12, and contest() takes it to the
// end.
bool HeadlessTourTutorial::play() {
    return room() && popups() && contest();
}

// Gold, care, adoption, feed production and feeding in the room itself.
bool HeadlessTourTutorial::room() {
    vn::InGame& room = *game_.room();
    vn::TutorialSp& tuto = *game_.tutorialSp();
    if (!reach("tuto_1") || !run("wait 20\n") || !shot("tutorial_greeting") || !tap(kAnywhere) || !tap(kAnywhere) ||
        !reach("tuto_2_1") || !run("wait 20\n") || !shot("tutorial_gold"))
        return false;
    // Asked for only once tuto_2_1 stands, and checked because its touch area is read next.
    vn::VuviduAni* a = tuto.animalA();
    if (!a) return fail("has no first animal");
    if (!tap(centre(a->touchArea())) || !reach("tuto_3", 80) || !tap(centre(room.feedCare().arrowRight())) ||
        !reach("tuto_3_1") || !run("wait 20\n") || !shot("tutorial_care"))
        return false;
    // Both ends are measured right before the drag, since the animal may have moved during the
    // earlier waits.
    const eng::Point from = centre(room.feedCare().needObj()), to = centre(a->touchArea());
    if (!run("drag " + std::to_string(int(from.x)) + " " + std::to_string(int(from.y)) + " " + std::to_string(int(to.x)) +
             " " + std::to_string(int(to.y)) + " 4\n") ||
        !reach("tuto_4_1", 60) || !tap(centre(room.menuArrow())) || !reach("tuto_5", 60) || !run("wait 20\n") ||
        !shot("tutorial_adopt") || !tap(centre(room.buyBtn())) || !reach("tuto_5_1"))
        return false;
    vn::VuviduAni* b = tuto.animalB();
    if (!b) return fail("has no second animal");
    if (!tap(centre(b->touchArea())) || !run("wait 40\n") || !shot("tutorial_new_animal") || !closeReveal() ||
        !reach("tuto_6"))
        return false;
    vn::FeedControls* feed = room.feedCare().controls();
    if (!feed) return fail("found no feed production");
    // Measures the button at each call, so the same function serves the single touch and the
    // repeated ones below.
    const auto charge = [feed] { return centre(feed->chargeButton()); };
    // The first touch brings tuto_6_1, and up to 12 more must leave it. The feed then gets 1800
    // frames, half a minute, to be produced before its bubble is touched.
    if (!tap(charge()) || !reach("tuto_6_1") || !run("wait 20\n") || !shot("tutorial_feed_production") ||
        !tapUntilPast("tuto_6_1", charge, 12) || !reach("tuto_6_2") ||
        !waitFor([feed] { return feed->collectBubble()->visible(); }, 1800, "the produced feed") ||
        !tap(centre(feed->collectBubble())) || !reach("tuto_7", 60) || !tap(centre(b->touchArea())) ||
        !reach("tuto_7_1") || !run("wait 20\n") || !shot("tutorial_feeding"))
        return false;
    return tapUntilPast("tuto_7_1", [&room] { return centre(room.feedBtn()); }, 80) && reach("tuto_8");
}

// Evolution, the item draw and equipping it in the room's popups.
bool HeadlessTourTutorial::popups() {
    vn::InGame& room = *game_.room();
    if (!tap(centre(room.evolBtn())) || !reach("tuto_8_1") || !run("wait 30\n") || !shot("tutorial_evolution"))
        return false;
    // Looked up only after its step has come; the cast gives null for a popup of another type.
    auto* evol = dynamic_cast<vn::PopEvol*>(game_.getCustomPopup("evol"));
    if (!evol || !tap(centre(evol->evolButton())) || !reach("tuto_8_2") || !closeReveal() || !reach("tuto_9") ||
        !tap(centre(room.menuArrow())) || !reach("tuto_9_1") || !run("wait 20\n") || !tap(centre(room.itemBtn())) ||
        !reach("tuto_9_2") || !run("wait 30\n") || !shot("tutorial_item_draw"))
        return false;
    auto* draw = dynamic_cast<vn::PopDrawItem*>(game_.getCustomPopup("draw"));
    if (!draw || !tap(centre(draw->drawButton(0))) || !reach("tuto_9_3") || !closeReveal() || !reach("tuto_10") ||
        !tap(centre(room.myBtn())) || !reach("tuto_10_1") || !run("wait 30\n"))
        return false;
    auto* my = dynamic_cast<vn::PopVuviduInfo*>(game_.getCustomPopup("my"));
    // tuto_11_1 follows tuto_11 without a touch, hence the longer limit of 240 frames.
    if (!my || !tap(centre(my->box(0))) || !reach("tuto_10_2") || !shot("tutorial_equip") ||
        !tap(centre(my->eqpButton())) || !reach("tuto_11", 60) || !run("wait 30\n") || !shot("tutorial_enhance") ||
        !reach("tuto_11_1", 240) || !tap(centre(my->backButton())) || !reach("tuto_12"))
        return false;
    return true;
}

// The contest entry, the pushing contest against the computer teams, its result and the way back.
bool HeadlessTourTutorial::contest() {
    vn::PopContest& entry = *game_.popContest();
    if (!tap(centre(game_.room()->contestBtn())) || !reach("tuto_13") || !run("wait 30\n") ||
        !shot("tutorial_contest_entry") || entry.listBoxes().empty() || !tap(centre(entry.listBoxes().front())) ||
        !reach("tuto_13_1") || !tap(centre(entry.applyButton())) || !reach("tuto_14") ||
        !tap(centre(entry.startButton())) || !reach("tuto_14_1"))
        return false;
    vn::InContest& screen = *game_.contest();
    // The card is tested for null before its visibility is read, as it may not exist while the
    // screen is still changing.
    if (!waitFor([&] { return !game_.changing() && screen.isDraw() && screen.card() && screen.card()->visible(); }, 1800,
                 "the contest screen") ||
        !run("wait 30\n") || !tap(centre(screen.card())))
        return false;
    auto* slam = dynamic_cast<vn::ContestSlam*>(screen.gameSprite());
    if (!slam || !waitFor([slam] { return slam->playing(); }, 300, "the pushing contest")) return false;
    if (!run("wait 120\n") || !shot("tutorial_contest")) return false;
    // The limit works out at 3600 rounds. Each waits six frames after its touch, so a contest that
    // never ends is given up after at least 21600 frames, six minutes at 60 a second.
    for (int n = 0; n < 60 * 60 * 8 / 8 && slam->playing(); ++n)
        if (!tap(centre(slam->slamButton())) || !run("wait 6\n")) return false;
    if (slam->playing()) return fail("played a contest that never ended");
    // The pointer is fetched once. If it is null the wait below runs out and fails, so okButton()
    // is never reached through it.
    vn::PopResult* result = screen.resultPopup();
    if (!waitFor([result] { return result && result->visible() && result->buttonsLive(); }, 900, "the contest result") ||
        !shot("tutorial_result") || !tap(centre(result->okButton())))
        return false;
    // Back in the room once its cover is gone (an interstitial may show first).
    if (!waitFor([this] { return game_.nowScreen() == "Game" && !game_.changing() && !game_.cover()->visible(); }, 900,
                 "the room") ||
        !reach("tuto_15") ||
        !run("wait 30\n") || !shot("tutorial_end"))
        return false;
    // The 20 frames pass before the caller goes on to the entry popups.
    return tap(kAnywhere) && run("wait 20\n");
}
