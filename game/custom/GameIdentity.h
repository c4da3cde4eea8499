#pragma once
// This title's identity as its requests name it: game, species, application and publisher codes,
// and the platform names.
#include <string>

namespace vn {

struct GameIdentity {
    static inline const std::string GAME_ID = "R0287";
    static inline const std::string VUVIDU_ID = "R0030";
    static inline const std::string APP_ID = "air.com.ulo.VuviduNupa030";
    static inline const std::string GAME_PUB = "ULO";
    static inline const std::string ANDROID = "android";
    static inline const std::string IOS = "ios";
};

} // namespace vn
