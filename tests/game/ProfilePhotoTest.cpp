// The new player's photo: short side scaled to 72, the centred 60 x 60 square, the Exif turn.
#include "util/ProfilePhoto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/picture/PictureCodec.h"

using vn::ProfilePhoto;

namespace {

// Red grows left to right, green top to bottom: a pixel's colour says where it came from.
eng::Bitmap gradient(int w, int h) {
    eng::Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t r = w > 1 ? static_cast<uint32_t>(std::lround(255.0 * x / (w - 1))) : 128;
            const uint32_t g = h > 1 ? static_cast<uint32_t>(std::lround(255.0 * y / (h - 1))) : 128;
            b.set(x, y, (r << 24) | (g << 16) | 0x80FF);
        }
    return b;
}

// A JPEG with an Exif block whose primary directory holds one SHORT entry (big-endian).
std::vector<uint8_t> withExif(std::vector<uint8_t> jpeg, uint16_t tag, uint16_t value) {
    std::vector<uint8_t> app1{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1};
    app1.insert(app1.end(), {uint8_t(tag >> 8), uint8_t(tag), 0, 3, 0, 0, 0, 1, uint8_t(value >> 8), uint8_t(value), 0, 0});
    app1.insert(app1.end(), {0, 0, 0, 0});
    const size_t len = app1.size() - 2;
    app1[2] = uint8_t(len >> 8);
    app1[3] = uint8_t(len);
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

std::vector<uint8_t> jpegOf(const eng::Bitmap& b) {
    auto bytes = eng::encodeJpeg(b, 95);
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

struct Shape {
    const char* what;
    int w, h;
    int scaledW, scaledH;
    int squareX = -1, squareY = -1;   // where the square is cut from, when the case names it
};

const Shape kShapes[] = {
    {"portrait", 3000, 4000, 72, 96},
    {"portrait small", 30, 41, 72, 98},
    {"landscape", 400, 300, 96, 72},
    {"square", 50, 50, 72, 72},
    {"tiny", 3, 2, 108, 72},
    {"camera", 4000, 3000, 96, 72},
    {"upright phone picture", 480, 640, 72, 96, 6, 18},
    {"sideways phone picture", 640, 480, 96, 72, 18, 6},
    {"tall band", 100, 300, 72, 216, 6, 78},
    {"square picture", 200, 200, 72, 72, 6, 6},
};

struct Turn {
    int exif;
    const char* rotate;
};

const Turn kTurns[] = {{1, "NORMAL"}, {3, "UPSIDE_DOWN"}, {6, "ROTATED_LEFT"}, {8, "ROTATED_RIGHT"}};

// Unturned square pixel (u, v) seen through the turn: where the output pixel (X, Y) comes from.
std::pair<int, int> unturned(const std::string& rotate, int X, int Y) {
    const int last = ProfilePhoto::SIZE - 1;
    if (rotate == "UPSIDE_DOWN") return {last - X, last - Y};
    if (rotate == "ROTATED_LEFT") return {Y, last - X};      // turned a quarter clockwise
    if (rotate == "ROTATED_RIGHT") return {last - Y, X};     // turned a quarter counter-clockwise
    return {X, Y};
}

// The gradient value expected at a scaled pixel (centre-sampled, clamped to the picture).
double expectedChannel(int scaledPos, int scaledLen, int srcLen) {
    if (srcLen <= 1) return 128;
    const double src = (scaledPos + 0.5) * srcLen / scaledLen - 0.5;
    return 255.0 * std::clamp(src, 0.0, double(srcLen - 1)) / (srcLen - 1);
}

} // namespace

TEST(ProfilePhoto, ScaledSizeKeepsTheShortSideAt72) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(ProfilePhoto::scaledSize(s.w, s.h), std::make_pair(s.scaledW, s.scaledH));
    }
    EXPECT_EQ(ProfilePhoto::scaledSize(0, 10), std::make_pair(0, 0));
}

TEST(ProfilePhoto, CentredSquareTurnedByTheOrientation) {
    for (const Shape& s : kShapes) {
        const eng::Bitmap src = gradient(s.w, s.h);
        const int cropX = s.squareX >= 0 ? s.squareX : (s.scaledW - 60) / 2;
        const int cropY = s.squareY >= 0 ? s.squareY : (s.scaledH - 60) / 2;
        // Growing pictures blend neighbours far apart, so their tolerance is wider.
        const double tol = std::min(s.w, s.h) < 10 ? 14 : 4;
        for (const Turn& t : kTurns) {
            SCOPED_TRACE(std::string(s.what) + " " + t.rotate);
            const eng::Bitmap out = ProfilePhoto::make(src, t.rotate);
            ASSERT_EQ(out.width, 60);
            ASSERT_EQ(out.height, 60);
            for (auto [X, Y] : {std::pair{0, 0}, {59, 0}, {0, 59}, {59, 59}, {30, 30}, {10, 45}}) {
                const auto [u, v] = unturned(t.rotate, X, Y);
                const uint32_t px = out.get(X, Y);
                EXPECT_NEAR(double(px >> 24), expectedChannel(cropX + u, s.scaledW, s.w), tol) << X << "," << Y;
                EXPECT_NEAR(double((px >> 16) & 255), expectedChannel(cropY + v, s.scaledH, s.h), tol) << X << "," << Y;
                EXPECT_EQ(px & 255, 255u);
            }
        }
    }
}

TEST(ProfilePhoto, TransparentPicturesBecomeOpaque) {
    const eng::Bitmap out = ProfilePhoto::make(eng::Bitmap(80, 80, 0xFF000000), "NORMAL");
    ASSERT_EQ(out.width, 60);
    for (auto [x, y] : {std::pair{0, 0}, {59, 59}}) EXPECT_EQ(out.get(x, y) & 255, 255u);
}

TEST(ProfilePhoto, AVeryLongBandKeepsItsMiddleWithoutAHugeBitmap) {
    // Scaled whole this would be 72 x 720000 pixels.
    const eng::Bitmap out = ProfilePhoto::make(gradient(2, 20000), "NORMAL");
    ASSERT_EQ(out.width, 60);
    ASSERT_EQ(out.height, 60);
    EXPECT_NEAR(double((out.get(30, 30) >> 16) & 255), 127.5, 2);
}

TEST(ProfilePhoto, OrientationTextFromTheExifBlock) {
    const std::vector<uint8_t> plain = jpegOf(gradient(16, 12));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string want;
    };
    const Case cases[] = {
        {"1", withExif(plain, 0x0112, 1), "NORMAL"},
        {"3", withExif(plain, 0x0112, 3), "UPSIDE_DOWN"},
        {"6", withExif(plain, 0x0112, 6), "ROTATED_LEFT"},
        {"8", withExif(plain, 0x0112, 8), "ROTATED_RIGHT"},
        {"9", withExif(plain, 0x0112, 9), "UNKNOWN"},
        {"mirrored", withExif(plain, 0x0112, 2), "2"},
        {"no orientation entry", withExif(plain, 0x0100, 16), ""},
        {"no Exif block", plain, "NORMAL"},
        {"PNG", *eng::encodePng(gradient(4, 4)), "NORMAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProfilePhoto::rotateStr(c.bytes), c.want);
    }
}

TEST(ProfilePhoto, PickedBytesDecodeScaleAndTurn) {
    const eng::Bitmap src = gradient(400, 300);
    const auto upright = ProfilePhoto::fromBytes(jpegOf(src));
    const auto turned = ProfilePhoto::fromBytes(withExif(jpegOf(src), 0x0112, 6));
    const auto mirrored = ProfilePhoto::fromBytes(withExif(jpegOf(src), 0x0112, 2));
    ASSERT_TRUE(upright && turned && mirrored);
    // The square's top left (little red, little green) is top right after a clockwise turn.
    const auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {24, 16, 8})
            if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 12) return false;
        return true;
    };
    EXPECT_TRUE(near(turned->get(59, 0), upright->get(0, 0)));
    EXPECT_TRUE(near(turned->get(0, 59), upright->get(59, 59)));
    EXPECT_FALSE(near(turned->get(0, 0), upright->get(0, 0)));
    // Orientations other than 3, 6 and 8 are used without turning.
    EXPECT_TRUE(near(mirrored->get(0, 0), upright->get(0, 0)));
    EXPECT_TRUE(near(mirrored->get(59, 0), upright->get(59, 0)));
    EXPECT_FALSE(ProfilePhoto::fromBytes(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE1, 0, 4, 1, 2}));
}
