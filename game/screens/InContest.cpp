// The contest screen's drawing and its start: the game at the bottom, the three armatures, the
// power-up dim, the versus card; the interstitial wait, the card's pulse, the ready step.
#include "screens/InContest.h"

#include <cmath>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "contest/ContestRun.h"
#include "contest/ContestSlam.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Image.h"
#include "engine/input/TouchEvent.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/text/TextField.h"
#include "events/NavigationEvent.h"
#include "gameManager/AniMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/LoadImage.h"
#include "screens/InGame.h"
#include "ui/PopMsg.h"
#include "ui/PopResult.h"

namespace vn {

namespace {
// The middle of the 480 x 800 stage, the size that the dim and the card's backdrop cover.
constexpr double kCentreX = 240, kCentreY = 400;
// The versus card: the player's frame at the top, the rivals' below left and right.
constexpr double kFrameX[3] = {240, 120, 360};
constexpr double kFrameY[3] = {250, 470, 470};
constexpr double kTouchY = 620;

// Nothing is put between the folder and the path, so the path has to bring its own leading slash.
std::string uploadUrl(const std::string& path) { return ConnectMgr::getInstance().settings().gameHost + "/fileupload" + path; }
} // namespace

InContest::InContest(Game* game) : game_(game) { setVisible(false); }

InContest::~InContest() = default;

// Falls back to the title's own species when no list was set, so the loader gets at least one
// code.
std::vector<std::string> InContest::getVuviduData() const {
    if (codes_.empty()) return {Main::VUVIDU_ID};
    return codes_;
}

bool InContest::tutoFlag() const { return game_ && game_->room() && game_->room()->tutoFlag; }

std::array<std::string, 3> InContest::getAllNickData() {
    return {SaveMgr::getInstance().getNick().value_or(""), nickA_, nickB_};
}

void InContest::loadVuvidu() {
    ++loadCount_;
    isDraw_ = true;
    setVisible(false);
    // The content manager draws the game once the species are loaded.
    AniMgr::getInstance().parseContest(getVuviduData());
}

// Builds a hidden, untouchable armature at the stage centre, or gives null when the factory or the
// named armature is missing; callers then go on without it. The shared clock is handed a raw
// pointer, so the armature must leave through releaseArmature, which takes it off the clock before
// it is destroyed.
std::unique_ptr<eng::Armature> InContest::makeArmature(const std::string& name) {
    eng::SkeletonFactory* f = AniMgr::getInstance().getTempFactory();
    auto a = f ? f->buildArmature(name) : nullptr;
    if (!a) return nullptr;
    a->setPosition(kCentreX, kCentreY);
    a->setTouchable(false);
    a->setVisible(false);
    eng::SkeletonClock::shared().add(a.get());
    return a;
}

// Builds the screen from the bottom up: children added later are drawn above earlier ones. The
// order is therefore game, ready, finish, dim, power-up, card, result popup. The teams must
// already be filled by initData; disposeTemporarily empties them, so a new entry needs a new
// hand-over.
void InContest::drawGame() {
    ++drawCount_;
    if (myTeam_.empty() || teamA_.empty() || teamB_.empty()) {
        // Entered without a hand-over that makes three teams: nothing to play.
        abandon("network_err_continue");
        return;
    }
    AniMgr::getInstance().parseContestCommon();
    std::unique_ptr<ContestSprite> play;
    if (contestType == CONTEST_SLAM) play = std::make_unique<ContestSlam>(this);
    else play = std::make_unique<ContestRun>(this);
    game_sprite_ = addChild(std::move(play));
    if (auto a = makeArmature("A_ready")) {
        ready_ = addChild(std::move(a));
        ready_->onComplete([this](eng::Armature&, const std::string&) { onReadyDone(); });
    }
    if (auto a = makeArmature("A_finish")) {
        finish_ = addChild(std::move(a));
        finish_->onComplete([this](eng::Armature&, const std::string&) { onFinishDone(); });
    }
    auto dim = std::make_unique<eng::Quad>(480, 800, 0x000000);
    dim->setAlpha(0.8);
    dim->setVisible(false);
    // Added before the power-up armature, so that the effect shows above the darkened game.
    dim_ = addChild(std::move(dim));
    if (auto a = makeArmature("A_powerup")) power_ = addChild(std::move(a));
    buildCard();
    auto result = std::make_unique<PopResult>(game_, [this] { endContest(); });
    // Pivot and position are the same point, so the popup stays where it would be without them,
    // but scaling it works from the middle of the stage.
    result->setPivot(kCentreX, kCentreY);
    result->setPosition(kCentreX, kCentreY);
    result_ = addChild(std::move(result));
    initialize();
}

// Index 0 is the player and 1 and 2 are the rivals A and B, the same order as in getAllNickData
// and the thumb paths in init. Pictures and nicks stay empty here; init fills them once the card
// is about to be shown. The card owns these parts, and the member pointers only refer to them.
void InContest::buildCard() {
    auto card = std::make_unique<eng::Sprite>();
    card_ = addChild(std::move(card));
    auto back = std::make_unique<eng::Quad>(480, 800, 0x000000);
    back->setAlpha(0.8);
    card_->addChild(std::move(back));
    eng::TextureAtlas& atlas = Assets::getPopupContest();
    const eng::Texture frame = atlas.texture("thumbBg0000");
    const eng::Texture placeholder = atlas.texture("tempThumbImg0000");
    for (size_t i = 0; i < 3; ++i) {
        auto bg = std::make_unique<eng::Image>(frame);
        bg->setPivot(bg->width() / 2, bg->height() / 2);
        bg->setPosition(kFrameX[i], kFrameY[i]);
        bg->setTouchable(false);
        card_->addChild(std::move(bg));
        auto pic = std::make_unique<LoadImage>(placeholder);
        pic->setPivot(pic->width() / 2, pic->height() / 2);
        pic->setPosition(kFrameX[i], kFrameY[i]);
        pic->setTouchable(false);
        thumbs_[i] = card_->addChild(std::move(pic));
        auto nick = std::make_unique<eng::TextField>(200, 30, "", "Verdana", 22, 0xFDCA2B, true);
        nick->setHAlign(eng::HAlign::Center);
        nick->setAutoScale(true);
        // The field is 200 wide, so starting 100 left of the frame's centre centres it. Half the
        // frame's width serves as its half height, and the field starts 36 above that edge.
        nick->setPosition(kFrameX[i] - 100, kFrameY[i] - frame.width() / 2 - 36);
        nick->setTouchable(false);
        nickTxt_[i] = card_->addChild(std::move(nick));
    }
    auto vs = std::make_unique<eng::Image>(atlas.texture("vs0000"));
    vs->setPivot(vs->width() / 2, vs->height() / 2);
    vs->setPosition(kCentreX, 380);
    vs->setTouchable(false);
    card_->addChild(std::move(vs));
    // Picks the image by language: 0000 for Korean, 0002 for Japanese and 0001 for the rest.
    const std::string lang = Main::LANG() == "ko" ? "0000" : Main::LANG() == "ja" ? "0002" : "0001";
    auto touch = std::make_unique<eng::Image>(atlas.texture("touchImg" + lang));
    touch->setPivot(touch->width() / 2, touch->height() / 2);
    touch->setPosition(kCentreX, kTouchY);
    touch->setTouchable(false);
    touchImg_ = card_->addChild(std::move(touch));
}

// Runs init at once or after the interstitial's delay. A pending start is cancelled first, so
// repeated calls do not leave two of them waiting. With a multiplier other than 1 the condition
// stops early and no interstitial is requested.
void InContest::initialize() {
    initCall_.cancel();
    // The cover stays up until init; an interstitial shown now delays it by 5 s.
    if (multiplier_ == 1 && AdMgr::getInstance().showFullBanner()) {
        initCall_ = eng::Tweens::delayedCall(5, [this] { init(); }, lifetimeRef());
        return;
    }
    init();
}

// Uncovers the screen and fills the card. It does nothing without a card, which is the state after
// disposeTemporarily. The two listeners are added only when their ids are 0, so running it again
// does not double them.
void InContest::init() {
    if (!card_) return;
    if (game_) game_->hideInterload();
    setVisible(true);
    SoundMgr& sound = SoundMgr::getInstance();
    sound.stopAll();
    sound.playMusic(contestType == CONTEST_SLAM ? SoundMgr::BGM1 : SoundMgr::BGM3);
    const auto nicks = getAllNickData();
    const std::string paths[3] = {DataMgr::getInstance().getUserThumb(), thumbA_, thumbB_};
    for (size_t i = 0; i < 3; ++i) {
        nickTxt_[i]->setText(nicks[i]);
        // An empty path keeps the placeholder picture.
        if (!paths[i].empty()) thumbs_[i]->load(uploadUrl(paths[i]));
    }
    card_->setVisible(true);
    card_->setAlpha(1);
    if (!cardTouch_)
        cardTouch_ = card_->addEventListener(eng::events::Touch, [this](eng::Event& e) {
            if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Began) onCardTouch();
        });
    powerUsed_ = 0;
    ang_ = 0;
    if (!pulse_)
        pulse_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) {
            // The angle grows by 0.2 per frame, so the image swings between 0.95 and 1.05 of its
            // size and one full swing takes about 31 frames.
            ang_ += 0.2;
            if (touchImg_) touchImg_->setScale(1 + 0.05 * std::sin(ang_));
        });
}

void InContest::stopPulse() {
    if (pulse_) removeEventListener(eng::events::EnterFrame, pulse_);
    pulse_ = 0;
}

// The first touch removes the listener, so further touches during the fade cannot start the
// contest twice. The ready step waits 0.2 s, the length of the fade.
void InContest::onCardTouch() {
    if (!cardTouch_ || !card_) return;
    card_->removeEventListener(eng::events::Touch, cardTouch_);
    cardTouch_ = 0;
    eng::Tweens::to(*card_, 0.2, {.alpha = 0});
    readyCall_ = eng::Tweens::delayedCall(0.2, [this] { readyStep(); }, lifetimeRef());
}

// Hides the card and plays the ready animation, whose completion leads to onReadyDone. The go
// sound follows one second after the ready sound on its own timer, whether or not the animation
// runs.
void InContest::readyStep() {
    stopPulse();
    if (card_) card_->setVisible(false);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_READY);
    goCall_ = eng::Tweens::delayedCall(1, [] { SoundMgr::getInstance().playSound(SoundMgr::SOUND_GO); }, lifetimeRef());
    // Without the armature or its "a1" animation no completion would arrive, so the game is
    // started directly.
    if (!ready_ || !ready_->gotoAndPlay("a1", 1)) {
        onReadyDone();
        return;
    }
    ready_->setVisible(true);
}

void InContest::onReadyDone() {
    if (ready_) ready_->setVisible(false);
    if (game_sprite_) game_sprite_->start(tutoFlag());
}

// Darkens the game and plays the effect at the given point for 0.4 s. The use is counted even when
// the armature is missing, since saveResult reports the count.
void InContest::usePowerEff(double x, double y) {
    ++powerUsed_;
    if (dim_) {
        dim_->setAlpha(0.8);
        dim_->setVisible(true);
    }
    if (power_) {
        power_->setPosition(x, y);
        power_->setVisible(true);
        power_->gotoAndPlay("a1", 1);
    }
    powerCall_ = eng::Tweens::delayedCall(
        0.4,
        [this] {
            if (dim_) dim_->setVisible(false);
            if (power_) power_->setVisible(false);
        },
        lifetimeRef());
}

// Plays the end animation with the player's place, then goes on in onFinishDone. If the animation
// cannot play, onFinishDone is called directly, so the result is still reached.
void InContest::finishStart(int place) {
    myPlace_ = place;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CONTEST_END);
    if (!finish_ || !finish_->gotoAndPlay("a1", 1)) {
        onFinishDone();
        return;
    }
    finish_->setVisible(true);
    // The number bones hold child armatures whose frames are picked by name. Place 2 shows "i2" in
    // "num"; "num_sub" shows "i1" in Korean and "i3" in other languages.
    if (eng::Bone* b = finish_->getBone("num"); b && b->childArmature())
        b->childArmature()->gotoAndStop("i" + std::to_string(place));
    if (eng::Bone* b = finish_->getBone("num_sub"); b && b->childArmature())
        b->childArmature()->gotoAndStop(Main::LANG() == "ko" ? "i1" : "i" + std::to_string(place + 1));
}

void InContest::abandon(const std::string& msgKey) {
    if (leaving_) return;
    // Set before the event goes out, so that a second call to abandon or endContest does not leave
    // the screen twice. disposeTemporarily clears it for the next contest.
    leaving_ = true;
    if (game_) game_->hideInterload();
    PopMsg::getInstance().init(msgKey);
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"contestToGame", true}, true);
    dispatchEvent(nav);
}

// Stops the game before leaving, and shares the leaving flag with abandon so only one of the two
// navigates.
void InContest::endContest() {
    if (leaving_) return;
    leaving_ = true;
    if (game_sprite_) game_sprite_->destroy();
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"contestToGame", true}, true);
    dispatchEvent(nav);
}

// Takes the pointer by reference so that the member itself becomes null. The clock has to let go
// first, because removeChild with true destroys the armature and the clock would otherwise hold a
// dangling pointer.
void InContest::releaseArmature(eng::Armature*& a) {
    if (!a) return;
    eng::SkeletonClock::shared().remove(a);
    a->removeAllListeners();
    removeChild(a, true);
    a = nullptr;
}

// Returns the screen to its undrawn state so that it can be entered again. Pending calls are
// cancelled first, as the ready step or a delayed init would otherwise act on a screen that has
// been left. The kind, the nicks, the fee and the species codes stay until the next initData.
void InContest::disposeTemporarily() {
    ++disposeCount_;
    initCall_.cancel();
    readyCall_.cancel();
    goCall_.cancel();
    powerCall_.cancel();
    stopPulse();
    if (card_ && cardTouch_) card_->removeEventListener(eng::events::Touch, cardTouch_);
    cardTouch_ = 0;
    // The game and the popup get their own clean-up while they still exist; removeChildren below
    // destroys them.
    if (game_sprite_) game_sprite_->destroy();
    if (result_) result_->destroy();
    myTeam_.clear();
    teamA_.clear();
    teamB_.clear();
    releaseArmature(ready_);
    releaseArmature(finish_);
    releaseArmature(power_);
    setVisible(false);
    removeChildren(true);
    // These pointers referred to children that are now destroyed, and the null checks elsewhere
    // depend on their being cleared.
    game_sprite_ = nullptr;
    dim_ = nullptr;
    card_ = nullptr;
    touchImg_ = nullptr;
    nickTxt_ = {};
    thumbs_ = {};
    result_ = nullptr;
    isDraw_ = false;
    reporting_ = false;
    leaving_ = false;
    // The atlases go last, after the images that draw from them. The kind still tells which game's
    // atlas to drop.
    Assets::removeTextureAtlas("popup_contest");
    Assets::removeTextureAtlas(contestType == CONTEST_RUN ? "contest_run" : "contest_slam");
}

} // namespace vn
