#pragma once
// Private storage: records (JSON on disk) and raw byte files by name under one root folder.
// A name is a plain file name ("com.ulo.nu.option") or one fixed sub-folder plus a plain name
// ("content/A0005_contest_v2"); anything else is refused, so outside input never becomes a path.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Storage {
public:
    // Fault injection for tests: stop a write after the temp file is written, before the rename.
    enum class WriteFault { None, BeforeRename };

    explicit Storage(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // True for a plain name of [A-Za-z0-9._-] (not "." or ".."), optionally behind one allowed folder.
    bool isValidName(std::string_view name) const;
    static bool isPlainName(std::string_view name);
    // A name from outside reduced to a plain name: other bytes become '_', a leading '.' too
    // (no hidden files, no "." or ".."), cut to 255 bytes; "_" when nothing is left.
    static std::string plainNameFrom(std::string_view outside);
    // Sub-folders a name may start with; "content/" by default.
    void allowFolder(std::string folder);

    // None when absent, unreadable, not JSON (or nested past vn::wire::kMaxJsonDepth) or the name is refused.
    std::optional<nlohmann::json> readRecord(std::string_view name) const;
    // Replaces the whole file atomically (temp file + rename). False when it did not happen.
    bool writeRecord(std::string_view name, const nlohmann::json& record);

    std::optional<std::vector<uint8_t>> readBytes(std::string_view name) const;
    bool writeBytes(std::string_view name, std::span<const uint8_t> bytes);

    bool exists(std::string_view name) const;
    std::optional<uint64_t> fileSize(std::string_view name) const;
    // True when the file is gone afterwards (absent counts as removed).
    bool remove(std::string_view name);
    // Deletes at the next poll(); done (optional) then runs with the outcome.
    void removeAsync(std::string_view name, std::function<void(bool)> done = {});
    // Runs the deferred work; the frame loop calls it once a frame.
    void poll();

    // The absolute path for a valid name, or none.
    std::optional<std::filesystem::path> pathOf(std::string_view name) const;

    void setWriteFault(WriteFault f) { fault_ = f; }
    // Flush each file to the disk before the rename (on by default: a record survives a power cut).
    // Headless runs may turn it off; the rename keeps writes whole either way.
    void setSyncWrites(bool on) { sync_ = on; }

private:
    std::filesystem::path root_;
    std::vector<std::string> folders_{"content/"};
    WriteFault fault_ = WriteFault::None;
    bool sync_ = true;
    struct PendingRemove {
        std::string name;
        std::function<void(bool)> done;
    };
    std::vector<PendingRemove> pending_;
};

// Writes bytes to a path atomically (temp file beside it, then rename), creating the folder.
bool writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     bool failBeforeRename = false, bool sync = true);
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path,
                                             uint64_t maxBytes = UINT64_MAX);

} // namespace eng
