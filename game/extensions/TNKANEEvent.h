#pragma once
// A status event of the offerwall extension; `data` is the report's level.
#include <string>

namespace vn {

struct TNKANEEvent {
    static constexpr const char* QUERY_POINT = "queryPoint";
    static constexpr const char* WITHDRAW_POINT = "withdrawPoint";
    static constexpr const char* TNK_FAIL_NO_AD = "tnkFailNoAd";
    static constexpr const char* TNK_FAIL_NO_IMAGE = "tnkFailNoImage";
    static constexpr const char* TNK_FAIL_TIMEOUT = "tnkFailTimeout";
    static constexpr const char* TNK_FAIL_CANCELED = "tnkFailCanceled";
    static constexpr const char* TNK_FAIL_SYSTEM = "tnkFailSystem";
    static constexpr const char* TNK_FULL_ONCLOSE = "tnkOnClose";
    static constexpr const char* TNK_FULL_ONLOAD = "tnkFullOnLoad";
    static constexpr const char* TNK_VIDEO_ONLOAD = "tnkVideoOnLoad";
    static constexpr const char* TNK_VIDEO_COMPLETED = "tnkVideoCompleted";
    static constexpr const char* TNK_VIDEO_ONCLOSE = "tnkVideoOnClose";

    explicit TNKANEEvent(std::string t, std::string d = {}) : type(std::move(t)), data(std::move(d)) {}

    std::string type;
    std::string data;

    // The ten codes the extension reports.
    static bool isReported(const std::string& code);
};

} // namespace vn
