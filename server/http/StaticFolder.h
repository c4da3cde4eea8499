#pragma once
// A folder served under a URL prefix. Names are resolved under the folder's root only: the raw
// (undecoded) path must consist of [A-Za-z0-9._-] segments; "..", ".", empty segments, absolute
// paths, backslashes and every percent-encoding (so every encoded separator) are refused, and the
// resolved file must still lie inside the root after symbolic links are followed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

class StaticFolder {
public:
    StaticFolder(std::string urlPrefix, std::filesystem::path root)
        : prefix_(std::move(urlPrefix)), root_(std::move(root)) {}

    const std::string& prefix() const { return prefix_; }
    const std::filesystem::path& root() const { return root_; }

    enum class Outcome { Found, Refused, Missing };
    struct Resolved {
        Outcome outcome;
        std::filesystem::path file;
    };
    // rawTarget: the request target as received (path and query, not decoded).
    Resolved resolve(std::string_view rawTarget) const;

    // The relative name checks alone, without the file system.
    static bool safeRelative(std::string_view rel);
    static std::string contentType(const std::filesystem::path& file);

private:
    std::string prefix_;
    std::filesystem::path root_;
};

} // namespace srv
