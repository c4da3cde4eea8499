#pragma once
// The camera roll on the desktop: picking reads a configured picture file (or the first picture
// by name in a configured folder); saving to the album writes into a configured folder.
// Answers arrive from poll(). Headless runs pick at once unless told to cancel.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"

namespace eng {

struct PhotoSettings {
    std::filesystem::path pickSource;    // a picture file or a folder; empty: no browsing
    std::filesystem::path albumFolder;   // where saved photos go; empty: saving fails
    bool cancelPicks = false;            // the user cancels every picker
    uint64_t maxBytes = 48ull << 20;
};

class PhotoLibrary {
public:
    using Picked = std::function<void(std::optional<std::vector<uint8_t>>)>;   // none: cancelled or unreadable

    explicit PhotoLibrary(PhotoSettings settings = {}) : settings_(std::move(settings)) {}
    PhotoSettings& settings() { return settings_; }

    bool canBrowse() const;
    void browse(Picked done, LifetimeRef owner = {});
    // Writes the JPEG bytes as "<wallMillis>.jpg" (a number added while the name is taken).
    void saveToAlbum(std::span<const uint8_t> jpeg, std::function<void(bool)> done = {});
    void poll();

    const std::vector<std::filesystem::path>& saved() const { return saved_; }

private:
    std::optional<std::filesystem::path> source() const;

    PhotoSettings settings_;
    struct Pick {
        Picked done;
        LifetimeRef owner;
        bool hasOwner;
    };
    std::vector<Pick> picks_;
    std::vector<std::pair<std::function<void(bool)>, bool>> saves_;
    std::vector<std::filesystem::path> saved_;
};

} // namespace eng
