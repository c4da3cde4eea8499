#pragma once
// Opens web addresses and store pages outside the game. Only http, https and
// "market://details?id=<package>" (mapped to the configured store address) pass; the launcher
// gets the address as one argument (no shell). Headless runs only record what would open.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct UrlOpenerSettings {
    // The package id is appended to this; empty: store links are refused.
    std::string storeAddress;
    bool launch = false;                  // false: record only (headless and tests)
    std::string launcher = "xdg-open";    // found on PATH
};

class UrlOpener {
public:
    explicit UrlOpener(UrlOpenerSettings settings = {});
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // The address that would be launched for url, or none when it is refused.
    std::optional<std::string> resolve(std::string_view url) const;
    // False when refused or when the launcher could not start.
    bool open(std::string_view url);

    const std::vector<std::string>& opened() const { return opened_; }
    size_t refusedCount() const { return refused_; }
    // Collects launcher processes that have ended.
    void reap();

private:
    UrlOpenerSettings settings_;
    std::vector<std::string> opened_;
    size_t refused_ = 0;
    std::vector<int> children_;
};

} // namespace eng
