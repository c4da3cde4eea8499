/*
 * Turns device-style paths into local ones by scanning a list of prefix and folder pairs in the
 * order they were mapped. Prefixes are stored with a trailing slash, and both lookups rely on
 * that.
 */
#include "engine/storage/ExternalFolders.h"

#include "engine/storage/Storage.h"

namespace eng {

void ExternalFolders::map(std::string prefix, std::filesystem::path folder) {
    if (prefix.empty() || prefix.back() != '/') prefix += '/';
    for (auto& e : entries_)
        if (e.prefix == prefix) {
            e.folder = std::move(folder);
            return;
        }
    entries_.push_back({std::move(prefix), std::move(folder)});
}

std::optional<std::filesystem::path> ExternalFolders::resolve(std::string_view devicePath) const {
    for (const auto& e : entries_) {
        // The path must be longer than the prefix, so a bare mapped folder resolves to nothing.
        if (devicePath.size() <= e.prefix.size() || devicePath.substr(0, e.prefix.size()) != e.prefix) continue;
        const auto rest = devicePath.substr(e.prefix.size());
        // The first matching prefix decides; later entries are not tried.
        if (!Storage::isPlainName(rest)) return std::nullopt;
        return e.folder / std::string(rest);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ExternalFolders::folderOf(std::string_view prefix) const {
    std::string p(prefix);
    if (p.empty() || p.back() != '/') p += '/';
    for (const auto& e : entries_)
        if (e.prefix == p) return e.folder;
    return std::nullopt;
}

} // namespace eng
