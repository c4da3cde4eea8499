// Uploaded pictures written anew: every supported layout comes out as the same plain RGBA
// picture, and damaged or unsupported data is refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "server/service/PngRecoder.h"

namespace {

void put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
std::string deflateAll(const std::string& raw) {
    uLongf n = compressBound(static_cast<uLong>(raw.size()));
    std::string z(n, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    z.resize(n);
    return z;
}
// A PNG of the given layout from already filtered rows.
std::string png(uint32_t w, uint32_t h, int depth, int type, const std::string& rows, const std::string& extra = "",
                int interlace = 0) {
    std::string out("\x89PNG\r\n\x1a\n", 8), ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr += static_cast<char>(depth);
    ihdr += static_cast<char>(type);
    ihdr += std::string("\0\0", 2);
    ihdr += static_cast<char>(interlace);
    chunk(out, "IHDR", ihdr);
    out += extra;
    chunk(out, "tEXt", std::string("Comment\0kept nowhere", 20));
    chunk(out, "IDAT", deflateAll(rows));
    chunk(out, "IEND", "");
    return out;
}

// The RGBA rows of a recoded picture, and the names of its chunks.
std::string pixelsOf(const std::string& p, std::vector<std::string>* chunks) {
    std::string idat;
    for (size_t pos = 8; pos + 12 <= p.size();) {
        const auto* d = reinterpret_cast<const unsigned char*>(p.data()) + pos;
        const uint32_t len = (uint32_t{d[0]} << 24) | (uint32_t{d[1]} << 16) | (uint32_t{d[2]} << 8) | d[3];
        chunks->push_back(p.substr(pos + 4, 4));
        if (chunks->back() == "IDAT") idat += p.substr(pos + 8, len);
        pos += 12 + len;
    }
    std::string raw(4096, '\0');
    uLongf n = raw.size();
    uncompress(reinterpret_cast<Bytef*>(raw.data()), &n, reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size()));
    raw.resize(n);
    return raw;
}

const std::string kWant = std::string("\0", 1) + std::string("\xff\x00\x00\xff\x00\xff\x00\x80", 8) + std::string("\0", 1) +
                          std::string("\x00\x00\xff\xff\xff\xff\xff\x00", 8);

TEST(PngRecoder, EveryLayoutBecomesThePlainRgbaPicture) {
    struct Case {
        const char* name;
        std::string input;
    };
    // 2 x 2: red, half-clear green / blue, clear white.
    const std::string rgbaSub = std::string("\x01\xff\x00\x00\xff\x01\xff\x00\x81", 9) +  // Sub filter
                                std::string("\x02\x01\x00\xff\x00\xff\x00\xff\x80", 9);   // Up filter
    std::string plte, trns;
    chunk(plte, "PLTE", std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12));
    chunk(trns, "tRNS", std::string("\xff\x80\xff\x00", 4));
    const std::string palette2bit = std::string("\x00\x10", 2) + std::string("\x00\xb0", 2);  // indexes 0 1 / 2 3
    const Case cases[] = {{"RGBA with Sub and Up filters", png(2, 2, 8, 6, rgbaSub)},
                          {"2-bit palette with transparency", png(2, 2, 2, 3, palette2bit, plte + trns)}};
    for (const auto& c : cases) {
        auto out = srv::recodePng(c.input, 256);
        ASSERT_TRUE(out) << c.name;
        std::vector<std::string> chunks;
        EXPECT_EQ(pixelsOf(*out, &chunks), kWant) << c.name;
        EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"})) << c.name;
        EXPECT_EQ(srv::recodePng(*out, 256), out) << c.name;
    }
    // Grey and RGB come out opaque.
    auto grey = srv::recodePng(png(1, 1, 8, 0, std::string("\0\x40", 2)), 256);
    ASSERT_TRUE(grey);
    std::vector<std::string> chunks;
    EXPECT_EQ(pixelsOf(*grey, &chunks), std::string("\0\x40\x40\x40\xff", 5));
}

TEST(PngRecoder, RefusesWhatItCannotReadWhole) {
    const std::string row = std::string("\0\x01\x02\x03", 4);
    struct Case {
        const char* name;
        std::string input;
    };
    std::string truncated = png(1, 2, 8, 2, row);  // one row of two
    const Case cases[] = {
        {"missing row", truncated},
        {"interlaced", png(1, 1, 8, 2, row, "", 1)},
        {"unknown filter", png(1, 1, 8, 2, std::string("\x05\x01\x02\x03", 4))},
        {"16-bit", png(1, 1, 16, 2, std::string("\0\0\0\0\0\0\0", 7))},
        {"palette without PLTE", png(1, 1, 8, 3, std::string("\0\0", 2))},
        {"too wide", png(300, 1, 8, 0, std::string(301, '\0'))},
        {"not a PNG", std::string("GIF89a")},
    };
    for (const auto& c : cases) EXPECT_FALSE(srv::recodePng(c.input, 256)) << c.name;
    // A flipped byte breaks a chunk's checksum.
    std::string damaged = png(1, 1, 8, 2, row);
    damaged[damaged.size() - 20] ^= 0x40;
    EXPECT_FALSE(srv::recodePng(damaged, 256));
}

} // namespace
