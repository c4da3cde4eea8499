/*
 * Notices are queued by initData and shown one at a time: init takes the front one, starts loading
 * its picture and wires the close button, and onPicture puts the picture in place and makes it
 * touchable. Both ways out, the button and a touch on the picture, end in hide, which calls init
 * again while the queue holds more. Once hide has torn the pieces down and set ended_, init, hide
 * and onPicture return at once.
 */
#include "ui/PopImgNotice.h"

#include <algorithm>
#include <memory>

#include "Game.h"
#include "Main.h"
#include "engine/input/TouchEvent.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "util/LinkOpener.h"

namespace vn {

PopImgNotice::PopImgNotice(Game* game, eng::Texture closeBtn, std::string openSound, std::string closeSound)
    : PopBase(game, false), closeTex_(std::move(closeBtn)), openSound_(std::move(openSound)),
      closeSound_(std::move(closeSound)) {
    // Built at once and kept, not drawn on the stage's arrival.
    markDrawn(true);
    auto dim = std::make_unique<eng::Quad>(1600, 1600, 0x000000);
    dim->setPosition(-800, -800);
    dim->setAlpha(0.7);
    dim_ = addChild(std::move(dim));
    auto x = std::make_unique<eng::Button>(closeTex_);
    x->setScaleWhenDown(0.9);
    xBtn_ = addChild(std::move(x));
    // Holds until a picture arrives. 330 lies beyond the right limit, so a button 40 wide ends up
    // at x = 200.
    placeClose(330, -225);
}

// Kept on the stage, whatever the picture's size: a close button out of reach would hold the
// player under the dim layer.
void PopImgNotice::placeClose(double x, double y) {
    const double halfW = 240, halfH = 400;
    xBtn_->setPosition(std::clamp(x, -halfW, halfW - xBtn_->width()), std::clamp(y, -halfH, halfH - xBtn_->height()));
}

void PopImgNotice::initData(std::string imageFile, std::string action) {
    if (!queue_) queue_.emplace();
    queue_->emplace_back(std::move(imageFile), std::move(action));
}

void PopImgNotice::init() {
    if (!queue_ || queue_->empty() || ended_) return;
    // Both strings are copied out before pop_front destroys the pair; queued() then counts only
    // the notices still to come.
    std::tie(file_, action_) = queue_->front();
    queue_->pop_front();
    std::optional<PictureCache> cache;
    if (Main::PLATFORM() == Main::ANDROID) cache = PictureCache::inPrivate(CACHE_PREFIX);
    loader_.load(ConnectMgr::getInstance().settings().portalHost + PICTURE_PATH + file_, cache, file_,
                 [this](eng::Bitmap b) { onPicture(std::move(b)); });
    PopBase::init();
    // Wires only the close button. A previous picture still in view lost its listener in hide, so
    // touching it cannot run the new notice's action.
    listen(true);
    if (!openSound_.empty()) SoundMgr::getInstance().playSound(openSound_);
}

// An id of 0 means not wired, so repeated calls neither add a second listener nor remove one
// twice. Unwiring has to come before the pieces are removed.
void PopImgNotice::listen(bool on) {
    if (on && !xId_ && xBtn_) xId_ = xBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) { hide(); });
    if (!on && xId_ && xBtn_) xBtn_->removeEventListener(eng::events::Triggered, xId_);
    if (!on) xId_ = 0;
    if (!on && pictureId_ && picture_) picture_->removeEventListener(eng::events::Touch, pictureId_);
    if (!on) pictureId_ = 0;
}

void PopImgNotice::onPicture(eng::Bitmap b) {
    if (ended_ || !dim_) return;
    if (picture_) removeChild(picture_, true);
    pictureId_ = 0;
    auto img = std::make_unique<eng::Image>(eng::Texture::fromBitmap(std::move(b)));
    img->setPosition(-img->width() / 2, -img->height() / 2);
    // Index 1 is above the dim layer and below the close button.
    picture_ = addChildAt(std::move(img), 1);
    pictureId_ = picture_->addEventListener(eng::events::Touch, [this](eng::Event& e) {
        if (static_cast<eng::TouchEvent&>(e).phase() != eng::TouchPhase::Began) return;
        const std::string action = action_;
        runAction(action);
        hide();
    });
    // Lines up the right edges: a 400 by 600 picture with a button 40 wide gives (160, -300). A
    // 600 by 900 one gives (260, -450), which is clamped to (200, -400).
    placeClose(picture_->width() / 2 - xBtn_->width(), -picture_->height() / 2);
}

void PopImgNotice::runAction(const std::string& action) {
    // Nothing to run, but the touch still closes the notice.
    if (action.empty() || action == "tapjoy") return;
    if (action == "tnk") OfferwallMgr::getInstance().showTNK();
    else if (action == "adpop") OfferwallMgr::getInstance().showAdpop();
    else if (action == "shop") {
        if (game_) game_->showCustomPopup("shop");
    } else {
        LinkOpener::open(action);
    }
}

void PopImgNotice::hide(bool reopen) {
    if (ended_ || !visible()) return;
    PopBase::hide(reopen);
    listen(false);
    if (!closeSound_.empty()) SoundMgr::getInstance().playSound(closeSound_);
    if (queued() > 0) {
        init();
        return;
    }
    // The last notice: the pieces go and the popup is not used again in this run.
    loader_.cancel();
    // If no picture has been placed, the pieces stay and ended_ remains false, so notices queued
    // later can still be shown.
    if (!picture_) return;
    ended_ = true;
    removeChildren(true);
    picture_ = nullptr;
    xBtn_ = nullptr;
    dim_ = nullptr;
    markDrawn(false);
}

} // namespace vn
