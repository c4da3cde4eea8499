#pragma once
// Every platform service of the engine built from one configuration, polled once a frame.
// The application makes one; a test can make a fresh one on a temporary folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/Device.h"
#include "engine/device/UrlOpener.h"
#include "engine/native/ExtensionHost.h"
#include "engine/native/NativeAlert.h"
#include "engine/native/PhotoLibrary.h"
#include "engine/native/StandIns.h"
#include "engine/native/TextInputField.h"
#include "engine/net/HttpClient.h"
#include "engine/picture/PictureLoader.h"
#include "engine/sound/SoundSystem.h"
#include "engine/storage/ExternalFolders.h"
#include "engine/storage/Storage.h"

namespace eng {

struct ServicesConfig {
    std::filesystem::path dataDir;
    bool syncWrites = true;            // see Storage::setSyncWrites
    // Device folder prefix ("/sdcard/X/") -> local folder.
    std::vector<std::pair<std::string, std::filesystem::path>> externalFolders;
    DeviceSettings device;
    HttpLimits http;
    DecodeLimits pictures;
    UrlOpenerSettings urls;
    StandInConfig standIns;
    // When standIns has no credit hook: makes one on the set's own HTTP client (the application's
    // server-to-server credit call).
    std::function<StandInConfig::Credit(HttpClient&)> offerwallCredit;
    PhotoSettings photos;
    bool withSound = true;
    SoundSettings sound;
    std::vector<std::filesystem::path> soundFolders;
};

class Services {
public:
    explicit Services(ServicesConfig config);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Storage& storage() { return storage_; }
    ExternalFolders& external() { return external_; }
    HttpClient& http() { return http_; }
    PictureLoader& pictures() { return pictures_; }
    // Null when built without sound.
    SoundSystem* sound() { return sound_.get(); }
    Device& device() { return device_; }
    UrlOpener& urls() { return urls_; }
    ExtensionHost& extensions() { return extensions_; }
    AlertService& alerts() { return alerts_; }
    PhotoLibrary& photos() { return photos_; }
    TextInputRouter& textInput() { return textInput_; }

    // Delivers network completions, deferred deletes, device answers, extension reports, alert
    // answers and photo picks, and advances sound fades: once a frame, on the game thread.
    void poll(double dt);

private:
    Storage storage_;
    ExternalFolders external_;
    HttpClient http_;
    PictureLoader pictures_;
    std::unique_ptr<SoundSystem> sound_;
    Device device_;
    UrlOpener urls_;
    ExtensionHost extensions_;
    AlertService alerts_;
    PhotoLibrary photos_;
    TextInputRouter textInput_;
};

} // namespace eng
