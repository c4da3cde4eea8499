/*
 * Answers questions about locale, region and identity from the settings, the environment and
 * storage, and passes life-cycle and back-key events to registered listeners. Ids are read from
 * storage first and generated only when no usable one is found. Advertising id requests are queued
 * and answered from poll, so their callbacks do not run inside the request call. Listeners may add
 * or remove listeners while an event is being delivered.
 */
#include "engine/device/Device.h"

#include <SDL_keycode.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <random>

#include "engine/device/AppVersion.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"

namespace eng {

double appVersionNumber() {
    // from_chars leaves v untouched when the text does not parse, so 1.0 is the fallback. It also
    // ignores the C locale, so the decimal point is a dot everywhere.
    double v = 1.0;
    std::from_chars(kAppVersionText.data(), kAppVersionText.data() + kAppVersionText.size(), v);
    return v;
}

namespace {
std::string randomHex(int bytes) {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned b = rd() & 0xff;
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string envLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}
} // namespace

// Any platform other than "ios" becomes "android", so platform() has just two possible values and
// agrees with isAndroid().
Device::Device(Storage& storage, DeviceSettings settings) : storage_(storage), settings_(std::move(settings)) {
    if (settings_.platform != kIos) settings_.platform = std::string(kAndroid);
}

std::string Device::localeName() const {
    std::string s = settings_.locale.empty() ? envLocale() : settings_.locale;
    // "ko_KR.UTF-8@euro" -> "ko_KR"
    const auto cut = s.find_first_of(".@");
    if (cut != std::string::npos) s.resize(cut);
    std::string clean;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') clean += c;
    // "C.UTF-8" has been cut to "C" by now, so it gets the default just as an empty name does.
    if (clean.empty() || clean == "C" || clean == "POSIX") return "en_US";
    return clean;
}

std::string Device::regionCode() const {
    std::string r = settings_.region;
    if (r.empty()) {
        const std::string loc = localeName();
        const auto sep = loc.find_first_of("_-");
        if (sep == std::string::npos) return "";
        r = loc.substr(sep + 1);
    }
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

void Device::setScreenSize(int w, int h) {
    settings_.screenWidth = w;
    settings_.screenHeight = h;
}

std::string Device::storedOrNewId(std::string_view file, bool uuidForm) {
    if (auto rec = storage_.readRecord(file)) {
        const std::string id = getText(*rec, "id");
        // Both forms pass this check: 32 plain hex digits, or 36 characters with the dashes. A
        // shorter or missing id is replaced and the record overwritten.
        if (id.size() >= 32) return id;
    }
    std::string id = randomHex(16);
    if (uuidForm) id = id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" + id.substr(16, 4) + "-" + id.substr(20);
    storage_.writeRecord(file, Json{{"id", id}});   // a failed write only means a new id next run
    return id;
}

std::string Device::deviceId() { return storedOrNewId(kDeviceIdFile, false); }

void Device::requestAdvertisingId(std::function<void(const std::string&)> done, LifetimeRef owner) {
    // A default LifetimeRef is never alive, so this flag tells a request made without an owner,
    // which is still delivered, from one whose owner died while it waited, which is dropped.
    const bool hasOwner = owner.alive();
    adRequests_.push_back({std::move(done), std::move(owner), hasOwner, 0});
}

Device::ListenerId Device::onActivate(std::function<void()> fn) {
    activate_[nextId_] = std::move(fn);
    return nextId_++;
}
Device::ListenerId Device::onDeactivate(std::function<void()> fn) {
    deactivate_[nextId_] = std::move(fn);
    return nextId_++;
}
Device::ListenerId Device::onBack(std::function<bool()> fn) {
    back_[nextId_] = std::move(fn);
    return nextId_++;
}
// The three maps share one id counter, so an id is in at most one of them and erasing from all
// three is harmless.
void Device::removeListener(ListenerId id) {
    activate_.erase(id);
    deactivate_.erase(id);
    back_.erase(id);
}

void Device::notifyActivate() {
    // active_ starts out true, so an activation reported before any deactivation calls nobody.
    if (active_) return;
    active_ = true;
    // Handlers run from a copy, so they may change the list. The count check skips a listener that
    // an earlier handler removed; one added meanwhile waits for the next event.
    auto copy = activate_;
    for (auto& [id, fn] : copy)
        if (activate_.count(id)) fn();
}

void Device::notifyDeactivate() {
    if (!active_) return;
    active_ = false;
    auto copy = deactivate_;
    for (auto& [id, fn] : copy)
        if (deactivate_.count(id)) fn();
}

bool Device::notifyBack() {
    // Ids grow with registration and the map is ordered by id, so the oldest handler is asked
    // first and the first to return true ends the search.
    auto copy = back_;
    for (auto& [id, fn] : copy)
        if (back_.count(id) && fn()) return true;
    return false;
}

bool Device::isBackKeyCode(int32_t keycode) { return keycode == SDLK_ESCAPE || keycode == SDLK_AC_BACK; }

void Device::setKeepAwake(bool on) {
    keepAwake_ = on;
    if (keepAwakeHook_) keepAwakeHook_(on);
}

void Device::quit() {
    quit_ = true;
    if (quitHook_) quitHook_();
}

void Device::poll(double dt) {
    if (adRequests_.empty()) return;
    // Due requests are moved out first and called after the loop, because a callback may request
    // another id, and that push_back would invalidate the iterator.
    std::vector<std::pair<AdIdRequest, std::string>> due;
    for (auto it = adRequests_.begin(); it != adRequests_.end();) {
        it->waited += dt;
        // An answer wins over a time-out in the same poll: with delay 0.05 and time-out 5, a
        // single dt of 6 still delivers an id. A delay at or above the time-out always ends in "".
        const bool answered = settings_.advertisingIdAvailable && it->waited >= settings_.advertisingIdDelay &&
                              settings_.advertisingIdDelay < settings_.advertisingIdTimeout;
        const bool timedOut = it->waited >= settings_.advertisingIdTimeout;
        if (answered || timedOut) {
            due.emplace_back(std::move(*it), answered ? storedOrNewId(kAdvertisingIdFile, true) : std::string());
            it = adRequests_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [req, id] : due)
        if (!req.hasOwner || req.owner.alive()) req.done(id);
}

} // namespace eng
