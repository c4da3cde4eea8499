/*
 * Builds and runs the form where a new player enters a nickname and may pick a photo. The widgets
 * are built once, by drawScreen, and init then opens the form with a short growing animation,
 * after which the native text field is shown over its button. Losing focus in that field decides
 * whether confirm is active, and confirm passes the nickname and the encoded photo to submit_ or,
 * when that is unset, to ConnectMgr. The native field is not an ordinary child, so it is removed
 * separately, and before the widgets, when the form is torn down.
 */
#include "ui/PopProfile.h"

#include "AppLinks.h"
#include "Assets.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/native/PhotoLibrary.h"
#include "engine/picture/PictureCodec.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "util/ProfilePhoto.h"

namespace vn {

namespace {
// Stage points; the title screen centres the popup on (240, 400).
constexpr double kFrameX = 30, kFrameY = 170;
constexpr double kPhotoX = 100, kPhotoY = 300;
constexpr double kPhotoBtnX = 190, kPhotoBtnY = 298;
constexpr double kNickX = 120, kNickY = 410;
constexpr double kConfirmX = 150, kConfirmY = 540;
// The field over the nickname area, clear of its pencil.
constexpr double kFieldInsetX = 12, kFieldInsetY = 8, kFieldRight = 52;

std::unique_ptr<eng::Image> picture(const std::string& name, double x, double y) {
    auto img = std::make_unique<eng::Image>(Assets::getIntro().texture(name));
    img->setPosition(x, y);
    img->setTouchable(false);
    return img;
}

std::unique_ptr<eng::Button> button(const std::string& name, double x, double y) {
    auto btn = std::make_unique<eng::Button>(Assets::getIntro().texture(name));
    btn->setScaleWhenDown(0.9);
    btn->setPosition(x, y);
    return btn;
}
} // namespace

// Being added to the stage builds the widgets, but the form stays hidden until init. A later
// adding builds nothing twice, because drawScreen returns while drawn_ is set.
PopProfile::PopProfile() {
    setVisible(false);
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { drawScreen(); });
}

PopProfile::~PopProfile() = default;

void PopProfile::drawScreen() {
    if (drawn_) return;
    drawn_ = true;
    const std::string lang = Assets::langFrame();
    // Reaches from -480 to 960 across and from -800 to 1600 down, so it still covers the 480 by
    // 800 stage while the form is scaled down during its opening.
    auto back = std::make_unique<eng::Quad>(1440, 2400, 0x000000);
    back->setPosition(-480, -800);
    back->setAlpha(0.7);   // takes every touch outside the form
    backdrop = addChild(std::move(back));
    frame = addChild(picture("profilePop0000", kFrameX, kFrameY));
    inBg = addChild(picture("profileInBg" + lang, kFrameX + 30, kFrameY + 80));
    title = addChild(picture("profileTitleTxt" + lang, kFrameX + 60, kFrameY + 18));
    photoImg = addChild(picture("tempPhoto0000", kPhotoX, kPhotoY));
    photoBtn = addChild(button("profilePhotoBtn0000", kPhotoBtnX, kPhotoBtnY));
    nickBtn = addChild(button("profileNickBtn0000", kNickX, kNickY));
    // Undoes the 0.9 set by button(): the native field lies over this area and would not shrink
    // along with it.
    nickBtn->setScaleWhenDown(1);
    // Starts with the look for an empty nickname; onNickFocusOut swaps it for confirmBtn0000 once
    // there is text.
    confirmBtn = addChild(button("confirmBtn0001", kConfirmX, kConfirmY));

    eng::LabelStyle style;
    style.size = 20;
    style.bold = true;
    style.color = 0x4a2c10;
    style.font = Main::LANG() == "ja" ? "" : "Verdana";
    // The field is narrower than its button by 12 on the left and 52 on the right, and lower by 8
    // at both edges: a button of 240 by 56 would give a field of 176 by 40.
    nickTxt = std::make_unique<NativeField>(nickBtn->width() - kFieldInsetX - kFieldRight,
                                            nickBtn->height() - 2 * kFieldInsetY, style, NICK_MAX);
    setVisible(false);
}

void PopProfile::init() {
    drawScreen();
    setVisible(true);
    photoImg->setTexture(Assets::getIntro().texture("tempPhoto0000"));
    // The field is placed once and kept hidden until the form has grown. _nickAddF takes the
    // result of placed(), so a field that could not be placed is tried again by the next init.
    if (!_nickAddF) {
        nickTxt->place(*this, 0, 0);
        nickTxt->field()->setVisible(false);
        _nickAddF = nickTxt->placed();
    }
    nickTxt->model().onFocusOut = [this] { onNickFocusOut(); };
    nickFlag_ = false;
    listenButtons(true);
    setScale(0.5);
    eng::Tweens::to(*this, 0.3, {.scale = 1.0}, eng::Easing::backOut);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    // A call still waiting from an earlier init is cancelled, so one showNickField runs, just as
    // the 0.3 second growth ends. Its position is taken from the button's bounds, which are right
    // at full scale.
    showCall_.cancel();
    showCall_ = eng::Tweens::delayedCall(0.3, [this] { showNickField(); }, lifetimeRef());
}

void PopProfile::showNickField() {
    if (!_nickAddF || !nickTxt->placed()) return;
    // Placed by the nickname area as it is at full size.
    const eng::Rect area = nickBtn->getBounds(nullptr);
    nickTxt->field()->setPosition(area.x + kFieldInsetX, area.y + kFieldInsetY);
    nickTxt->field()->setVisible(true);
}

// Old listeners are removed first, so calling this twice with true does not make a press act
// twice. An id of 0 means that no listener is set.
void PopProfile::listenButtons(bool on) {
    if (!drawn_) return;
    if (confirmId_) confirmBtn->removeEventListener(eng::events::Triggered, confirmId_);
    if (photoId_) photoBtn->removeEventListener(eng::events::Triggered, photoId_);
    if (nickId_) nickBtn->removeEventListener(eng::events::Triggered, nickId_);
    confirmId_ = photoId_ = nickId_ = 0;
    if (!on) return;
    confirmId_ = confirmBtn->addEventListener(eng::events::Triggered, [this](eng::Event&) { onConfirm(); });
    photoId_ = photoBtn->addEventListener(eng::events::Triggered, [this](eng::Event&) { onPhoto(); });
    nickId_ = nickBtn->addEventListener(eng::events::Triggered, [this](eng::Event&) {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        nickTxt->focus();
    });
}

// The nickname is judged when the field loses focus, not at each typed character, so nickFlag_ and
// the look of confirm change together here.
void PopProfile::onNickFocusOut() {
    nickFlag_ = !nickTxt->text().empty();
    confirmBtn->setUpTexture(Assets::getIntro().texture(nickFlag_ ? "confirmBtn0000" : "confirmBtn0001"));
}

void PopProfile::onConfirm() {
    if (!nickFlag_) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    // Stays empty when no photo was picked or when encoding failed; the account is requested with
    // the nickname in either case.
    std::optional<std::vector<uint8_t>> png;
    if (tempBitmapData) {
        png = eng::encodePng(*tempBitmapData);
        if (!png) eng::logWarn("the profile photo did not encode; sending the nickname alone");
    }
    if (submit_) submit_(nickTxt->text(), FILE_NAME, std::move(png));
    else ConnectMgr::getInstance().newUserDataDB(nickTxt->text(), FILE_NAME, std::move(png));
}

void PopProfile::onPhoto() {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    eng::PhotoLibrary* photos = AppLinks::getInstance().photos;
    if (!photos || !photos->canBrowse()) return;
    // The answer may come much later. The callback is tied to picks_, which destroy resets, so it
    // does not reach a form whose widgets are gone.
    photos->browse([this](std::optional<std::vector<uint8_t>> bytes) { onPicked(std::move(bytes)); }, picks_.ref());
}

void PopProfile::onPicked(std::optional<std::vector<uint8_t>> bytes) {
    if (!bytes || !drawn_) return;   // cancelled
    const std::vector<uint8_t> data = std::move(*bytes);
    const std::string rotate = ProfilePhoto::rotateStr(data);
    auto decoded = eng::decodePicture(data);
    if (!decoded || decoded->empty()) {
        eng::logWarn("the picked picture did not decode");
        return;
    }
    // State changes only from here on, after a successful decode, so a cancelled or unreadable
    // pick leaves the earlier photo and its rotation in place.
    rotateStr_ = rotate;
    tempBitmapData = ProfilePhoto::make(*decoded, rotateStr_);
    photoImg->setTexture(eng::Texture::fromBitmap(*tempBitmapData));
}

// Can be called repeatedly and without a field. The callback is cleared first, so losing focus
// through the removal does not run onNickFocusOut.
void PopProfile::removeNickField() {
    if (nickTxt) {
        nickTxt->model().onFocusOut = nullptr;
        nickTxt->remove();
    }
    _nickAddF = false;
}

void PopProfile::hideNickField() {
    showCall_.cancel();
    removeNickField();
}

void PopProfile::destroy() {
    showCall_.cancel();
    picks_.reset();
    tempBitmapData.reset();
    removeNickField();
    // Must come before removeChildren and before drawn_ is cleared: listenButtons uses the button
    // pointers and does nothing once drawn_ is false.
    listenButtons(false);
    nickTxt.reset();
    removeChildren(true);
    backdrop = nullptr;
    frame = inBg = title = photoImg = nullptr;
    confirmBtn = photoBtn = nickBtn = nullptr;
    // Lets the next init build the whole form again.
    drawn_ = false;
    setVisible(false);
}

void PopProfile::dispose() {
    removeNickField();
    nickTxt.reset();
    eng::Sprite::dispose();
}

} // namespace vn
