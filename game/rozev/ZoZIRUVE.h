#pragma once
// The program's side of the ad-network extension "com.ulo.ZoZIRUVE": one call per native function,
// and the native status reports turned into AdEvent events for its listeners. Without the
// extension every call does nothing and the two queries answer something other than "TRUE".
#include <string>

#include "GameContext.h"
#include "extensions/Listeners.h"
#include "extensions/NativeBridge.h"
#include "rozev/AdEvent.h"

namespace vn {

class ZoZIRUVE {
public:
    static constexpr const char* EXTENSION_ID = "com.ulo.ZoZIRUVE";
    static constexpr const char* SINGLETON_ERROR =
        "This is a singleton, use getInstance, do not call the constructor directly";

    static ZoZIRUVE& getInstance() { return GameContext::current().get<ZoZIRUVE>(); }

    // A failure, the extension missing included, becomes an "INIT_FAIL" event.
    void init(const std::string& appID);
    void initMedium(const std::string& adID, int size, int halign, int valign, const std::string& testDevice = "");
    void show(const std::string& adID, int size, int halign, int valign, const std::string& testDevice = "");
    void hide();
    void showMedium(int halign, int valign);
    void hideMedium();
    void cacheInterstitial(const std::string& adID, const std::string& testDevice = "");
    void showInterstitial();
    std::string isInterstitial();
    void initVideo();
    void loadVideo(const std::string& adID);
    void showVideo();
    std::string isVideo();
    void dispose();

    using Listener = Listeners<AdEvent>::Fn;
    Listeners<AdEvent>::Id addEventListener(std::string type, Listener fn) { return listeners_.add(std::move(type), std::move(fn)); }
    void removeEventListener(Listeners<AdEvent>::Id id) { listeners_.remove(id); }
    bool hasContext() const { return bridge_.hasContext(); }

    // One native report: written out, and dispatched when its code is one of the bridge's.
    void onStatus(const std::string& code, const std::string& level);

private:
    friend class GameContext;
    ZoZIRUVE();

    NativeBridge bridge_;
    Listeners<AdEvent> listeners_;
};

} // namespace vn
