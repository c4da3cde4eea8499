#pragma once
// The values a run finds or is given at start (platform, language, identities, the iOS safe width,
// the banner band), owned by the game context so that every run and every test starts from the
// defaults. Main and Game read them out under their own names.
#include <string>

namespace vn {

struct RunSettings {
    std::string platform = "android";   // "android" or "ios"
    bool debug = false;                 // the test build
    bool adFlag = true;                 // ads run
    double gameVersion = 1;
    std::string lang = "en";            // "ko", "ja" or "en"
    std::string adId;
    std::string deviceId;
    int safeWidth = 0;                  // iOS: pixels the view port moves right on the wider stages
    double frameRate = 60;              // frames a second of the stage (the headless clock's too)
    int adMaskY = 0;                    // height of the band masking the banner area

    // The current game context's.
    static RunSettings& current();
};

} // namespace vn
