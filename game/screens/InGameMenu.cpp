// The room screen's low menu: its two pages in one strip, the buttons and what they open, the
// status modes with the feed or evolve button, the background touch and the camera.
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/anim/Tweens.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "objects/BgObj.h"
#include "objects/NumObj.h"
#include "objects/RoomStatusObj.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "ui/PopShop.h"
#include "util/UloUtil.h"

namespace vn {

namespace {

// Centred in a button's face.
void centreOn(NumObj& n, const eng::Button& b, double y) { n.setPosition((b.face()->width() - n.width()) / 2, y); }

// The number takes no touches itself, so it does not get in the way of the button it lies on.
std::unique_ptr<NumObj> counter(int digits, NumObj::Style style, bool zeros, int align) {
    auto n = std::make_unique<NumObj>(digits, style, zeros, align);
    n->setTouchable(false);
    return n;
}

} // namespace

// Needs lowMenuSp to be set. The strip owns the button; the returned pointer is borrowed and is
// nulled in disposeTemporarily() after the children are removed.
eng::Button* InGame::addMenuButton(const std::string& picture, double x, double y) {
    auto b = std::make_unique<eng::Button>(Assets::getGame().texture(picture));
    b->setScaleWhenDown(0.9);
    b->setPosition(x, y);
    return lowMenuSp->addChild(std::move(b));
}

void InGame::drawLowMenu() {
    // The strip comes before the pages, since addMenuButton() adds to it.
    lowMenuSp = addChild(std::make_unique<eng::Sprite>());
    drawPage1();
    drawPage2();
}

void InGame::drawPage1() {
    const std::string lang = Assets::langFrame();
    contestBtn_ = addMenuButton("contestBtn" + lang, 12, 615);
    shopBtn_ = addMenuButton("shopBtn" + lang, 114, 619);
    itemBtn_ = addMenuButton("itemBtn" + lang, 216, 615);
    myBtn_ = addMenuButton("myBtn" + lang, 316, 615);
    // The arrow serves both pages. With the strip at 0 it stands at x 420, and with the strip at
    // -417 it stands at 420 - 417 = 3, so it is in view at either end.
    arrowBtn_ = addMenuButton("arrowMenu0000", 420, 618);
    auto mark = [](const char* picture, double x, double y) {
        auto img = std::make_unique<eng::Image>(Assets::getGame().texture(picture));
        img->setPosition(x, y);
        img->setTouchable(false);
        img->setVisible(false);
        return img;
    };
    // The marks start hidden; updateFreeDraw() and updateMyNewMark() decide on entry whether they
    // show.
    freeMark_ = itemBtn_->addChild(mark("freeMark0000", 15, -10));
    exMark_ = myBtn_->addChild(mark("exMark0000", 2, -4));
}

void InGame::drawPage2() {
    const std::string lang = Assets::langFrame();
    // Page 2 begins at x 480, just past the right edge of a 480 wide stage. Slid by -417, this
    // button stands at 63, the sell button at 154 and the feed button at 245.
    buyBtn_ = addMenuButton("vuviduBuyBtn" + lang, 480, 615);
    vuviduNumObj_ = buyBtn_->addChild(counter(1, NumObj::GBB, true, NumObj::RIGNT));
    vuviduMaxObj_ = buyBtn_->addChild(counter(1, NumObj::GBB, true, NumObj::RIGNT));
    // The counters take the upper part of the face, above its caption.
    constexpr double kCountY = 12;
    vuviduNumObj_->setPosition(8, kCountY);
    // Leaves the same 8 pixel margin as on the left: a face 90 wide and a counter 14 wide give x =
    // 90 - 14 - 8 = 68.
    vuviduMaxObj_->setPosition(buyBtn_->face()->width() - vuviduMaxObj_->width() - 8, kCountY);
    auto slash = std::make_unique<eng::TextField>(20, 40, "/", "Verdana", 30, 0x3a2a1a, true);
    slash->setHAlign(eng::HAlign::Center);
    slash->setPosition((buyBtn_->face()->width() - 20) / 2, kCountY);
    slash->setTouchable(false);
    buyBtn_->addChild(std::move(slash));
    sellBtn_ = addMenuButton("vuviduSellBtn" + lang, 571, 615);
    feedBtn_ = addMenuButton("feedBtn" + lang, 662, 615);
    feedNumObj_ = feedBtn_->addChild(counter(5, NumObj::GWM, false, NumObj::CENTER));
    centreOn(*feedNumObj_, *feedBtn_, 38);
    // Shares its place with the feed button. setStatusMode() keeps one of the two visible, so
    // their positions must be changed together.
    evolBtn_ = addMenuButton("evolBtn" + lang, 662, 615);
    evolNumObj_ = evolBtn_->addChild(counter(5, NumObj::GWM, false, NumObj::CENTER));
    centreOn(*evolNumObj_, *evolBtn_, 38);
    evolBtn_->setVisible(false);
}

void InGame::openPopup(const std::string& key, bool clickSound) {
    // The click is heard even without a host to open the popup. The rank and free-ruby buttons
    // pass false and open silently.
    if (clickSound) SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    if (game_) game_->showCustomPopup(key);
}

// Adds listeners without looking for earlier ones, so each call needs an unwireButtons() before
// the next; wired twice, a button would act twice per tap. Buttons that are not drawn are skipped.
void InGame::wireButtons() {
    auto on = [](eng::Button* b, auto fn) {
        if (b) b->addEventListener(eng::events::Triggered, [fn](eng::Event&) { fn(); });
    };
    on(contestBtn_, [this] { openPopup("contest"); });
    on(shopBtn_, [this] { openPopup(PopShop::SHOP_UPGRADE); });
    on(itemBtn_, [this] { openPopup("draw"); });
    on(myBtn_, [this] { openPopup("my"); });
    on(arrowBtn_, [this] { onMenuArrow(); });
    on(buyBtn_, [] {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        VuviduMgr::getInstance().chkBuyVuvidu();
    });
    on(sellBtn_, [] {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        VuviduMgr::getInstance().chkSellVuvidu();
    });
    on(feedBtn_, [this] { onFeedBtn(); });
    on(evolBtn_, [this] { onEvolBtn(); });
    on(cameraBtn_, [this] { saveScreenshot(); });
    on(rankBtn_, [this] { openPopup("rank", false); });
    on(freerubyBtn_, [this] { openPopup("shop_ruby_free", false); });
}

// Must run while the button pointers are valid, which means before the children are removed. It
// drops every Triggered listener on these buttons, whoever added it.
void InGame::unwireButtons() {
    for (eng::Button* b : {contestBtn_, shopBtn_, itemBtn_, myBtn_, arrowBtn_, buyBtn_, sellBtn_, feedBtn_, evolBtn_,
                           cameraBtn_, rankBtn_, freerubyBtn_})
        if (b) b->removeEventListeners(eng::events::Triggered);
}

// --- pages

void InGame::setLowMenuLeft(bool left, bool slide) {
    // Changed at once, so during the slide getLowMenuLeft() already answers for the page being
    // opened.
    _lowMenuLeft = left;
    VuviduMgr& animals = VuviduMgr::getInstance();
    if (lowMenuSp) {
        const double to = left ? LOW_MENU_LEFT_X : LOW_MENU_RIGHT_X;
        // Ends a slide still under way. Without this, a second tap within 0.2 s would leave two
        // tweens pulling x towards 0 and -417.
        eng::Tweens::killTweensOf(*lowMenuSp);
        if (slide) eng::Tweens::to(*lowMenuSp, 0.2, {.x = to}, eng::Easing::circOut);
        else lowMenuSp->setX(to);
    }
    if (arrowBtn_) {
        const eng::Texture t = Assets::getGame().texture(left ? "arrowMenu0000" : "arrowMenu0001");
        // Both states get the same picture, so a pressed arrow does not show the direction of the
        // other page.
        arrowBtn_->setUpTexture(t);
        arrowBtn_->setDownTexture(t);
    }
    // Level labels go with page 2; their values are refreshed only when they are about to be seen.
    animals.showMyVuviduLevel(!left);
    if (!left) animals.updateMyVuviduLevel();
    // A selected animal keeps its status mode through a change of page.
    if (!animals.getSelectedVuvidu()) setStatusMode(left ? RoomMgr::ROOM_MODE : RoomMgr::FEED_MODE);
}

void InGame::onMenuArrow() {
    // The direction is that of the page being opened, and the sound follows it. The tutorial calls
    // setLowMenuLeft() directly, so its page changes do not pass the banner call below.
    const bool toLeft = !_lowMenuLeft;
    SoundMgr::getInstance().playSound(toLeft ? SoundMgr::SOUND_LEFT : SoundMgr::SOUND_RIGHT);
    setLowMenuLeft(toLeft);
    AdMgr& ads = AdMgr::getInstance();
    ads.showFullBanner(ads.full_banner_prob2);
}

// --- status modes

void InGame::setStatusMode(const std::string& mode) {
    // The mode is stored and given to the panel before the button test, so statusMode() is right
    // even with no menu drawn.
    statusMode_ = mode;
    if (statusObj_) statusObj_->setStatusMode(mode);
    // Stands for all of the feed and evolve controls: drawPage2() creates them together and
    // disposeTemporarily() nulls them together.
    if (!feedBtn_) return;
    const VuviduAni* selected = VuviduMgr::getInstance().getSelectedVuvidu();
    const VuviduData* data = selected ? selected->getVuviduData().get() : nullptr;
    // Starts from the feed button each time, because an earlier call may have left the evolve
    // button showing.
    evolBtn_->setVisible(false);
    feedBtn_->setVisible(true);
    // With no animal to feed, or one at the highest level, the button stays in place but grey and
    // without a price. It keeps its listener, so a tap still clicks and feed() does the refusing.
    if (mode != RoomMgr::VUVIDU_MODE || !data || data->lv() >= InGameConst::VUVIDU_MAX_LEVEL) {
        feedBtn_->setDesaturated(true);
        feedNumObj_->setVisible(false);
        return;
    }
    feedBtn_->setDesaturated(false);
    // An animal ready to evolve swaps the feed button for the evolve button with the evolution
    // price of its level; otherwise the feed cost of that level is shown.
    if (VuviduMgr::isEvolVuviduAni(selected)) {
        feedBtn_->setVisible(false);
        feedNumObj_->setVisible(false);
        evolBtn_->setVisible(true);
        evolNumObj_->setNum(VuviduMgr::getLvEvolPrice(data->lv()));
    } else {
        feedNumObj_->setVisible(true);
        feedNumObj_->setNum(VuviduMgr::getLvFeedNum(data->lv()));
    }
}

void InGame::updateRoomStatus() {
    ++statusUpdates_;
    if (statusObj_) statusObj_->update();
}

void InGame::updateVuviduEatFeed() {
    ++eatFeedUpdates_;
    // Updates the price alone, since feeding can change the level it depends on. Greying and the
    // swap to the evolve button remain the work of setStatusMode().
    if (!feedNumObj_) return;
    const VuviduAni* selected = VuviduMgr::getInstance().getSelectedVuvidu();
    const VuviduData* data = selected ? selected->getVuviduData().get() : nullptr;
    if (!data) {
        feedNumObj_->setVisible(false);
        return;
    }
    feedNumObj_->setVisible(true);
    feedNumObj_->setNum(VuviduMgr::getLvFeedNum(data->lv()));
}

void InGame::onFeedBtn() {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    // The result is not needed: feed() raises the message for missing feed itself.
    feed_.feed();
}

void InGame::onEvolBtn() {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    VuviduAni* selected = VuviduMgr::getInstance().getSelectedVuvidu();
    // The selection is tested again at the touch, so the popup never receives a null animal or one
    // that cannot evolve.
    if (game_ && selected && VuviduMgr::isEvolVuviduAni(selected)) game_->showCustomPopup("evol", selected);
}

// --- the room background and the camera

void InGame::onBackgroundTouch(eng::Event& e) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&e);
    // Only the start of a touch clears the selection; its later phases pass without effect.
    if (!te || te->phase() != eng::TouchPhase::Began) return;
    VuviduMgr::getInstance().selectMyVuvidu(nullptr);
}

void InGame::saveScreenshot() {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_PHOTO);
    const auto picture = UloUtil::StageCapture(0, 0, 480, 800);
    // No picture to keep counts as a file that could not be written.
    const eng::Bitmap blank;
    if (Main::PLATFORM() == Main::IOS) {
        // Without a captured picture nothing goes to the album here, while the other branch still
        // calls saveFile() with the blank bitmap.
        if (picture) SaveMgr::getInstance().savePhotoAlbum(*picture);
    } else {
        SaveMgr::getInstance().saveFile(picture ? *picture : blank);
    }
}

} // namespace vn
