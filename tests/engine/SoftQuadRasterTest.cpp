/*
 * Checks rasterQuad, which draws a four-cornered shape into a pixel buffer, in two ways. Small
 * hand-written 4x4 pictures pin down orientation, clipping, tint and blending, and degenerate
 * shapes must leave the buffer alone. Then thousands of random quads are drawn both by rasterQuad
 * and by a slow reference in this file, starting from identical buffers, and the bytes must agree.
 * The reference therefore has to repeat the same rounding and fixed-point steps, and a change to
 * either side's arithmetic needs the same change in the other.
 */
#include "engine/render/SoftQuadRaster.h"

#include "engine/core/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using namespace eng;

namespace {
// 2x2 texture: red green / blue white.
Bitmap texture2x2() {
    Bitmap t(2, 2);
    t.set(0, 0, 0xFF0000FF); t.set(1, 0, 0x00FF00FF);
    t.set(0, 1, 0x0000FFFF); t.set(1, 1, 0xFFFFFFFF);
    return t;
}
// Positions are in pixels, while u and v are fractions of the texture. The tests list corners as
// top-left, top-right, bottom-left, bottom-right of the quad's own space, wherever these land on
// screen.
Vertex vx(float x, float y, float u, float v, uint32_t rgba = 0xFFFFFFFF) { return {x, y, u, v, rgba}; }
} // namespace

TEST(SoftQuadRaster, MapsTurnsClipsAndBlends) {
    const Bitmap tex = texture2x2();
    const RasterTexels texels{tex.pixels.data(), tex.width * 4, tex.width, tex.height};
    // Each case fills a 4x4 buffer with the background, draws one quad and compares all 16 pixels,
    // so stray writes outside the quad fail too. In the tinted case just the first corner carries
    // 0x808080FF, yet the whole quad is expected tinted. In the half-alpha case white at alpha 128
    // over 0x40 gives (255 * 128 + 64 * 127 + 127) / 255 = 160, which is 0xA0.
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
        // A null texture asks for a solid fill in the vertex colour.
        rasterQuad(dst, c.textured ? &texels : nullptr, c.q, c.mode, c.clip);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(out.get(x, y), c.want[y][x]) << "at " << x << "," << y;
    }
}

TEST(SoftQuadRaster, DegenerateAndOutsideDrawNothing) {
    Bitmap out(4, 4, 0x000000FF);
    RasterPixels dst{out.pixels.data(), 16, 4, 4};
    // The third and fourth corners repeat the first two, so the quad has no height and its area is
    // zero.
    const Vertex flat[4] = {vx(0, 0, 0, 0), vx(4, 0, 0, 0), vx(0, 0, 0, 0), vx(4, 0, 0, 0)};
    rasterQuad(dst, nullptr, flat, BlendMode::Normal, {0, 0, 4, 4});
    const Vertex away[4] = {vx(10, 10, 0, 0), vx(20, 10, 0, 0), vx(10, 20, 0, 0), vx(20, 20, 0, 0)};
    rasterQuad(dst, nullptr, away, BlendMode::Normal, {0, 0, 4, 4});
    // This quad covers the whole buffer; the empty clip alone must stop it.
    const Vertex neg[4] = {vx(-9, -9, 0, 0), vx(9, -9, 0, 0), vx(-9, 9, 0, 0), vx(9, 9, 0, 0)};
    rasterQuad(dst, nullptr, neg, BlendMode::Normal, {0, 0, 0, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(out.get(x, y), 0x000000FFu);
}

namespace {
// What rasterQuad is to draw, in plain per-pixel arithmetic: the rows it covers and the 16.16
// texel steps it takes from each row's first pixel, every channel blended with exact division.
void referenceQuad(Bitmap& out, const Bitmap* tex, const Vertex q[4], BlendMode mode, const IntRect& clip) {
    // Three corners define the shape: q[0] is the origin and e1 and e2 are the edges to q[1] and
    // q[2]. The fourth is taken as their sum, so q[3] is not read and the shape is a
    // parallelogram.
    const double x0 = q[0].x, y0 = q[0].y;
    const double e1x = q[1].x - x0, e1y = q[1].y - y0, e2x = q[2].x - x0, e2y = q[2].y - y0;
    const double det = e1x * e2y - e1y * e2x;
    // The determinant is the signed area. Near zero the division for inv below would blow up, and
    // there is nothing to draw; a mirrored quad has a negative value and passes.
    if (std::fabs(det) < 1e-9) return;
    const int cl = std::max(0, clip.x), ct = std::max(0, clip.y);
    const int cr = std::min(out.width, clip.x + clip.width), cb = std::min(out.height, clip.y + clip.height);
    const double ys[] = {y0, q[1].y, q[2].y, q[1].y + e2y};
    const int r0 = std::max(ct, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
    const int r1 = std::min(cb, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
    // Unpacks 0xRRGGBBAA into red, green, blue, alpha, from the first corner alone.
    int tint[4];
    for (int c = 0; c < 4; ++c) tint[c] = static_cast<int>((q[0].rgba >> (24 - 8 * c)) & 0xFF);
    // A clear colour changes nothing when blended or added, but a None draw still has to write its
    // zero alpha.
    if (tint[3] == 0 && mode != BlendMode::None) return;
    const double inv = 1 / det, dsdx = e2y * inv, dtdx = -e1y * inv;
    const double w = tex ? tex->width : 0, h = tex ? tex->height : 0;
    const double tu0 = q[0].u * w, tv0 = q[0].v * h, tu1 = (q[1].u - q[0].u) * w, tv1 = (q[1].v - q[0].v) * h;
    const double tu2 = (q[2].u - q[0].u) * w, tv2 = (q[2].v - q[0].v) * h;
    // Texels advanced per screen pixel along a row, in 16.16 fixed point. With 2 texels over 4
    // pixels that is 0.5, or 32768. The cast truncates, and this has to match rasterQuad for equal
    // bytes.
    const int du = static_cast<int>((dsdx * tu1 + dtdx * tu2) * 65536.0);
    const int dv = static_cast<int>((dsdx * tv1 + dtdx * tv2) * 65536.0);
    // Narrows lo..hi to the x values where a + d * x lies between 0 and 1, and returns false when
    // none are left. For a = 0 and d = 0.25 the limits are 0 and 4. A negative d swaps the two
    // limits, hence the min and max; with d near zero the value is constant along the row and is
    // simply tested.
    const auto within = [](double a, double d, double& lo, double& hi) {
        if (std::fabs(d) < 1e-12) return a >= 0 && a < 1;
        const double inverse = 1 / d;
        const double c0 = -a * inverse, c1 = (1 - a) * inverse;
        lo = std::max(lo, std::min(c0, c1));
        hi = std::min(hi, std::max(c0, c1));
        return lo < hi;
    };
    for (int y = r0; y < r1; ++y) {
        const double dy = y + 0.5 - y0;
        // Position along each edge, as a fraction, at x = 0 on this row's centre line. Adding dsdx
        // or dtdx times x gives it at any other x.
        const double sA = -x0 * e2y * inv + -e2x * inv * dy, tA = x0 * e1y * inv + e1x * inv * dy;
        // The limits are pixel centres. The tiny addition keeps the last column: for cr = 4 the
        // end becomes ceil(3.000000001) = 4, where exactly 3.0 would have given 3.
        double lo = cl + 0.5, hi = cr - 0.5 + 1e-9;
        if (!within(sA, dsdx, lo, hi) || !within(tA, dtdx, lo, hi)) continue;
        // First pixel whose centre is at or beyond lo: 1.2 gives ceil(0.7) = 1, with its centre at
        // 1.5. The end is found the same way and is exclusive.
        const int xs = std::max(cl, static_cast<int>(std::ceil(lo - 0.5)));
        const int xe = std::min(cr, static_cast<int>(std::ceil(hi - 0.5)));
        const double s = sA + dsdx * (xs + 0.5), t = tA + dtdx * (xs + 0.5);
        const int u0 = static_cast<int>((tu0 + s * tu1 + t * tu2) * 65536.0);
        const int v0 = static_cast<int>((tv0 + s * tv1 + t * tv2) * 65536.0);
        for (int x = xs; x < xe; ++x) {
            int src[4];
            for (int c = 0; c < 4; ++c) src[c] = tint[c];
            if (tex) {
                // Stepping from the row's first pixel keeps the truncation error of du identical
                // to the fast code's. The clamp repeats the border texel for coordinates outside
                // the texture; at width 2, 114688 is held to 65536 and gives texel 1.
                const int tx = std::clamp(u0 + du * (x - xs), 0, (tex->width - 1) << 16) >> 16;
                const int ty = std::clamp(v0 + dv * (x - xs), 0, (tex->height - 1) << 16) >> 16;
                for (int c = 0; c < 4; ++c) src[c] = (tex->at(tx, ty)[c] * tint[c] + 127) / 255;
            }
            uint8_t* d = out.at(x, y);
            const int a = src[3];
            for (int c = 0; c < 4; ++c) {
                // None stores all four channels as they are. Add leaves the destination alpha
                // alone and caps colour at 255. The remaining modes, Auto included, blend, with
                // 255 standing in for the source in the alpha channel so that an opaque
                // destination stays opaque.
                if (mode == BlendMode::None) d[c] = static_cast<uint8_t>(src[c]);
                else if (mode == BlendMode::Add) d[c] = static_cast<uint8_t>(c == 3 ? d[c] : std::min(255, d[c] + (src[c] * a + 127) / 255));
                else d[c] = static_cast<uint8_t>(((c == 3 ? 255 : src[c]) * a + d[c] * (255 - a) + 127) / 255);
            }
        }
    }
}
} // namespace

// Seeded random quads of every kind: turned, sheared, mirrored, tiny, off the edges, clipped,
// texture coordinates past the texture, tinted or see-through colours, each blend, solid fills,
// over textures with clear, opaque and in-between texels.
TEST(SoftQuadRaster, EveryKindOfQuadDrawsAsThePlainPerPixelReference) {
    // The fixed seed makes a failure repeatable. The generator is shared by both passes below, so
    // the second pass sees new quads, and adding or removing one draw changes all that follow.
    std::mt19937 rng(26);
    const auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const auto whole = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const BlendMode modes[] = {BlendMode::Auto, BlendMode::Normal, BlendMode::Add, BlendMode::None};
    // Eight pixels a step where the processor has them, then four.
    for (const bool wide : {true, false}) {
        // Asks for a path and skips the pass when the answer is a different one, as on a processor
        // without the wide steps.
        if (useWideBlends(wide) != wide) continue;
        SCOPED_TRACE(wide ? "eight pixels a step" : "four pixels a step");
        for (int i = 0; i < 3000; ++i) {
            Bitmap tex(whole(1, 40), whole(1, 40));
            const int alphas = whole(0, 3);   // opaque, mixed, any, mostly clear
            for (int y = 0; y < tex.height; ++y)
                for (int x = 0; x < tex.width; ++x) {
                    const int pick = whole(0, 9);
                    uint32_t a = static_cast<uint32_t>(whole(0, 255));
                    // With alphas at 1, picks 0 to 3 give opaque texels, 7 to 9 clear ones, and 4
                    // to 6 keep the random alpha.
                    if (alphas == 0 || (alphas == 1 && pick < 4)) a = 255;
                    if ((alphas == 1 && pick >= 7) || (alphas == 3 && pick < 6)) a = 0;
                    tex.set(x, y, (static_cast<uint32_t>(whole(0, 0xFFFFFF)) << 8) | a);
                }
            Bitmap want(whole(1, 70), whole(1, 70));
            for (uint8_t& b : want.pixels) b = static_cast<uint8_t>(whole(0, 255));
            // Both buffers start with the same noise, so pixels the quad should not touch are
            // compared as well.
            Bitmap got = want;

            const double size = whole(0, 5) == 0 ? real(0.1, 3) : real(1, 90);
            // One in five turns is an exact multiple of 90 degrees, which random angles would
            // hardly ever hit.
            const double turn = whole(0, 4) == 0 ? whole(0, 3) * std::numbers::pi / 2 : real(0, 2 * std::numbers::pi);
            // A negative height, one time in six, mirrors the quad and flips the sign of its area.
            const double sx = size * real(0.3, 2), sy = size * real(0.3, 2) * (whole(0, 5) == 0 ? -1 : 1);
            const double ex = std::cos(turn) * sx, ey = std::sin(turn) * sx;
            const double fx = -std::sin(turn) * sy + (whole(0, 4) == 0 ? real(-size, size) : 0), fy = std::cos(turn) * sy;
            double cx = real(-30, want.width + 30), cy = real(-30, want.height + 30);
            // Whole-pixel origins are made common so that edges can fall exactly on pixel borders.
            if (whole(0, 3) == 0) cx = std::round(cx), cy = std::round(cy);
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            if (whole(0, 3) == 0) u0 = float(real(-0.5, 1.5)), v0 = float(real(-0.5, 1.5)), u1 = float(real(-0.5, 1.5)), v1 = float(real(-0.5, 1.5));
            const int colours = whole(0, 3);
            const uint32_t rgba = colours == 0 ? static_cast<uint32_t>(rng()) : colours == 1 ? (static_cast<uint32_t>(rng()) | 0xFF) : 0xFFFFFFFFu;
            const Vertex q[4] = {vx(float(cx), float(cy), u0, v0, rgba), vx(float(cx + ex), float(cy + ey), u1, v0, rgba),
                                 vx(float(cx + fx), float(cy + fy), u0, v1, rgba),
                                 vx(float(cx + ex + fx), float(cy + ey + fy), u1, v1, rgba)};
            const BlendMode mode = modes[whole(0, 3)];
            // Clips may begin left of or above the buffer, extend beyond it, or be empty.
            const IntRect clip = whole(0, 2) == 0 ? IntRect{0, 0, want.width, want.height}
                                                  : IntRect{whole(-10, want.width), whole(-10, want.height), whole(0, 90), whole(0, 90)};
            const bool textured = whole(0, 5) != 0;

            referenceQuad(want, textured ? &tex : nullptr, q, mode, clip);
            const RasterTexels texels{tex.pixels.data(), tex.width * 4, tex.width, tex.height};
            RasterPixels dst{got.pixels.data(), got.width * 4, got.width, got.height};
            rasterQuad(dst, textured ? &texels : nullptr, q, mode, clip);
            ASSERT_EQ(got.pixels, want.pixels) << "quad " << i << " (mode " << static_cast<int>(mode) << ", colour " << std::hex
                                               << rgba << (textured ? ", textured" : ", solid") << ")";
        }
    }
    // The chosen path outlives the test, so the wide setting is asked for again.
    useWideBlends(true);
}
