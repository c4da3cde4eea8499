#include "server/service/PngRecoder.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <vector>

namespace srv {

namespace {

uint32_t be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Inflates exactly `expected` bytes; none when the stream is shorter, longer or damaged.
std::optional<std::vector<unsigned char>> inflateExact(const std::string& z, size_t expected) {
    std::vector<unsigned char> out(expected + 1);
    z_stream s{};
    if (inflateInit(&s) != Z_OK) return std::nullopt;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
    s.avail_in = static_cast<uInt>(z.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&s, Z_FINISH);
    const size_t produced = out.size() - s.avail_out;
    inflateEnd(&s);
    if (rc != Z_STREAM_END || produced != expected) return std::nullopt;
    out.resize(expected);
    return out;
}

int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

std::optional<std::string> recodePng(std::string_view bytes, uint32_t maxSide) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 8 || std::memcmp(d, sig, 8) != 0) return std::nullopt;
    uint32_t w = 0, h = 0;
    int depth = 0, type = -1;
    std::string idat;
    std::vector<std::array<unsigned char, 4>> palette;
    bool ended = false;
    for (size_t pos = 8; pos + 12 <= n && !ended;) {
        const uint32_t len = be32(d + pos);
        if (len > n - pos - 12) return std::nullopt;
        const unsigned char* t = d + pos + 4;
        const unsigned char* data = d + pos + 8;
        if (crc32(0L, t, 4 + len) != be32(data + len)) return std::nullopt;
        if (std::memcmp(t, "IHDR", 4) == 0 && len == 13) {
            w = be32(data);
            h = be32(data + 4);
            depth = data[8];
            type = data[9];
            if (data[10] != 0 || data[11] != 0 || data[12] != 0) return std::nullopt;  // interlaced or unknown methods
        } else if (std::memcmp(t, "PLTE", 4) == 0) {
            if (len % 3 != 0 || len > 768) return std::nullopt;
            for (uint32_t i = 0; i < len; i += 3) palette.push_back({data[i], data[i + 1], data[i + 2], 255});
        } else if (std::memcmp(t, "tRNS", 4) == 0 && type == 3) {
            for (uint32_t i = 0; i < len && i < palette.size(); ++i) palette[i][3] = data[i];
        } else if (std::memcmp(t, "IDAT", 4) == 0) {
            idat.append(reinterpret_cast<const char*>(data), len);
        } else if (std::memcmp(t, "IEND", 4) == 0) {
            ended = true;
        }
        pos += 12 + size_t{len};
    }
    if (!ended || w == 0 || h == 0 || w > maxSide || h > maxSide || idat.empty()) return std::nullopt;
    int channels = 0;
    switch (type) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return std::nullopt;
    }
    const bool paletted = type == 3;
    if (paletted ? (depth != 1 && depth != 2 && depth != 4 && depth != 8) || palette.empty() : depth != 8) return std::nullopt;
    const size_t bits = static_cast<size_t>(channels) * static_cast<size_t>(depth);
    const size_t stride = (size_t{w} * bits + 7) / 8, bpp = std::max<size_t>(1, bits / 8);
    auto raw = inflateExact(idat, size_t{h} * (stride + 1));
    if (!raw) return std::nullopt;

    std::vector<unsigned char> prev(stride, 0), cur(stride);
    std::string pixels;
    pixels.reserve(size_t{h} * (size_t{w} * 4 + 1));
    for (uint32_t y = 0; y < h; ++y) {
        const unsigned char* row = raw->data() + size_t{y} * (stride + 1);
        const int filter = row[0];
        for (size_t x = 0; x < stride; ++x) {
            const int a = x >= bpp ? cur[x - bpp] : 0, b = prev[x], c = x >= bpp ? prev[x - bpp] : 0;
            int v = row[1 + x];
            switch (filter) {
            case 0: break;
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += paeth(a, b, c); break;
            default: return std::nullopt;
            }
            cur[x] = static_cast<unsigned char>(v & 0xFF);
        }
        pixels.push_back(0);  // rows written unfiltered
        for (uint32_t x = 0; x < w; ++x) {
            std::array<unsigned char, 4> px{};
            if (paletted) {
                const size_t bit = size_t{x} * static_cast<size_t>(depth);
                const int idx = (cur[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & ((1 << depth) - 1);
                if (static_cast<size_t>(idx) >= palette.size()) return std::nullopt;
                px = palette[static_cast<size_t>(idx)];
            } else {
                const unsigned char* s = cur.data() + size_t{x} * static_cast<size_t>(channels);
                if (channels == 1) px = {s[0], s[0], s[0], 255};
                if (channels == 2) px = {s[0], s[0], s[0], s[1]};
                if (channels == 3) px = {s[0], s[1], s[2], 255};
                if (channels == 4) px = {s[0], s[1], s[2], s[3]};
            }
            pixels.append(reinterpret_cast<const char*>(px.data()), 4);
        }
        std::swap(prev, cur);
    }

    uLongf zlen = compressBound(static_cast<uLong>(pixels.size()));
    std::string z(zlen, '\0');
    if (compress2(reinterpret_cast<Bytef*>(z.data()), &zlen, reinterpret_cast<const Bytef*>(pixels.data()),
                  static_cast<uLong>(pixels.size()), Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    z.resize(zlen);
    std::string out(reinterpret_cast<const char*>(sig), 8);
    std::string ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", "");
    return out;
}

} // namespace srv
