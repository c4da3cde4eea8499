/*
 * Builds a popup that sells two power-up packs and offers free power-ups for a video, with a
 * countdown between videos. Opening it draws the parts once, attaches the listeners and starts a
 * repeated video check; hiding it undoes the listeners and the check but keeps the drawn parts.
 * The countdown is worked out from the server time of the last reward, which outlives hiding and
 * destroying the drawn parts. A frame listener refreshes the digits between checks, and the
 * clock's visibility decides whether the video button reacts.
 */
#include "ui/PopContestShop.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tweens.h"
#include "engine/text/TextField.h"
#include "gameManager/BoardMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/NumObj.h"
#include "objects/NumObjFit.h"
#include "ui/PopLayout.h"

namespace vn {

using namespace poplayout;

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kPanelX = 20, kPanelY = 170, kPanelW = 440, kPanelH = 470;
constexpr double kPackY = 520;
// The two packs sit 105 points either side of the centre line at x = 240.
constexpr double kPackX[2] = {135, 345};
// The pack index is shared: entry i here must match entry i of kPackX, POWERUP_SHOP_NUM and
// POWERUP_SHOP_PRICE, or a button would show one pack and ask for another.
const char* const kBuyTypes[2] = {"power3", "power10"};

} // namespace

PopContestShop::PopContestShop(Game* game) : PopBase(game, true, Reopen::Flag) {}

PopContestShop::~PopContestShop() = default;

void PopContestShop::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();
    addBackdrop(0.7);
    addPicture(game2.texture("popBgB0000"), kPanelX, kPanelY, kPanelW, kPanelH);
    addPicture(game2.texture("wBoxB0000"), kPanelX + 20, kPanelY + 70, kPanelW - 40, kPanelH - 90);
    centred(addPicture(game2.texture("titleBg0000"), 0, 0), 240, kPanelY + 10);
    centred(addPicture(game1.texture(Main::LANG() == "ko" ? "powerupTitleTxt0000" : "powerupTitleTxt0001"), 0, 0), 240,
            kPanelY + 10);
    auto close = std::make_unique<eng::Button>(Assets::getPopupCommon().texture("xBtn0000"));
    close->setScaleWhenDown(0.9);
    closeBtn_ = centred(addChild(std::move(close)), kPanelX + kPanelW - 20, kPanelY + 14);
    centred(addPicture(game1.texture("powerupIcon0000"), 0, 0), 240, kPanelY + 130);
    const char* desc = Main::LANG() == "ko"   ? "순간 능력치가 상승합니다."
                       : Main::LANG() == "ja" ? "瞬間能力値が上昇します."
                                              : "Ability value will temporarily rise.";
    auto text = std::make_unique<eng::TextField>(240, 24, desc, "Verdana", 18, 0x603A37, true);
    text->setHAlign(eng::HAlign::Center);
    text->setAutoScale(true);
    text->setPosition(120, kPanelY + 186);
    text->setTouchable(false);
    addChild(std::move(text));

    for (size_t i = 0; i < 2; ++i) {
        eng::Image* panel = centred(addPicture(game1.texture("powerupBuyBg0000"), 0, 0), kPackX[i], kPackY);
        eng::Image* icon = centred(addPicture(game1.texture("powerupIcon0000"), 0, 0), kPackX[i] - 30, kPackY - 40);
        icon->setScale(0.5);
        auto count = std::make_unique<NumObj>(2, NumObj::PWM, false, NumObj::LEFT);
        count->setPosition(kPackX[i] + 4, kPackY - 52);
        count->setNum(InGameConst::POWERUP_SHOP_NUM[i]);
        count->setTouchable(false);
        addChild(std::move(count));
        auto buy = std::make_unique<eng::Button>(game1.texture("powerupBuyBtn0000"));
        buy->setScaleWhenDown(0.9);
        eng::Button* b = centred(addChild(std::move(buy)), kPackX[i], panel->y() + 40);
        auto price = std::make_unique<NumObj>(3, NumObj::PWM, false, NumObj::CENTER);
        // Centred in the face beside its ruby mark.
        const double markEnd = 16 + (b->face()->height() - 8) * 0.7;
        // With a face 48 high and 120 wide, markEnd is 16 + 40 * 0.7 = 44, so the price is centred
        // at x = (44 + 120 - 10) / 2 = 77 and y = 22.
        centreNumObj(*price, (markEnd + b->face()->width() - 10) / 2, (b->face()->height() - 4) / 2);
        price->setNum(InGameConst::POWERUP_SHOP_PRICE[i]);
        price->setTouchable(false);
        b->addChild(std::move(price));
        buyBtn_[i] = b;
    }
    auto video = std::make_unique<eng::Button>(game1.texture("powerupFreeBtn" + Assets::langFrame()));
    video->setScaleWhenDown(0.9);
    // Between the description and the packs, clear of both.
    videoBtn_ = centred(addChild(std::move(video)), kPackX[1] + 20, kPackY - 108);
    videoBtn_->setVisible(false);
    auto clock = std::make_unique<eng::Sprite>();
    clock->setPosition(videoBtn_->x() - 34, videoBtn_->y() + 28);
    clock->setTouchable(false);
    clock->setVisible(false);
    clock_ = addChild(std::move(clock));
    auto m = std::make_unique<NumObj>(2, NumObj::PBSS, true, NumObj::RIGNT);
    minutes_ = clock_->addChild(std::move(m));
    auto colon = std::make_unique<eng::TextField>(12, 24, ":", "Verdana", 20, 0x603A37, true);
    // The row is laid out by digit width: two minute digits, a 2 point gap, the colon, then the
    // seconds 14 points after the minutes end.
    colon->setPosition(minutes_->step() * 2 + 2, -2);
    clock_->addChild(std::move(colon));
    auto s = std::make_unique<NumObj>(2, NumObj::PBSS, true, NumObj::RIGNT);
    s->setPosition(minutes_->step() * 2 + 14, 0);
    seconds_ = clock_->addChild(std::move(s));
    // It must start hidden: init() draws first and then takes a visible popup for one already
    // open, which would skip the listeners and the video check.
    setVisible(false);
}

// The order matters. The listeners come off while the button pointers are still usable, then the
// children go, then the pointers are cleared so that the drawn check and the null checks hold
// until the next drawScreen().
void PopContestShop::destroy() {
    if (!isDrawn()) return;
    if (visible()) hide(false);
    listen(false);
    removeChildren(true);
    closeBtn_ = videoBtn_ = nullptr;
    buyBtn_ = {};
    clock_ = nullptr;
    minutes_ = seconds_ = nullptr;
    markDrawn(false);
}

// A second call on an open popup stops after the base class part, so the opening animation and
// sound do not repeat.
void PopContestShop::init() {
    drawScreen();
    const bool wasOpen = visible();
    PopBase::init();
    if (wasOpen) return;
    setScale(0.5);
    eng::Tweens::to(*this, 0.3, {.scale = 1}, eng::Easing::backOut);
    listen(true);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    chkVideoAd();
}

// The open state is read before the base class can change it, so a popup that was already hidden
// skips the clean-up.
void PopContestShop::hide(bool reopen) {
    const bool wasOpen = visible();
    PopBase::hide(reopen);
    if (!wasOpen) return;
    listen(false);
    videoCall_.cancel();
}

// Old listeners are removed before new ones are added, so calling this twice with true does not
// make a press count twice. Slots: 0 is close, 1 and 2 are the packs, 3 is the video.
void PopContestShop::listen(bool on) {
    for (Listening& l : listening_)
        if (l.btn && l.id) l.btn->removeEventListener(eng::events::Triggered, l.id);
    listening_ = {};
    if (frameId_) removeEventListener(eng::events::EnterFrame, frameId_);
    frameId_ = 0;
    if (!on || !isDrawn()) return;
    const auto press = [](eng::Button* b, std::function<void()> fn) {
        return Listening{b, b->addEventListener(eng::events::Triggered, [fn](eng::Event&) { fn(); })};
    };
    listening_[0] = press(closeBtn_, [this] {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        hide(true);
    });
    // The index is captured by value because the handler runs long after the loop. The press just
    // sends the request; no total changes here.
    for (size_t i = 0; i < 2; ++i)
        listening_[i + 1] = press(buyBtn_[i], [i] { ConnectMgr::getInstance().buyPowerup(kBuyTypes[i]); });
    listening_[3] = press(videoBtn_, [this] {
        // Only once the cool-down is over.
        if (!clock_->visible()) AdMgr::getInstance().showVideoAd("rand_power");
    });
    frameId_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) { onFrame(); });
}

// The time is stored even when nothing is drawn, since chkVideoAd() then returns early; the next
// init() picks the countdown up from it.
void PopContestShop::updateTimer() {
    videoTime_ = BoardMgr::getInstance().getSvrTime();
    leftT_ = COOL_TIME;
    chkVideoAd();
}

// Cancelling first keeps a single chain of checks running, because updateTimer() can call this
// while a delayed check is still pending.
void PopContestShop::chkVideoAd() {
    videoCall_.cancel();
    if (!isDrawn()) return;
    if (AdMgr::getInstance().hasVideoAd()) {
        videoBtn_->setVisible(true);
        // If the reward came at 1000 and the server time is 1050, then 1000 + 180 - 1050 leaves
        // 130 seconds. A videoTime_ of 0 means no reward has come yet, so no countdown is shown.
        leftT_ = videoTime_ + COOL_TIME - BoardMgr::getInstance().getSvrTime();
        if (videoTime_ > 0 && leftT_ > 0) {
            clock_->setVisible(true);
            setClock();
        } else {
            leftT_ = 0;
            clock_->setVisible(false);
        }
    } else {
        // With no video ready the clock is hidden too, but videoTime_ stays, so the countdown
        // resumes correctly if a video turns up before it ends.
        videoBtn_->setVisible(false);
        clock_->setVisible(false);
    }
    // The check repeats every 5 seconds while the popup is visible; the lifetime reference ties
    // the pending call to this popup.
    if (visible()) videoCall_ = eng::Tweens::delayedCall(5, [this] { chkVideoAd(); }, lifetimeRef());
}

// The remainder is recomputed from server time rather than counted down per frame, so slow or
// skipped frames do not make it drift. Hiding the clock at zero is also what lets the video button
// react again.
void PopContestShop::onFrame() {
    if (leftT_ <= 0) return;
    leftT_ = videoTime_ + COOL_TIME - BoardMgr::getInstance().getSvrTime();
    if (leftT_ <= 0) {
        leftT_ = 0;
        clock_->setVisible(false);
        return;
    }
    setClock();
}

void PopContestShop::setClock() {
    // 130 seconds gives 2 minutes and 10 seconds; the full 180 gives 3 and 0.
    minutes_->setNum((leftT_ % 3600) / 60);
    seconds_->setNum(leftT_ % 60);
}

// Both getters return 0 before the first draw and after destroy(), when the counters do not exist.
int PopContestShop::clockMinutes() const { return minutes_ ? static_cast<int>(minutes_->num()) : 0; }
int PopContestShop::clockSeconds() const { return seconds_ ? static_cast<int>(seconds_->num()) : 0; }

} // namespace vn
