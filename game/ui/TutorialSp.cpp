/*
 * Runs the tutorial as a state machine over a table of steps. init looks up a key, stores it in
 * step_ and calls enter, which sets the caption, the arrow, listen_ and any timed pause. Touches
 * on the catcher go to onTouch and, on release, to released, which ends the step itself or passes
 * the point to the screen or popup that owns it. Steps change through init, which cancels a
 * waiting pause first, so an old timer cannot move the tutorial on.
 */
#include "ui/TutorialSp.h"

#include <memory>

#include "Game.h"
#include "engine/anim/Tweens.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ArrowObj.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "ui/PopContest.h"
#include "ui/PopDrawItem.h"
#include "ui/PopEvol.h"
#include "ui/PopVuviduInfo.h"

namespace vn {

namespace {
using A = TutorialSp::Arrow;
using E = TutorialSp::Ear;
using R = TutorialSp::Release;

void play(const std::string& sound) { SoundMgr::getInstance().playSound(sound); }
} // namespace

const std::vector<TutorialSp::Step>& TutorialSp::steps() {
    // Fields left out take the defaults in Step, and Keep carries the state over from the step
    // before: "tuto_2" names no ear, so it goes on listening as "tuto_1" set it. A row must
    // therefore be read together with the rows that lead to it.
    static const std::vector<Step> table = {
        {.key = "tuto_1", .caption = true, .arrow = A::Off, .ear = E::Listen, .release = R::Anywhere, .then = "tuto_2"},
        {.key = "tuto_2", .caption = true, .release = R::Anywhere, .then = "tuto_2_1"},
        {.key = "tuto_2_1", .caption = true, .release = R::AnimalA, .then = "tuto_3", .pause = 1},
        {.key = "tuto_3", .caption = true, .arrow = A::At, .ax = 342, .ay = 510, .ear = E::Listen, .release = R::Room,
         .then = "tuto_3_1"},
        {.key = "tuto_3_1", .caption = true, .arrow = A::To, .ax = 245, .ay = 510, .release = R::RoomDrag},
        {.key = "tuto_4", .arrow = A::Off, .ear = E::Deaf, .then = "tuto_4_1", .pause = 0.6},
        {.key = "tuto_4_1", .caption = true, .arrow = A::At, .ax = 450, .ay = 630, .ear = E::Listen, .release = R::Room},
        {.key = "tuto_4_2", .captionOff = true, .arrow = A::Off, .ear = E::Deaf, .then = "tuto_5", .pause = 0.6},
        {.key = "tuto_5", .caption = true, .arrow = A::At, .ax = 115, .ay = 630, .ear = E::Listen, .release = R::Room},
        {.key = "tuto_5_1", .caption = true, .arrow = A::Off, .release = R::AnimalB, .then = "tuto_6", .reveal = true},
        {.key = "tuto_6", .caption = true, .arrow = A::At, .ax = 430, .ay = 630, .ear = E::Listen, .release = R::Room},
        {.key = "tuto_6_1", .caption = true, .release = R::Room},
        {.key = "tuto_6_2", .caption = true, .arrow = A::To, .ax = 430, .ay = 570, .release = R::Room},
        {.key = "tuto_6_3", .captionOff = true, .arrow = A::Off, .ear = E::Deaf, .then = "tuto_7", .pause = 0.6},
        {.key = "tuto_7", .caption = true, .ear = E::Listen, .release = R::AnimalB, .then = "tuto_7_1"},
        {.key = "tuto_7_1", .arrow = A::At, .ax = 310, .ay = 630, .release = R::Room},
        {.key = "tuto_8", .caption = true, .arrow = A::To, .ax = 310, .ay = 630, .release = R::Room},
        {.key = "tuto_8_1", .arrow = A::To, .ax = 240, .ay = 550, .release = R::Evol},
        {.key = "tuto_8_2", .captionOff = true, .arrow = A::Off, .ear = E::Deaf, .then = "tuto_9", .reveal = true},
        {.key = "tuto_9", .caption = true, .arrow = A::At, .ax = 35, .ay = 630, .ear = E::Listen, .release = R::Room},
        {.key = "tuto_9_1", .arrow = A::To, .ax = 260, .ay = 630, .release = R::Room},
        {.key = "tuto_9_2", .arrow = A::To, .ax = 120, .ay = 280, .release = R::Draw},
        {.key = "tuto_9_3", .captionOff = true, .arrow = A::Off, .ear = E::Deaf, .then = "tuto_10", .reveal = true},
        {.key = "tuto_10", .caption = true, .arrow = A::At, .ax = 360, .ay = 630, .ear = E::Listen, .release = R::Room},
        {.key = "tuto_10_1", .arrow = A::To, .ax = 60, .ay = 480, .release = R::My},
        {.key = "tuto_10_2", .arrow = A::To, .ax = 430, .ay = 400, .release = R::My},
        {.key = "tuto_10_3", .captionOff = true, .arrow = A::Off, .then = "tuto_11", .pause = 0.6},
        {.key = "tuto_11", .caption = true, .then = "tuto_11_1", .pause = 3.6},
        {.key = "tuto_11_1", .captionOff = true, .arrow = A::At, .ax = 45, .ay = 70, .release = R::My},
        {.key = "tuto_12", .caption = true, .arrow = A::To, .ax = 55, .ay = 630, .release = R::Room},
        {.key = "tuto_13", .caption = true, .arrow = A::To, .ax = 90, .ay = 500, .release = R::Contest},
        {.key = "tuto_13_1", .arrow = A::To, .ax = 390, .ay = 420, .release = R::Contest},
        {.key = "tuto_14", .caption = true, .arrow = A::To, .ax = 140, .ay = 640, .release = R::Contest},
        {.key = "tuto_14_1", .captionOff = true, .arrow = A::Off, .ear = E::Deaf},
        {.key = "tuto_15", .caption = true, .ear = E::Listen, .release = R::Anywhere},
        {.key = "tuto_16", .caption = true, .ear = E::Listen, .release = R::Anywhere},
    };
    return table;
}

// The pointer is into the static table, so it stays valid across step changes; released relies on
// this when it reads s after calling other code.
const TutorialSp::Step* TutorialSp::find(const std::string& key) {
    for (const Step& s : steps())
        if (key == s.key) return &s;
    return nullptr;
}

TutorialSp::TutorialSp(Game* game, InGame* room) : game_(game), room_(room) {
    setVisible(false);
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { draw(); });
}

void TutorialSp::draw() {
    // Both the stage event and init call draw, so the catcher doubles as the mark that the
    // children exist.
    if (catcher_) return;
    // Transparent for the whole run; it swallows touches whether or not the layer listens.
    auto catcher = std::make_unique<eng::Quad>(480, 800, 0x000000);
    catcher->setAlpha(0);
    catcher->addEventListener(eng::events::Touch, [this](eng::Event& e) {
        if (auto* te = dynamic_cast<eng::TouchEvent*>(&e)) onTouch(*te);
    });
    catcher_ = addChild(std::move(catcher));
    auto arrow = std::make_unique<ArrowObj>();
    // The arrow lies over the control to touch, so it must let touches through to the catcher.
    arrow->setTouchable(false);
    arrow_ = addChild(std::move(arrow));
    setVisible(false);
}

// Callers pass data only for the steps that register an animal, "tuto_1" and "tuto_5_1";
// enterExtras ignores it elsewhere.
void TutorialSp::init(const std::string& key, std::any data) {
    // The key is copied before pause_ is cancelled, because a timed step passes in a string that
    // belongs to the delayed call itself.
    std::string next = key;
    if (key == "next") {
        // Only the steps that end with a reveal popup have a follower for it.
        const Step* now = find(step_);
        if (!now || !now->reveal) return;
        // A row with reveal set must also name a follower, as then is turned into a string here
        // without a null check. Closing the popup of "tuto_5_1", for instance, leads to "tuto_6".
        next = now->then;
    }
    const Step* s = find(next);
    if (!s) return;
    // Must come before setVisible(true), since a first draw ends by hiding the layer.
    draw();
    pause_.cancel();
    setVisible(true);
    // Set before enter, because enterExtras picks its action by step_.
    step_ = next;
    enter(*s, data);
}

void TutorialSp::enter(const Step& s, const std::any& data) {
    if (game_ && s.caption) game_->showTopMsg(s.key);
    if (game_ && s.captionOff) game_->hideTopMsg();
    switch (s.arrow) {
    case Arrow::At:
        arrow_->setPosition(s.ax, s.ay);
        arrow_->init();
        play(SoundMgr::SOUND_ARROW);
        break;
    // Moves the arrow without calling its init. In the table's order each To row comes after an At
    // row with no Off between them, so the arrow has already been started.
    case Arrow::To:
        arrow_->setPosition(s.ax, s.ay);
        play(SoundMgr::SOUND_ARROW);
        break;
    case Arrow::Off:
        // A later At row calls init on this same object, so destroy has to leave it alive and
        // ready for reuse.
        arrow_->destroy();
        break;
    case Arrow::Keep:
        break;
    }
    if (s.ear != Ear::Keep) listen_ = s.ear == Ear::Listen;
    // Runs before the pause is started, because the hide in "tuto_14_1" cancels pause_.
    enterExtras(data);
    // Only a step that waits for no touch starts its pause on entry: "tuto_4" moves to "tuto_4_1"
    // after 0.6 s. "tuto_2_1" also has a pause, but released starts it once the animal has been
    // touched.
    if (s.pause > 0 && s.release == Release::None) later(s.pause, s.then);
}

// What single steps do on entering besides the table's caption, arrow and ear.
void TutorialSp::enterExtras(const std::any& data) {
    // Gives null instead of throwing when data is empty or holds another type. The any must hold
    // exactly a VuviduAni*; a pointer to a derived class would not match.
    const auto actor = [&data]() -> VuviduAni* {
        const auto* a = std::any_cast<VuviduAni*>(&data);
        return a ? *a : nullptr;
    };
    if (step_ == "tuto_1") {
        animalA_.set(actor());
    } else if (step_ == "tuto_2_1") {
        // The animal may be gone by now, so the handle is asked again at each use and a null skips
        // the action.
        if (VuviduAni* a = animalA_.get(); a && a->getBoxArrow()) {
            a->getBoxArrow()->init();
            play(SoundMgr::SOUND_ARROW);
        }
    } else if (step_ == "tuto_3") {
        if (VuviduAni* a = animalA_.get()) a->startNeedAct(VuviduAni::NEED_DRUG, true);
    } else if (step_ == "tuto_5_1") {
        // Without an animal in data this clears the handle, and the release in "tuto_5_1" would
        // then find nothing to open.
        animalB_.set(actor());
    } else if (step_ == "tuto_7") {
        play(SoundMgr::SOUND_WEAK_CLICK);
        if (VuviduAni* b = animalB_.get(); b && b->getBoxArrow()) {
            b->getBoxArrow()->init();
            play(SoundMgr::SOUND_ARROW);
        }
    } else if (step_ == "tuto_7_1") {
        if (VuviduAni* b = animalB_.get(); b && b->getBoxArrow()) b->getBoxArrow()->destroy();
    } else if (step_ == "tuto_10") {
        if (PopBase* draw = game_ ? game_->getCustomPopup("draw") : nullptr) draw->hide();
    } else if (step_ == "tuto_11" || step_ == "tuto_11_1") {
        play(SoundMgr::SOUND_WEAK_CLICK);
    } else if (step_ == "tuto_14_1") {
        hide();
    }
}

// Leaves step_ and the animal handles as they are, so a later init can carry on from here and
// released can still read which step ended.
void TutorialSp::hide() {
    listen_ = false;
    pause_.cancel();
    setVisible(false);
}

// Replaces a waiting call, so at most one timed step is pending.
void TutorialSp::later(double seconds, std::string next) {
    pause_.cancel();
    pause_ = eng::Tweens::delayedCall(seconds, [this, next = std::move(next)] { init(next); }, lifetimeRef());
}

void TutorialSp::onTouch(eng::TouchEvent& e) {
    // Comes before the checks, so a touch is stopped even while the layer is deaf.
    e.stopPropagation();
    if (!listen_ || !visible()) return;
    const Step* s = find(step_);
    if (!s) return;
    // A drag needs the begin and move phases too, so this step gets each event; the others act
    // only on the release.
    if (s->release == Release::RoomDrag) {
        if (room_) room_->tutoNeedObjHandler(e);
        return;
    }
    if (e.phase() == eng::TouchPhase::Ended) released(*s, {e.touch.globalX, e.touch.globalY});
}

void TutorialSp::released(const Step& s, eng::Point p) {
    switch (s.release) {
    case Release::None:
    case Release::RoomDrag:
        return;
    case Release::Anywhere:
        play(SoundMgr::SOUND_CLICK);
        if (s.then) {
            init(s.then);
            return;
        }
        // The end of the tutorial, or of the shop guide.
        if (game_) game_->hideTopMsg();
        hide();
        // Only the tutorial's end goes on to the notices; the shop guide's "tuto_16" just closes.
        if (step_ == "tuto_15" && room_) room_->chkNotice();
        return;
    case Release::AnimalA: {
        VuviduAni* a = animalA_.get();
        // A miss changes nothing and the layer keeps listening, so the player can try again.
        if (!a || !a->chkHit(p)) return;
        a->getVuviduGold();
        if (a->getBoxArrow()) a->getBoxArrow()->destroy();
        if (game_) game_->hideTopMsg();
        // Goes deaf for the pause, or a second tap would collect the gold again; "tuto_3" turns
        // listening back on.
        listen_ = false;
        later(s.pause, s.then);
        return;
    }
    case Release::AnimalB: {
        VuviduAni* b = animalB_.get();
        if (!b || !b->chkHit(p)) return;
        if (step_ == "tuto_7") {
            VuviduMgr::getInstance().selectMyVuvidu(b);
            init(s.then);
            return;
        }
        // Its box opens; the reveal popup above the layer sends "next" when it closes.
        if (!b->isBox()) return;
        if (b->getVuviduData()) b->getVuviduData()->setLv(1);
        b->openBox();
        if (game_) game_->hideTopMsg();
        // Stops further taps on the opening box until "tuto_6" listens again.
        listen_ = false;
        return;
    }
    case Release::Room:
        if (!room_) return;
        // Here the room only tests the hit, and the layer switches the care item and moves on. In
        // the other Room steps the result is dropped, and the next step has to arrive through
        // init.
        if (step_ == "tuto_3") {
            if (!room_->chkHit(step_, p)) return;
            play(SoundMgr::SOUND_WEAK_CLICK);
            room_->changeNeedObj(1);
            init(s.then);
            return;
        }
        room_->chkHit(step_, p);
        return;
    case Release::Evol:
        // If the popup is not open or has another type, the release does nothing and the step
        // stays. The Draw and My cases work the same way.
        if (auto* evol = game_ ? dynamic_cast<PopEvol*>(game_->getCustomPopup("evol")) : nullptr) evol->chkHit(step_, p);
        return;
    case Release::Draw:
        if (auto* draw = game_ ? dynamic_cast<PopDrawItem*>(game_->getCustomPopup("draw")) : nullptr)
            draw->chkHit(step_, p);
        return;
    case Release::My:
        if (auto* my = game_ ? dynamic_cast<PopVuviduInfo*>(game_->getCustomPopup("my")) : nullptr) my->chkHit(step_, p);
        return;
    case Release::Contest:
        if (PopContest* contest = game_ ? game_->popContest() : nullptr) contest->chkHit(step_, p.x, p.y);
        return;
    }
}

} // namespace vn
