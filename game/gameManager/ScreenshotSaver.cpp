/*
 * Turns a picture into JPEG bytes and delivers them to a file, the photo album or a share sheet,
 * with wording in Korean or English. Saving a file reports its result by toast and returns the
 * path, which sharing on Android builds on; iOS posts the bytes straight from memory. Services
 * come from AppLinks and may be absent, in which case the step is left out or reported as a failed
 * save.
 */
#include "gameManager/ScreenshotSaver.h"

#include <filesystem>

#include "AppLinks.h"
#include "Main.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/native/NativeAlert.h"
#include "engine/native/PhotoLibrary.h"
#include "engine/native/SocialShare.h"
#include "engine/picture/PictureCodec.h"
#include "engine/storage/ExternalFolders.h"
#include "engine/storage/Storage.h"
#include "extensions/ContactMgr.h"

namespace vn {

// A callback, when set, takes precedence over Main's value; platformCode works the same way.
std::string ScreenshotSaver::language() const { return lang ? lang() : Main::LANG(); }

std::string ScreenshotSaver::platformCode() const { return platform ? platform() : Main::PLATFORM(); }

std::string ScreenshotSaver::subject() const { return korean() ? "동물누파! " : "Vuvidu Nupa! "; }

std::string ScreenshotSaver::chooserTitle() const { return korean() ? "공유" : "SHARE"; }

std::string ScreenshotSaver::storeLink() const {
    const std::string url = iosUrl();
    return url.empty() ? FALLBACK_STORE_URL : url;
}

std::string ScreenshotSaver::saveFile(const eng::Bitmap& picture) {
    ContactMgr& bridge = ContactMgr::getInstance();
    const auto jpeg = eng::encodeJpeg(picture, JPEG_QUALITY);
    const eng::ExternalFolders* folders = AppLinks::getInstance().externalFolders;
    // The name says what the bytes are; a save in the same millisecond takes the next number.
    int64_t stamp = eng::wallMillis();
    std::string path = SAVE_FOLDER + std::to_string(stamp) + ".jpg";
    bool ok = false;
    if (jpeg && folders) {
        std::error_code ec;
        auto local = folders->resolve(path);
        // With the error code passed in, a failed lookup ends the loop instead of throwing. Path
        // and local change together, since path is what the player sees and the caller gets: if
        // 1000.jpg and 1001.jpg exist, 1002.jpg is used.
        while (local && std::filesystem::exists(*local, ec)) {
            path = SAVE_FOLDER + std::to_string(++stamp) + ".jpg";
            local = folders->resolve(path);
        }
        ok = local && eng::writeFileAtomic(*local, *jpeg);
    }
    if (!ok) {
        eng::logWarn("screenshot not saved");
        bridge.toastMsg(korean() ? "파일 저장 실패! " + path : "File save failed!");
        // Failed encoding, missing folders, an unresolved path and a failed write all end here;
        // the empty text tells shareImage to stop.
        return "";
    }
    bridge.toastMsg((korean() ? "파일 저장 성공! " : "File saved! ") + path);
    bridge.mediaScan(path);
    return path;
}

void ScreenshotSaver::savePhotoAlbum(const eng::Bitmap& picture) {
    if (const auto jpeg = eng::encodeJpeg(picture, JPEG_QUALITY)) savePhotoAlbum(*jpeg);
}

void ScreenshotSaver::savePhotoAlbum(std::span<const uint8_t> jpeg) {
    auto& s = AppLinks::getInstance();
    if (!s.photos) return;
    const bool ko = korean();
    eng::AlertService* alerts = s.alerts;
    // The callback may run after this object is gone, so it captures copies and a lifetime
    // reference rather than this.
    const eng::LifetimeRef alive = lifetime_.ref();
    s.photos->saveToAlbum(jpeg, [ko, alerts, alive](bool saved) {
        // A failure of the album shows nothing.
        if (!saved || !alive.alive() || !alerts) return;
        alerts->show(ko ? "사진 저장" : "Save photo", ko ? "사진을 저장했습니다." : "Photo save success.",
                     {{ko ? "확인" : "OK", eng::AlertRole::Confirm}});
    });
}

void ScreenshotSaver::shareImage(const eng::Bitmap& picture, const std::string& text) {
    if (ios()) {
        eng::SocialShare* social = AppLinks::getInstance().social;
        const auto jpeg = eng::encodeJpeg(picture, JPEG_QUALITY);
        // The sheet carries the fixed subject; the caller's text is not used on this road.
        if (social && jpeg) social->post(eng::SocialShare::kFacebook, subject(), *jpeg, storeLink());
    } else if (android()) {
        // Android shares by path, so the picture is saved first, and the player sees the save
        // toast as well.
        const std::string path = saveFile(picture);
        if (!path.empty()) ContactMgr::getInstance().shareImage(path, chooserTitle(), subject(), text);
    }
}

void ScreenshotSaver::shareTxt(const std::string& text) {
    if (ios()) {
        // Here the text takes the place of the subject and the picture is left empty. On a
        // platform that is neither of the two, nothing happens.
        if (eng::SocialShare* social = AppLinks::getInstance().social)
            social->post(eng::SocialShare::kTwitter, text, {}, storeLink());
    } else if (android()) {
        ContactMgr::getInstance().shareTxt(chooserTitle(), subject(), text);
    }
}

} // namespace vn
