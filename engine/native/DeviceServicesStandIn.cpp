/*
 * Answers device calls from memory: the handlers append what they are given to lists that the
 * accessors expose, and shares also go to an outbox when one is set. A toast is stored twice, once
 * in the lasting record and once with a countdown that advance() runs down and views() reads.
 */
#include "engine/native/DeviceServicesStandIn.h"

#include "engine/core/Log.h"
#include "engine/storage/ExternalFolders.h"
#include "engine/storage/Storage.h"

namespace eng {

DeviceServicesStandIn::DeviceServicesStandIn(StandInSettings settings) : StandIn(std::string(kId), settings) {
    // The field is read at each call, so changing dp after construction changes the answer.
    on("GetDp", [this](const NativeArgs&) { return CallResult{NativeValue(static_cast<int64_t>(dp)), {}}; });
    on("ToastMsg", [this](const NativeArgs& a) {
        toasts_.push_back(nativeText(argAt(a, 0)));
        showing_.emplace_back(toasts_.back(), toastSeconds);
        logInfo("toast: " + toasts_.back());
        return text("OK");
    });
    on("ShareImage", [this](const NativeArgs& a) {
        shares_.push_back({nativeText(argAt(a, 0)), nativeText(argAt(a, 1)), nativeText(argAt(a, 2)), nativeText(argAt(a, 3))});
        if (outbox) {
            const Share& s = shares_.back();
            std::vector<uint8_t> picture;
            // The picture stays empty when folders is unset, the path does not resolve or the file
            // cannot be read; the texts are written all the same.
            if (folders)
                if (auto local = folders->resolve(s.file))
                    if (auto bytes = readFile(*local, 64ull << 20)) picture = std::move(*bytes);
            outbox->write({"file: " + s.file, "title: " + s.chooserTitle, "subject: " + s.subject,
                           "content: " + s.content},
                          picture);
        }
        return text("OK");
    });
    on("ShareTxt", [this](const NativeArgs& a) {
        // Arguments sit one place earlier than in "ShareImage": 0 is the chooser title here, the
        // file there.
        shares_.push_back({"", nativeText(argAt(a, 0)), nativeText(argAt(a, 1)), nativeText(argAt(a, 2))});
        if (outbox) {
            const Share& s = shares_.back();
            outbox->write({"title: " + s.chooserTitle, "subject: " + s.subject, "content: " + s.content});
        }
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

std::vector<StandInView> DeviceServicesStandIn::views() const {
    std::vector<StandInView> out;
    for (const auto& s : showing_) out.push_back({"toast", s.first, "center", "bottom", 0, false, {}});
    return out;
}

void DeviceServicesStandIn::advance(double dt) {
    for (auto& s : showing_) s.second -= dt;
    // A toast at exactly 0 is gone: with 2.0 seconds and steps of 0.5, the fourth step removes it.
    std::erase_if(showing_, [](const auto& s) { return s.second <= 0; });
}

} // namespace eng
