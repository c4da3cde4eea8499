/*
 * Opens a zip archive from a byte buffer through libzip and hands out entries as memory copies.
 * fromFile goes through fromMemory, which checks the limits and builds a ZipReader only around an
 * open handle, so the other methods use za without a null check. has and read find entries through
 * locate, so the name rules apply before libzip is asked.
 */
#include "engine/archive/ZipReader.h"

#include <zip.h>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace eng {

struct ZipReader::Impl {
    std::vector<uint8_t> bytes;   // the archive; libzip reads it in place
    zip_t* za = nullptr;
    ArchiveLimits limits;
    // Runs before the members are destroyed, so libzip lets go of the buffer while bytes still
    // exists. Discarding closes the archive without writing anything.
    ~Impl() {
        if (za) zip_discard(za);
    }
    std::optional<zip_uint64_t> locate(std::string_view name) const {
        if (!isSafeEntryName(name)) return std::nullopt;
        // The name check has already refused zero bytes, so c_str() passes the whole name.
        const zip_int64_t i = zip_name_locate(za, std::string(name).c_str(), ZIP_FL_ENC_GUESS);
        if (i < 0) return std::nullopt;
        return static_cast<zip_uint64_t>(i);
    }
};

ZipReader::ZipReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipReader::~ZipReader() = default;

bool ZipReader::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > 1024 || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    // Checks each part between slashes. In "a/../b" the parts start at 0, 2 and 5, and the second
    // is refused; "a//b" fails on its empty part.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const auto part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    return true;
}

std::unique_ptr<ZipReader> ZipReader::fromMemory(std::vector<uint8_t> bytes, ArchiveLimits limits) {
    if (bytes.empty() || bytes.size() > limits.maxArchiveBytes) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->limits = limits;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &err);
    if (!src) {
        zip_error_fini(&err);
        return nullptr;
    }
    // On success the archive takes over src; on failure src still belongs to this function and is
    // freed below.
    impl->za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    zip_error_fini(&err);
    if (!impl->za) {
        zip_source_free(src);
        return nullptr;
    }
    const zip_int64_t n = zip_get_num_entries(impl->za, 0);
    // Returning here drops impl, whose destructor closes the archive.
    if (n < 0 || static_cast<uint64_t>(n) > limits.maxEntries) return nullptr;
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(impl)));
}

std::unique_ptr<ZipReader> ZipReader::fromFile(const std::filesystem::path& path, ArchiveLimits limits) {
    auto bytes = readFile(path, limits.maxArchiveBytes);
    if (!bytes) return nullptr;
    return fromMemory(std::move(*bytes), limits);
}

std::vector<std::string> ZipReader::names() const {
    std::vector<std::string> out;
    const zip_int64_t n = zip_get_num_entries(impl_->za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nm = zip_get_name(impl_->za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // The entry size is not looked at, so read may still refuse a listed name.
        if (nm && isSafeEntryName(nm)) out.emplace_back(nm);
    }
    return out;
}

bool ZipReader::has(std::string_view name) const { return impl_->locate(name).has_value(); }

std::optional<std::vector<uint8_t>> ZipReader::read(std::string_view name) const {
    const auto idx = impl_->locate(name);
    if (!idx) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(impl_->za, *idx, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    // Tested before the buffer is allocated, so a huge declared size cannot force a huge
    // allocation.
    if (st.size > impl_->limits.maxEntryBytes) {
        logWarn("archive: entry above the size cap refused");
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(impl_->za, *idx, 0);
    if (!f) return std::nullopt;
    std::vector<uint8_t> out(static_cast<size_t>(st.size));
    size_t got = 0;
    bool ok = true;
    while (got < out.size()) {
        const zip_int64_t r = zip_fread(f, out.data() + got, out.size() - got);
        // zip_fread may return less than asked, hence the loop; an end or error before the
        // declared size is filled fails the whole read.
        if (r <= 0) {
            ok = r == 0 && got == out.size();
            break;
        }
        got += static_cast<size_t>(r);
    }
    // The declared size must be the real one (and the checksum must hold, which libzip checks at the end).
    uint8_t extra;
    if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
    zip_fclose(f);
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::string> ZipReader::readText(std::string_view name) const {
    auto b = read(name);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

} // namespace eng
