#pragma once
// Common ground of the desktop stand-ins for outside services: fill / no-fill and latency
// settings, a function table, and a description of what the real service would be showing,
// for the layer that draws placeholders and for tests.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/ExtensionContext.h"

namespace eng {

struct StandInSettings {
    bool fill = true;          // ads and offers are available
    double latency = 0.2;      // seconds before a load or show is reported
    // Seconds after which a shown full-screen ad closes by itself, or a video plays to its end
    // and closes; < 0 waits for act("close") / act("watch").
    double autoFinish = -1;
    double videoLength = 15;   // seconds a rewarded video plays before it has earned its reward
    // Non-zero: every call fails with this error number (3500: the native side is not there on
    // this platform), to exercise the callers' error paths.
    int callError = 0;
};

// What a stand-in shows now, for the placeholder layer.
struct StandInView {
    std::string kind;     // "banner", "medium", "interstitial", "video", "offerwall"
    std::string label;
    std::string halign, valign;   // "left"/"center"/"right", "top"/"middle"/"bottom"
    double progress = 0;          // videos: 0..1
    bool closable = false;
    std::string extension;        // filled in by standInViews()
};

class StandIn : public ExtensionContext {
public:
    StandIn(std::string id, StandInSettings settings) : ExtensionContext(std::move(id)), settings_(settings) {}
    StandInSettings& settings() { return settings_; }
    virtual std::vector<StandInView> views() const { return {}; }

protected:
    using Handler = std::function<CallResult(const NativeArgs&)>;
    void on(std::string name, Handler h) { handlers_[std::move(name)] = std::move(h); }
    CallResult invoke(std::string_view function, const NativeArgs& args) override;
    static CallResult text(std::string s) { return {NativeValue(std::move(s)), {}}; }
    static CallResult none() { return {}; }
    void later(std::string code, std::string level = "") { report(std::move(code), std::move(level), settings_.latency); }

    StandInSettings settings_;

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

} // namespace eng
