// The software renderer's short cuts draw what the slow paths draw: opaque pictures copied without
// blending, translucent rectangles filled by our own spans instead of SDL's blended fill.
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftQuadRaster.h"
#include "engine/texture/TextureAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>
#include <memory>

using namespace eng;

namespace {

// A picture of varied opaque colours.
Bitmap opaquePicture(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set(x, y, (uint32_t(x * 7 % 256) << 24) | (uint32_t(y * 5 % 256) << 16) | 0x4000FFu);
    return b;
}

} // namespace

TEST(SoftwareFastPath, OpacityIsKnownPerPictureAndRegionAndFollowsPixelChanges) {
    // Left half opaque, right half with one translucent pixel.
    Bitmap sheet = opaquePicture(128, 64);
    sheet.set(100, 10, 0x112233FEu);
    TextureSource src(sheet);
    EXPECT_FALSE(src.opaqueIn({0, 0, 128, 64}));
    EXPECT_TRUE(src.opaqueIn({0, 0, 64, 64}));
    EXPECT_FALSE(src.opaqueIn({64, 0, 64, 64}));
    EXPECT_FALSE(src.opaqueIn({0, 0, 100.5, 11})) << "a region reaching the pixel in part";
    EXPECT_TRUE(src.opaqueIn({101, 0, 27, 64}));
    src.replace(opaquePicture(128, 64));
    EXPECT_TRUE(src.opaqueIn({64, 0, 64, 64})) << "new pixels, new answer";
    Bitmap holed = opaquePicture(128, 64);
    holed.set(3, 3, 0x00000000u);
    src.replace(holed);
    EXPECT_FALSE(src.opaqueIn({0, 0, 64, 64}));
}

TEST(SoftwareFastPath, OnlyLargeOpaquePicturesAtFullAlphaWithTheNormalBlendDropBlending) {
    Bitmap sheet(256, 128, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) sheet.set(x, y, 0x8040C0FFu);
    for (int y = 0; y < 100; ++y)
        for (int x = 128; x < 228; ++x) sheet.set(x, y, 0x8040C080u);
    auto atlas = TextureAtlas::load(sheet, R"(<TextureAtlas imagePath="t.png">
        <SubTexture name="solid" x="0" y="0" width="100" height="100"/>
        <SubTexture name="soft" x="128" y="0" width="100" height="100"/>
        <SubTexture name="small" x="0" y="0" width="20" height="20"/>
      </TextureAtlas>)");
    ASSERT_TRUE(atlas);
    const Texture whole = Texture::fromBitmap(opaquePicture(480, 800));
    struct Case {
        const char* what;
        std::function<void(Image&)> setUp;
        Texture tex;
        BlendMode want;
    } cases[] = {
        {"full-screen opaque picture", [](Image&) {}, whole, BlendMode::None},
        {"the same at half alpha", [](Image& i) { i.setAlpha(0.5); }, whole, BlendMode::Normal},
        {"the same tinted and turned", [](Image& i) { i.setTint(0x808080); i.setRotation(0.3); }, whole, BlendMode::None},
        {"the same added", [](Image& i) { i.setBlendMode(BlendMode::Add); }, whole, BlendMode::Add},
        {"an opaque atlas region", [](Image&) {}, atlas->texture("solid"), BlendMode::None},
        {"a translucent atlas region", [](Image&) {}, atlas->texture("soft"), BlendMode::Normal},
        {"a small opaque region keeps its batch", [](Image&) {}, atlas->texture("small"), BlendMode::Normal},
        {"a small region drawn large", [](Image& i) { i.setScale(4); }, atlas->texture("small"), BlendMode::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NullRenderer r;
        Stage stage;
        auto* img = stage.addChild(std::make_unique<Image>(c.tex));
        c.setUp(*img);
        stage.render(r);
        ASSERT_EQ(r.blendModes().size(), 1u);
        EXPECT_EQ(r.blendModes()[0], c.want);
    }
}

TEST(SoftwareFastPath, OpaquePicturesCopiedLookAsWhenBlended) {
    // The same pixels drawn twice: opaque (copied), and with one pixel far off translucent
    // (blended). Every other pixel must come out the same, upright, scaled, tinted and turned.
    const Bitmap pic = opaquePicture(120, 90);
    Bitmap marked = pic;
    marked.set(119, 89, 0x000000F0u);
    struct Case {
        const char* what;
        std::function<void(Image&)> setUp;
    } cases[] = {
        {"upright", [](Image& i) { i.setPosition(10, 20); }},
        {"scaled", [](Image& i) { i.setPosition(5, 5); i.setScale(1.7); }},
        {"tinted", [](Image& i) { i.setPosition(10, 20); i.setTint(0xC08040); }},
        {"turned", [](Image& i) { i.setPosition(100, 10); i.setRotation(0.5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Bitmap> out[2];
        for (int k = 0; k < 2; ++k) {
            auto r = SdlRenderer::createSoftware(240, 200);
            ASSERT_TRUE(r);
            Stage stage(240, 200);
            stage.setColor(0x305070);
            c.setUp(*stage.addChild(std::make_unique<Image>(Texture::fromBitmap(k == 0 ? pic : marked))));
            stage.render(*r);
            out[k] = r->readPixels({0, 0, 240, 200});
            ASSERT_TRUE(out[k]);
        }
        // Only the marked corner pixel, stretched over a few device pixels, may differ.
        int off = 0, minX = 240, minY = 200;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 240; ++x)
                if (out[0]->get(x, y) != out[1]->get(x, y)) {
                    ++off;
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                }
        EXPECT_LE(off, 9) << "first at " << minX << "," << minY;
    }
}

TEST(SoftwareFastPath, TranslucentFillsMatchSdlsBlendedFill) {
    // Every background of a grid of channel values under a table of colours and alphas, filled by
    // our spans and by SDL on its own software renderer: the same bytes.
    const int levels[] = {0, 1, 2, 63, 64, 127, 128, 129, 200, 253, 254, 255};
    constexpr int n = static_cast<int>(std::size(levels));
    // Rows of an odd length: the wide steps and the pixels left over.
    Bitmap bg(n * n + 3, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < bg.width; ++x)
            bg.set(x, y, (uint32_t(levels[x % n]) << 24) | (uint32_t(levels[x / n % n]) << 16) |
                             (uint32_t(levels[y]) << 8) | uint32_t(levels[(x + y) % n]));
    const uint32_t colours[] = {0x000000B3u, 0xFFFFFF80u, 0x10E0A001u, 0x7F7F7FFEu, 0xFF00FF40u, 0x2040607Fu};
    for (uint32_t c : colours) {
        SCOPED_TRACE(::testing::Message() << std::hex << c);
        Bitmap ours = bg;
        RasterPixels dst{ours.pixels.data(), ours.width * 4, ours.width, ours.height};
        blendFillRect(dst, {-5, -5, 1000, 1000}, c, {0, 0, ours.width, ours.height});

        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, bg.width, bg.height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s);
        for (int y = 0; y < bg.height; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, bg.at(0, y), static_cast<size_t>(bg.width) * 4);
        SDL_Renderer* sr = SDL_CreateSoftwareRenderer(s);
        ASSERT_TRUE(sr);
        SDL_SetRenderDrawBlendMode(sr, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sr, uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
        SDL_RenderFillRect(sr, nullptr);
        SDL_RenderFlush(sr);
        int off = 0;
        for (int y = 0; y < bg.height; ++y)
            off += std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch, ours.at(0, y),
                               static_cast<size_t>(bg.width) * 4) != 0;
        EXPECT_EQ(off, 0) << "rows that differ";
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(s);
    }
}

TEST(SoftwareFastPath, ADimOverTheStageIsClippedAndBlended) {
    auto r = SdlRenderer::createSoftware(100, 80);
    ASSERT_TRUE(r);
    Stage stage(100, 80);
    stage.setColor(0xFFFFFF);
    auto* dim = stage.addChild(std::make_unique<Quad>(300, 240, 0x000000));
    dim->setPosition(-100, -80);
    dim->setAlpha(0.7);
    auto* half = stage.addChild(std::make_unique<Quad>(20, 10, 0xFF0000));
    half->setPosition(10, 10);
    half->setAlpha(0.5);
    stage.render(*r);
    const auto px = r->readPixels({0, 0, 100, 80});
    ASSERT_TRUE(px);
    // 255 kept at 0.3 (alpha 179: 76 of 255), then red at half over that.
    EXPECT_EQ(px->get(0, 0), 0x4C4C4CFFu);
    EXPECT_EQ(px->get(99, 79), 0x4C4C4CFFu);
    EXPECT_EQ(px->get(15, 15), 0xA52525FFu);
    EXPECT_EQ(px->get(30, 15), 0x4C4C4CFFu);
}

namespace {
// A 200x120 panel: opaque body, a soft rim two pixels wide and clear rounded corners.
Bitmap panel() {
    Bitmap b = opaquePicture(200, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const int edge = std::min({x, y, 199 - x, 119 - y});
            const int cx = std::clamp(x, 16, 183), cy = std::clamp(y, 16, 103);
            const double corner = std::hypot(x - cx, y - cy);
            uint8_t* p = b.at(x, y);
            if (corner > 16) p[3] = 0;
            else if (corner > 14 || edge < 2) p[3] = 140;
        }
    return b;
}
} // namespace

TEST(SoftwareFastPath, SoftPanelsDrawnPixelForPixelBlendOnlyTheirRim) {
    struct Case {
        const char* what;
        std::function<void(Image&)> setUp;
        std::vector<BlendMode> want;
    } cases[] = {
        {"in place: rim blended, body copied", [](Image& i) { i.setPosition(20, 30); },
         {BlendMode::Normal, BlendMode::None}},
        {"scaled: blended whole", [](Image& i) { i.setPosition(20, 30); i.setScale(1.5); }, {BlendMode::Normal}},
        {"between pixels: blended whole", [](Image& i) { i.setPosition(20.5, 30); }, {BlendMode::Normal}},
        {"faded: blended whole", [](Image& i) { i.setPosition(20, 30); i.setAlpha(0.8); }, {BlendMode::Normal}},
    };
    const Texture tex = Texture::fromBitmap(panel());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NullRenderer r;
        Stage stage;
        c.setUp(*stage.addChild(std::make_unique<Image>(tex)));
        stage.render(r);
        EXPECT_EQ(r.blendModes(), c.want);
    }

    // The pieces together draw what one blended copy draws.
    std::optional<Bitmap> out[2];
    for (int k = 0; k < 2; ++k) {
        auto r = SdlRenderer::createSoftware(240, 200);
        ASSERT_TRUE(r);
        if (k == 0) {
            Stage stage(240, 200);
            stage.setColor(0x305070);
            stage.addChild(std::make_unique<Image>(tex))->setPosition(20, 30);
            stage.render(*r);
        } else {
            const auto gpu = r->createTexture(panel());
            const Vertex q[4] = {{20, 30, 0, 0}, {220, 30, 1, 0}, {20, 150, 0, 1}, {220, 150, 1, 1}};
            const int idx[6] = {0, 1, 3, 0, 3, 2};
            r->beginFrame(0x305070FFu);
            r->drawTriangles(gpu.get(), q, idx, BlendMode::Normal, nullptr);
            r->endFrame();
        }
        out[k] = r->readPixels({0, 0, 240, 200});
        ASSERT_TRUE(out[k]);
    }
    int off = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 240; ++x) off += out[0]->get(x, y) != out[1]->get(x, y);
    EXPECT_EQ(off, 0);
}
