#pragma once
// What the desktop build pretends about the phone it stands in for. Set from the command line.
#include <string>

namespace eng {

struct DeviceSettings {
    std::string locale;                  // device locale name override ("ko_KR"); empty: from the environment
    std::string region;                  // region code override ("KR"); empty: from the locale
    std::string platform = "android";    // "android" or "ios"
    bool debug = false;
    bool ads = true;
    int screenWidth = 480;               // full-screen size in pixels
    int screenHeight = 800;
    bool headless = false;
    // Advertising id stand-in: answers after the delay, unless unavailable; the time-out answers "".
    double advertisingIdDelay = 0.05;
    double advertisingIdTimeout = 5.0;
    bool advertisingIdAvailable = true;
};

} // namespace eng
