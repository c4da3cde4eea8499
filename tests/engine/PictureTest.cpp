/*
 * Checks picture encoding, decoding and pixel operations, then the loader that combines them with
 * HTTP and a storage cache. The pixel tests share a small fixture with six different pixels, so a
 * wrong position or channel shows up in a comparison. The loader tests serve the same fixture from
 * a local server and pump the client by hand until the callbacks have run. Refusal matters as much
 * as success here: cut, oversized or foreign data must come back as a failure.
 */
#include "engine/net/HttpClient.h"
#include "engine/picture/BitmapOps.h"
#include "engine/picture/PictureCodec.h"
#include "engine/picture/PictureLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/storage/Storage.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/engine/TempDir.h"

namespace {
// 3 x 2:  R G B
//         Y C M(half transparent)
eng::Bitmap fixture() {
    // Pixels are written as 0xRRGGBBAA. The one half-transparent pixel makes a lost alpha channel
    // visible.
    eng::Bitmap b(3, 2);
    b.set(0, 0, 0xFF0000FF); b.set(1, 0, 0x00FF00FF); b.set(2, 0, 0x0000FFFF);
    b.set(0, 1, 0xFFFF00FF); b.set(1, 1, 0x00FFFFFF); b.set(2, 1, 0xFF00FF80);
    return b;
}

// Lists pixels row by row from the top left, the order in which the expected lists are written.
std::vector<uint32_t> dump(const eng::Bitmap& b) {
    std::vector<uint32_t> v;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) v.push_back(b.get(x, y));
    return v;
}

// Compares blue, green and red at shifts 8, 16 and 24. Alpha, in the lowest byte, is left out, so
// a test that cares about it has to check it separately.
bool near(uint32_t a, uint32_t b, int tol) {
    for (int s = 8; s < 32; s += 8)
        if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > tol) return false;
    return true;
}
} // namespace

TEST(Picture, PngRoundTripIsExactAndJpegIsClose) {
    const auto src = fixture();
    auto png = eng::encodePng(src);
    ASSERT_TRUE(png);
    auto back = eng::decodePicture(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(dump(*back), dump(src));
    EXPECT_EQ(eng::probePicture(*png)->format, eng::PictureFormat::Png);

    // Two flat halves meet at x = 16. The samples at x = 4 and x = 28 lie well away from that
    // seam, where JPEG would mix the colours.
    eng::Bitmap flat(32, 16, 0x3366CCFF);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) flat.set(x, y, 0xF0E020FF);
    auto hi = eng::encodeJpeg(flat, 90), lo = eng::encodeJpeg(flat, 10);
    ASSERT_TRUE(hi && lo);
    const auto info = eng::probePicture(*hi);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, eng::PictureFormat::Jpeg);
    EXPECT_EQ(info->width, 32);
    EXPECT_EQ(info->height, 16);
    auto j = eng::decodePicture(*hi);
    ASSERT_TRUE(j);
    EXPECT_TRUE(near(j->get(4, 8), 0x3366CCFF, 12)) << std::hex << j->get(4, 8);
    EXPECT_TRUE(near(j->get(28, 8), 0xF0E020FF, 12)) << std::hex << j->get(28, 8);
    // JPEG carries no alpha, so decoded pixels must be fully opaque.
    EXPECT_EQ(j->get(4, 8) & 255, 255u);
    EXPECT_LE(lo->size(), hi->size());
}

TEST(Picture, CropAndQuarterTurns) {
    const auto b = fixture();
    struct Case { const char* what; eng::Bitmap got; int w, h; std::vector<uint32_t> px; };
    // Expected pixels are listed row by row. Turning clockwise makes the left column, read from
    // the bottom up, the new top row: yellow, then red. 270 and -90 degrees both equal one
    // counterclockwise turn. A crop past the edge keeps the requested size and fills the outside
    // with transparent zeros.
    const Case cases[] = {
        {"cw", eng::rotateClockwise(b), 2, 3, {0xFFFF00FF, 0xFF0000FF, 0x00FFFFFF, 0x00FF00FF, 0xFF00FF80, 0x0000FFFF}},
        {"ccw", eng::rotateCounterClockwise(b), 2, 3, {0x0000FFFF, 0xFF00FF80, 0x00FF00FF, 0x00FFFFFF, 0xFF0000FF, 0xFFFF00FF}},
        {"half", eng::rotateHalf(b), 3, 2, {0xFF00FF80, 0x00FFFFFF, 0xFFFF00FF, 0x0000FFFF, 0x00FF00FF, 0xFF0000FF}},
        {"deg270", eng::rotateDegrees(b, 270), 2, 3, {0x0000FFFF, 0xFF00FF80, 0x00FF00FF, 0x00FFFFFF, 0xFF0000FF, 0xFFFF00FF}},
        {"deg-90", eng::rotateDegrees(b, -90), 2, 3, {0x0000FFFF, 0xFF00FF80, 0x00FF00FF, 0x00FFFFFF, 0xFF0000FF, 0xFFFF00FF}},
        {"crop", eng::crop(b, 1, 0, 2, 2), 2, 2, {0x00FF00FF, 0x0000FFFF, 0x00FFFFFF, 0xFF00FF80}},
        {"crop past the edge", eng::crop(b, 2, 1, 2, 2), 2, 2, {0xFF00FF80, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.width, c.w) << c.what;
        EXPECT_EQ(c.got.height, c.h) << c.what;
        EXPECT_EQ(dump(c.got), c.px) << c.what;
    }
    // Four quarter turns give the original back.
    EXPECT_EQ(dump(eng::rotateClockwise(eng::rotateClockwise(eng::rotateHalf(b)))), dump(b));
}

TEST(Picture, SmoothScalingKeepsColoursAndIgnoresTransparentPixels) {
    eng::Bitmap halves(8, 4, 0xFF0000FF);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) halves.set(x, y, 0x0000FFFF);
    // Each target pixel covers a 4 x 4 block of one colour, so the result must be exact.
    const auto s = eng::scaleSmooth(halves, 2, 1);
    EXPECT_EQ(s.get(0, 0), 0xFF0000FFu);
    EXPECT_EQ(s.get(1, 0), 0x0000FFFFu);
    // Here one pixel averages both halves. 255 / 2 is 127.5, so the tolerance of 1 allows rounding
    // either way.
    const auto m = eng::scaleSmooth(halves, 1, 1);
    EXPECT_TRUE(near(m.get(0, 0), 0x800080FF, 1)) << std::hex << m.get(0, 0);

    // A transparent pixel's colour must not bleed into its opaque neighbour.
    eng::Bitmap edge(2, 1);
    edge.set(0, 0, 0x00000000);
    edge.set(1, 0, 0xFFFFFFFF);
    // The average has to be weighted by alpha: the clear pixel counts for nothing, so the colour
    // stays white. A plain average of the channels would give mid grey.
    const auto e = eng::scaleSmooth(edge, 1, 1);
    EXPECT_EQ(e.get(0, 0) >> 8, 0xFFFFFFu);
    EXPECT_TRUE(near(e.get(0, 0), 0xFFFFFF80, 1));

    const auto up = eng::scaleSmooth(halves, 16, 8);
    // Enlarging must leave the far corners pure, with no colour from the other half or from beyond
    // the edge.
    EXPECT_EQ(up.get(0, 0), 0xFF0000FFu);
    EXPECT_EQ(up.get(15, 7), 0x0000FFFFu);
    // A fully transparent pixel takes the background colour and becomes opaque.
    EXPECT_EQ(eng::flattenOpaque(edge, 0x000000).get(0, 0), 0x000000FFu);
}

TEST(Picture, CameraSizedPhotosDecodeAndOversizedHeadersAreRefused) {
    // Twelve million pixels have to fit within the default decode limits.
    eng::Bitmap photo(4000, 3000, 0x808040FF);
    auto jpg = eng::encodeJpeg(photo, 85);
    ASSERT_TRUE(jpg);
    auto dec = eng::decodePicture(*jpg);
    ASSERT_TRUE(dec);
    EXPECT_EQ(dec->width, 4000);
    EXPECT_EQ(dec->height, 3000);
    // The profile photo path: short side to 72, then the centred 60 x 60.
    const auto small = eng::scaleSmooth(*dec, 96, 72);
    EXPECT_TRUE(near(small.get(48, 36), 0x808040FF, 6));

    // A tiny PNG whose header claims 20000 x 20000 is refused before decoding.
    auto png = *eng::encodePng(fixture());
    // Writes a 32-bit number with the highest byte first, as PNG stores it.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk type,
    // hence offset 16; the height comes next at 20.
    put(16, 20000);
    put(20, 20000);
    EXPECT_EQ(eng::probePicture(png)->width, 20000);
    EXPECT_FALSE(eng::decodePicture(png));
    eng::DecodeLimits tight;
    // The fixture has 3 x 2 = 6 pixels, one more than allowed.
    tight.maxPixels = 5;
    EXPECT_FALSE(eng::decodePicture(*eng::encodePng(fixture()), tight));
    for (std::vector<uint8_t> junk : {std::vector<uint8_t>{}, std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'},
                                      std::vector<uint8_t>{0xFF, 0xD8, 0xFF}})
        EXPECT_FALSE(eng::decodePicture(junk));
}

// Downloaded bytes reach only the PNG and JPEG decoders, and only whole PNGs reach the first:
// the decoder loops for ever at the end of a file cut inside a chunk.
TEST(Picture, CutShortPngsAndOtherFormatsAreRefused) {
    const auto png = *eng::encodePng(fixture());
    // 33 bytes end exactly after the header chunk: 8 for the signature and 25 for the chunk. 45
    // stops 12 bytes later, and the last length lacks only the final byte.
    for (const size_t keep : {size_t{33}, size_t{45}, png.size() - 1}) {
        const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_FALSE(eng::decodePicture(cut)) << keep;
    }
    // Extra bytes after a complete PNG do not make it invalid.
    std::vector<uint8_t> trailing = png;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(eng::decodePicture(trailing));
    // JPEG markers around an SVG document: refused as a JPEG, never parsed as SVG.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>";
    std::vector<uint8_t> sneaky{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x04, 0x00, 0x04, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xFE};
    sneaky.insert(sneaky.end(), svg.begin(), svg.end());
    EXPECT_FALSE(eng::decodePicture(sneaky));
}

TEST(PictureLoader, LoadsKeepsPlaceholderOnFailureAndDropsAfterDispose) {
    test::LoopbackServer srv;
    const auto png = *eng::encodePng(fixture());
    srv.get("/ok.png", [&](const srv::HttpRequest&, srv::HttpResponse& res) {
        res.set(std::string(png.begin(), png.end()), "image/png");
    });
    srv.get("/junk.png", [](const srv::HttpRequest&, srv::HttpResponse& res) { res.set("<html>", "text/html"); });
    srv.start();
    eng::HttpClient http;
    eng::PictureLoader loader(http);
    eng::Lifetime owner;
    std::string log;
    // The width goes into the log, so "loaded3;" also shows that the fixture was decoded.
    loader.load(srv.url("/ok.png"), owner.ref(), [&](eng::Bitmap b) { log += "loaded" + std::to_string(b.width) + ";"; },
                [&] { log += "failedA;"; });
    // The download itself succeeds, but the body is not a picture, so the failure callback has to
    // run.
    loader.load(srv.url("/junk.png"), owner.ref(), [&](eng::Bitmap) { log += "junk loaded;"; }, [&] { log += "failed;"; });
    {
        // This owner is gone before any reply is polled, so neither of its callbacks may run. Both
        // log texts contain "late", which lets one search cover them.
        eng::Lifetime gone;
        loader.load(srv.url("/ok.png"), gone.ref(), [&](eng::Bitmap) { log += "late;"; }, [&] { log += "late fail;"; });
    }
    // The round limit makes a stuck request fail the checks below instead of hanging the test.
    for (int i = 0; i < 500 && http.inFlight(); ++i) {
        http.wait(10);
        http.poll();
    }
    EXPECT_NE(log.find("loaded3;"), std::string::npos) << log;
    // "failedA;" does not contain "failed;", so only the junk download can satisfy this.
    EXPECT_NE(log.find("failed;"), std::string::npos) << log;
    EXPECT_EQ(log.find("late"), std::string::npos) << log;
}

TEST(PictureLoader, CachedCopyIsUsedAndADownloadFillsTheCache) {
    test::LoopbackServer srv;
    // Atomic because the server may run the handler on a thread other than the test's.
    std::atomic<int> downloads{0};
    const auto png = *eng::encodePng(fixture());
    srv.get("/notice.png", [&](const srv::HttpRequest&, srv::HttpResponse& res) {
        ++downloads;
        res.set(std::string(png.begin(), png.end()), "image/png");
    });
    srv.start();
    test::TempDir dir;
    eng::Storage storage(dir.path());
    eng::HttpClient http;
    eng::PictureLoader loader(http);
    eng::Lifetime owner;
    int loaded = 0;
    // Runs one load to its end. A cache hit starts no download, so inFlight() alone could end the
    // loop too early; it therefore also waits until loaded has changed. Both the client and the
    // loader are polled each round.
    auto run = [&] {
        const int before = loaded;
        loader.loadCached(srv.url("/notice.png"), storage, "com.ulo.notice.a.png", owner.ref(),
                          [&](eng::Bitmap b) { loaded += b.width == 3; });
        for (int i = 0; i < 500 && (http.inFlight() || loaded == before); ++i) {
            http.wait(5);
            http.poll();
            loader.poll();
        }
    };
    run();
    // The cache holds the downloaded bytes unchanged, not a picture encoded again.
    EXPECT_EQ(storage.readBytes("com.ulo.notice.a.png"), png);
    run();
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(downloads.load(), 1);
    // A damaged cached copy is downloaded again.
    ASSERT_TRUE(storage.writeBytes("com.ulo.notice.a.png", std::vector<uint8_t>{1, 2, 3}));
    loaded = 0;
    // The three stored bytes do not decode, so the loader must go back to the server, which raises
    // downloads to 2.
    run();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(downloads.load(), 2);
}
