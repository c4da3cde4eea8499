#include "engine/render/SoftQuadRaster.h"

#include "engine/core/Bitmap.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
// 2x2 texture: red green / blue white.
Bitmap texture2x2() {
    Bitmap t(2, 2);
    t.set(0, 0, 0xFF0000FF); t.set(1, 0, 0x00FF00FF);
    t.set(0, 1, 0x0000FFFF); t.set(1, 1, 0xFFFFFFFF);
    return t;
}
Vertex vx(float x, float y, float u, float v, uint32_t rgba = 0xFFFFFFFF) { return {x, y, u, v, rgba}; }
} // namespace

TEST(SoftQuadRaster, MapsTurnsClipsAndBlends) {
    const Bitmap tex = texture2x2();
    const RasterTexels texels{tex.pixels.data(), tex.width * 4, tex.width, tex.height};
    struct Case {
        const char* what;
        Vertex q[4];
        BlendMode mode;
        IntRect clip;
        uint32_t background;
        uint32_t want[4][4];   // expected 4x4 output, rows top to bottom
        bool textured;
    } cases[] = {
        {"scaled x2",
         {vx(0, 0, 0, 0), vx(4, 0, 1, 0), vx(0, 4, 0, 1), vx(4, 4, 1, 1)}, BlendMode::Normal, {0, 0, 4, 4}, 0x000000FF,
         {{0xFF0000FF, 0xFF0000FF, 0x00FF00FF, 0x00FF00FF}, {0xFF0000FF, 0xFF0000FF, 0x00FF00FF, 0x00FF00FF},
          {0x0000FFFF, 0x0000FFFF, 0xFFFFFFFF, 0xFFFFFFFF}, {0x0000FFFF, 0x0000FFFF, 0xFFFFFFFF, 0xFFFFFFFF}}, true},
        {"quarter turn clockwise: the top row runs down the right side",
         {vx(4, 0, 0, 0), vx(4, 4, 1, 0), vx(0, 0, 0, 1), vx(0, 4, 1, 1)}, BlendMode::Normal, {0, 0, 4, 4}, 0x000000FF,
         {{0x0000FFFF, 0x0000FFFF, 0xFF0000FF, 0xFF0000FF}, {0x0000FFFF, 0x0000FFFF, 0xFF0000FF, 0xFF0000FF},
          {0xFFFFFFFF, 0xFFFFFFFF, 0x00FF00FF, 0x00FF00FF}, {0xFFFFFFFF, 0xFFFFFFFF, 0x00FF00FF, 0x00FF00FF}}, true},
        {"clipped to the left half, tinted",
         {vx(0, 0, 0, 0, 0x808080FF), vx(4, 0, 1, 0), vx(0, 4, 0, 1), vx(4, 4, 1, 1)}, BlendMode::Normal, {0, 0, 2, 4},
         0x000000FF,
         {{0x800000FF, 0x800000FF, 0x000000FF, 0x000000FF}, {0x800000FF, 0x800000FF, 0x000000FF, 0x000000FF},
          {0x000080FF, 0x000080FF, 0x000000FF, 0x000000FF}, {0x000080FF, 0x000080FF, 0x000000FF, 0x000000FF}}, true},
        {"solid half alpha over grey, one pixel",
         {vx(1, 1, 0, 0, 0xFFFFFF80), vx(2, 1, 0, 0, 0xFFFFFF80), vx(1, 2, 0, 0, 0xFFFFFF80), vx(2, 2, 0, 0, 0xFFFFFF80)},
         BlendMode::Normal, {0, 0, 4, 4}, 0x404040FF,
         {{0x404040FF, 0x404040FF, 0x404040FF, 0x404040FF}, {0x404040FF, 0xA0A0A0FF, 0x404040FF, 0x404040FF},
          {0x404040FF, 0x404040FF, 0x404040FF, 0x404040FF}, {0x404040FF, 0x404040FF, 0x404040FF, 0x404040FF}}, false},
        {"additive saturates",
         {vx(0, 0, 0, 0, 0xC00020FF), vx(4, 0, 0, 0, 0xC00020FF), vx(0, 1, 0, 0, 0xC00020FF), vx(4, 1, 0, 0, 0xC00020FF)},
         BlendMode::Add, {0, 0, 4, 4}, 0x808080FF,
         {{0xFF80A0FF, 0xFF80A0FF, 0xFF80A0FF, 0xFF80A0FF}, {0x808080FF, 0x808080FF, 0x808080FF, 0x808080FF},
          {0x808080FF, 0x808080FF, 0x808080FF, 0x808080FF}, {0x808080FF, 0x808080FF, 0x808080FF, 0x808080FF}}, false},
        {"none replaces alpha too",
         {vx(0, 0, 0, 0, 0x11223300), vx(1, 0, 0, 0, 0x11223300), vx(0, 1, 0, 0, 0x11223300), vx(1, 1, 0, 0, 0x11223300)},
         BlendMode::None, {0, 0, 4, 4}, 0x808080FF,
         {{0x11223300, 0x808080FF, 0x808080FF, 0x808080FF}, {0x808080FF, 0x808080FF, 0x808080FF, 0x808080FF},
          {0x808080FF, 0x808080FF, 0x808080FF, 0x808080FF}, {0x808080FF, 0x808080FF, 0x808080FF, 0x808080FF}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap out(4, 4, c.background);
        RasterPixels dst{out.pixels.data(), out.width * 4, out.width, out.height};
        rasterQuad(dst, c.textured ? &texels : nullptr, c.q, c.mode, c.clip);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(out.get(x, y), c.want[y][x]) << "at " << x << "," << y;
    }
}

TEST(SoftQuadRaster, DegenerateAndOutsideDrawNothing) {
    Bitmap out(4, 4, 0x000000FF);
    RasterPixels dst{out.pixels.data(), 16, 4, 4};
    const Vertex flat[4] = {vx(0, 0, 0, 0), vx(4, 0, 0, 0), vx(0, 0, 0, 0), vx(4, 0, 0, 0)};
    rasterQuad(dst, nullptr, flat, BlendMode::Normal, {0, 0, 4, 4});
    const Vertex away[4] = {vx(10, 10, 0, 0), vx(20, 10, 0, 0), vx(10, 20, 0, 0), vx(20, 20, 0, 0)};
    rasterQuad(dst, nullptr, away, BlendMode::Normal, {0, 0, 4, 4});
    const Vertex neg[4] = {vx(-9, -9, 0, 0), vx(9, -9, 0, 0), vx(-9, 9, 0, 0), vx(9, 9, 0, 0)};
    rasterQuad(dst, nullptr, neg, BlendMode::Normal, {0, 0, 0, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(out.get(x, y), 0x000000FFu);
}
