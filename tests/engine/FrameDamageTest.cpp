/*
 * Checks that redrawing just the changed parts of a frame gives the same picture as redrawing all
 * of it. The first tests drive FrameDamage directly: a helper runs one begin, add, finish cycle,
 * and geometry helpers judge the rectangles that come back. FrameDamage remembers the previous
 * frame, so the order of calls on one instance decides the answers. The last test draws the same
 * random scenes on two software renderers, one with partial redraw turned off as the reference,
 * and compares their pixels after each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/SdlRenderer.h"

namespace eng {
namespace {

// One draw as FrameDamage sees it. The key stands for the content, so a changed key means a
// changed draw. With clipExact false the draw cannot be cut to a rectangle and has to be redrawn
// whole.
struct Draw {
    std::string key;
    IntRect bounds;
    bool clipExact = true;
};

// Submits one complete frame and returns what must be redrawn compared with the frame before it on
// the same FrameDamage. The order of draws matters, since swapping two overlapping ones is a
// change.
std::vector<IntRect> frame(FrameDamage& d, const std::vector<Draw>& draws, uint32_t clear = 0x000000FFu) {
    d.begin(480, 800, clear);
    for (const Draw& w : draws) d.add(std::as_bytes(std::span(w.key.data(), w.key.size())), w.bounds, w.clipExact);
    return d.finish();
}

// Tests r pixel by pixel with half-open edges, so several rectangles may cover it together. An r
// without area counts as covered.
bool covered(const std::vector<IntRect>& rects, const IntRect& r) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (!std::any_of(rects.begin(), rects.end(), [&](const IntRect& d) {
                    return x >= d.x && y >= d.y && x < d.x + d.width && y < d.y + d.height;
                }))
                return false;
    return true;
}

// The rectangles drawn again do not overlap: a pixel blended twice would come out wrong.
bool apart(const std::vector<IntRect>& rects) {
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b)
            if (FrameDamage::meets(rects[a], rects[b])) return false;
    return true;
}

// Overlaps would be counted twice, so the sum equals the redrawn area only together with the
// apart() check.
int64_t area(const std::vector<IntRect>& rects) {
    int64_t a = 0;
    for (const IntRect& r : rects) a += int64_t(r.width) * r.height;
    return a;
}

TEST(FrameDamage, RedrawsWhatMovedCameWentOrChangedPlaceAndNothingElse) {
    const IntRect bg{0, 0, 480, 800}, a{10, 10, 40, 40}, a2{300, 500, 40, 40}, b{30, 30, 40, 40}, far{400, 700, 20, 20};
    const IntRect whole{0, 0, 480, 800};
    struct Case {
        const char* name;
        std::vector<Draw> last, now;
        std::vector<IntRect> mustCover;   // empty and maxArea 0: nothing drawn again
        // For example, a spans 10 to 50 on both axes, which widens to tiles 0 to 64, hence 64 *
        // 64. Its new place a2 spans 300 to 340 by 500 to 540, which widens to 288 to 352 by 496
        // to 544, hence 64 * 48.
        int64_t maxArea;                  // in whole 16-pixel tiles
    };
    const Case cases[] = {
        {"nothing changed", {{"bg", bg}, {"a", a}}, {{"bg", bg}, {"a", a}}, {}, 0},
        {"moved: old and new place", {{"bg", bg}, {"a", a}}, {{"bg", bg}, {"a@2", a2}}, {a, a2}, 64 * 64 + 64 * 48},
        {"came", {{"bg", bg}}, {{"bg", bg}, {"far", far}}, {far}, 32 * 32},
        {"went", {{"bg", bg}, {"far", far}}, {{"bg", bg}}, {far}, 32 * 32},
        {"two overlapping swap their order", {{"bg", bg}, {"a", a}, {"b", b}}, {{"bg", bg}, {"b", b}, {"a", a}},
         {{30, 30, 20, 20}}, 80 * 80},
        {"the same draw twice, one gone", {{"bg", bg}, {"a", a}, {"a", a}}, {{"bg", bg}, {"a", a}}, {a}, 64 * 64},
        // A draw that cannot be cut is drawn whole where anything near it is drawn again.
        {"an uncuttable draw under a change is held whole",
         {{"bg", bg}, {"wide", {0, 100, 480, 60}, false}, {"far", {20, 120, 10, 10}}},
         {{"bg", bg}, {"wide", {0, 100, 480, 60}, false}, {"far@2", {22, 120, 10, 10}}},
         {{0, 100, 480, 60}},
         480 * 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh instance per case has no previous frame, which is why the first result must be
        // the whole screen.
        FrameDamage d;
        EXPECT_EQ(frame(d, c.last), std::vector<IntRect>{whole}) << "the first frame is drawn whole";
        const auto rects = frame(d, c.now);
        for (const IntRect& r : c.mustCover) EXPECT_TRUE(covered(rects, r)) << r.x << "," << r.y;
        EXPECT_LE(area(rects), c.maxArea);
        EXPECT_TRUE(apart(rects));
        EXPECT_TRUE(frame(d, c.now).empty()) << "the same frame again draws nothing";
    }
}

TEST(FrameDamage, ANewClearColourOrAForgottenFrameRedrawsEverything) {
    const std::vector<Draw> draws{{"a", {10, 10, 40, 40}}};
    const std::vector<IntRect> whole{{0, 0, 480, 800}};
    FrameDamage d;
    frame(d, draws);
    // The draws are the same as before; the new clear colour alone forces the full redraw. After
    // forget() the same happens with nothing changed at all, and the call after that finds a
    // remembered frame again.
    EXPECT_EQ(frame(d, draws, 0xFFFFFFFFu), whole);
    d.forget();
    EXPECT_EQ(frame(d, draws, 0xFFFFFFFFu), whole);
    EXPECT_TRUE(frame(d, draws, 0xFFFFFFFFu).empty());
}

// Seeded scenes of every kind of draw the software surface takes (pictures copied, stretched,
// mirrored, turned, tinted, added; solid, translucent and shaded rectangles; clips), changed a
// little each frame: drawn in part they come out as drawn whole.
TEST(PartialRedraw, SeededScenesChangingEachFrameDrawAsWholeFrames) {
    auto part = SdlRenderer::createSoftware(160, 120), whole = SdlRenderer::createSoftware(160, 120);
    ASSERT_TRUE(part && whole);
    whole->setPartialRedraw(false);
    // The fixed seed repeats the same sequence on each run with a given standard library, so a
    // failing scene and frame number can be reached again.
    std::mt19937 rng(43);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Pictures with opaque, soft and clear texels, and one opaque backdrop.
    std::vector<Bitmap> pics;
    for (auto [w, h] : {std::pair{24, 24}, {64, 40}, {160, 120}}) {
        Bitmap b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The 160-wide backdrop is opaque throughout. In the others the clear test comes
                // first: (3, 4) sums to 7 and is clear, while (1, 5) sums to 6 with product 5 and
                // gets half alpha.
                const uint32_t alpha = w == 160 ? 0xFF : (x + y) % 7 == 0 ? 0 : (x * y) % 5 == 0 ? 0x80 : 0xFF;
                b.set(x, y, (uint32_t(x * 9) << 24) | (uint32_t(y * 5) << 16) | (uint32_t((x ^ y) * 3 & 0xFF) << 8) | alpha);
            }
        pics.push_back(std::move(b));
    }
    std::vector<std::unique_ptr<GpuTexture>> partTex, wholeTex;
    // Both renderers get their own textures from the same bitmaps, so the picture data cannot be a
    // source of difference.
    for (const Bitmap& b : pics) {
        partTex.push_back(part->createTexture(b));
        wholeTex.push_back(whole->createTexture(b));
    }
    struct Sprite {
        int tex = -1;   // -1 solid
        float x = 0, y = 0, w = 10, h = 10, turn = 0;
        bool mirrored = false, shaded = false, clipped = false;
        uint32_t rgba = 0xFFFFFFFFu;
        BlendMode mode = BlendMode::Normal;
        IntRect clip;
    };
    const auto randomSprite = [&] {
        Sprite s;
        // Solid or one of the first two pictures; index 2 is kept for the backdrop.
        s.tex = pick(-1, 1);
        s.x = float(pick(-20, 150)), s.y = float(pick(-20, 110));
        // Sizes 0 and 2 equal the first and second picture's own size, so a matching pick is drawn
        // unstretched. Size 1 gives arbitrary stretching.
        const int size = pick(0, 2);
        s.w = float(size == 0 ? 24 : size == 1 ? pick(8, 90) : 64), s.h = float(size == 0 ? 24 : size == 1 ? pick(8, 70) : 40);
        s.turn = pick(0, 3) == 0 ? float(pick(1, 60)) * 0.05f : 0;
        s.mirrored = pick(0, 4) == 0;
        s.shaded = s.tex < 0 && pick(0, 3) == 0;
        s.rgba = pick(0, 2) == 0 ? 0xFFFFFFFFu : (uint32_t(pick(0, 0xFFFFFF)) << 8) | uint32_t(pick(0, 2) == 0 ? 0xFF : pick(0, 255));
        // Normal is listed twice, so it is picked half the time and Add and None a quarter each.
        s.mode = std::array{BlendMode::Normal, BlendMode::Normal, BlendMode::Add, BlendMode::None}[size_t(pick(0, 3))];
        s.clipped = pick(0, 3) == 0;
        s.clip = {pick(0, 80), pick(0, 60), pick(10, 80), pick(10, 60)};
        return s;
    };
    const auto draw = [&](SdlRenderer& r, const std::vector<std::unique_ptr<GpuTexture>>& texs,
                          const std::vector<Sprite>& scene, uint32_t clear) {
        r.beginFrame(clear);
        {
            const std::vector<Vertex> bg{{0, 0, 0, 0}, {160, 0, 1, 0}, {0, 120, 0, 1}, {160, 120, 1, 1}};
            const std::vector<int> quad{0, 1, 3, 0, 3, 2};
            r.drawTriangles(texs[2].get(), bg, quad, BlendMode::None, nullptr);
        }
        for (const Sprite& s : scene) {
            const float c = std::cos(s.turn), sn = std::sin(s.turn);
            // Turns an offset about the sprite's top-left corner (x, y), not its centre, so a
            // turned sprite swings away from its unturned rectangle.
            const auto at = [&](float dx, float dy) { return std::pair{s.x + dx * c - dy * sn, s.y + dx * sn + dy * c}; };
            const float u0 = s.mirrored ? 1.f : 0.f, u1 = 1.f - u0;
            Vertex v[4];
            const std::pair<float, float> corners[4] = {at(0, 0), at(s.w, 0), at(0, s.h), at(s.w, s.h)};
            const float uv[4][2] = {{u0, 0}, {u1, 0}, {u0, 1}, {u1, 1}};
            // A shaded sprite differs in its last corner only. That corner belongs to both
            // triangles, so both carry a colour gradient.
            for (int k = 0; k < 4; ++k)
                v[k] = {corners[k].first, corners[k].second, uv[k][0], uv[k][1],
                        s.shaded && k == 3 ? 0x2040E0C0u : s.rgba};
            const int idx[6] = {0, 1, 3, 0, 3, 2};
            r.drawTriangles(s.tex >= 0 ? texs[size_t(s.tex)].get() : nullptr, v, idx, s.mode,
                            s.clipped ? &s.clip : nullptr);
        }
        r.endFrame();
    };
    // The renderers live on across scenes, so the first frame of a scene is also a partial redraw,
    // over the last picture of the scene before.
    for (int scene = 0; scene < 40; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        std::vector<Sprite> sprites;
        for (int i = pick(3, 12); i > 0; --i) sprites.push_back(randomSprite());
        uint32_t clear = 0x102030FFu;
        for (int frame = 0; frame < 40; ++frame) {
            // Now and then: one moves, one changes, two swap places, one comes or goes, the clear changes.
            switch (pick(0, 7)) {
            // The index range is valid because the list is never empty: a scene starts with at
            // least three sprites and case 5 erases only while more than two remain.
            case 0: case 1: sprites[size_t(pick(0, int(sprites.size()) - 1))].x += float(pick(-6, 6)); break;
            // The XOR leaves the alpha byte alone, and a second hit on the same sprite restores
            // its colour.
            case 2: sprites[size_t(pick(0, int(sprites.size()) - 1))].rgba ^= 0x30303000u; break;
            // Both picks may name the same sprite; the scene then stays unchanged.
            case 3: std::swap(sprites[size_t(pick(0, int(sprites.size()) - 1))], sprites[size_t(pick(0, int(sprites.size()) - 1))]); break;
            case 4: sprites.push_back(randomSprite()); break;
            case 5: if (sprites.size() > 2) sprites.erase(sprites.begin() + pick(0, int(sprites.size()) - 1)); break;
            case 6: if (pick(0, 5) == 0) clear ^= 0x11111100u; break;
            default: break;   // nothing changes
            }
            draw(*part, partTex, sprites, clear);
            draw(*whole, wholeTex, sprites, clear);
            const auto a = part->readPixels({0, 0, 160, 120}), b = whole->readPixels({0, 0, 160, 120});
            ASSERT_TRUE(a && b);
            // The match must be exact, with no tolerance. It stops at the first differing frame,
            // since a wrong pixel left in place could carry into the frames after it.
            ASSERT_TRUE(a->pixels == b->pixels) << "frame " << frame;
        }
    }
}

} // namespace
} // namespace eng
