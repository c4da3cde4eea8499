#pragma once
// Reads named entries of a zip archive held in memory (or read whole from a file), with caps on
// entry sizes. Nothing is ever extracted to disk; entry names that could act as paths are refused.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ArchiveLimits {
    uint64_t maxArchiveBytes = 256ull << 20;
    uint64_t maxEntryBytes = 64ull << 20;
    uint64_t maxEntries = 4096;
};

class ZipReader {
public:
    // None when the bytes are not a zip archive or break the limits.
    static std::unique_ptr<ZipReader> fromMemory(std::vector<uint8_t> bytes, ArchiveLimits limits = {});
    static std::unique_ptr<ZipReader> fromFile(const std::filesystem::path& path, ArchiveLimits limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Names of the entries that can be read (safe names only, folders left out), in archive order.
    std::vector<std::string> names() const;
    bool has(std::string_view name) const;
    // None for an absent entry, an unsafe name or an entry above the size cap.
    std::optional<std::vector<uint8_t>> read(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;

    // "a/b.xml" style names only: no absolute paths, "..", "." parts, backslashes or control bytes.
    static bool isSafeEntryName(std::string_view name);

private:
    struct Impl;
    explicit ZipReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
