#include "extensions/TnkANE.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Log.h"

namespace vn {

bool TNKANEEvent::isReported(const std::string& code) {
    static constexpr std::array<std::string_view, 10> kReported = {
        TNK_FAIL_NO_AD,   TNK_FAIL_NO_IMAGE, TNK_FAIL_TIMEOUT, TNK_FAIL_CANCELED,   TNK_FAIL_SYSTEM,
        TNK_FULL_ONCLOSE, TNK_FULL_ONLOAD,   TNK_VIDEO_ONLOAD, TNK_VIDEO_COMPLETED, TNK_VIDEO_ONCLOSE,
    };
    return std::find(kReported.begin(), kReported.end(), code) != kReported.end();
}

TnkANE::TnkANE() : bridge_(EXTENSION_ID, "[TnkANE]") {
    if (!bridge_.hasContext()) {
        eng::logInfo("[TnkANE] context is null.");
        return;
    }
    bridge_.onStatus([this](const eng::StatusEvent& e) {
        eng::logDebug("[TnkANE] " + e.code + " " + e.level);
        if (TNKANEEvent::isReported(e.code)) listeners_.dispatch(TNKANEEvent(e.code, e.level));
    });
}

std::string TnkANE::showAdList(const std::string& title) {
    return bridge_.callText("tnk_showAdList", {title.empty() ? eng::NativeValue{} : eng::NativeValue{title}});
}

int64_t TnkANE::getRunningServiceCnt(const std::string& serviceClass) {
    const eng::NativeValue v = bridge_.call("get_running_service_cnt", {serviceClass});
    // Anything but a whole number counts as none.
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* s = std::get_if<std::string>(&v)) {
        int64_t n = 0;
        const auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
        if (ec == std::errc() && p == s->data() + s->size()) return n;
    }
    return 0;
}

std::string TnkANE::TestShow() {
    eng::logDebug("test_show!");
    return bridge_.callText("test_show");
}

} // namespace vn
