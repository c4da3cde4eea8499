#pragma once
// The application's entry object and the owner of the software-drawn layer above the GPU stage:
// identity constants and values found at start, the start logo, the device-id file, the creation
// of the stage with the screen host as its root, the back key and the life cycle.
#include <cstdint>
#include <memory>
#include <string>

#include "custom/GameIdentity.h"
#include "engine/core/Lifetime.h"
#include "util/RunSettings.h"

namespace vn {

class Game;

class Main {
public:
    static inline const std::string& GAME_ID = GameIdentity::GAME_ID;
    static inline const std::string& VUVIDU_ID = GameIdentity::VUVIDU_ID;
    static inline const std::string& APP_ID = GameIdentity::APP_ID;
    static inline const std::string& GAME_PUB = GameIdentity::GAME_PUB;
    static inline const std::string& ANDROID = GameIdentity::ANDROID;
    static inline const std::string& IOS = GameIdentity::IOS;
    // Values found at start, held in the current game context's run settings (tests set them there).
    // The build's platform; the desktop build takes it from the device settings at start.
    static const std::string& PLATFORM() { return RunSettings::current().platform; }
    static bool debug() { return RunSettings::current().debug; }
    static bool adFlag() { return RunSettings::current().adFlag; }
    static double GAME_VERSION() { return RunSettings::current().gameVersion; }
    static const std::string& LANG() { return RunSettings::current().lang; }
    static const std::string& AD_ID() { return RunSettings::current().adId; }
    static const std::string& DEVICE_ID() { return RunSettings::current().deviceId; }
    static int SAFE_WIDTH() { return RunSettings::current().safeWidth; }
    // Frames a second of the stage (the headless clock steps at this rate too).
    static double FRAME_RATE() { return RunSettings::current().frameRate; }

    static inline const std::string DEVICE_ID_FILE = "com.ulo.nu.data1";

    // Everything reaches the engine through AppLinks, which must be filled first.
    Main();
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // The start, once the entry object is on the display.
    void onAddedToStage();
    // Touch input of the whole GPU stage, through its root; nothing before the root exists.
    void touchableGame(bool flag);

    // The platform's answer to the advertising-id request.
    void setAdid(const std::string& adid);

    Game* game() const { return game_; }
    bool logoShown() const { return logo_ != 0; }
    bool logoTinting() const { return tinting_; }
    bool minLogoTimePassed() const { return logoTime_; }
    // The logo's stem chosen at start ("logo", "logo169", ...).
    const std::string& logoName() const { return logoName_; }
    double stageWidth() const { return stageWidth_; }
    // Steps passed, for checks of the order: "adid", "deviceId", "stage", "root", "tint", "removeLogo".
    const std::string& trace() const { return trace_; }

    // Start-up choices, exposed for checks.
    static std::string localeToLang(const std::string& locale);
    static std::string logoFor(const std::string& platform, int screenW, int screenH);
    // Logical stage width and SAFE_WIDTH for a platform and screen.
    static std::pair<int, int> stageWidthFor(const std::string& platform, int screenW, int screenH);
    // "none" and up to 16 digits after the "0." of a fraction in [0, 1) written out in full.
    static std::string fallbackDeviceId(double fraction);

private:
    void getDeviceId();
    void createStage();
    void createRoot();
    void chkLoaded();
    void removeLogo();
    bool keyboardEvent();
    void deactivateHandler();
    void activateHandler();
    void step(const char* name);
    std::string randomId() const;

    Game* game_ = nullptr;
    uint64_t logo_ = 0;
    uint64_t logoWhite_ = 0;
    std::string logoName_;
    bool logoTime_ = false;
    bool tinting_ = false;
    bool started_ = false;
    double stageWidth_ = 480;
    std::string trace_;
    uint64_t backId_ = 0, activateId_ = 0, deactivateId_ = 0;
    eng::Lifetime lifetime_;
};

} // namespace vn
