#pragma once
// Packs named pictures into one atlas picture and writes it as PNG plus the atlas XML the engine reads:
//   <TextureAtlas imagePath="x.png"><SubTexture name=".." x y width height [frameX frameY frameWidth frameHeight]/>
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gen {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct PackedImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct PackedRect {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;           // region in the atlas
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0; // set when trimmed
    bool trimmed = false;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<PackedRect> rects; // in the order the pictures were added
};

class AtlasPacker {
public:
    struct Options {
        int maxSize = 4096; // longest side allowed
        int padding = 2;    // transparent pixels between pictures
        bool trim = false;  // cut transparent borders, recorded as frameX/frameY
    };

    AtlasPacker() = default;
    explicit AtlasPacker(Options options) : options_(options) {}

    // Copies the surface (must be CAIRO_FORMAT_ARGB32); false when the format is wrong or the name is taken.
    bool add(const std::string& name, cairo_surface_t* surface);
    bool add(PackedImage image);

    size_t size() const { return images_.size(); }
    bool contains(const std::string& name) const;

    // Places every picture; empty optional-like result (width 0) when they do not fit in maxSize.
    AtlasLayout pack() const;

    // Packs and writes <pngPath> and <xmlPath>; imagePath in the XML is pngPath's file name.
    bool write(const std::filesystem::path& pngPath, const std::filesystem::path& xmlPath,
               std::string* error = nullptr) const;

private:
    Options options_;
    std::vector<PackedImage> images_;
};

// Helpers shared by the drawing modules.
PackedImage imageFromSurface(const std::string& name, cairo_surface_t* surface);
bool writePng(const std::filesystem::path& path, const PackedImage& image);

} // namespace gen
