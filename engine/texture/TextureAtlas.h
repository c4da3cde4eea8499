#pragma once
// One PNG holding many sub-textures, described by an XML file of our own format:
//
//   <TextureAtlas imagePath="x.png">
//     <SubTexture name="xBtn0000" x="0" y="0" width="10" height="10"
//                 [rotated="true"] [frameX="-1" frameY="-1" frameWidth="12" frameHeight="12"]/>
//   </TextureAtlas>
//
// x, y: top-left of the stored pixels in the image. width, height: the stored picture's own (upright)
// size; when rotated="true" the picture is stored turned 90 degrees clockwise, so it covers height x width
// pixels of the image. frameX/frameY (zero or negative) place a trimmed picture inside its full
// frameWidth x frameHeight rectangle: the stored pixels start at (-frameX, -frameY) of the frame.
// Numbers are image pixels; the atlas scale (pixels per point) turns them into points.
// Names ending in digits form a stem ("xBtn" for "xBtn0000", "xBtn0001"): getTextures(stem) lists them
// sorted by name (the frames of a movie clip).
#include "engine/core/Bitmap.h"
#include "engine/texture/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class TextureAtlas {
public:
    // Null when the XML cannot be parsed or the picture is empty (logged).
    static std::unique_ptr<TextureAtlas> load(const Bitmap& png, const std::string& xml, double scale = 1.0);
    static std::unique_ptr<TextureAtlas> load(Bitmap&& png, const std::string& xml, double scale = 1.0);
    // Over pixels already shared with others (a cached picture): the atlas holds the same source.
    static std::unique_ptr<TextureAtlas> load(std::shared_ptr<TextureSource> source, const std::string& xml,
                                              double scale = 1.0);
    // From files: a PNG and its XML description. Null on failure (logged).
    static std::unique_ptr<TextureAtlas> loadFiles(const std::string& pngPath, const std::string& xmlPath,
                                                   double scale = 1.0);

    // Exact name; nullopt when missing.
    std::optional<Texture> findTexture(const std::string& name) const;
    // Exact name; a missing name logs once and returns a placeholder.
    std::optional<Texture> getTexture(const std::string& name) const;
    // The texture, or a placeholder (never empty).
    Texture texture(const std::string& name) const;
    // The frames of a stem (stem + digits), sorted by name; when there are none, every name starting
    // with it. Nothing at all: one placeholder (logged once).
    std::vector<Texture> getTextures(const std::string& stem) const;
    // The names getTextures would use (empty when none).
    std::vector<std::string> getNames(const std::string& stem = "") const;
    bool has(const std::string& name) const { return regions_.count(name) != 0; }
    size_t size() const { return regions_.size(); }
    const std::string& imagePath() const { return imagePath_; }

    // Drops the atlas's hold on its pixels; textures still shown by images stay alive.
    void dispose();
    bool isDisposed() const { return source_ == nullptr; }

private:
    struct Region {
        Rect rect;
        bool rotated = false;
        std::optional<Rect> frame;
    };
    std::shared_ptr<TextureSource> source_;
    std::map<std::string, Region> regions_;   // sorted: stems come out in name order
    double scale_ = 1.0;
    std::string imagePath_;
};

} // namespace eng
