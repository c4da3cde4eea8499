/*
 * Turns a PNG file into an RGBA bitmap in three passes: it walks the chunks, checking each CRC and
 * gathering the compressed data, inflates that data in one go, then undoes the row filters from
 * top to bottom. Each row is rebuilt from the finished row above it, so rows cannot be decoded out
 * of order. A problem found on the way ends the decoding with nullopt and a message that starts
 * with the file name.
 */
#include "PngReader.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace testutil {
namespace {

// PNG numbers are big-endian. The bytes are widened before shifting because a byte of 128 or more
// shifted by 24 would overflow a signed int.
uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// Picks whichever of left, above and upper left is nearest to a + b - c. With 10, 20 and 10 the
// estimate is 20, so the value above is chosen. Ties go to left, then above, and that order must
// stay or the decoded pixels change.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

} // namespace

std::optional<eng::Bitmap> readPng(const std::filesystem::path& path, std::string* error) {
    // The message is stored only if the caller passed a place for it.
    auto failWith = [&](const std::string& msg) -> std::optional<eng::Bitmap> {
        if (error) *error = path.filename().string() + ": " + msg;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return failWith("cannot open");
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const uint8_t sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (data.size() < 8 || std::memcmp(data.data(), sig, 8) != 0) return failWith("not a PNG");

    uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<uint8_t> idat;
    bool ended = false;
    // Twelve bytes are the length, type and CRC that surround each chunk body.
    for (size_t pos = 8; pos + 12 <= data.size();) {
        const uint32_t len = be32(&data[pos]);
        if (pos + 12 + size_t(len) > data.size()) return failWith("truncated chunk");
        const std::string type(reinterpret_cast<const char*>(&data[pos + 4]), 4);
        const uint8_t* body = &data[pos + 8];
        // The CRC covers the type and the body but not the length field, hence the start at pos +
        // 4 and len + 4 bytes.
        if (uint32_t(crc32(crc32(0, nullptr, 0), &data[pos + 4], len + 4)) != be32(body + len))
            return failWith("bad CRC in " + type);
        if (type == "IHDR") {
            if (len < 13) return failWith("short IHDR");
            width = be32(body);
            height = be32(body + 4);
            if (body[8] != 8 || body[12] != 0) return failWith("unsupported depth or interlace");
            if (body[9] == 6) channels = 4;
            else if (body[9] == 2) channels = 3;
            else return failWith("unsupported colour type");
        } else if (type == "IDAT") {
            // The chunks are pieces of one zlib stream and have to be joined before inflating.
            idat.insert(idat.end(), body, body + len);
        } else if (type == "IEND") {
            ended = true;
            break;
        }
        pos += 12 + len;
    }
    if (!ended || width == 0 || height == 0 || channels == 0) return failWith("missing IHDR, IDAT or IEND");

    const size_t stride = size_t(width) * channels;
    // Each row has one filter byte in front: 10 RGBA pixels give a stride of 40 and 41 bytes per
    // row.
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf rawLen = raw.size();
    if (uncompress(raw.data(), &rawLen, idat.data(), idat.size()) != Z_OK || rawLen != raw.size())
        return failWith("bad image data");

    eng::Bitmap bmp{int(width), int(height)};
    // Above the first row, the format counts every byte as zero.
    std::vector<uint8_t> prev(stride, 0), cur(stride);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* src = &raw[y * (stride + 1) + 1];
        for (size_t i = 0; i < stride; ++i) {
            // Left means the same channel one pixel back, so the offset is the channel count; the
            // first pixel of a row has zero there.
            const int a = i >= size_t(channels) ? cur[i - channels] : 0;
            const int b = prev[i];
            const int c = i >= size_t(channels) ? prev[i - channels] : 0;
            int v = src[i];
            switch (filter) {
            case 0: break;
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += paeth(a, b, c); break;
            default: return failWith("bad filter");
            }
            // Sums wrap modulo 256: 200 + 100 is 300 and is stored as 44.
            cur[i] = uint8_t(v);
        }
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = bmp.at(int(x), int(y));
            p[0] = cur[x * channels];
            p[1] = cur[x * channels + 1];
            p[2] = cur[x * channels + 2];
            p[3] = channels == 4 ? cur[x * channels + 3] : 255;
        }
        // The finished row becomes the reference for the next one; the old buffer is fully
        // overwritten.
        std::swap(prev, cur);
    }
    return bmp;
}

} // namespace testutil
