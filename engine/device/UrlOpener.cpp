/*
 * Checks an address against a short list of accepted forms and hands the result to an external
 * launcher process. resolve decides and has no side effects; open calls it, records the target and
 * starts the launcher only when the settings ask for it. Process ids of started launchers are kept
 * until reap finds that they have ended, which happens on the next launch, on destruction or when
 * a caller asks.
 */
#include "engine/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

extern char** environ;

namespace eng {

namespace {
// Only s is lowered, so the prefix must be given in lower case.
bool startsNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool hostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

// Printable ASCII that may appear in a path or query without encoding.
bool urlChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
    return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

bool validWeb(std::string_view url, size_t schemeLen) {
    if (url.size() > 2048) return false;
    const auto rest = url.substr(schemeLen);
    // find_first_of gives npos when there is no path, query or fragment, and min turns that into
    // the whole rest. "host:8080/x?y" splits into "host:8080" and "/x?y".
    const size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    const auto authority = rest.substr(0, end);
    auto host = authority;
    // User names and passwords do not get through: in "user:pw@host" the part after the last colon
    // is not a number, and in "user@host" the '@' is not a host character.
    if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        const auto port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        host = authority.substr(0, colon);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-' || !std::all_of(host.begin(), host.end(), hostChar))
        return false;
    const auto tail = rest.substr(end);
    return std::all_of(tail.begin(), tail.end(), urlChar);
}
} // namespace

UrlOpener::UrlOpener(UrlOpenerSettings settings) : settings_(std::move(settings)) {}

UrlOpener::~UrlOpener() { reap(); }

std::optional<std::string> UrlOpener::resolve(std::string_view url) const {
    if (startsNoCase(url, "https://")) {
        if (validWeb(url, 8)) return std::string(url);
        return std::nullopt;
    }
    if (startsNoCase(url, "http://")) {
        if (validWeb(url, 7)) return std::string(url);
        return std::nullopt;
    }
    constexpr std::string_view market = "market://details?id=";
    if (startsNoCase(url, market)) {
        const auto id = url.substr(market.size());
        // The id is appended to the store address as it is, so characters such as '&', '/' or '%'
        // that could change the address's structure are refused.
        const bool ok = !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
        });
        if (ok && !settings_.storeAddress.empty()) return settings_.storeAddress + std::string(id);
    }
    return std::nullopt;
}

bool UrlOpener::open(std::string_view url) {
    const auto target = resolve(url);
    if (!target) {
        ++refused_;
        logWarn("url: refused an address");
        return false;
    }
    // Recorded before the launch, so opened() also lists addresses whose launcher then failed to
    // start.
    opened_.push_back(*target);
    if (!settings_.launch) return true;
    reap();
    // The argument array needs writable characters, hence these local copies. True from here on
    // means that the launcher was spawned; its exit status is not looked at.
    std::string prog = settings_.launcher, arg = *target;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
        logWarn("url: launcher did not start");
        return false;
    }
    children_.push_back(pid);
    return true;
}

void UrlOpener::reap() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) {
                                       int status = 0;
                                       // With WNOHANG, 0 means still running and keeps the entry.
                                       // The pid (ended and now collected) or -1 (nothing to wait
                                       // for) removes it.
                                       return waitpid(pid, &status, WNOHANG) != 0;
                                   }),
                    children_.end());
}

} // namespace eng
