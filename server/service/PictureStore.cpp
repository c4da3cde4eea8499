/*
 * Checks, re-encodes, stores and removes players' PNG pictures. An upload passes through
 * prepare(), which runs the structural check before the decoder, and store() then writes only the
 * re-encoded bytes under a random name. The path that store() returns is the form remove()
 * accepts, so the two must change together. Failures come back as an empty optional, and remove()
 * reports nothing.
 */
#include "server/service/PictureStore.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "server/service/PngRecoder.h"
#include "server/util/SecureRandom.h"

namespace srv {

namespace {

// Shared by store() and remove(); changing it makes remove() ignore pictures stored with the old
// length.
constexpr size_t kNameChars = 24;

// The table-driven CRC-32 that PNG uses, its table built once on first call. Inverting on entry
// and exit lets an earlier result be passed as `crc` to continue over more data.
uint32_t crc32(const unsigned char* p, size_t n, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG numbers are big-endian. Each byte is widened first, since shifting a promoted int by 24
// could overflow its sign bit.
uint32_t be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

} // namespace

std::optional<PngInfo> PictureStore::checkPng(std::string_view bytes, uint32_t maxSide) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // The smallest size to go on with: 8 bytes of signature, 25 of IHDR (12 around 13 of data) and
    // 12 for an empty IEND.
    if (n < 8 + 25 + 12 || std::memcmp(d, sig, 8) != 0) return std::nullopt;
    size_t pos = 8;
    PngInfo info;
    bool first = true, sawData = false;
    while (pos + 12 <= n) {
        const uint32_t len = be32(d + pos);
        // The loop condition keeps n - pos - 12 from wrapping below zero, so a huge length is
        // refused before anything is read with it.
        if (len > n - pos - 12) return std::nullopt;
        const unsigned char* type = d + pos + 4;
        // The checksum covers the type and the data, but not the length field.
        if (crc32(type, 4 + size_t{len}) != be32(d + pos + 8 + len)) return std::nullopt;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) return std::nullopt;
            info.width = be32(d + pos + 8);
            info.height = be32(d + pos + 12);
            if (info.width == 0 || info.height == 0 || info.width > maxSide || info.height > maxSide) return std::nullopt;
            first = false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // IEND must close the data exactly and follow at least one IDAT; bytes after it refuse
            // the picture.
            return sawData && pos + 12 + len == n ? std::optional<PngInfo>(info) : std::nullopt;
        }
        pos += 12 + size_t{len};
    }
    return std::nullopt;
}

std::optional<std::string> PictureStore::prepare(std::string_view bytes, size_t maxBytes, uint32_t maxSide) {
    // The structure first: the decoder then never sees a chunk longer than the upload.
    if (bytes.size() > maxBytes || !checkPng(bytes, maxSide)) return std::nullopt;
    // Served as the server wrote it, not as it came.
    return recodePng(bytes, maxSide);
}

std::optional<std::string> PictureStore::store(std::string_view upload, size_t maxBytes, uint32_t maxSide) const {
    const auto recoded = prepare(upload, maxBytes, maxSide);
    if (!recoded) return std::nullopt;
    const std::string_view bytes = *recoded;
    auto name = SecureRandom::token(kNameChars, kAlnum);
    if (!name) return std::nullopt;
    *name += ".png";
    std::error_code ec;
    // An error here is not tested, since a missing directory makes the write below fail.
    std::filesystem::create_directories(dir_, ec);
    // Written under a temporary name in the same directory and then renamed, so the final name
    // never shows a half-written picture. The inner block closes the stream before the rename.
    const auto tmp = dir_ / ("." + *name + ".tmp");
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    }
    std::filesystem::rename(tmp, dir_ / *name, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return std::nullopt;
    }
    return "/" + *name;
}

void PictureStore::remove(const std::string& picturePath) const {
    // "/", the random name, ".png": nothing else names a file of ours.
    if (picturePath.size() != 1 + kNameChars + 4 || picturePath[0] != '/' || !picturePath.ends_with(".png")) return;
    const std::string name = picturePath.substr(1);
    // Letters and digits only, so no separator or dot in the name can lead out of dir_.
    for (size_t i = 0; i < kNameChars; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return;
    std::error_code ec;
    std::filesystem::remove(dir_ / name, ec);
}

} // namespace srv
