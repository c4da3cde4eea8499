/*
 * Checks native status codes against fixed tables and turns the known ones into events.
 * fromStatus() is the way in: it rejects unknown codes first, then adds the level only where the
 * second table asks for it.
 */
#include "rozev/AdEvent.h"

#include <algorithm>
#include <array>

namespace vn {

namespace {

// A code declared in the struct but absent here is treated as unknown. Keep the size equal to the
// entries: a spare slot would be an empty view and make an empty code known.
constexpr std::array<std::string_view, 30> kCodes = {
    AdEvent::INIT_OK,
    AdEvent::INIT_FAIL,
    AdEvent::BANNER_SHOW_OK,
    AdEvent::BANNER_SHOW_FAIL,
    AdEvent::BANNER_LEFT_APP,
    AdEvent::BANNER_OPENED,
    AdEvent::BANNER_CLOSED,
    AdEvent::MEDIUM_SHOW_OK,
    AdEvent::MEDIUM_SHOW_FAIL,
    AdEvent::MEDIUM_LEFT_APP,
    AdEvent::MEDIUM_OPENED,
    AdEvent::MEDIUM_CLOSED,
    AdEvent::INTERSTITIAL_SHOW_OK,
    AdEvent::INTERSTITIAL_SHOW_FAIL,
    AdEvent::INTERSTITIAL_LEFT_APP,
    AdEvent::INTERSTITIAL_CACHE_OK,
    AdEvent::INTERSTITIAL_CACHE_FAIL,
    AdEvent::INTERSTITIAL_OPENED,
    AdEvent::INTERSTITIAL_CLOSED,
    AdEvent::VIDEO_INIT_FAIL,
    AdEvent::VIDEO_LOAD_FAIL,
    AdEvent::VIDEO_SHOW_FAIL,
    AdEvent::VIDEO_ISLOAD_FAIL,
    AdEvent::VIDEO_ON_REWARDED,
    AdEvent::VIDEO_AD_CLOSED,
    AdEvent::VIDEO_AD_FAILED_TO_LOAD,
    AdEvent::VIDEO_AD_LEFT_APP,
    AdEvent::VIDEO_AD_LOADED,
    AdEvent::VIDEO_AD_OPENED,
    AdEvent::VIDEO_STARTED,
};

constexpr std::array<std::string_view, 7> kWithLevel = {
    AdEvent::INIT_FAIL,        AdEvent::BANNER_SHOW_FAIL,       AdEvent::BANNER_OPENED,
    AdEvent::MEDIUM_SHOW_FAIL, AdEvent::MEDIUM_OPENED,          AdEvent::INTERSTITIAL_SHOW_FAIL,
    AdEvent::INTERSTITIAL_CACHE_FAIL,
};

} // namespace

bool AdEvent::isKnown(std::string_view code) { return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end(); }

bool AdEvent::carriesLevel(std::string_view code) {
    return std::find(kWithLevel.begin(), kWithLevel.end(), code) != kWithLevel.end();
}

std::optional<AdEvent> AdEvent::fromStatus(std::string_view code, std::string_view level) {
    if (!isKnown(code)) return std::nullopt;
    AdEvent e{std::string(code), std::nullopt};
    // An empty level is still stored as an empty string, which differs from the nullopt of codes
    // that carry none.
    if (carriesLevel(code)) e._data = std::string(level);
    return e;
}

} // namespace vn
