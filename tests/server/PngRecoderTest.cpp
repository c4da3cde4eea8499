// Uploaded pictures written anew: every layout libpng reads comes out as the same plain RGBA
// picture, and damaged data or pictures over the side limit are refused.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

#include "server/service/PngRecoder.h"

namespace {

// Most significant byte first, as PNG stores its integers: 300 goes out as 00 00 01 2C.
void put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}
// The checksum covers the type and the data but not the length, so those two are joined first and
// the length is written apart. Exactly four characters of the type are read.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
std::string deflateAll(const std::string& raw) {
    // compressBound gives the largest size the result can take. compress2 then lowers n to the
    // bytes really written, and the string is cut to that; otherwise zero bytes would trail the
    // stream inside IDAT.
    uLongf n = compressBound(static_cast<uLong>(raw.size()));
    std::string z(n, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    z.resize(n);
    return z;
}
// A PNG made by hand from already filtered rows, for data no encoder would write.
std::string png(uint32_t w, uint32_t h, int depth, int type, const std::string& rows, const std::string& extra = "") {
    std::string out("\x89PNG\r\n\x1a\n", 8), ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr += static_cast<char>(depth);
    ihdr += static_cast<char>(type);
    // Compression, filter and interlace method, all zero: pictures built here are never
    // interlaced. The explicit length 3 keeps the zero bytes, which would otherwise end the
    // literal.
    ihdr += std::string("\0\0\0", 3);
    chunk(out, "IHDR", ihdr);
    // A palette and its transparency must stand between IHDR and IDAT, so the caller's ready-made
    // chunks go in here.
    out += extra;
    // Planted in each handmade picture so that a test can see the recoder drop it.
    chunk(out, "tEXt", std::string("Comment\0kept nowhere", 20));
    // The rows are packed as given, without comparing them to w, h or depth. That is what lets a
    // case leave out a row or use a filter number that does not exist.
    chunk(out, "IDAT", deflateAll(rows));
    chunk(out, "IEND", "");
    return out;
}

// libpng hands over the output piece by piece; the io pointer is the string that encoded() passed
// to png_set_write_fn.
void appendBytes(png_structp p, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
}
// A string needs no flushing, but with a null callback libpng would fall back to its own flush,
// which takes the io pointer for a FILE.
void flushNothing(png_structp) {}

// A PNG written by libpng in any layout: rows of samples of `depth` bits, big-endian.
std::string encoded(uint32_t w, uint32_t h, int depth, int colorType, int interlace, const std::vector<std::string>& rows) {
    std::string out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    // libpng reports errors by jumping back to this point. The empty string returned then is what
    // the layout test checks for before it recodes.
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        return {};
    }
    png_set_write_fn(p, &out, appendBytes, flushNothing);
    png_set_IHDR(p, info, w, h, depth, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    std::vector<png_bytep> pointers;
    // The pointers lead into the caller's strings, which must live until the picture is written.
    // The cast is there only because libpng's signature is not const; it reads the rows.
    // png_write_image makes the Adam7 passes itself, so rows are given whole even for interlaced
    // output.
    for (const auto& r : rows) pointers.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(r.data())));
    png_write_image(p, pointers.data());
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return out;
}

// The RGBA pixels of a PNG as libpng reads them; empty when it cannot.
std::string pixelsOf(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    // Asks for 8-bit RGBA with colour not multiplied by alpha, whatever the file holds. A fully
    // clear white pixel therefore stays ff ff ff 00 and can be compared exactly.
    image.format = PNG_FORMAT_RGBA;
    std::string px(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) return {};
    return px;
}

// The chunk names of a PNG, in order.
std::vector<std::string> chunksOf(const std::string& p) {
    std::vector<std::string> names;
    // Starts behind the 8-byte signature. A chunk takes 12 bytes besides its data: length, type
    // and checksum of 4 each. The loop ends when fewer than 12 are left.
    for (size_t pos = 8; pos + 12 <= p.size();) {
        const auto* d = reinterpret_cast<const unsigned char*>(p.data()) + pos;
        const uint32_t len = (uint32_t{d[0]} << 24) | (uint32_t{d[1]} << 16) | (uint32_t{d[2]} << 8) | d[3];
        names.push_back(p.substr(pos + 4, 4));
        pos += 12 + len;
    }
    return names;
}

// 2 x 2: red, half-clear green / blue, clear white.
const std::string kWant = std::string("\xff\x00\x00\xff\x00\xff\x00\x80\x00\x00\xff\xff\xff\xff\xff\x00", 16);

std::string twice(const std::string& bytes) {
    std::string out;
    for (char c : bytes) out += std::string(2, c);  // 8-bit v as 16-bit v * 257
    return out;
}

TEST(PngRecoder, EveryLayoutBecomesThePlainRgbaPicture) {
    struct Case {
        const char* name;
        std::string input;
    };
    // Sub adds the byte one pixel to the left: 01+ff=00, ff+00=ff, 00+00=00, 81+ff=80 modulo 256,
    // the half-clear green. Up adds the byte above: in the second row 01+ff=00 and ff+00=ff give
    // blue, and the last alpha 80+80 wraps to 00.
    const std::string rgbaSub = std::string("\x01\xff\x00\x00\xff\x01\xff\x00\x81", 9) +  // Sub filter
                                std::string("\x02\x01\x00\xff\x00\xff\x00\xff\x80", 9);   // Up filter
    std::string plte, trns;
    // Entries 0 to 3 are red, green, blue and white, and tRNS gives them the alphas ff, 80, ff and
    // 00, so the indexes in order spell out kWant. In the rows, 0x10 is 00 01 in its top bits and
    // 0xb0 is 10 11; the low four bits only fill the byte.
    chunk(plte, "PLTE", std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12));
    chunk(trns, "tRNS", std::string("\xff\x80\xff\x00", 4));
    const std::string palette2bit = std::string("\x00\x10", 2) + std::string("\x00\xb0", 2);  // indexes 0 1 / 2 3
    const std::vector<std::string> rows = {kWant.substr(0, 8), kWant.substr(8, 8)};
    const Case cases[] = {
        {"RGBA with Sub and Up filters", png(2, 2, 8, 6, rgbaSub)},
        {"2-bit palette with transparency", png(2, 2, 2, 3, palette2bit, plte + trns)},
        {"interlaced", encoded(2, 2, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, rows)},
        {"16-bit", encoded(2, 2, 16, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, {twice(rows[0]), twice(rows[1])})},
        {"16-bit interlaced", encoded(2, 2, 16, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, {twice(rows[0]), twice(rows[1])})},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.input.empty()) << c.name;
        auto out = srv::recodePng(c.input, 256);
        ASSERT_TRUE(out) << c.name;
        EXPECT_EQ(pixelsOf(*out), kWant) << c.name;
        // Nothing of the upload but its pixels: no text, no second picture.
        const auto chunks = chunksOf(*out);
        ASSERT_FALSE(chunks.empty()) << c.name;
        EXPECT_EQ(chunks.front(), "IHDR") << c.name;
        EXPECT_EQ(chunks.back(), "IEND") << c.name;
        for (const auto& name : chunks) EXPECT_NE(name, "tEXt") << c.name;
        // Recoding its own output must give the same bytes again, so a picture that passes through
        // twice does not change.
        EXPECT_EQ(srv::recodePng(*out, 256), out) << c.name;
    }
    // Grey and RGB come out opaque; a larger interlaced picture keeps every pixel in place.
    EXPECT_EQ(pixelsOf(*srv::recodePng(png(1, 1, 8, 0, std::string("\0\x40", 2)), 256)), std::string("\x40\x40\x40\xff", 4));
    std::vector<std::string> big;
    std::string want;
    // The first two samples name the column and the row, so a misplaced pixel shows. The largest
    // values, 10*20=200 and 12*19=228, still fit a byte. 11 x 13 is no multiple of Adam7's 8 x 8
    // pattern, so the passes end in partial blocks.
    for (uint32_t y = 0; y < 13; ++y) {
        std::string row;
        for (uint32_t x = 0; x < 11; ++x) row += {static_cast<char>(x * 20), static_cast<char>(y * 19), static_cast<char>(x ^ y)};
        big.push_back(row);
        for (uint32_t x = 0; x < 11; ++x) want += row.substr(x * 3, 3) + "\xff";
    }
    auto rgb = srv::recodePng(encoded(11, 13, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, big), 256);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(pixelsOf(*rgb), want);
}

TEST(PngRecoder, RefusesWhatItCannotReadWholeOrWhatIsTooLarge) {
    const std::string row = std::string("\0\x01\x02\x03", 4);
    struct Case {
        const char* name;
        std::string input;
    };
    // Each input is wrong in one way: two rows promised and one delivered, filter 5 where PNG
    // defines 0 to 4, or a side of 300 or 257 against the limit of 256. The wide row has 301 bytes
    // because the filter byte comes before its 300 pixels.
    const Case cases[] = {
        {"missing row", png(1, 2, 8, 2, row)},
        {"unknown filter", png(1, 1, 8, 2, std::string("\x05\x01\x02\x03", 4))},
        {"palette without PLTE", png(1, 1, 8, 3, std::string("\0\0", 2))},
        {"too wide", png(300, 1, 8, 0, std::string(301, '\0'))},
        {"too tall, interlaced", encoded(1, 257, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_ADAM7, std::vector<std::string>(257, "x"))},
        {"not a PNG", std::string("GIF89a")},
        {"nothing", std::string()},
    };
    for (const auto& c : cases) EXPECT_FALSE(srv::recodePng(c.input, 256)) << c.name;
    // A flipped byte breaks a chunk's checksum.
    std::string damaged = png(1, 1, 8, 2, row);
    // IEND takes the last 12 bytes and IDAT's checksum the 4 before them, so 20 from the end is
    // still compressed data, the first byte of zlib's own checksum. The header and the chunk
    // lengths stay intact.
    damaged[damaged.size() - 20] ^= 0x40;
    EXPECT_FALSE(srv::recodePng(damaged, 256));
}

} // namespace
