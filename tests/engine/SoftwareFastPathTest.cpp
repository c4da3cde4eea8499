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
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>
#include <memory>
#include <random>
#include <string>

using namespace eng;

namespace {

// A picture of varied opaque colours.
Bitmap opaquePicture(int w, int h) {
    // The constant sets alpha to 255, leaves blue at 0 and forces the 0x40 bit of green on. At x =
    // 1, y = 1 red is 7 and green is 5 | 0x40, which gives 0x074500FF.
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set(x, y, (uint32_t(x * 7 % 256) << 24) | (uint32_t(y * 5 % 256) << 16) | 0x4000FFu);
    return b;
}

// Runs a case through the blends' eight-pixel steps (where the processor has them) and four-pixel ones.
void onEveryBlendPath(const std::function<void()>& run) {
    // The path is a setting shared by all drawing, so run sees it without being told. A path that
    // cannot be had is skipped, not failed.
    for (const bool wide : {true, false}) {
        if (useWideBlends(wide) != wide) continue;
        SCOPED_TRACE(wide ? "eight pixels a step" : "four pixels a step");
        // The query names the path just chosen.
        EXPECT_EQ(std::string(blendPathInUse()).find("8 pixels") != std::string::npos, wide) << blendPathInUse();
        run();
    }
    // Asks for the wide steps again, so that later tests do not stay on the narrow path.
    useWideBlends(true);
}

} // namespace

TEST(SoftwareFastPath, OpacityIsKnownPerPictureAndRegionAndFollowsPixelChanges) {
    // Left half opaque, right half with one translucent pixel.
    Bitmap sheet = opaquePicture(128, 64);
    // Alpha 254 is one short of opaque, the hardest case to tell apart.
    sheet.set(100, 10, 0x112233FEu);
    TextureSource src(sheet);
    EXPECT_FALSE(src.opaqueIn({0, 0, 128, 64}));
    EXPECT_TRUE(src.opaqueIn({0, 0, 64, 64}));
    EXPECT_FALSE(src.opaqueIn({64, 0, 64, 64}));
    // Column 100 is covered by half and row 10 is the last one inside, so the translucent pixel
    // still counts.
    EXPECT_FALSE(src.opaqueIn({0, 0, 100.5, 11})) << "a region reaching the pixel in part";
    // Starts one column past the translucent pixel.
    EXPECT_TRUE(src.opaqueIn({101, 0, 27, 64}));
    src.replace(opaquePicture(128, 64));
    EXPECT_TRUE(src.opaqueIn({64, 0, 64, 64})) << "new pixels, new answer";
    Bitmap holed = opaquePicture(128, 64);
    // This time the hole is in the left half, which was opaque before, so an answer kept from the
    // old pixels would show up here.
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
    // The solid and small regions share the same opaque texels and differ in size alone. The soft
    // one has alpha 0x80 throughout.
    auto atlas = TextureAtlas::load(sheet, R"(<TextureAtlas imagePath="t.png">
        <SubTexture name="solid" x="0" y="0" width="100" height="100"/>
        <SubTexture name="soft" x="128" y="0" width="100" height="100"/>
        <SubTexture name="small" x="0" y="0" width="20" height="20"/>
      </TextureAtlas>)");
    ASSERT_TRUE(atlas);
    const Texture whole = Texture::fromBitmap(opaquePicture(480, 800));
    // setUp changes a fresh image before it is drawn, and want is the blend mode that should reach
    // the renderer. The last two rows show that the size on screen decides, not the size in the
    // atlas: 20x20 stays blended, while the same region at scale 4, 80x80, is copied.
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
        // This renderer is asked afterwards which blend modes it was given, so the choice is
        // tested without looking at pixels.
        NullRenderer r;
        Stage stage;
        auto* img = stage.addChild(std::make_unique<Image>(c.tex));
        c.setUp(*img);
        stage.render(r);
        // Exactly one draw is expected, and the assert also guards the index on the next line.
        ASSERT_EQ(r.blendModes().size(), 1u);
        EXPECT_EQ(r.blendModes()[0], c.want);
    }
}

TEST(SoftwareFastPath, OpaquePicturesCopiedLookAsWhenBlended) {
    // The same pixels drawn twice: opaque (copied), and with one pixel far off translucent
    // (blended). Every other pixel must come out the same, upright, scaled, tinted and turned.
    const Bitmap pic = opaquePicture(120, 90);
    // The mark sits in the far corner with alpha 0xF0, enough to make the picture count as
    // translucent while leaving the other texels identical.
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
        // Round 0 draws the opaque picture and round 1 the marked one, each with its own renderer
        // and stage so that nothing carries over.
        for (int k = 0; k < 2; ++k) {
            auto r = SdlRenderer::createSoftware(240, 200);
            ASSERT_TRUE(r);
            Stage stage(240, 200);
            stage.setColor(0x305070);
            // setUp runs once the image is on the stage, and the same changes are applied in both
            // rounds.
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
        // At the largest scale, 1.7, one texel spans fewer than two device pixels each way, so 9
        // leaves some room while a difference along an edge or across the body would exceed it.
        EXPECT_LE(off, 9) << "first at " << minX << "," << minY;
    }
}

TEST(SoftwareFastPath, TranslucentFillsMatchSdlsBlendedFill) {
    // Every background of a grid of channel values under a table of colours and alphas, filled by
    // our spans and by SDL on its own software renderer: the same bytes.
    const int levels[] = {0, 1, 2, 63, 64, 127, 128, 129, 200, 253, 254, 255};
    // Twelve levels, gathered at the ends and around the middle of the range, where rounding is
    // most likely to differ.
    constexpr int n = static_cast<int>(std::size(levels));
    // Rows of an odd length: the wide steps and the pixels left over.
    Bitmap bg(n * n + 3, n);
    // Columns run through all 144 pairs of red and green, and each row has its own blue. The width
    // is 147, which leaves three pixels over after steps of eight (18 * 8 + 3) and of four (36 * 4
    // + 3). Alpha shifts by one level per row.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < bg.width; ++x)
            bg.set(x, y, (uint32_t(levels[x % n]) << 24) | (uint32_t(levels[x / n % n]) << 16) |
                             (uint32_t(levels[y]) << 8) | uint32_t(levels[(x + y) % n]));
    const uint32_t colours[] = {0x000000B3u, 0xFFFFFF80u, 0x10E0A001u, 0x7F7F7FFEu, 0xFF00FF40u, 0x2040607Fu};
    onEveryBlendPath([&] {
        for (uint32_t c : colours) {
            SCOPED_TRACE(::testing::Message() << std::hex << c);
            // A fresh copy for each colour, since the fill changes the pixels in place.
            Bitmap ours = bg;
            RasterPixels dst{ours.pixels.data(), ours.width * 4, ours.width, ours.height};
            // The rectangle is far larger than the surface on all sides, so this call also relies
            // on the clip to stay inside the buffer.
            blendFillRect(dst, {-5, -5, 1000, 1000}, c, {0, 0, ours.width, ours.height});

            // RGBA32 means red, green, blue, alpha in memory order on any machine, the same layout
            // as the bitmap's bytes.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, bg.width, bg.height, 32, SDL_PIXELFORMAT_RGBA32);
            ASSERT_TRUE(s);
            // Copied row by row because a surface's pitch may be larger than its width in bytes.
            for (int y = 0; y < bg.height; ++y)
                std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, bg.at(0, y), static_cast<size_t>(bg.width) * 4);
            SDL_Renderer* sr = SDL_CreateSoftwareRenderer(s);
            ASSERT_TRUE(sr);
            // SDL starts with blending off for fills, which would overwrite the background
            // instead.
            SDL_SetRenderDrawBlendMode(sr, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sr, uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
            SDL_RenderFillRect(sr, nullptr);
            // SDL may queue draw commands, so the surface holds the result only after this flush.
            SDL_RenderFlush(sr);
            // Counts differing rows, not pixels, as memcmp compares a row at a time.
            int off = 0;
            for (int y = 0; y < bg.height; ++y)
                off += std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch, ours.at(0, y),
                                   static_cast<size_t>(bg.width) * 4) != 0;
            EXPECT_EQ(off, 0) << "rows that differ";
            // The renderer draws into the surface, so it has to go first.
            SDL_DestroyRenderer(sr);
            SDL_FreeSurface(s);
        }
    });
}

TEST(SoftwareFastPath, ADimOverTheStageIsClippedAndBlended) {
    auto r = SdlRenderer::createSoftware(100, 80);
    ASSERT_TRUE(r);
    Stage stage(100, 80);
    stage.setColor(0xFFFFFF);
    // At (-100, -80) a 300x240 quad reaches from there to (200, 160), past all four edges of the
    // 100x80 stage.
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
    // The opposite corner shows that the dim reaches the far edges too.
    EXPECT_EQ(px->get(99, 79), 0x4C4C4CFFu);
    // Alpha 128 gives red 128 + 37 = 165, or 0xA5, where 37 is 76 * 127 / 255 cut to a whole
    // number. Green and blue keep just that 37, or 0x25.
    EXPECT_EQ(px->get(15, 15), 0xA52525FFu);
    // The red quad spans columns 10 to 29, so column 30 is the first one past it.
    EXPECT_EQ(px->get(30, 15), 0x4C4C4CFFu);
}

namespace {
// A 200x120 panel: opaque body, a soft rim two pixels wide and clear rounded corners.
Bitmap panel() {
    Bitmap b = opaquePicture(200, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            // Distance to the nearest side, 0 for the outermost pixels, so edge < 2 picks a rim
            // two pixels wide.
            const int edge = std::min({x, y, 199 - x, 119 - y});
            // The nearest point of an inner box inset by 16 pixels. Distance from it rounds the
            // corners: at (0, 0) it is about 22.6, over 16, so the pixel is clear, while halfway
            // along the left side it is 16 and the pixel belongs to the rim.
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
    // want lists the blend modes of all draws in order. Two entries mean the picture was split
    // into a blended rim and a copied body; one entry means it was sent whole. Scaling, a
    // half-pixel position and fading each prevent the split.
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
        // Whole lists are compared, so an extra, missing or reordered draw fails as well.
        EXPECT_EQ(r.blendModes(), c.want);
    }

    // The pieces together draw what one blended copy draws.
    std::optional<Bitmap> out[2];
    // Round 0 goes through Image and Stage and so gets the split. Round 1 hands the renderer one
    // blended quad directly, which gives the picture the split has to reproduce.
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
            // The panel's 200x120 texels placed at (20, 30), one texel per pixel.
            const Vertex q[4] = {{20, 30, 0, 0}, {220, 30, 1, 0}, {20, 150, 0, 1}, {220, 150, 1, 1}};
            const int idx[6] = {0, 1, 3, 0, 3, 2};
            // The same colour as the stage in round 0, now with its alpha written out; any other
            // would make the comparison fail everywhere the panel is translucent.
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

namespace {

// What SDL's own software renderer draws for one textured quad sent as the renderer used to send it:
// corners on whole pixels, split along the diagonal from the screen's top-left corner.
int channelGap(uint32_t a, uint32_t b) {
    // The largest difference in any one channel, used to judge how bad a mismatch is: 0x10203040
    // against 0x10253040 gives 5. The channels are widened to int first, so subtracting cannot
    // wrap.
    int m = 0;
    for (int c = 0; c < 32; c += 8) m = std::max(m, std::abs(int((a >> c) & 0xFF) - int((b >> c) & 0xFF)));
    return m;
}

// Draws pic over a copy of bg using SDL alone and returns the resulting picture; bg itself is
// untouched. A null clip means the whole surface. All SDL objects are made and freed within the
// call, so no state passes from one comparison to the next.
Bitmap sdlDrawsQuad(const Bitmap& bg, const Bitmap& pic, const Vertex q[4], BlendMode mode, const IntRect* clip = nullptr) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, bg.width, bg.height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < bg.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, bg.at(0, y), static_cast<size_t>(bg.width) * 4);
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(s);
    SDL_Texture* t = SDL_CreateTexture(sr, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, pic.width, pic.height);
    SDL_UpdateTexture(t, nullptr, pic.pixels.data(), pic.width * 4);
    // Modes other than None and Add, Auto among them, are drawn as an ordinary blend.
    SDL_SetTextureBlendMode(t, mode == BlendMode::None  ? SDL_BLENDMODE_NONE
                               : mode == BlendMode::Add ? SDL_BLENDMODE_ADD
                                                        : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_Vertex v[4];
    int tl = 0;
    for (int k = 0; k < 4; ++k) {
        // Rounds to the nearest pixel, so 10.25 becomes 10 and 10.6 becomes 11.
        v[k].position = {std::round(q[k].x), std::round(q[k].y)};
        const uint32_t c = q[k].rgba;
        v[k].color = {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
        v[k].tex_coord = {q[k].u, q[k].v};
        // The smallest x + y marks the corner nearest the screen's top left. On a tie the earlier
        // corner stays.
        if (q[k].x + q[k].y < q[tl].x + q[tl].y) tl = k;
    }
    // kMain splits the quad along corners 0 and 3, kOther along 1 and 2. An upright quad has tl =
    // 0 and takes kMain; mirrored left to right it has tl = 1 and takes kOther, so the cut still
    // starts at the top left of the screen.
    static constexpr int kMain[6] = {0, 1, 3, 0, 3, 2}, kOther[6] = {0, 1, 2, 1, 3, 2};
    if (clip) {
        const SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(sr, &r);
    }
    SDL_RenderGeometry(sr, t, v, 4, (tl == 0 || tl == 3) ? kMain : kOther, 6);
    // The queued geometry must reach the surface before its pixels are copied out.
    SDL_RenderFlush(sr);
    Bitmap out(bg.width, bg.height);
    for (int y = 0; y < bg.height; ++y)
        std::memcpy(out.at(0, y), static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(bg.width) * 4);
    // Released in the reverse order of creation, as the texture belongs to the renderer and the
    // renderer draws into the surface.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(sr);
    SDL_FreeSurface(s);
    return out;
}

} // namespace

TEST(SoftwareFastPath, StretchedAndMirroredPicturesMatchSdlsOwnStretch) {
    // Pictures of every alpha drawn larger, smaller, one to one and mirrored either way over a
    // background of every alpha, by our stretch and by SDL's: the same bytes. Some reach past the
    // surface, some are clipped, tinted, faded or added; the odd sheet sizes give texel edges that
    // are not whole in floats.
    onEveryBlendPath([] {
        // Seeded inside the callback, so both blend paths get the same pictures and placements.
        std::mt19937 rng(26);
        const auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        Bitmap bg(160, 120);
        // Colour and alpha are random, but each third column is made opaque.
        for (int y = 0; y < bg.height; ++y)
            for (int x = 0; x < bg.width; ++x) bg.set(x, y, static_cast<uint32_t>(rng()) | (x % 3 == 0 ? 0xFFu : 0u));
        // The last sheet has wide clear margins, coloured all the same, which copies keep.
        const int sheets[][3] = {{64, 64, 0}, {1000, 300, 0}, {97, 61, 0}, {120, 90, 1}, {1024, 932, 0}};
        // The third number switches on the margins, and 120x90 is the sheet that has it set.
        for (const auto& wh : sheets) {
            Bitmap pic(wh[0], wh[1]);
            for (int y = 0; y < pic.height; ++y)
                for (int x = 0; x < pic.width; ++x) {
                    // On the flagged 120x90 sheet this covers columns 0 to 39 and rows 61 to 89.
                    // Their alpha is zero while the random colour stays, so a copy that lost the
                    // colour would be noticed.
                    const bool margin = wh[2] && (x < pic.width / 3 || y > pic.height * 2 / 3);
                    const int kind = margin ? 0 : any(0, 3);
                    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint32_t>(any(1, 254));
                    pic.set(x, y, (static_cast<uint32_t>(rng()) & 0xFFFFFF00u) | a);
                }
            // The remainders of i choose the features. Because the divisors differ, the features
            // come in changing combinations over the 60 rounds.
            for (int i = 0; i < 60; ++i) {
                const int sw = any(2, std::min(90, pic.width)), sh = any(2, std::min(70, pic.height));
                const int sx = any(0, pic.width - sw), sy = any(0, pic.height - sh);
                // Every fifth one texel a pixel.
                const bool same = i % 5 == 0 && sw < 150 && sh < 110;
                // The added 0, 0.3, 0.6 or 0.9 makes most widths fractional, so the rounding of
                // the far edge is tested along with the size.
                const float dw = same ? float(sw) : float(any(1, 150)) + (i % 4) * 0.3f;
                const float dh = same ? float(sh) : float(any(1, 110)) + (i % 3) * 0.4f;
                // Every third one reaches past the surface's edges.
                const bool past = i % 3 == 1;
                const int w = int(dw), h = int(dh);
                // Those reaching past the edge may start up to half their width to the left, or
                // end as far beyond the right. The others fit, since w is at most 150 and 159 - w
                // stays positive. The 0.25 must round away exactly as it does in sdlDrawsQuad.
                const float dx = float(past ? any(-w / 2, 159 - w / 2) : any(0, 159 - w)) + (same ? 0.f : 0.25f);
                const float dy = float(past ? any(-h / 2, 119 - h / 2) : any(0, 119 - h));
                // Two in five drawn under a clip rectangle.
                IntRect clipRect{any(0, 60), any(0, 40), any(30, 100), any(30, 80)};
                const IntRect* clip = i % 5 == 0 || i % 5 == 2 ? &clipRect : nullptr;
                // Over four rounds this gives upright, mirrored, upside down, and both at once.
                const bool flipX = i % 4 == 1 || i % 4 == 3, flipY = i % 4 >= 2;
                // Copies are limited to quads that are not flipped. They turn up on the margin
                // sheet in even rounds and on any sheet when i % 7 is 6.
                const BlendMode copyOrBlend = ((i % 7 == 6 || (wh[2] && i % 2 == 0)) && !flipX && !flipY) ? BlendMode::None
                                                                                                    : BlendMode::Normal;
                // Some tinted, some faded, some added, as effects draw them.
                const BlendMode mode = i % 8 == 4 ? BlendMode::Add : copyOrBlend;
                const uint32_t tint = static_cast<uint32_t>(any(0, 0xFFFFFF)) << 8;
                // Copies stay white. Tinted ones get a random colour with any alpha, 0 included;
                // faded ones keep white and take an alpha from 0 to 254.
                const uint32_t colour = mode == BlendMode::None ? 0xFFFFFFFFu
                                        : i % 6 == 1            ? tint | static_cast<uint32_t>(any(0, 255))
                                        : i % 6 == 4            ? 0xFFFFFF00u | static_cast<uint32_t>(any(0, 254))
                                                                : 0xFFFFFFFFu;
                // Corners of the quad's own space: top-left, top-right, bottom-left, bottom-right.
                const float u0 = float(sx) / float(pic.width), u1 = float(sx + sw) / float(pic.width);
                // Fractions of odd sheet sizes such as 97x61 are not exact in a float, which is
                // where the texel chosen at an edge could differ.
                const float v0 = float(sy) / float(pic.height), v1 = float(sy + sh) / float(pic.height);
                // Flipping swaps the screen positions while the texture coordinates stay with
                // their corners.
                const float x0 = flipX ? dx + dw : dx, x1 = flipX ? dx : dx + dw;
                const float y0 = flipY ? dy + dh : dy, y1 = flipY ? dy : dy + dh;
                const Vertex q[4] = {{x0, y0, u0, v0, colour}, {x1, y0, u1, v0, colour}, {x0, y1, u0, v1, colour},
                                     {x1, y1, u1, v1, colour}};
                SCOPED_TRACE(::testing::Message() << pic.width << "x" << pic.height << " sheet, texels " << sx << "," << sy
                                                  << " " << sw << "x" << sh << " onto " << dx << "," << dy << " " << dw
                                                  << "x" << dh << (flipX ? " mirrored" : "") << (flipY ? " upside down" : "")
                                                  << (mode == BlendMode::None ? " copied" : mode == BlendMode::Add ? " added" : "")
                                                  << (clip ? " clipped" : "") << " colour " << std::hex << colour);
                const Bitmap want = sdlDrawsQuad(bg, pic, q, mode, clip);
                // A new renderer for each round, so a stretch kept from an earlier one cannot help
                // or hurt here. Reuse has its own test at the end.
                auto r = SdlRenderer::createSoftware(bg.width, bg.height);
                ASSERT_TRUE(r);
                const auto gpu = r->createTexture(pic);
                r->beginFrame(0);
                // The background goes in as an opaque copy of itself first.
                const auto bgTex = r->createTexture(bg);
                // Covers the whole surface one to one. Drawn with None, it puts down the
                // background's alpha unchanged, which the blend result depends on.
                const Vertex full[4] = {{0, 0, 0, 0}, {float(bg.width), 0, 1, 0}, {0, float(bg.height), 0, 1},
                                        {float(bg.width), float(bg.height), 1, 1}};
                const int idx[6] = {0, 1, 3, 0, 3, 2};
                r->drawTriangles(bgTex.get(), full, idx, BlendMode::None, nullptr);
                const int qi[6] = {0, 1, 3, 0, 3, 2};
                r->drawTriangles(gpu.get(), q, qi, mode, clip);
                const auto got = r->readPixels({0, 0, bg.width, bg.height});
                ASSERT_TRUE(got);
                int off = 0, worst = 0, fx = -1, fy = -1;
                for (int y = 0; y < bg.height; ++y)
                    for (int x = 0; x < bg.width; ++x)
                        if (got->get(x, y) != want.get(x, y)) {
                            // Remembers the first differing pixel in reading order and counts the
                            // rest.
                            if (off++ == 0) fx = x, fy = y;
                            worst = std::max(worst, channelGap(got->get(x, y), want.get(x, y)));
                        }
                // The message is built only when the check fails, and by then fx and fy hold a
                // real pixel instead of -1.
                EXPECT_EQ(off, 0) << "worst channel off by " << worst << ", first at " << fx << "," << fy << ": ours "
                                  << std::hex << got->get(fx, fy) << " SDL's " << want.get(fx, fy);
            }
        }
    });
}

TEST(SoftwareFastPath, BlendedRowsOfEveryLengthAndStartMatchSdl) {
    // Pictures drawn one to one, mirrored, tinted, faded and added, rows of every length up to a few
    // wide steps, starting at every pixel of a step, made of runs of clear, opaque and translucent
    // pixels so that whole steps of each kind meet mixed ones and the pixels left over at a row's
    // end: SDL's bytes.
    std::mt19937 rng(8);
    // Unlike the test before, the generator is made outside the callback, so the second blend path
    // goes on with new pictures.
    const auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // The longest row, 40 pixels from start 7, ends at 47, so none of the rows here are cut off by
    // the 64-pixel surface.
    Bitmap bg(64, 4);
    for (int y = 0; y < bg.height; ++y)
        for (int x = 0; x < bg.width; ++x) bg.set(x, y, static_cast<uint32_t>(rng()) | (x % 3 == 0 ? 0xFFu : 0u));
    const int idx[6] = {0, 1, 3, 0, 3, 2};
    const Vertex full[4] = {{0, 0, 0, 0}, {64, 0, 1, 0}, {0, 4, 0, 1}, {64, 4, 1, 1}};
    // One way of drawing the same picture. Each look changes a single thing from plain, so the
    // trace of a failure names the feature at fault.
    struct Look {
        const char* what;
        bool mirrored;
        uint32_t colour;
        BlendMode mode;
    } looks[] = {{"plain", false, 0xFFFFFFFFu, BlendMode::Normal},
                 {"mirrored", true, 0xFFFFFFFFu, BlendMode::Normal},
                 {"tinted", false, 0xC0A060FFu, BlendMode::Normal},
                 {"faded", false, 0xFFFFFF90u, BlendMode::Normal},
                 {"added", false, 0xFFFFFFFFu, BlendMode::Add}};
    onEveryBlendPath([&] {
        // Lengths 2 to 40, eight starts and five looks make 1560 pictures for each blend path.
        // Eight starts cover every offset within a wide step.
        for (int w = 2; w <= 40; ++w)
            for (int start = 0; start < 8; ++start)
                for (const Look& look : looks) {
                    Bitmap pic(w, 3);
                    for (int y = 0; y < pic.height; ++y)
                        for (int x = 0; x < w;) {
                            // Runs of up to 12 pixels can fill a whole step of eight with one
                            // kind, and also end in the middle of a step.
                            const int kind = any(0, 2), run = any(1, 12);
                            // The inner loop moves x itself, which is why the outer one has no
                            // step. The run is cut at the picture's right edge.
                            for (const int end = std::min(w, x + run); x < end; ++x) {
                                const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint32_t>(any(1, 254));
                                pic.set(x, y, (static_cast<uint32_t>(rng()) & 0xFFFFFF00u) | a);
                            }
                        }
                    // One translucent pixel keeps the picture blended.
                    pic.set(0, 2, 0x80808080u);
                    SCOPED_TRACE(::testing::Message() << w << " wide from " << start << " " << look.what);
                    // Mirrored ones are drawn a row taller, as the renderer's stretch matches SDL's.
                    const bool m = look.mirrored;
                    // Three rows of texels go onto three pixel rows, or onto four when mirrored,
                    // which makes that case a true stretch.
                    const float l = float(start), r = float(start + w), b = m ? 4.f : 3.f;
                    const uint32_t c = look.colour;
                    // Mirroring exchanges the left and right positions and leaves u running from 0
                    // to 1.
                    const Vertex q[4] = {{m ? r : l, 0, 0, 0, c}, {m ? l : r, 0, 1, 0, c}, {m ? r : l, b, 0, 1, c}, {m ? l : r, b, 1, 1, c}};
                    const Bitmap want = sdlDrawsQuad(bg, pic, q, look.mode);
                    auto rd = SdlRenderer::createSoftware(bg.width, bg.height);
                    ASSERT_TRUE(rd);
                    const auto bgTex = rd->createTexture(bg);
                    const auto tex = rd->createTexture(pic);
                    rd->beginFrame(0);
                    rd->drawTriangles(bgTex.get(), full, idx, BlendMode::None, nullptr);
                    rd->drawTriangles(tex.get(), q, idx, look.mode, nullptr);
                    const auto got = rd->readPixels({0, 0, bg.width, bg.height});
                    ASSERT_TRUE(got);
                    // One memcmp covers the whole surface, so the pixels beside the row are
                    // checked along with the row itself.
                    EXPECT_EQ(std::memcmp(got->pixels.data(), want.pixels.data(), want.pixels.size()), 0);
                }
    });
}

TEST(SoftwareFastPath, KeptStretchesServeOnlyTheSamePictureAtTheSameSize) {
    // One renderer draws, frame after frame: a picture stretched, the same again, copied instead of
    // blended, another region, and a new picture in place of the first (same size, other pixels).
    // Each frame must be what SDL draws for it alone.
    std::mt19937 rng(7);
    // Opaque in the odd columns and at least half opaque in the even ones, so most pixels show
    // both the picture and the blend.
    const auto picture = [&] {
        Bitmap p(64, 48);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) p.set(x, y, static_cast<uint32_t>(rng()) | (x % 2 ? 0xFFu : 0x80u));
        return p;
    };
    const Bitmap bg(100, 80, 0x204060FFu);
    const Bitmap first = picture(), second = picture();
    // Takes sw texels starting at sx over the full height and stretches them onto columns 10 to 70
    // and rows 5 to 45. For sx = 16 and sw = 32, u runs from 0.25 to 0.75.
    const auto quad = [](float sx, float sw, bool mirrored) {
        const float u0 = sx / 64, u1 = (sx + sw) / 64;
        const float l = mirrored ? 70.f : 10.f, r = mirrored ? 10.f : 70.f;
        return std::array<Vertex, 4>{Vertex{l, 5, u0, 0, 0xFFFFFFFFu}, Vertex{r, 5, u1, 0, 0xFFFFFFFFu},
                                     Vertex{l, 45, u0, 1, 0xFFFFFFFFu}, Vertex{r, 45, u1, 1, 0xFFFFFFFFu}};
    };
    // One step of the sequence. The order matters: each frame differs from an earlier one in a
    // single respect, so a stretch wrongly reused from that frame would give the wrong pixels.
    struct Frame {
        const char* what;
        bool second;
        float sx, sw;
        bool mirrored;
        BlendMode mode;
    } frames[] = {
        {"stretched", false, 0, 32, false, BlendMode::Normal},  {"the same again", false, 0, 32, false, BlendMode::Normal},
        {"copied", false, 0, 32, false, BlendMode::None},       {"another region", false, 16, 32, false, BlendMode::Normal},
        {"mirrored", false, 0, 32, true, BlendMode::Normal},    {"a new picture", true, 0, 32, false, BlendMode::Normal},
    };
    // Made once, outside the loop, so that whatever the renderer keeps from one frame is there in
    // the next.
    auto r = SdlRenderer::createSoftware(bg.width, bg.height);
    ASSERT_TRUE(r);
    auto bgTex = r->createTexture(bg);
    auto tex = r->createTexture(first);
    const int idx[6] = {0, 1, 3, 0, 3, 2};
    const Vertex full[4] = {{0, 0, 0, 0}, {100, 0, 1, 0}, {0, 80, 0, 1}, {100, 80, 1, 1}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        if (f.second) {
            // The old texture is freed before the new one is made, so the new one may land at the
            // same address. A kept stretch recognised by address alone would then show the first
            // picture.
            tex.reset();
            tex = r->createTexture(second);
        }
        const auto q = quad(f.sx, f.sw, f.mirrored);
        r->beginFrame(0);
        r->drawTriangles(bgTex.get(), full, idx, BlendMode::None, nullptr);
        r->drawTriangles(tex.get(), q, idx, f.mode, nullptr);
        const auto got = r->readPixels({0, 0, bg.width, bg.height});
        ASSERT_TRUE(got);
        // The reference starts afresh for each frame and has nothing to reuse.
        const Bitmap want = sdlDrawsQuad(bg, f.second ? second : first, q.data(), f.mode);
        int off = 0;
        for (int y = 0; y < bg.height; ++y)
            for (int x = 0; x < bg.width; ++x) off += got->get(x, y) != want.get(x, y);
        EXPECT_EQ(off, 0);
        // Closes the frame after its pixels were read, before the next round begins another on the
        // same renderer.
        r->endFrame();
    }
}
