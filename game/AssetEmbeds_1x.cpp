/*
 * Answers lookups of built-in assets by name from a table read out of embeds.json. The table is
 * kept per game context, is loaded by the first lookup and is loaded again when the asset folder
 * has changed. The create functions turn a name into a path through pathOf and then read the file
 * afresh, so nothing but the table is cached here.
 */
#include "AssetEmbeds_1x.h"

#include <map>

#include <nlohmann/json.hpp>

#include "AppLinks.h"
#include "GameContext.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/texture/BitmapIO.h"

#ifndef VN_ASSET_DIR
#define VN_ASSET_DIR "assets"
#endif

namespace vn {

namespace {

// The parsed table, one per context (a test may point AppLinks at another folder first).
class EmbedTable {
public:
    // The folder is worked out on each call, which is how a changed assetDir is noticed. A reload
    // clears the map, so references into it should not be kept.
    const std::map<std::string, std::string>& entries() {
        const std::string dir = AssetEmbeds_1x::folder();
        if (!loaded_ || dir != dir_) load(dir);
        return entries_;
    }

private:
    friend class vn::GameContext;
    EmbedTable() = default;

    void load(const std::string& dir) {
        // Set before reading, so a missing or broken table is logged once and then stays empty,
        // not tried again until the folder changes.
        loaded_ = true;
        dir_ = dir;
        entries_.clear();
        const auto bytes = eng::readFile(dir + "/embeds.json", 1u << 20);
        if (!bytes) {
            eng::logWarn("assets: no embedded-asset table in " + dir);
            return;
        }
        // The last argument turns exceptions off: bad JSON gives a discarded value, which fails
        // the is_object test below.
        const auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (!j.is_object()) {
            eng::logWarn("assets: the embedded-asset table is not readable");
            return;
        }
        for (const auto& [name, rel] : j.items()) {
            // The table is ours, but a path leaving the folder is still refused.
            if (!rel.is_string()) continue;
            const std::string r = rel.get<std::string>();
            // Any ".." is refused, even inside a file name such as "a..b.png".
            if (r.empty() || r.front() == '/' || r.find("..") != std::string::npos) continue;
            entries_[name] = dir + "/" + r;
        }
    }

    bool loaded_ = false;
    std::string dir_;
    std::map<std::string, std::string> entries_;
};

EmbedTable& table() { return GameContext::current().get<EmbedTable>(); }

} // namespace

std::string AssetEmbeds_1x::folder() {
    const std::string& d = AppLinks::getInstance().assetDir;
    return d.empty() ? std::string(VN_ASSET_DIR) : d;
}

// Tells only that the table lists the name; the file itself is not looked at.
bool AssetEmbeds_1x::has(const std::string& name) { return table().entries().count(name) != 0; }

std::optional<std::string> AssetEmbeds_1x::pathOf(const std::string& name) {
    const auto& e = table().entries();
    auto it = e.find(name);
    if (it == e.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> AssetEmbeds_1x::names() {
    std::vector<std::string> out;
    for (const auto& [n, p] : table().entries()) out.push_back(n);
    return out;
}

std::optional<eng::Bitmap> AssetEmbeds_1x::createBitmap(const std::string& name) {
    const auto p = pathOf(name);
    if (!p) {
        eng::logWarn("assets: no embedded picture " + name);
        return std::nullopt;
    }
    return eng::loadImageFile(*p);
}

// The bytes are copied as they are, with no check or change of encoding.
std::optional<std::string> AssetEmbeds_1x::createText(const std::string& name) {
    const auto b = createBytes(name);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

std::optional<std::vector<uint8_t>> AssetEmbeds_1x::createBytes(const std::string& name) {
    const auto p = pathOf(name);
    if (!p) {
        eng::logWarn("assets: no embedded asset " + name);
        return std::nullopt;
    }
    return eng::readFile(*p, 64u << 20);
}

} // namespace vn
