// libFuzzer entry: any bytes through the checks and the re-encoding of a player's picture upload. Chunk checksums are set right first, so that mutations reach
// the decoder instead of stopping at the checksum test.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "server/service/PictureStore.h"

namespace {

// As for players' pictures.
constexpr uint32_t kMaxSide = 256;
constexpr size_t kMaxBytes = 131072;

uint32_t be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void fixChecksums(std::string& b) {
    for (size_t pos = 8; pos + 12 <= b.size();) {
        auto* d = reinterpret_cast<unsigned char*>(b.data()) + pos;
        const uint32_t len = be32(d);
        if (len > b.size() - pos - 12) return;
        const auto crc = static_cast<uint32_t>(crc32(0L, d + 4, 4 + len));
        for (int i = 0; i < 4; ++i) d[8 + len + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        pos += 12 + size_t{len};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    fixChecksums(bytes);
    const auto stored = srv::PictureStore::prepare(bytes, kMaxBytes, kMaxSide);
    if (!stored) return 0;
    // What the server stores passes its own checks and comes out of a second round unchanged.
    const auto info = srv::PictureStore::checkPng(*stored, kMaxSide);
    if (!info || info->width > kMaxSide || info->height > kMaxSide) __builtin_trap();
    const auto again = srv::PictureStore::prepare(*stored, kMaxBytes, kMaxSide);
    if (!again || *again != *stored) __builtin_trap();
    return 0;
}
