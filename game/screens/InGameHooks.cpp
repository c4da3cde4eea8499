// The room screen's hooks around its play: the entry notices of a run, the tutorial's start, end
// and room steps, the free-ruby button's pulse and the fever's look and sound.
#include <memory>

#include "Game.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/BgObj.h"
#include "objects/FeedControls.h"
#include "objects/FeverObj.h"
#include "objects/NeedObj.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "ui/PopMsg.h"

namespace vn {

namespace {
// The tutorial's two animals, kept in memory only until the server's answer to its end.
std::shared_ptr<VuviduData> tutorialAnimal(int idx, int lv) {
    // Only index and level differ between the two: startTutorial() makes index 0 at level 10, step
    // "tuto_5" makes index 1 at level 0, a closed box.
    return std::make_shared<VuviduData>(idx, Main::VUVIDU_ID, 0, 1, lv, 0, 80, 80, 80, 0, 0, 0);
}

// A room step's control is hit by a touch that ends within its bounds, shown or not.
bool hits(const eng::DisplayObject* control, eng::Point p) {
    // A control that is not drawn counts as missed. The edges belong to the control: one at x 100
    // with width 50 takes touches from 100 to 150 inclusive.
    if (!control) return false;
    const eng::Rect r = control->getBounds(nullptr);
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
} // namespace

void InGame::chkNotice() {
    ++noticeChecks_;
    if (_firstPopFlag) {
        ConnectMgr& conn = ConnectMgr::getInstance();
        conn.getUpRuby();
        if (game_ && SaveMgr::getInstance().loadNewGameLocal()) game_->showCustomPopup("newgame");
        const std::string& lang = Main::LANG();
        BoardMgr& board = BoardMgr::getInstance();
        // Text notices are queued first, then the picture notices, then the "notice_img" popup. A
        // notice without data uses the shorter reinit call.
        for (const NoticeData& n : board.takeShownNotices("notice_new", lang, Main::GAME_VERSION())) {
            if (n.data.empty()) PopMsg::getInstance().reinit("notice", n.descFor(lang));
            else PopMsg::getInstance().reinit("notice", n.descFor(lang), n.data);
        }
        if (game_) {
            for (const NoticeData& n : board.takeShownNotices("notice_img", lang, Main::GAME_VERSION()))
                game_->showCustomPopup("notice_img_data", n.descFor(lang), n.data);
            game_->showCustomPopup("notice_img");
        }
        const AdMgr& ads = AdMgr::getInstance();
        conn.connAttend(ads.isPremium(), ads.premiumRewardApp());
        // Leaving the room does not set this flag again, so later entries on the same screen
        // object skip the whole block.
        _firstPopFlag = false;
    }
    // Outside the first-call block on purpose of order: initialize() hides the button on each
    // entry, and this line has to show it again each time.
    if (Main::PLATFORM() == Main::ANDROID && !AdMgr::getInstance().isRozev() && freerubyBtn_) freerubyBtn_->setVisible(true);
}

void InGame::startTutorial() {
    ++tutorialStarts_;
    // Set before the room makes the animal, so code that asks tutorialRuns() during the steps
    // below already hears true.
    tutoFlag = true;
    VuviduMgr& animals = VuviduMgr::getInstance();
    auto a = tutorialAnimal(0, 10);
    // The record joins the player's list before its actor is made, and the counter is refreshed
    // after both, so it includes the new animal.
    animals.inputMyVuviduData(a);
    VuviduAni* actor = RoomMgr::getInstance().makeVuvidu(true, a);
    if (actor) actor->chkMaxGoldPopup(true);
    if (game_) game_->showTutorial("tuto_1", actor);
    updateVuviduNum();
    DataMgr::getInstance().setPowerup(1);
}

// The first entry after the tutorial's contest: the flag still set ends the tutorial.
void InGame::endTutorial() {
    tutoFlag = false;
    // Reset before the three saves so that they run on the finished state; chkEntryFlow() takes a
    // value of 1 or 2 for a tutorial still open.
    DataMgr::getInstance().setTutoAct(0);
    SaveMgr& save = SaveMgr::getInstance();
    save.saveUserdataLocal();
    save.saveUserUpgrageLoacal();
    save.saveVuviduLoacal();
    if (game_) game_->showTutorial("tuto_15");
    // The fever angel the room's build skipped while the tutorial ran.
    RoomMgr::getInstance().makeAngel(0);
}

void InGame::chkEntryFlow() {
    DataMgr& data = DataMgr::getInstance();
    // disposeTemporarily() leaves tutoFlag alone, so a flag found set on entry means the player is
    // coming back from the tutorial's contest. This test must stay ahead of the tutorial step,
    // which may still be 1 or 2 then.
    if (tutoFlag) {
        endTutorial();
    } else if (data.getTutoAct() == 1 || data.getTutoAct() == 2) {
        // The amounts are set, not added, so entering again with the tutorial open starts from the
        // same 3000 and 4000. Step 1 starts the tutorial at once, step 2 raises the "chk_tutorial"
        // message instead.
        data.setUserGold(3000, true);
        data.setUserFeed(4000, true);
        if (data.getTutoAct() == 1) startTutorial();
        else PopMsg::getInstance().init("chk_tutorial");
    } else {
        chkNotice();
    }
}

eng::DisplayObject* InGame::chkHit(const std::string& step, eng::Point p) {
    SoundMgr& sound = SoundMgr::getInstance();
    const auto next = [this](const std::string& s, std::any d = {}) {
        if (game_) game_->showTutorial(s, std::move(d));
    };
    // The one step that hands its control back and acts on nothing here. The other steps do their
    // work in this method and return null on a hit too, so null does not tell the caller that the
    // touch missed.
    if (step == "tuto_3") return hits(feed_.arrowRight(), p) ? feed_.arrowRight() : nullptr;
    if (step == "tuto_4_1" || step == "tuto_9") {
        if (!hits(arrowBtn_, p)) return nullptr;
        const bool toPage2 = step == "tuto_4_1";
        sound.playSound(toPage2 ? SoundMgr::SOUND_RIGHT : SoundMgr::SOUND_LEFT);
        // For "tuto_4_1" toPage2 is true, so the strip goes to page 2 and "tuto_4_2" follows;
        // "tuto_9" takes it back to page 1 and leads to "tuto_9_1".
        setLowMenuLeft(!toPage2);
        next(toPage2 ? "tuto_4_2" : "tuto_9_1");
    } else if (step == "tuto_5") {
        if (!hits(buyBtn_, p)) return nullptr;
        sound.playSound(SoundMgr::SOUND_CLICK);
        // The box is put in directly instead of through chkBuyVuvidu(), which the button calls in
        // normal play.
        auto b = tutorialAnimal(1, 0);
        VuviduMgr::getInstance().inputMyVuviduData(b);
        VuviduAni* actor = RoomMgr::getInstance().makeVuvidu(true, b);
        updateVuviduNum();
        next("tuto_5_1", actor);
    } else if (step == "tuto_6" || step == "tuto_6_1") {
        FeedControls* c = feed_.controls();
        if (!c || !hits(c->chargeButton(), p)) return nullptr;
        const bool queued = FeedMgr::getInstance().makeFeed();
        // "tuto_6" moves on after one press whatever makeFeed() answers. "tuto_6_1" stays for as
        // long as presses are accepted and moves on at the first one that answers false.
        if (step == "tuto_6") next("tuto_6_1");
        else if (!queued) next("tuto_6_2");
    } else if (step == "tuto_6_2") {
        FeedControls* c = feed_.controls();
        // Visibility is tested here because hits() looks at bounds alone and would accept a hidden
        // bubble.
        if (!c || !c->collectBubble()->visible() || !hits(c->collectBubble(), p)) return nullptr;
        sound.playSound(SoundMgr::SOUND_WEAK_CLICK);
        FeedMgr::getInstance().getMakedFeed();
        next("tuto_6_3");
    } else if (step == "tuto_7_1") {
        if (!hits(feedBtn_, p)) return nullptr;
        sound.playSound(SoundMgr::SOUND_CLICK);
        // The step repeats while feed() gives feed. The first touch that gives none, for example
        // because the animal is ready to evolve, leads to "tuto_8".
        if (!feed_.feed()) next("tuto_8");
    } else if (step == "tuto_8") {
        if (!hits(evolBtn_, p)) return nullptr;
        sound.playSound(SoundMgr::SOUND_CLICK);
        VuviduAni* selected = VuviduMgr::getInstance().getSelectedVuvidu();
        // The popup needs a selected animal that can evolve, but the tutorial moves on either way.
        if (game_ && selected && VuviduMgr::isEvolVuviduAni(selected)) game_->showCustomPopup("evol", selected);
        next("tuto_8_1");
    } else if (step == "tuto_9_1" || step == "tuto_10" || step == "tuto_12") {
        // The three chained choices must stay in step: "tuto_10" tests myBtn_, opens "my" and goes
        // on to "tuto_10_1".
        eng::Button* control = step == "tuto_9_1" ? itemBtn_ : step == "tuto_10" ? myBtn_ : contestBtn_;
        if (!hits(control, p)) return nullptr;
        sound.playSound(SoundMgr::SOUND_CLICK);
        if (game_) game_->showCustomPopup(step == "tuto_9_1" ? "draw" : step == "tuto_10" ? "my" : "contest");
        next(step == "tuto_9_1" ? "tuto_9_2" : step == "tuto_10" ? "tuto_10_1" : "tuto_13");
    }
    return nullptr;
}

void InGame::tutoNeedObjHandler(const eng::TouchEvent& e) {
    NeedObj* obj = feed_.needObj();
    if (!obj) return;
    const bool done = obj->tutorialTouch(e);
    // Read after the touch was handled, so the flag holds the drag state that this touch left
    // behind.
    _tNeedTouchFlag = obj->dragging();
    if (done && game_) game_->showTutorial("tuto_4");
}

void InGame::showCustomPopup(const std::string& key, std::any a, std::any b) {
    if (game_) game_->showCustomPopup(key, std::move(a), std::move(b));
}

void InGame::aniFreerubyBtn() {
    ++freerubyPulses_;
    eng::Button* b = freerubyBtn_;
    if (!b) return;
    eng::Tweens::to(*b, 0.3, {.scale = 1.05}, eng::Easing::circOut);
    // The button is captured as a plain pointer. Its lifetime reference ties the delayed call to
    // it, since the room may be left within the 0.3 s and the button destroyed. The whole pulse
    // takes 0.3 + 1.4 = 1.7 s.
    eng::Tweens::delayedCall(0.3, [b] { eng::Tweens::to(*b, 1.4, {.scale = 1.0}, eng::Easing::elasticOut); },
                             b->lifetimeRef());
}

void InGame::startFever() {
    // From here the predicate given to feed_.enter() answers true, which holds back the drag of
    // the care object.
    _feverOn = true;
    if (feverObj_) feverObj_->init();
    if (bg_) bg_->startFever();
    SoundMgr& sound = SoundMgr::getInstance();
    sound.playFever();
    sound.playSound(SoundMgr::SOUND_FEVER);
}

void InGame::endFever() {
    ++feverEnds_;
    // Leaving the room ends a fever before the room manager's teardown would end it again.
    if (!_feverOn) return;
    // Cleared before the calls below, so an endFever() reached again from one of them stops at the
    // test above. feverEnds_ counts such calls as well.
    _feverOn = false;
    if (feverObj_) feverObj_->destroy();
    if (bg_) bg_->endFever();
    RoomMgr::getInstance().endFeverAngel();
    SoundMgr::getInstance().endFever();
}

// A fever running when the room is left ends with it: music back, room light, animals calm.
void InGame::leaveHooks() {
    _tNeedTouchFlag = false;
    // Has to run before the screen removes its children, because ending the fever still uses
    // feverObj_.
    if (_feverOn) endFever();
}

} // namespace vn
