#pragma once
// The ad settings fixed at build time: the publisher's unit and game ids (settings of the build,
// answered by the stand-ins of the ad services) and the two switches of the offerwall bridge's
// optional services, texts compared with "true".
namespace vn {

struct AdMgrConst {
    static constexpr const char* admob_app_id = "vuvidu-android-app";
    static constexpr const char* admob_banner_id = "vuvidu-android-banner";
    static constexpr const char* admob_exit_id = "vuvidu-android-exit";
    static constexpr const char* admob_full_id = "vuvidu-android-full";
    static constexpr const char* admob_video_id = "vuvidu-android-video";
    static constexpr const char* admob_ios_banner = "vuvidu-ios-banner";
    static constexpr const char* admob_ios_full = "vuvidu-ios-full";
    static constexpr const char* unity_ads_id = "vuvidu-android-video-game";
    static constexpr const char* unity_ads_id_ios = "vuvidu-ios-video-game";
    static constexpr const char* mojise_active = "false";
    static constexpr const char* adsoo_active = "false";
};

} // namespace vn
