/*
 * Queues picture picks and album saves and answers them from poll(), so a callback never runs
 * inside browse() or saveToAlbum(). A pick reads its file only when it is answered, while a save
 * writes at once and just its result waits.
 */
#include "engine/native/PhotoLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Clock.h"
#include "engine/storage/Storage.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
bool isPicture(const fs::path& p) {
    std::string ext = p.extension().string();
    // The cast matters because tolower is undefined for negative char values.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}
} // namespace

std::optional<fs::path> PhotoLibrary::source() const {
    if (settings_.pickSource.empty()) return std::nullopt;
    std::error_code ec;
    if (fs::is_regular_file(settings_.pickSource, ec)) return settings_.pickSource;
    if (!fs::is_directory(settings_.pickSource, ec)) return std::nullopt;
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(settings_.pickSource, ec))
        if (e.is_regular_file(ec) && isPicture(e.path())) found.push_back(e.path());
    if (found.empty()) return std::nullopt;
    // Directory order is unspecified, so taking the smallest path makes the pick repeatable.
    return *std::min_element(found.begin(), found.end());
}

bool PhotoLibrary::canBrowse() const { return source().has_value(); }

void PhotoLibrary::browse(Picked done, LifetimeRef owner) {
    // Remembers whether there was a live owner at the start. poll() can then drop a pick whose
    // owner has gone since, yet still answer one that never had an owner.
    const bool hasOwner = owner.alive();
    picks_.push_back({std::move(done), std::move(owner), hasOwner});
}

void PhotoLibrary::saveToAlbum(std::span<const uint8_t> jpeg, std::function<void(bool)> done) {
    bool ok = false;
    if (!settings_.albumFolder.empty() && !jpeg.empty()) {
        const std::string stem = std::to_string(wallMillis());
        fs::path p = settings_.albumFolder / (stem + ".jpg");
        std::error_code ec;
        // Two saves in the same millisecond would share a name, so the second becomes
        // "<stem>_1.jpg".
        for (int n = 1; fs::exists(p, ec) && n < 1000; ++n) p = settings_.albumFolder / (stem + "_" + std::to_string(n) + ".jpg");
        ok = writeFileAtomic(p, jpeg);
        if (ok) saved_.push_back(p);
    }
    saves_.emplace_back(std::move(done), ok);
}

void PhotoLibrary::poll() {
    // The queue is emptied before callbacks run, so a callback may call browse() again; that
    // request waits for the next poll().
    auto picks = std::move(picks_);
    picks_.clear();
    for (auto& p : picks) {
        if (p.hasOwner && !p.owner.alive()) continue;
        std::optional<std::vector<uint8_t>> bytes;
        if (!settings_.cancelPicks)
            if (auto src = source()) bytes = readFile(*src, settings_.maxBytes);
        if (p.done) p.done(std::move(bytes));
    }
    auto saves = std::move(saves_);
    saves_.clear();
    for (auto& [done, ok] : saves)
        if (done) done(ok);
}

} // namespace eng
