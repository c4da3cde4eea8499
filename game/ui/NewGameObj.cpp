/*
 * Shows one banner and opens its store page when tapped. Construction just picks the picture name;
 * the download starts when the row first reaches the stage, and the arriving picture brings the
 * touch handling with it. Call destroy to stop a pending download and drop the children.
 */
#include "ui/NewGameObj.h"

#include <cmath>

#include "Assets.h"
#include "Main.h"
#include "net/ConnectMgr.h"
#include "util/LinkOpener.h"

namespace vn {

NewGameObj::NewGameObj(int position, std::string appId, const std::string& imgK, const std::string& imgE,
                       const std::string& imgJ)
    : position_(position), appId_(std::move(appId)), picture_(pictureFor(Main::LANG(), imgK, imgE, imgJ)) {
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { load(); });
}

std::string NewGameObj::pictureFor(const std::string& lang, const std::string& imgK, const std::string& imgE,
                                   const std::string& imgJ) {
    // Korean has no fallback: an empty Korean name is returned as it is, while an empty Japanese
    // name gives the English one.
    if (lang == "ko") return imgK;
    if (lang == "ja" && !imgJ.empty()) return imgJ;
    return imgE;
}

void NewGameObj::load() {
    // The stage event fires again whenever the row is put back, so this guard keeps the quad and
    // the download from being doubled.
    if (loadAsked_) return;
    loadAsked_ = true;
    auto rect = std::make_unique<eng::Quad>(ROW_W, ROW_H, 0x000000);
    rect->setAlpha(0);
    rect_ = addChild(std::move(rect));
    // Stays empty off Android, and the loader is then given no cache.
    std::optional<PictureCache> cache;
    if (Main::PLATFORM() == Main::ANDROID)
        cache = PictureCache::inExternal(CACHE_FOLDER, CACHE_PREFIX, PictureCache::Encoding::Jpeg90);
    const std::string url = ConnectMgr::getInstance().settings().portalHost + PICTURE_PATH + picture_;
    loader_.load(url, cache, picture_, [this](eng::Bitmap b) { onPicture(std::move(b)); }, {}, !Main::debug());
}

void NewGameObj::onPicture(eng::Bitmap b) {
    // The first picture wins; a later delivery is dropped, so there is one image and one listener.
    if (image_) return;
    image_ = addChild(std::make_unique<eng::Image>(eng::Texture::fromBitmap(std::move(b))));
    touchId_ = image_->addEventListener(eng::events::Touch,
                                        [this](eng::Event& e) { onTouch(static_cast<eng::TouchEvent&>(e)); });
    if (position_ == 0) {
        auto mark = std::make_unique<eng::Image>(Assets::getPopupGame().texture("bannerNewMark0000"));
        mark->setPosition(-2, -2);
        // Lets a tap on the mark's corner reach the banner beneath it.
        mark->setTouchable(false);
        newMark_ = addChild(std::move(mark));
    }
}

void NewGameObj::onTouch(eng::TouchEvent& t) {
    if (t.phase() == eng::TouchPhase::Began) {
        touchY_ = t.touch.globalY;
    } else if (t.phase() == eng::TouchPhase::Ended && std::fabs(t.touch.globalY - touchY_) < TAP_SLOP) {
        linkMarket();
    }
}

void NewGameObj::linkMarket() {
    // On iOS the id is opened unchanged, so it must already be a complete link there. Other
    // platforms put it into a market address.
    LinkOpener::open(Main::PLATFORM() == Main::IOS ? appId_ : "market://details?id=" + appId_);
}

void NewGameObj::destroy() {
    // Comes first because the download callback captures this row and would add children to it.
    // The pointers are cleared after the children are gone, and the load guard stays set, so a
    // destroyed row doesn't load again.
    loader_.cancel();
    if (image_ && touchId_) image_->removeEventListener(eng::events::Touch, touchId_);
    touchId_ = 0;
    removeChildren(true);
    image_ = nullptr;
    newMark_ = nullptr;
    rect_ = nullptr;
}

} // namespace vn
