#pragma once
// Picture caches: files in private storage ("com.ulo.rozev." + name) or in a folder of the shared
// external cache. A name from the server is reduced to [A-Za-z0-9._-] without a leading dot, so a
// cached file never leaves its folder; pictures are read back with the same size limits as
// downloads. Writes that fail are ignored by the callers.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Bitmap.h"
#include "engine/picture/PictureCodec.h"

namespace vn {

class PictureCache {
public:
    enum class Encoding { Png, Jpeg90 };
    // The device folder the external caches lie under (mapped to a configured folder).
    static inline const std::string EXTERNAL_ROOT = "/sdcard/.dazudiruz_cache/";

    // Private storage: prefix + name, PNG.
    static PictureCache inPrivate(std::string prefix);
    // The external cache: EXTERNAL_ROOT + folder ("com.ulo.housead/.img/") + prefix + name.
    static PictureCache inExternal(std::string folder, std::string prefix, Encoding encoding);

    static std::string safeName(std::string_view outside);
    // Size limits for server pictures (banners, notices, ads), downloaded or cached.
    static const eng::DecodeLimits& limits();

    // The cache's file name for a picture name (prefix + safe name, at most 200 bytes).
    std::string fileName(std::string_view picture) const;
    // Where it lies; none without private storage or an external folder for EXTERNAL_ROOT.
    std::optional<std::filesystem::path> pathOf(std::string_view picture) const;
    bool exists(std::string_view picture) const;
    // None when absent, too large or not a picture.
    std::optional<eng::Bitmap> read(std::string_view picture) const;
    // False when it was not written.
    bool write(std::string_view picture, const eng::Bitmap& bitmap) const;

private:
    PictureCache(bool external, std::string folder, std::string prefix, Encoding encoding)
        : external_(external), folder_(std::move(folder)), prefix_(std::move(prefix)), encoding_(encoding) {}

    bool external_;
    std::string folder_;
    std::string prefix_;
    Encoding encoding_;
};

} // namespace vn
