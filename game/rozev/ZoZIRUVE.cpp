/*
 * Passes ad requests to the native extension by function name and turns its status reports into
 * events. Requests go out through the bridge, and reports come back through onStatus, which hands
 * the recognised ones to the listeners. A failed init also reaches the listeners as an event,
 * while a failed initMedium is only logged. After dispose the bridge is released, so it belongs at
 * the end of use.
 */
#include "rozev/ZoZIRUVE.h"

#include "engine/core/Log.h"

namespace vn {

namespace {
// No caller passes a test device: it goes as null.
eng::NativeValue testDeviceArg(const std::string& id) { return id.empty() ? eng::NativeValue{} : eng::NativeValue{id}; }
int64_t code(int v) { return static_cast<int64_t>(v); }
} // namespace

// The status handler is registered only when the extension context exists; otherwise the object is
// still built and a later init reports the failure as an event.
ZoZIRUVE::ZoZIRUVE() : bridge_(EXTENSION_ID, "[ZoZIRUVE]") {
    if (bridge_.hasContext()) bridge_.onStatus([this](const eng::StatusEvent& e) { onStatus(e.code, e.level); });
    else eng::logInfo("Error! ANE was not properly added to your project.");
}

void ZoZIRUVE::onStatus(const std::string& code, const std::string& level) {
    eng::logDebug("[ZoZIRUVE] " + code + " " + level);
    // A code that fromStatus does not recognise yields no event, so it leaves only the debug line
    // above.
    if (auto e = AdEvent::fromStatus(code, level)) listeners_.dispatch(*e);
}

void ZoZIRUVE::init(const std::string& appID) {
    const auto r = bridge_.invoke("init", {appID});
    if (r.ok()) return;
    // A missing native function is told apart from other failures only to choose the message; both
    // cases dispatch INIT_FAIL.
    const bool noPlatform = r.error->id == eng::ExtensionContext::kNoSuchFunction;
    listeners_.dispatch(AdEvent{AdEvent::INIT_FAIL, noPlatform ? "Isn't it clear, that ANDROID Extension will NOT work on PC/Mac???"
                                                               : "ANE was not properly added to your project."});
}

void ZoZIRUVE::initMedium(const std::string& adID, int size, int halign, int valign, const std::string& testDevice) {
    if (!bridge_.invoke("initMedium", {adID, code(size), code(halign), code(valign), testDeviceArg(testDevice)}).ok())
        eng::logInfo("Error! initMedium!");
}

void ZoZIRUVE::show(const std::string& adID, int size, int halign, int valign, const std::string& testDevice) {
    bridge_.call("show", {adID, code(size), code(halign), code(valign), testDeviceArg(testDevice)});
}

void ZoZIRUVE::hide() { bridge_.call("hide"); }
void ZoZIRUVE::showMedium(int halign, int valign) { bridge_.call("showMedium", {code(halign), code(valign)}); }
void ZoZIRUVE::hideMedium() { bridge_.call("hideMedium"); }

void ZoZIRUVE::cacheInterstitial(const std::string& adID, const std::string& testDevice) {
    bridge_.call("cacheInterstitial", {adID, testDeviceArg(testDevice)});
}

void ZoZIRUVE::showInterstitial() { bridge_.call("showInterstitial"); }
std::string ZoZIRUVE::isInterstitial() { return bridge_.callText("isInterstitial"); }
void ZoZIRUVE::initVideo() { bridge_.call("initVideo"); }
void ZoZIRUVE::loadVideo(const std::string& adID) { bridge_.call("loadVideo", {adID}); }
void ZoZIRUVE::showVideo() { bridge_.call("showVideo"); }
std::string ZoZIRUVE::isVideo() { return bridge_.callText("isVideo"); }

void ZoZIRUVE::dispose() {
    // The native side is told first, because this call still needs the bridge that the next line
    // releases.
    bridge_.call("dispose");
    bridge_.release();
}

} // namespace vn
