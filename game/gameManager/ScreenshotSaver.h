#pragma once
// Screenshots saved where the player finds them, and pictures and texts sent out through the
// device's share services. Android: a JPEG file in an external folder the gallery lists, the
// device-services share sheet and toasts. iOS: the photo album with a native alert, and the social
// share sheets carrying the store link. The local store (SaveMgr) offers these four operations.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "GameContext.h"
#include "engine/core/Bitmap.h"
#include "engine/core/Lifetime.h"

namespace vn {

class ScreenshotSaver {
public:
    static constexpr int JPEG_QUALITY = 85;
    static constexpr const char* SAVE_FOLDER = "/sdcard/VUVIDU_NUPA/";
    // Store link of the share sheets while no version-check reply has given the iOS address.
    static constexpr const char* FALLBACK_STORE_URL = "market://details?id=air.com.ulo.VuviduNupa030";

    static ScreenshotSaver& getInstance() { return GameContext::current().get<ScreenshotSaver>(); }

    // Where the language ("ko", "ja", "en"), the platform ("android", "ios") and the iOS store
    // address come from: Main's, unless a test or the client (the version-check reply) says otherwise.
    std::function<std::string()> lang;
    std::function<std::string()> platform;
    std::function<std::string()> iosUrl = [] { return std::string(); };

    // Android: the device path of the saved file, or "" when it could not be written.
    std::string saveFile(const eng::Bitmap& picture);
    // iOS: saves to the photo album; an alert says so when the album reports success.
    void savePhotoAlbum(const eng::Bitmap& picture);
    void savePhotoAlbum(std::span<const uint8_t> jpeg);
    void shareImage(const eng::Bitmap& picture, const std::string& text = "");
    void shareTxt(const std::string& text);

    // Texts of the share sheets and toasts for the current language (Japanese takes English).
    std::string subject() const;
    std::string chooserTitle() const;

private:
    friend class GameContext;
    ScreenshotSaver() = default;

    std::string language() const;
    std::string platformCode() const;
    bool korean() const { return language() == "ko"; }
    bool ios() const { return platformCode() == "ios"; }
    bool android() const { return platformCode() == "android"; }
    std::string storeLink() const;

    eng::Lifetime lifetime_;
};

} // namespace vn
