/*
 * Builds small JPEG files in memory, byte by byte, and checks what ExifInfo reads from them.
 * JpegBuilder collects directory entries and out-of-line bytes, and build() lays them out behind
 * the JPEG and Exif headers in the chosen byte order. Offsets inside a file count from the TIFF
 * header, so a test computes them from the final number of entries before it adds the entries that
 * use them. The tests go from plain orientation lookups through value decoding and the Exif
 * sub-directory to cut and corrupted files.
 */
#include "util/exif/ExifInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using vn::ExifInfo;

namespace {

// One directory entry takes 12 bytes in the file: tag 2, type 2, count 4 and value field 4.
// extraOffset relies on that size.
struct Entry {
    uint16_t tag, type;
    uint32_t count;
    std::vector<uint8_t> value;   // raw value bytes, already in the file's byte order
};

// Builds FF D8 [APP0] FF E1 len "Exif\0\0" + TIFF with one primary directory (+ optional
// extra bytes appended after it, which out-of-line values point into).
class JpegBuilder {
public:
    explicit JpegBuilder(bool little) : le_(little) {}
    JpegBuilder& app0(bool plain = true) { app0_ = true; app0Plain_ = plain; return *this; }
    // The value is written as given, neither padded nor checked, so it must be exactly 4 bytes;
    // any other length would shift the entries after it and every offset. Use pad() for shorter
    // values.
    JpegBuilder& add(uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> v) {
        entries_.push_back({tag, type, count, std::move(v)});
        return *this;
    }
    // Type 3 is SHORT. Its two bytes sit at the start of the field in either byte order, so 6
    // becomes 06 00 00 00 in a little-endian file and 00 06 00 00 in a big-endian one.
    JpegBuilder& shortValue(uint16_t tag, uint16_t v) { return add(tag, 3, 1, pad(u16(v))); }
    std::vector<uint8_t> u16(uint16_t v) const {
        return le_ ? std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)} : std::vector<uint8_t>{uint8_t(v >> 8), uint8_t(v)};
    }
    std::vector<uint8_t> u32(uint32_t v) const {
        std::vector<uint8_t> b(4);
        // Byte i counts from the least significant, so big-endian files fill the array from the
        // back: 8 becomes 00 00 00 08.
        for (int i = 0; i < 4; ++i) b[le_ ? i : 3 - i] = uint8_t(v >> (8 * i));
        return b;
    }
    static std::vector<uint8_t> pad(std::vector<uint8_t> v) { v.resize(4, 0); return v; }
    // Offset (from the TIFF header) where extra data starts, once the directory has n entries.
    static uint32_t extraOffset(uint32_t n) { return 8 + 2 + 12 * n + 4; }
    JpegBuilder& extra(const std::vector<uint8_t>& b) { extra_.insert(extra_.end(), b.begin(), b.end()); return *this; }

    // Leaves the builder unchanged, so a test may build, add more and build again.
    std::vector<uint8_t> build() const {
        std::vector<uint8_t> tiff = le_ ? std::vector<uint8_t>{'I', 'I'} : std::vector<uint8_t>{'M', 'M'};
        append(tiff, u16(42));
        // The first directory starts right after the 8-byte header: two order letters, the number
        // 42 and this offset.
        append(tiff, u32(8));
        append(tiff, u16(uint16_t(entries_.size())));
        for (const auto& e : entries_) {
            append(tiff, u16(e.tag));
            append(tiff, u16(e.type));
            append(tiff, u32(e.count));
            append(tiff, e.value);
        }
        // A zero link to the next directory ends the chain. These 4 bytes are the last term in
        // extraOffset.
        append(tiff, u32(0));
        append(tiff, extra_);
        std::vector<uint8_t> out{0xFF, 0xD8};
        if (app0_) {
            // The segment length counts its own two bytes: 2 + 14 = 16 for the plain header, and
            // 24 filler bytes more make 40.
            out.insert(out.end(), {0xFF, 0xE0, 0x00, uint8_t(app0Plain_ ? 16 : 40)});
            out.insert(out.end(), {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
            if (!app0Plain_) out.insert(out.end(), 24, 0x55);   // a thumbnail in APP0
        }
        // Covers the length field itself, the six identifier bytes and the TIFF data, but not the
        // FF E1 marker. It is stored big-endian whatever the TIFF order, and has to fit 16 bits.
        const size_t len = 2 + 6 + tiff.size();
        out.insert(out.end(), {0xFF, 0xE1, uint8_t(len >> 8), uint8_t(len)});
        out.insert(out.end(), {'E', 'x', 'i', 'f', 0, 0});
        append(out, tiff);
        return out;
    }

private:
    static void append(std::vector<uint8_t>& a, const std::vector<uint8_t>& b) { a.insert(a.end(), b.begin(), b.end()); }
    bool le_;
    bool app0_ = false, app0Plain_ = true;
    std::vector<Entry> entries_;
    std::vector<uint8_t> extra_;
};

} // namespace

// An orientation of 1 is the answer whenever none can be read, so the refused inputs expect 1
// rather than an error.
TEST(ExifInfo, OrientationOfHandBuiltFiles) {
    struct Case { const char* what; std::vector<uint8_t> bytes; int want; };
    std::vector<Case> cases;
    for (bool le : {false, true})
        for (int o : {1, 3, 6, 8}) cases.push_back({"plain", JpegBuilder(le).shortValue(0x0112, uint16_t(o)).build(), o});
    cases.push_back({"JFIF then Exif", JpegBuilder(true).app0().shortValue(0x0112, 6).build(), 6});
    // The same Exif data as the case above, but behind a 40-byte APP0 segment; here the reader is
    // expected to give the default and not the stored 6.
    cases.push_back({"JFIF with thumbnail", JpegBuilder(true).app0(false).shortValue(0x0112, 6).build(), 1});
    cases.push_back({"no orientation", JpegBuilder(false).shortValue(0x0100, 640).build(), 1});
    // Orientation values run from 1 to 8, so 9 falls back to 1.
    cases.push_back({"orientation 9", JpegBuilder(false).shortValue(0x0112, 9).build(), 1});
    cases.push_back({"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 1});
    cases.push_back({"jpeg without exif", {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43}, 1});
    cases.push_back({"empty", {}, 1});
    for (const auto& c : cases) EXPECT_EQ(ExifInfo(c.bytes).orientation(), c.want) << c.what;
}

TEST(ExifInfo, EntriesAndValues) {
    JpegBuilder b(false);
    // The 8 must equal the number of add calls below. It gives 8 + 2 + 96 + 4 = 110, and another
    // entry would move all the out-of-line data by 12 bytes.
    const uint32_t x = JpegBuilder::extraOffset(8);
    b.add(0x0102, 3, 2, b.pad({0, 8, 0, 8}));               // SHORT x2 inside the field
    b.add(0x0112, 3, 1, b.pad(b.u16(0)));                    // Orientation 0: listed, not mapped
    b.add(0x00fe, 4, 1, b.u32(7));                           // unknown tag
    b.add(0x010f, 8, 1, b.u32(1));                           // type 8 is not a known type
    b.add(0x011a, 5, 1, b.u32(x));                           // RATIONAL 0/0
    b.add(0x011b, 5, 1, b.u32(x + 8));         // RATIONAL 1/0
    b.add(0x0101, 3, 3, b.u32(x + 16));        // SHORT x3 out of line
    b.add(0x0110, 2, 6, b.u32(x + 22));        // ASCII out of line
    // Extra data by distance from x: 0/0 at 0, 1/0 at 8, three SHORTs at 16 and the text at 22.
    // The order here must match the offsets in the entries above.
    auto extra = b.u32(0);
    for (auto v : {b.u32(0), b.u32(1), b.u32(0), b.u16(1), b.u16(2), b.u16(3)}) extra.insert(extra.end(), v.begin(), v.end());
    for (char c : std::string("Model")) extra.push_back(uint8_t(c));
    extra.push_back(0);
    b.extra(extra);
    const auto bytes = b.build();

    const ExifInfo info(bytes);
    ASSERT_TRUE(info.ifds() && info.ifds()->primary);
    const auto& p = *info.ifds()->primary;
    // Entries without a usable value still count and keep their place in the file, which is why
    // the checks below can index them.
    ASSERT_EQ(p.entries.size(), 8u);
    EXPECT_EQ(std::get<std::vector<double>>(*p.find("BitsPerSample")), (std::vector<double>{8, 8}));
    EXPECT_EQ(p.entries[1].tagName, "Orientation");
    EXPECT_EQ(p.find("Orientation"), nullptr);
    EXPECT_EQ(p.entries[2].tagName, "UnknownTag_0xfe");
    EXPECT_FALSE(p.entries[3].data.has_value());
    EXPECT_EQ(p.find("Make"), nullptr);
    EXPECT_EQ(p.find("XResolution"), nullptr);
    EXPECT_TRUE(std::isinf(*p.number("YResolution")));
    EXPECT_EQ(std::get<std::vector<double>>(*p.find("ImageLength")), (std::vector<double>{1, 2, 3}));
    // The count of 6 includes the closing zero byte, so only the first five characters are
    // compared, whether or not the reader keeps that zero.
    EXPECT_EQ(std::get<std::string>(*p.find("Model")).substr(0, 5), "Model");
}

TEST(ExifInfo, FollowsExifPointerAndDropsIt) {
    JpegBuilder b(true);
    b.shortValue(0x0112, 3);
    // Two entries, the orientation and the pointer itself, put the second directory at 8 + 2 + 24
    // + 4 = 38.
    const uint32_t exifAt = JpegBuilder::extraOffset(2);
    b.add(0x8769, 4, 1, b.u32(exifAt));
    // Exif IFD right after the primary one: one entry, ExposureTime RATIONAL out of line.
    std::vector<uint8_t> exif = b.u16(1);
    // The value lies 18 bytes into this directory: 2 for the count, 12 for the entry and 4 for the
    // next link.
    for (auto v : {b.u16(0x829a), b.u16(5), b.u32(1), b.u32(exifAt + 18)}) exif.insert(exif.end(), v.begin(), v.end());
    // The zero is the next link; 1 and 100 form the fraction 1/100, read back below as 0.01.
    for (auto v : {b.u32(0), b.u32(1), b.u32(100)}) exif.insert(exif.end(), v.begin(), v.end());
    b.extra(exif);
    const ExifInfo info(b.build());
    ASSERT_TRUE(info.ifds());
    EXPECT_EQ(info.orientation(), 3);
    EXPECT_EQ(info.ifds()->primary->find("ExifIFDPointer"), nullptr);
    ASSERT_TRUE(info.ifds()->exif);
    EXPECT_DOUBLE_EQ(*info.ifds()->exif->number("ExposureTime"), 0.01);
    EXPECT_EQ(info.ifds()->exif->level, "0th IFD Exif Private Tags");
}

TEST(ExifInfo, DamagedFilesReadWithoutCrashing) {
    JpegBuilder good(false);
    good.shortValue(0x0112, 6);
    const auto base = good.build();
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    std::vector<Case> cases;
    // The whole file is 38 bytes, so the cuts at 0, 3 and so on up to 36 end inside each of its
    // parts, while the length fields still promise the full size.
    for (size_t cut = 0; cut < base.size(); cut += 3) cases.push_back({"truncated", {base.begin(), base.begin() + long(cut)}});
    {
        JpegBuilder b(false);
        // Two bytes per value make this count wrap in 32-bit arithmetic, so a size check has to
        // survive the multiplication as well as the offset.
        b.add(0x0101, 3, 0xFFFFFFF0u, b.u32(0xFFFFFF00u));   // huge count, offset beyond the data
        cases.push_back({"huge count", b.build()});
    }
    {
        JpegBuilder b(false);
        b.add(0x8769, 4, 1, b.u32(0x7FFFFFF0u));             // Exif pointer beyond the data
        // Offset 3 reads the header bytes 2A 00 as a count of 10752 entries.
        b.add(0x8825, 4, 1, b.u32(3));                        // GPS pointer into the header
        cases.push_back({"wild pointers", b.build()});
    }
    {
        auto bytes = base;
        bytes[2 + 4 + 6 + 8] = 0xFF;                          // entry count far beyond the data
        bytes[2 + 4 + 6 + 9] = 0xFF;
        cases.push_back({"wild entry count", bytes});
    }
    for (const auto& c : cases) {
        const ExifInfo info(c.bytes);
        const int o = info.orientation();
        // Both answers are accepted: 6 where the entry can still be read, 1 where it cannot.
        EXPECT_TRUE(o == 1 || o == 6) << c.what;
    }
}
