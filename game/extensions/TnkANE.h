#pragma once
// The wrapper of the offerwall extension "com.ulo.TnkANE": one synchronous call per native
// function, and the extension's status codes turned into TNKANEEvent events.
#include <cstdint>
#include <string>

#include "GameContext.h"
#include "extensions/Listeners.h"
#include "extensions/NativeBridge.h"
#include "extensions/TNKANEEvent.h"

namespace vn {

class TnkANE {
public:
    static constexpr const char* EXTENSION_ID = "com.ulo.TnkANE";
    static constexpr double VERSION = 2;
    static constexpr const char* TNK_PREPARE = "PREPARE";
    static constexpr const char* TNK_SHOW = "SHOW";
    static constexpr const char* TNK_PREPARE_SHOW = "PREPARE_SHOW";
    static constexpr const char* TNK_HAS_AD = "HAS_AD";

    static TnkANE& getInstance() { return GameContext::current().get<TnkANE>(); }

    std::string setCustno(const std::string& custno) { return bridge_.callText("tnk_setCustno", {custno}); }
    // An empty title goes as null.
    std::string showAdList(const std::string& title = "");
    std::string TnkIncentiveAd(const std::string& type = TNK_PREPARE_SHOW) { return bridge_.callText("tnk_incentiveAd", {type}); }
    std::string TnkVideoAd(const std::string& type = TNK_HAS_AD) { return bridge_.callText("tnk_videoAd", {type}); }
    std::string startadsoo() { return bridge_.callText("ad_soo"); }
    std::string isWifi() { return bridge_.callText("is_wifi"); }
    int64_t getRunningServiceCnt(const std::string& serviceClass);
    std::string startNewMojise() { return bridge_.callText("new_mojise"); }
    // "package/class" of the active input method.
    std::string isKeyboard() { return bridge_.callText("is_keyboard"); }
    std::string TestShow();

    Listeners<TNKANEEvent>::Id addEventListener(std::string type, Listeners<TNKANEEvent>::Fn fn) {
        return listeners_.add(std::move(type), std::move(fn));
    }
    void removeEventListener(Listeners<TNKANEEvent>::Id id) { listeners_.remove(id); }
    bool hasContext() const { return bridge_.hasContext(); }

private:
    friend class GameContext;
    TnkANE();

    NativeBridge bridge_;
    Listeners<TNKANEEvent> listeners_;
};

} // namespace vn
