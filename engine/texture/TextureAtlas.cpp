/*
 * Reads an XML atlas description into a name-to-region table and hands out textures that share one
 * source. The load overloads funnel into the one taking a TextureSource, which checks each entry
 * and skips bad ones without giving up on the rest. Lookups go through findTexture, with texture
 * and getTextures adding a placeholder for misses. A null source_ marks a disposed atlas, and
 * lookups then find nothing.
 */
#include "engine/texture/TextureAtlas.h"

#include "engine/core/Log.h"
#include "engine/texture/BitmapIO.h"

#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
// Largest frame side and offset in pixels; toBitmap allocates the full frame, so this bounds what
// a description can make it allocate.
constexpr double kMaxFrame = 8192;
} // namespace

std::unique_ptr<TextureAtlas> TextureAtlas::load(const Bitmap& png, const std::string& xml, double scale) {
    return load(Bitmap(png), xml, scale);
}

std::unique_ptr<TextureAtlas> TextureAtlas::load(Bitmap&& png, const std::string& xml, double scale) {
    if (png.empty()) {
        logWarn("atlas: empty picture");
        return nullptr;
    }
    return load(std::make_shared<TextureSource>(std::move(png)), xml, scale);
}

std::unique_ptr<TextureAtlas> TextureAtlas::load(std::shared_ptr<TextureSource> source, const std::string& xml,
                                                 double scale) {
    if (!source || source->bitmap().empty()) {
        logWarn("atlas: empty picture");
        return nullptr;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        logWarn("atlas: description is not valid XML");
        return nullptr;
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        logWarn("atlas: no TextureAtlas element");
        return nullptr;
    }
    auto atlas = std::make_unique<TextureAtlas>();
    // Zero, negative and NaN scales all fall back to 1.
    atlas->scale_ = scale > 0 ? scale : 1.0;
    atlas->imagePath_ = root.attribute("imagePath").as_string();
    const double iw = source->width(), ih = source->height();
    for (pugi::xml_node n : root.children("SubTexture")) {
        const std::string name = n.attribute("name").as_string();
        if (name.empty()) continue;
        Region r;
        r.rotated = n.attribute("rotated").as_bool(false);
        const double x = n.attribute("x").as_double(), y = n.attribute("y").as_double();
        const double w = n.attribute("width").as_double(), h = n.attribute("height").as_double();
        // The description gives the upright size, while Region holds the stored one. A rotated
        // entry of 40 by 30 takes up 30 by 40 in the picture, and Texture swaps the sides back.
        r.rect = r.rotated ? Rect{x, y, h, w} : Rect{x, y, w, h};
        // Written so that a NaN ("nan" parses as a number) fails every test.
        if (!(w > 0 && h > 0 && x >= 0 && y >= 0 && r.rect.right() <= iw && r.rect.bottom() <= ih)) {
            logWarn("atlas: sub-texture outside the picture: " + name);
            continue;
        }
        const double fw = n.attribute("frameWidth").as_double(0), fh = n.attribute("frameHeight").as_double(0);
        const double fx = n.attribute("frameX").as_double(0), fy = n.attribute("frameY").as_double(0);
        // Without a positive frame width and height the region counts as untrimmed, and any frame
        // offsets are ignored.
        if (fw > 0 && fh > 0) {
            // A frame is drawn out whole, so it stays within what a picture can be.
            if (!(fw <= kMaxFrame && fh <= kMaxFrame && std::fabs(fx) <= kMaxFrame && std::fabs(fy) <= kMaxFrame)) {
                logWarn("atlas: sub-texture frame out of range: " + name);
                continue;
            }
            r.frame = Rect{fx, fy, fw, fh};
        }
        // When a name occurs twice, the later valid entry replaces the earlier one.
        atlas->regions_[name] = r;
    }
    atlas->source_ = std::move(source);
    return atlas;
}

std::unique_ptr<TextureAtlas> TextureAtlas::loadFiles(const std::string& pngPath, const std::string& xmlPath,
                                                      double scale) {
    auto png = loadImageFile(pngPath);
    std::ifstream in(xmlPath, std::ios::binary);
    // Both inputs are tried before this test; if both fail, the message names the picture.
    if (!png || !in) {
        logWarn("atlas: cannot read " + (png ? xmlPath : pngPath));
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return load(std::move(*png), ss.str(), scale);
}

// The plain lookup: a miss gives nullopt, with no warning and no placeholder.
std::optional<Texture> TextureAtlas::findTexture(const std::string& name) const {
    if (!source_) return std::nullopt;
    auto it = regions_.find(name);
    if (it == regions_.end()) return std::nullopt;
    return Texture(source_, it->second.rect, it->second.rotated, it->second.frame, scale_, name);
}

// Always holds a value, since texture answers a miss with a placeholder; use findTexture to learn
// whether a name exists.
std::optional<Texture> TextureAtlas::getTexture(const std::string& name) const { return texture(name); }

Texture TextureAtlas::texture(const std::string& name) const {
    if (auto t = findTexture(name)) return *t;
    logWarnOnce("missing texture \"" + name + "\"" + (source_ ? "" : " (atlas disposed)"));
    return Texture::placeholder();
}

// One texture per name from getNames, in that order. The result is never empty, so an animation
// always has a frame to show.
std::vector<Texture> TextureAtlas::getTextures(const std::string& stem) const {
    std::vector<Texture> out;
    // The names were just read from regions_ while source_ was set, so each lookup succeeds.
    for (const auto& n : getNames(stem)) out.push_back(*findTexture(n));
    if (out.empty()) {
        logWarnOnce("missing textures \"" + stem + "*\"");
        out.push_back(Texture::placeholder());
    }
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& stem) const {
    std::vector<std::string> exact, prefixed;
    if (!source_) return exact;
    // Relies on regions_ being sorted: names sharing the stem lie side by side, and the first that
    // differs ends the search. The order is textual, so walk10 comes before walk2 unless numbers
    // are zero-padded.
    for (auto it = regions_.lower_bound(stem); it != regions_.end(); ++it) {
        const std::string& n = it->first;
        if (n.compare(0, stem.size(), stem) != 0) break;
        prefixed.push_back(n);
        // The stem alone does not count as numbered: once btn0000 exists, a plain btn is left out
        // of the result too.
        const bool digits = n.size() > stem.size() &&
                            std::all_of(n.begin() + static_cast<std::ptrdiff_t>(stem.size()), n.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        if (digits) exact.push_back(n);
    }
    // "btn" lists btn0000, btn0001 but not btnB0000 when numbered frames exist.
    return exact.empty() ? prefixed : exact;
}

// Gives up only the atlas's own share of the source. Textures handed out earlier hold theirs and
// keep working.
void TextureAtlas::dispose() { source_.reset(); }

} // namespace eng
