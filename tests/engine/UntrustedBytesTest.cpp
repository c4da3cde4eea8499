// Downloads and picked files are outside input: damaged pictures and archives must be refused
// (or read), never crash or hang.
#include "engine/archive/ZipReader.h"
#include "engine/archive/ZipWriter.h"
#include "engine/core/Random.h"
#include "engine/picture/PictureCodec.h"

#include <gtest/gtest.h>

namespace {
// Works on its own copy and applies one to eight random edits: overwrite a byte, cut the tail, or
// insert a byte. A cut at index 0 empties the buffer, and the loop must then stop, because the
// next index range would be 0 to -1.
std::vector<uint8_t> mutate(std::vector<uint8_t> b, eng::Random& rng) {
    const int edits = static_cast<int>(rng.nextInt(1, 8));
    for (int i = 0; i < edits && !b.empty(); ++i) {
        const size_t at = static_cast<size_t>(rng.nextInt(0, static_cast<int64_t>(b.size()) - 1));
        switch (rng.nextInt(0, 2)) {
        case 0: b[at] = static_cast<uint8_t>(rng.nextU32()); break;
        case 1: b.resize(at); break;
        default: b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng.nextU32())); break;
        }
    }
    return b;
}
} // namespace

TEST(UntrustedBytes, DamagedPicturesAreRefusedOrDecodedWithinLimits) {
    eng::Bitmap src(24, 16, 0x336699FF);
    for (int x = 0; x < 24; ++x) src.set(x, x % 16, 0xFFEE00FF);
    const auto png = *eng::encodePng(src), jpg = *eng::encodeJpeg(src, 80);
    eng::Random rng(7);
    eng::DecodeLimits lim;
    lim.maxPixels = 100000;
    int decoded = 0;
    for (int i = 0; i < 400; ++i) {
        // Odd rounds damage the PNG and even rounds the JPEG, 200 each.
        const auto bytes = mutate(i % 2 ? png : jpg, rng);
        if (auto b = eng::decodePicture(bytes, lim)) {
            ++decoded;
            // Widened to 64 bits before multiplying, so a huge width and height cannot wrap round
            // and pass as small.
            EXPECT_LE(static_cast<uint64_t>(b->width) * b->height, lim.maxPixels);
            EXPECT_EQ(b->pixels.size(), static_cast<size_t>(b->width) * b->height * 4);
        }
    }
    // The count is only reported, as how many damaged pictures still decode depends on the codec.
    SUCCEED() << decoded << " of 400 damaged pictures still decoded";
}

TEST(UntrustedBytes, DamagedArchivesAreRefusedOrReadWithinCaps) {
    eng::ZipWriter w;
    w.add("skeleton.xml", std::string(300, 'a'));
    w.add("texture.xml", std::string("<TextureAtlas/>"));
    w.add("texture.atf", std::vector<uint8_t>(900, 3));
    const auto zip = *w.finish();
    eng::ArchiveLimits lim;
    lim.maxEntryBytes = 1000;
    eng::Random rng(11);
    for (int i = 0; i < 400; ++i) {
        auto z = eng::ZipReader::fromMemory(mutate(zip, rng), lim);
        // Refusing the whole archive is a valid result, and so is a listed entry that cannot be
        // read. Only an entry that does read is held to the 1000-byte cap.
        if (!z) continue;
        for (const auto& name : z->names()) {
            if (auto e = z->read(name)) {
                EXPECT_LE(e->size(), lim.maxEntryBytes) << name;
            }
        }
    }
}
