/*
 * Stores pictures as encoded files and decodes them again on reading. fileName turns a picture's
 * name into a file name and pathOf places it in private storage or the external folder; exists,
 * read and write all build on these, so they agree on the file.
 */
#include "util/PictureCache.h"

#include "AppLinks.h"
#include "engine/storage/ExternalFolders.h"
#include "engine/storage/Storage.h"

namespace vn {

namespace {
// Room for the temporary name of an atomic write within the file system's 255 bytes.
constexpr size_t kMaxFileName = 200;
} // namespace

PictureCache PictureCache::inPrivate(std::string prefix) { return PictureCache(false, "", std::move(prefix), Encoding::Png); }

PictureCache PictureCache::inExternal(std::string folder, std::string prefix, Encoding encoding) {
    return PictureCache(true, std::move(folder), std::move(prefix), encoding);
}

std::string PictureCache::safeName(std::string_view outside) { return eng::Storage::plainNameFrom(outside); }

// Built once: at most 4 MiB of file (4,194,304 bytes) and 2048 pixels a side.
const eng::DecodeLimits& PictureCache::limits() {
    static const eng::DecodeLimits l = [] {
        eng::DecodeLimits d;
        d.maxBytes = 4ull << 20;
        d.maxSide = 2048;
        d.maxPixels = 2048ull * 2048;
        return d;
    }();
    return l;
}

std::string PictureCache::fileName(std::string_view picture) const {
    std::string name = prefix_ + safeName(picture);
    // The end is cut off: after a 10-byte prefix, 190 bytes of the safe name remain.
    if (name.size() > kMaxFileName) name.resize(kMaxFileName);
    return name;
}

std::optional<std::filesystem::path> PictureCache::pathOf(std::string_view picture) const {
    const AppLinks& links = AppLinks::getInstance();
    if (!external_) return links.storage ? links.storage->pathOf(fileName(picture)) : std::nullopt;
    if (!links.externalFolders) return std::nullopt;
    auto root = links.externalFolders->folderOf(EXTERNAL_ROOT);
    if (!root) return std::nullopt;
    return *root / std::filesystem::path(folder_) / fileName(picture);
}

bool PictureCache::exists(std::string_view picture) const {
    const auto path = pathOf(picture);
    // With an error code, a failed lookup counts as absent instead of throwing.
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<eng::Bitmap> PictureCache::read(std::string_view picture) const {
    const auto path = pathOf(picture);
    if (!path) return std::nullopt;
    // The byte limit applies before decoding, and the decoder then checks the picture's
    // dimensions.
    const auto bytes = eng::readFile(*path, limits().maxBytes);
    if (!bytes) return std::nullopt;
    return eng::decodePicture(*bytes, limits());
}

bool PictureCache::write(std::string_view picture, const eng::Bitmap& bitmap) const {
    const auto bytes = encoding_ == Encoding::Png ? eng::encodePng(bitmap) : eng::encodeJpeg(bitmap, 90);
    if (!bytes) return false;
    // Private files are written by name through Storage, external ones by full path.
    if (!external_) {
        eng::Storage* s = AppLinks::getInstance().storage;
        return s && s->writeBytes(fileName(picture), *bytes);
    }
    const auto path = pathOf(picture);
    return path && eng::writeFileAtomic(*path, *bytes, false, false);
}

} // namespace vn
