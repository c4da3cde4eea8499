#pragma once
// Device and application services: locale, platform switches, identities, life-cycle events,
// the back key, keep-awake and quit. The window layer feeds the events in and installs the hooks.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/device/DeviceSettings.h"

namespace eng {

class Storage;

class Device {
public:
    static constexpr std::string_view kAndroid = "android";
    static constexpr std::string_view kIos = "ios";
    // Files of the desktop stand-ins in private storage.
    static constexpr std::string_view kDeviceIdFile = "platform.deviceid";
    static constexpr std::string_view kAdvertisingIdFile = "platform.adid";

    Device(Storage& storage, DeviceSettings settings);

    const DeviceSettings& settings() const { return settings_; }

    // "ko_KR" style: the override, else the environment (LC_ALL, LC_MESSAGES, LANG), else "en_US".
    std::string localeName() const;
    // Upper-case region of the locale ("KR"), the override when set; "" when the locale has none.
    std::string regionCode() const;
    const std::string& platform() const { return settings_.platform; }
    bool isIos() const { return settings_.platform == kIos; }
    bool isAndroid() const { return !isIos(); }
    bool debug() const { return settings_.debug; }
    bool ads() const { return settings_.ads; }
    int screenWidth() const { return settings_.screenWidth; }
    int screenHeight() const { return settings_.screenHeight; }
    void setScreenSize(int w, int h);

    // The platform's device id: 128 random bits as 32 hex digits, made once and kept.
    std::string deviceId();
    // Delivered from poll(): the stored or new advertising id, or "" after the time-out.
    void requestAdvertisingId(std::function<void(const std::string&)> done, LifetimeRef owner = {});

    // Life cycle, fed by the window layer (and tests).
    using ListenerId = uint64_t;
    ListenerId onActivate(std::function<void()> fn);
    ListenerId onDeactivate(std::function<void()> fn);
    // A back handler returns true when it consumed the press.
    ListenerId onBack(std::function<bool()> fn);
    void removeListener(ListenerId id);
    void notifyActivate();
    void notifyDeactivate();
    bool notifyBack();
    bool active() const { return active_; }
    // True for Escape and the Android back key (window-layer key codes).
    static bool isBackKeyCode(int32_t keycode);

    void setKeepAwake(bool on);
    bool keepAwake() const { return keepAwake_; }
    void setKeepAwakeHook(std::function<void(bool)> hook) { keepAwakeHook_ = std::move(hook); }
    void quit();
    bool quitRequested() const { return quit_; }
    void setQuitHook(std::function<void()> hook) { quitHook_ = std::move(hook); }

    // Advances the stand-ins' timers by dt seconds and delivers what is due.
    void poll(double dt);

private:
    std::string storedOrNewId(std::string_view file, bool uuidForm);

    Storage& storage_;
    DeviceSettings settings_;
    bool active_ = true;
    bool keepAwake_ = false;
    bool quit_ = false;
    std::function<void(bool)> keepAwakeHook_;
    std::function<void()> quitHook_;
    ListenerId nextId_ = 1;
    std::map<ListenerId, std::function<void()>> activate_, deactivate_;
    std::map<ListenerId, std::function<bool()>> back_;
    struct AdIdRequest {
        std::function<void(const std::string&)> done;
        LifetimeRef owner;
        bool hasOwner;
        double waited = 0;
    };
    std::vector<AdIdRequest> adRequests_;
};

} // namespace eng
