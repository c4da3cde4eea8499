/*
 * Checks how a display tree turns into draw calls, textures and vertex colours. Most tests build a
 * small stage, render it to a renderer that only counts or records, and compare the numbers; the
 * software renderer is used where real pixels or lifetimes matter. Quads join one batch while
 * texture, blend mode and clip stay the same, and objects that cannot be seen add nothing.
 * Textures are created on first use by each renderer and reused in later frames.
 */
#include "SceneFixtures.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace eng;

namespace {
// One scene and its expected cost. build fills an empty stage; each visible image or quad adds two
// triangles, however the batches are split.
struct BatchCase {
    const char* what;
    std::function<void(Stage&, const TextureAtlas&)> build;
    int drawCalls;
    int triangles;
};
} // namespace

TEST(RenderBatch, ConsecutiveQuadsShareADrawCall) {
    const BatchCase cases[] = {
        {"one atlas, many images",
         [](Stage& s, const TextureAtlas& a) {
             // The two names are different regions of one atlas texture, so switching between them
             // does not break the batch.
             for (int i = 0; i < 10; ++i) s.addChild(std::make_unique<Image>(a.texture(i % 2 ? "arrow" : "turned")))->setX(i * 20);
         },
         1, 20},
        {"a solid quad in between breaks the batch",
         [](Stage& s, const TextureAtlas& a) {
             s.addChild(std::make_unique<Image>(a.texture("arrow")));
             // A solid quad has no texture, so the state changes before and after it. The two
             // images cannot be joined across it without changing the drawing order.
             s.addChild(std::make_unique<Quad>(10, 10));
             s.addChild(std::make_unique<Image>(a.texture("arrow")));
         },
         3, 6},
        {"solid quads batch together",
         [](Stage& s, const TextureAtlas&) {
             // The colours differ, but colour travels with the vertices and so does not split the
             // batch.
             for (int i = 0; i < 5; ++i) s.addChild(std::make_unique<Quad>(10, 10, 0x100000u * i))->setY(i * 10);
         },
         1, 10},
        {"blend mode change",
         [](Stage& s, const TextureAtlas& a) {
             s.addChild(std::make_unique<Image>(a.texture("arrow")));
             s.addChild(std::make_unique<Image>(a.texture("arrow")))->setBlendMode(BlendMode::Add);
         },
         2, 4},
        {"nested containers inherit the blend mode",
         [](Stage& s, const TextureAtlas& a) {
             auto* box = s.addChild(std::make_unique<Sprite>());
             // Set on the outer container only. Both images, one of them a level deeper, take Add
             // from it and so share a draw call.
             box->setBlendMode(BlendMode::Add);
             box->addChild(std::make_unique<Image>(a.texture("arrow")));
             box->addChild(std::make_unique<Sprite>())->addChild(std::make_unique<Image>(a.texture("arrow")));
         },
         1, 4},
        {"skipped: invisible, alpha 0, flattened, off screen",
         [](Stage& s, const TextureAtlas& a) {
             s.addChild(std::make_unique<Image>(a.texture("arrow")))->setVisible(false);
             s.addChild(std::make_unique<Image>(a.texture("arrow")))->setAlpha(0);
             // A vertical scale of zero leaves no area to draw.
             s.addChild(std::make_unique<Image>(a.texture("arrow")))->setScaleY(0);
             s.addChild(std::make_unique<Image>(a.texture("arrow")))->setX(-100);
             s.addChild(std::make_unique<Image>(a.texture("arrow")))->setY(900);
         },
         0, 0},
        {"fully clipped subtree and rows outside the clip",
         [](Stage& s, const TextureAtlas& a) {
             auto* list = s.addChild(std::make_unique<Sprite>());
             list->setPosition(100, 100);
             list->setClipRect(Rect{0, 0, 50, 50});
             // Rows start at 0, 20, 40, 60, 80 and 100. The clip is 50 high, so the first three
             // are drawn, giving 3 x 2 = 6 triangles in one call.
             for (int i = 0; i < 6; ++i) list->addChild(std::make_unique<Image>(a.texture("arrow")))->setY(i * 20);
             auto* gone = s.addChild(std::make_unique<Sprite>());
             gone->setClipRect(Rect{-50, 0, 10, 10});   // left of the screen
             // The quad itself would reach onto the screen; it is skipped because its parent's
             // clip lies entirely outside.
             gone->addChild(std::make_unique<Quad>(100, 100));
         },
         1, 6},
        {"different clips split batches",
         [](Stage& s, const TextureAtlas& a) {
             for (int i = 0; i < 2; ++i) {
                 auto* list = s.addChild(std::make_unique<Sprite>());
                 list->setPosition(0, 100 * i);
                 // The texture and blend mode match, but each list has its own clip area, and one
                 // draw call can carry only one clip.
                 list->setClipRect(Rect{0, 0, 50, 50});
                 list->addChild(std::make_unique<Image>(a.texture("arrow")));
             }
         },
         2, 4},
    };
    auto atlas = scenetest::makeAtlas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stage and renderer for each case keep the counts separate; only the atlas is
        // shared.
        Stage stage;
        c.build(stage, *atlas);
        NullRenderer r;
        stage.render(r);
        EXPECT_EQ(r.stats().drawCalls, c.drawCalls);
        EXPECT_EQ(r.stats().triangles, c.triangles);
        EXPECT_EQ(stage.lastDrawCalls(), c.drawCalls);
    }
}

TEST(RenderBatch, TexturesUploadOncePerRendererAndStopWhileStopped) {
    auto atlas = scenetest::makeAtlas();
    Stage stage;
    auto* a = stage.addChild(std::make_unique<Image>(atlas->texture("arrow")));
    stage.addChild(std::make_unique<Image>(atlas->texture("turned")));
    NullRenderer r;
    stage.render(r);
    stage.render(r);
    EXPECT_EQ(r.texturesCreated(), 1);   // one atlas, one upload
    a->setDesaturated(true);
    stage.render(r);
    EXPECT_EQ(r.texturesCreated(), 2);   // the grey copy
    NullRenderer other;
    stage.render(other);
    // Textures belong to the renderer that created them, so the second renderer needs its own copy
    // of both the atlas and the grey version.
    EXPECT_EQ(other.texturesCreated(), 2);
    stage.stop();
    stage.render(r);
    // Three renders came before stop(); the fourth must not start a frame.
    EXPECT_EQ(r.frames(), 3);
}

TEST(RenderBatch, DriverDescriptionOverride) {
    NullRenderer r;
    EXPECT_EQ(r.driverDescription(), "null");
    // The override is static, so it also changes what an already created renderer reports.
    Renderer::setDriverDescriptionOverride("Test GPU 3.0");
    EXPECT_EQ(r.driverDescription(), "Test GPU 3.0");
    Renderer::setDriverDescriptionOverride("");
    auto sw = SdlRenderer::createSoftware(8, 8);
    ASSERT_TRUE(sw);
    EXPECT_NE(sw->driverDescription().find("software"), std::string::npos);
    // Headless runs can pretend to have a GPU so that GPU-only paths run.
    ::setenv("VN_FAKE_GPU", "1", 1);
    // The renderer already exists, so the variable must be read at the time of the call. The
    // result is copied before the variable is removed, which keeps the setting away from later
    // tests.
    const std::string fake = sw->driverDescription();
    ::unsetenv("VN_FAKE_GPU");
    EXPECT_EQ(fake.find("software"), std::string::npos);
    EXPECT_FALSE(fake.empty());
}

TEST(RenderBatch, TexturesMayOutliveTheirRenderer) {
    auto atlas = scenetest::makeAtlas();
    // Held by pointer so that the test can choose the order of destruction: renderer first, then
    // stage, then atlas.
    auto stage = std::make_unique<Stage>(16, 16);
    stage->addChild(std::make_unique<Image>(atlas->texture("arrow")));
    {
        auto sw = SdlRenderer::createSoftware(16, 16);
        ASSERT_TRUE(sw);
        stage->render(*sw);
        auto px = sw->readPixels({0, 0, 16, 16});
        ASSERT_TRUE(px);
        EXPECT_EQ(px->get(1, 8), 0xFFFFFFFFu);
    }
    stage.reset();   // the GPU copy dies after its renderer: no double free
    atlas.reset();
}

TEST(RenderBatch, TintAndDesaturationReachVertexColours) {
    // Keeps the colours of the vertices it is given and draws nothing, so the test can read the
    // values before any blending. Colours pile up across frames until they are cleared.
    struct Recorder final : Renderer {
        int outputWidth() const override { return 100; }
        int outputHeight() const override { return 100; }
        void beginFrame(uint32_t) override {}
        void drawTriangles(const GpuTexture*, std::span<const Vertex> v, std::span<const int>, BlendMode,
                           const IntRect*) override {
            for (const auto& x : v) colours.push_back(x.rgba);
        }
        void fillRect(const IntRect&, uint32_t) override {}
        void endFrame() override {}
        std::optional<Bitmap> readPixels(const IntRect&) override { return std::nullopt; }
        bool beginTarget(int, int) override { return false; }
        std::optional<Bitmap> endTarget() override { return std::nullopt; }
        std::unique_ptr<GpuTexture> createTexture(const Bitmap& b) override {
            return std::make_unique<GpuTexture>(serial(), b.width, b.height);
        }
        std::string backendName() const override { return "recorder"; }
        std::vector<uint32_t> colours;
    };
    Stage stage(100, 100);
    auto* box = stage.addChild(std::make_unique<Sprite>());
    box->setTint(0x808080);
    box->setAlpha(0.5);
    auto* q = box->addChild(std::make_unique<Quad>(10, 10, 0xFF4000));
    q->setTint(0x00FFFF);
    Recorder r;
    stage.render(r);
    ASSERT_EQ(r.colours.size(), 4u);
    // Green is 0x40 from the quad, halved by the parent's 0x80 tint to 0x20. The quad's own tint
    // removes red, blue was zero already, and an alpha of 0.5 gives 0x80.
    EXPECT_EQ(r.colours[0], 0x00200080u);   // tints multiply down the tree, alphas too
    // A white tint changes nothing, and the parent's tint scales all channels alike, so a grey
    // result can come only from the desaturation.
    q->setTint(0xFFFFFF);
    q->setDesaturated(true);
    r.colours.clear();
    stage.render(r);
    ASSERT_EQ(r.colours.size(), 4u);
    const uint32_t c = r.colours[0];
    EXPECT_EQ((c >> 24) & 0xFF, (c >> 16) & 0xFF);   // grey
    EXPECT_EQ((c >> 16) & 0xFF, (c >> 8) & 0xFF);
}

TEST(RenderBatch, SoftwareSurfaceKeepsCornerColourGradients) {
    auto sw = SdlRenderer::createSoftware(40, 10);
    ASSERT_TRUE(sw);
    sw->beginFrame(0x000000FF);
    {
        // The block ends before the pixels are read. Nothing inside it submits the batch
        // explicitly, so the drawing has to be complete once support is destroyed.
        RenderSupport support(*sw, Matrix{});
        // Corners run top left, top right, bottom left, bottom right. With the colours in the same
        // order, the left edge is red and the right edge blue.
        const Point corners[4] = {{0, 0}, {40, 0}, {0, 10}, {40, 10}};
        const Point uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        const uint32_t rgba[4] = {0xFF0000FF, 0x0000FFFF, 0xFF0000FF, 0x0000FFFF};
        support.drawQuad(nullptr, corners, uv, rgba);
        // A turned solid quad next to it goes through the rasteriser in the same batch.
        support.push(Matrix{0, 1, -1, 0, 40, 0}, 0xFFFFFF, false, BlendMode::Normal);
        support.drawQuad(nullptr, Rect{0, 0, 2, 2}, 0x00FF00, 1);
        support.pop();
    }
    auto px = sw->readPixels({0, 0, 40, 10});
    ASSERT_TRUE(px);
    // Pixel centres at 1.5 and 37.5 of 40 lie about 4% and 94% along the gradient. Red is then
    // near 245 on the left and 16 on the right, so the limits of 200 and 50 leave room for
    // rounding.
    const uint32_t left = px->get(1, 5), right = px->get(37, 5);
    EXPECT_GT(left >> 24, 200u);
    EXPECT_LT((left >> 8) & 0xFF, 50u);
    EXPECT_LT(right >> 24, 50u);
    EXPECT_GT((right >> 8) & 0xFF, 200u);
    EXPECT_EQ(px->get(38, 1), 0x00FF00FFu);
}
