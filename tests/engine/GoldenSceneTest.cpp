// The software renderer draws a fixed scene; the picture must match the stored one.
// VN_UPDATE_GOLDEN=1 rewrites the stored picture.
#include "SceneFixtures.h"
#include "support/GoldenPicture.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/TextField.h"
#include "engine/texture/BitmapIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

using namespace eng;

namespace {

void buildScene(Stage& stage, const TextureAtlas& atlas) {
    stage.setColor(0x303848);
    auto* bg = stage.addChild(std::make_unique<Quad>(220, 40, 0x506070));
    bg->setPosition(10, 150);

    auto* plain = stage.addChild(std::make_unique<Image>(atlas.texture("arrow")));
    plain->setPosition(10, 10);
    plain->setScale(3);

    auto* turned = stage.addChild(std::make_unique<Image>(atlas.texture("arrow")));
    turned->setPivot(8, 8);
    turned->setPosition(90, 34);
    turned->setScale(3);
    turned->setRotation(std::numbers::pi / 6);

    auto* mirrored = stage.addChild(std::make_unique<Image>(atlas.texture("arrow")));
    mirrored->setPosition(180, 10);
    mirrored->setScaleX(-3);
    mirrored->setScaleY(3);

    // Clipped: only the left part of a big image shows.
    auto* clip = stage.addChild(std::make_unique<Sprite>());
    clip->setPosition(190, 10);
    clip->setClipRect(Rect{0, 0, 24, 48});
    clip->addChild(std::make_unique<Image>(atlas.texture("arrow")))->setScale(3);

    auto* tinted = stage.addChild(std::make_unique<Image>(atlas.texture("arrow")));
    tinted->setPosition(10, 70);
    tinted->setScale(3);
    tinted->setTint(0x40FF40);

    auto* grey = stage.addChild(std::make_unique<Image>(atlas.texture("arrow")));
    grey->setPosition(70, 70);
    grey->setScale(3);
    grey->setDesaturated(true);

    auto* half = stage.addChild(std::make_unique<Quad>(60, 30, 0xFFFFFF));
    half->setPosition(130, 80);
    half->setAlpha(0.5);

    auto* add = stage.addChild(std::make_unique<Quad>(50, 50, 0x6060FF));
    add->setPosition(150, 60);
    add->setBlendMode(BlendMode::Add);

    // Stored rotated and trimmed regions come out upright and in place.
    auto* rot = stage.addChild(std::make_unique<Image>(atlas.texture("turned")));
    rot->setPosition(20, 155);
    rot->setScale(2);
    auto* trim = stage.addChild(std::make_unique<Image>(atlas.texture("trim")));
    trim->setPosition(50, 155);
    trim->setScale(2);
    auto* frame = stage.addChild(std::make_unique<Quad>(24, 24, 0x000000));
    frame->setPosition(50, 155);
    frame->setAlpha(0.25);

    // A quarter turn keeps the quad axis-aligned: the picture must still turn, not flip.
    auto* quarter = stage.addChild(std::make_unique<Image>(atlas.texture("arrow")));
    quarter->setPosition(110, 154);
    quarter->setScale(2);
    quarter->setRotation(std::numbers::pi / 2);
    auto* flipped = stage.addChild(std::make_unique<Image>(atlas.texture("arrow")));
    flipped->setPosition(120, 186);
    flipped->setScale(2);
    flipped->setScaleY(-2);

    // Text in the three languages of the game, on a tinted, slightly turned line.
    const char* lines[] = {"Hello, Nupa!", "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94",
                           "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"};
    for (int i = 0; i < 3; ++i) {
        auto* t = stage.addChild(std::make_unique<TextField>(110, 20, lines[i], "Verdana", 14, 0xFFFFFF, i == 0));
        t->setPosition(10 + (i % 2) * 115, 200 + (i / 2) * 28);
    }
    auto* label = stage.addChild(std::make_unique<TextField>(110, 20, "x2 bonus", "Verdana", 12, 0xFFFFFF, true));
    label->setPosition(125, 228);
    label->setRotation(-0.15);
    label->setTint(0xFFC040);

    // The software layer on top: a dim strip, a stretched white-tinted logo and frame 1 of a symbol.
    SoftwareLayer& layer = *stage.overlay();
    layer.addRect(Rect{180, 150, 60, 110}, 0x000000, 0.5);
    auto logo = std::make_shared<Bitmap>(4, 4, 0x2040C0FF);
    logo->set(0, 0, 0xFF0000FF);
    layer.addBitmap(logo, Rect{190, 160, 40, 20}, 0xFFFFFF, 1);
    layer.addBitmap(logo, Rect{190, 185, 40, 20}, 0x80FF80, 0.75);
    auto sheet = std::make_shared<Bitmap>(16, 8, 0xFFFF00FF);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) sheet->set(x, y, (x + y) % 2 ? 0x00FFFFFFu : 0xFF00FFFFu);
    layer.addSymbol({sheet, {Rect{0, 0, 8, 8}, Rect{8, 0, 8, 8}}}, Rect{195, 215, 32, 32}, 1);

    auto* hidden = stage.addChild(std::make_unique<Quad>(40, 40, 0xFF0000));
    hidden->setPosition(100, 150);
    hidden->setVisible(false);
}

using goldentest::channelDiff;

} // namespace

TEST(GoldenScene, SoftwareRendererMatchesStoredPicture) {
    auto atlas = scenetest::makeAtlas();
    ASSERT_TRUE(atlas);
    Stage stage(240, 260);
    auto renderer = SdlRenderer::createSoftware(240, 260);
    ASSERT_TRUE(renderer);
    stage.setViewport(renderer->outputWidth(), renderer->outputHeight());
    buildScene(stage, *atlas);
    stage.render(*renderer);
    auto pic = renderer->readPixels({0, 0, 240, 260});
    ASSERT_TRUE(pic);

    goldentest::expectMatchesGolden(*pic, "scene");
}

TEST(GoldenScene, CaptureMatchesRegionOfTheFrame) {
    auto atlas = scenetest::makeAtlas();
    Stage stage(240, 260);
    auto renderer = SdlRenderer::createSoftware(240, 260);
    ASSERT_TRUE(renderer);
    buildScene(stage, *atlas);
    stage.render(*renderer);
    auto frame = renderer->readPixels({0, 0, 240, 260});
    // Axis-aligned pictures only: offscreen targets draw turned quads with SDL's own triangles.
    const Rect region{0, 70, 130, 60};
    auto cap = stage.capture(*renderer, region);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(cap);
    ASSERT_EQ(cap->width, 130);
    ASSERT_EQ(cap->height, 60);
    int off = 0;
    for (int y = 0; y < cap->height; ++y)
        for (int x = 0; x < cap->width; ++x) off += channelDiff(cap->get(x, y), frame->get(x, 70 + y)) > 6;
    EXPECT_EQ(off, 0);
    // Twice the resolution: twice the size.
    auto big = stage.capture(*renderer, region, 2.0);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width, 260);
    EXPECT_EQ(big->get(2 * 20, 2 * 30), cap->get(20, 30));
}

// A phone's banner, ad pages and alerts are native views its stage pictures never contain; their
// desktop stand-ins show on the screen and stay out of captures just the same.
TEST(GoldenScene, CaptureLeavesOutNativeViews) {
    Stage stage(100, 100);
    auto renderer = SdlRenderer::createSoftware(100, 100);
    ASSERT_TRUE(renderer);
    stage.setViewport(renderer->outputWidth(), renderer->outputHeight());
    stage.addChild(std::make_unique<Quad>(100, 100, 0x00FF00));
    auto* banner = stage.addChild(std::make_unique<Quad>(100, 20, 0xFF0000));
    banner->setY(80);
    stage.setNativeView(banner);
    stage.render(*renderer);
    auto frame = renderer->readPixels({0, 0, 100, 100});
    auto cap = stage.capture(*renderer);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(cap);
    EXPECT_EQ(frame->get(50, 90), 0xFF0000FFu) << "on the screen";
    EXPECT_EQ(cap->get(50, 90), 0x00FF00FFu) << "not in the picture";
    EXPECT_EQ(cap->get(50, 10), 0x00FF00FFu);
}
