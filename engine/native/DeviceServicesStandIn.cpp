#include "engine/native/DeviceServicesStandIn.h"

#include "engine/core/Log.h"

namespace eng {

DeviceServicesStandIn::DeviceServicesStandIn(StandInSettings settings) : StandIn(std::string(kId), settings) {
    on("GetDp", [this](const NativeArgs&) { return CallResult{NativeValue(static_cast<int64_t>(dp)), {}}; });
    on("ToastMsg", [this](const NativeArgs& a) {
        toasts_.push_back(nativeText(argAt(a, 0)));
        logInfo("toast: " + toasts_.back());
        return text("OK");
    });
    on("ShareImage", [this](const NativeArgs& a) {
        shares_.push_back({nativeText(argAt(a, 0)), nativeText(argAt(a, 1)), nativeText(argAt(a, 2)), nativeText(argAt(a, 3))});
        return text("OK");
    });
    on("ShareTxt", [this](const NativeArgs& a) {
        shares_.push_back({"", nativeText(argAt(a, 0)), nativeText(argAt(a, 1)), nativeText(argAt(a, 2))});
        return text("OK");
    });
    on("MediaScan", [this](const NativeArgs& a) {
        scanned_.push_back(nativeText(argAt(a, 0)));
        return text("OK");
    });
    on("isInstalledApp", [this](const NativeArgs& a) {
        return CallResult{NativeValue(installedApps.count(nativeText(argAt(a, 0))) > 0), {}};
    });
}

} // namespace eng
