/*
 * Collects entries in memory and has libzip write them into a growable memory source, whose bytes
 * finish then reads back. finish changes nothing in the object, so it can be called again after
 * more add calls.
 */
#include "engine/archive/ZipWriter.h"

#include <zip.h>

#include <cstdio>

#include "engine/storage/Storage.h"

namespace eng {

void ZipWriter::add(std::string name, std::vector<uint8_t> bytes, bool compress) {
    entries_.push_back({std::move(name), std::move(bytes), compress});
}

void ZipWriter::add(std::string name, const std::string& text, bool compress) {
    add(std::move(name), std::vector<uint8_t>(text.begin(), text.end()), compress);
}

std::optional<std::vector<uint8_t>> ZipWriter::finish() const {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) {
        zip_error_fini(&err);
        return std::nullopt;
    }
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    if (!za) {
        zip_source_free(src);
        return std::nullopt;
    }
    // The archive owns src and releases it in zip_close or zip_discard. This extra reference keeps
    // it readable afterwards, and each path below must give it back with zip_source_free.
    zip_source_keep(src);
    bool ok = true;
    for (const auto& e : entries_) {
        // The 0 leaves the buffer with entries_; libzip reads it during zip_close, so it must stay
        // untouched until then.
        zip_source_t* s = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry instead of failing.
        const zip_int64_t i = s ? zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (i < 0) {
            if (s) zip_source_free(s);
            ok = false;
            break;
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(i), e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    if (!ok) {
        zip_discard(za);
        zip_source_free(src);
        return std::nullopt;
    }
    if (zip_close(za) != 0) {
        // A failed zip_close leaves the archive open, so it needs discarding too.
        zip_discard(za);
        zip_source_free(src);
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> out;
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        if (size >= 0) {
            std::vector<uint8_t> bytes(static_cast<size_t>(size));
            if (size == 0 || zip_source_read(src, bytes.data(), bytes.size()) == size) out = std::move(bytes);
        }
        zip_source_close(src);
    }
    zip_source_free(src);
    return out;
}

bool ZipWriter::writeTo(const std::filesystem::path& path) const {
    auto bytes = finish();
    return bytes && writeFileAtomic(path, *bytes);
}

} // namespace eng
