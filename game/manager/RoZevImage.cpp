/*
 * Shows a partner picture as a popup over a dimmed stage and follows a touch on it to the install
 * page. initData stores the offer and starts loading the picture, while init opens the popup;
 * either may finish first, because onPicture attaches the touch listener if the popup is already
 * open and init does so otherwise. hide closes the popup but keeps the picture and offer for the
 * next init.
 */
#include "manager/RoZevImage.h"

#include <algorithm>
#include <memory>

#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/input/TouchEvent.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "util/LinkOpener.h"
#include "util/PictureCache.h"

namespace vn {

RoZevImage::RoZevImage(eng::Texture closeBtn, std::string openSound, std::string closeSound)
    : _openSound(std::move(openSound)), _closeSound(std::move(closeSound)) {
    // Placed at -800, the 1600 square is centred on this sprite's origin, which the picture and
    // close button positions also use.
    auto qd = std::make_unique<eng::Quad>(1600, 1600, 0x000000);
    qd->setPosition(-800, -800);
    qd->setAlpha(0.7);
    _qd = addChild(std::move(qd));
    auto x = std::make_unique<eng::Button>(std::move(closeBtn));
    x->setScaleWhenDown(0.9);
    _xBtn = addChild(std::move(x));
    _xBtn->setPosition(200 - _xBtn->width(), -280);
    setVisible(false);
}

void RoZevImage::initData(const std::string& fname, const std::string& package, int type, const std::string& installLink,
                          int rewardCode) {
    // _fname starts empty, so an empty name also returns here and loads nothing.
    if (fname == _fname) return;
    _package = package;
    _type = type;
    _fname = fname;
    _install_link = installLink;
    _reward_code = rewardCode == -1 ? type : rewardCode;
    // A file that fails is not asked for again in the run: the name stays set.
    _loader.load(ConnectMgr::getInstance().settings().portalHost + PICTURE_PATH + _fname, PictureCache::inPrivate(CACHE_PREFIX),
                 _fname, [this](eng::Bitmap b) { onPicture(std::move(b)); });
}

void RoZevImage::onPicture(eng::Bitmap b) {
    // Remembered before the old image goes, since removing its listener clears imgId_.
    const bool listening = imgId_ != 0;
    if (_img) {
        if (imgId_) _img->removeEventListener(eng::events::Touch, imgId_);
        imgId_ = 0;
        removeChild(_img, true);
    }
    auto img = std::make_unique<eng::Image>(eng::Texture::fromBitmap(std::move(b)));
    img->setPosition(-img->width() / 2, -img->height() / 2);
    // Index 1 puts the picture above the dim layer at 0 and below the close button, which must
    // stay touchable.
    _img = addChildAt(std::move(img), 1);
    if (listening || visible()) listen(true);
    // At the picture's top-right corner, kept on the stage whatever the picture's size: a close
    // button out of reach would hold the player under the dim layer.
    const double x = _img->width() / 2 - _xBtn->width(), y = -_img->height() / 2;
    // For a picture 600 wide and a button 40 wide, x is 260 and is pulled back to 200. std::clamp
    // needs its lower bound no higher than its upper one, so the button may be at most 480 wide
    // and 800 high.
    _xBtn->setPosition(std::clamp(x, -240.0, 240 - _xBtn->width()), std::clamp(y, -400.0, 400 - _xBtn->height()));
}

void RoZevImage::listen(bool on) {
    if (on) {
        // An id of 0 means not attached, so switching on twice adds no second listener. The
        // picture may still be missing, in which case onPicture attaches its listener later.
        if (!xId_) xId_ = _xBtn->addEventListener(eng::events::Triggered, [this](eng::Event&) { hide(); });
        if (_img && !imgId_)
            imgId_ = _img->addEventListener(eng::events::Touch, [this](eng::Event& e) {
                if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Began) onPictureTouched();
            });
        return;
    }
    if (xId_) _xBtn->removeEventListener(eng::events::Triggered, xId_);
    if (imgId_ && _img) _img->removeEventListener(eng::events::Touch, imgId_);
    xId_ = imgId_ = 0;
}

void RoZevImage::init() {
    setVisible(true);
    listen(true);
    if (!_openSound.empty()) SoundMgr::getInstance().playSound(_openSound);
    setScale(0.5);
    eng::Tweens::to(*this, 0.3, {.scale = 1}, eng::Easing::backOut);
    ConnectMgr::getInstance().connRoZev("rozev_view", _package, _type, _type);
}

void RoZevImage::hide() {
    setVisible(false);
    listen(false);
    if (!_closeSound.empty()) SoundMgr::getInstance().playSound(_closeSound);
}

void RoZevImage::onPictureTouched() {
    // Touches on other types of offer do nothing, so only the close button reacts there.
    if (_type != TYPE_INSTALL) return;
    ConnectMgr::getInstance().connRoZev("install_click", _package, TYPE_INSTALL, _reward_code);
    LinkOpener::open(_install_link.empty() ? STORE_LINK + _package : _install_link);
    AdMgr::getInstance().roZevChkInstallFlag(true);
}

} // namespace vn
