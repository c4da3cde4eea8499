#pragma once
// The table of built-in assets by name: pictures, atlas descriptions, bitmaps, sounds and the
// font, as the asset generator lists them in embeds.json beside the files.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Bitmap.h"

namespace vn {

class AssetEmbeds_1x {
public:
    // The folder the table is read from: AppLinks' assetDir, else the build's generated folder.
    static std::string folder();
    static bool has(const std::string& name);
    // Absolute path of the named asset; none when the table has no such name.
    static std::optional<std::string> pathOf(const std::string& name);
    // Every name of the table, sorted.
    static std::vector<std::string> names();

    static std::optional<eng::Bitmap> createBitmap(const std::string& name);
    static std::optional<std::string> createText(const std::string& name);
    static std::optional<std::vector<uint8_t>> createBytes(const std::string& name);
};

} // namespace vn
