// The software renderer draws an armature's pictures where its bones are: pivots, bone turns, the armature's
// own mirror and a child armature's picture all land on the expected pixels.
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/skeleton/SkeletonFactory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace eng;

// The only source of turning is the arm's track, which goes from 0 to 90 degrees over ten frames.
// The hand hangs 20 units out from the arm, so it swings on a circle around it. The face bone
// shows a second armature whose two displays differ in colour, so the colour tells which of its
// animations is in force.
const char* kSkeleton = R"(<Skeleton frameRate="10">
  <Armature name="A">
    <Bone name="root"/>
    <Bone name="arm" parent="root" x="10"><Display name="red"/></Bone>
    <Bone name="hand" parent="arm" x="20"><Display name="blue"/></Bone>
    <Bone name="face" parent="root" y="-20"><Display type="armature" name="A_face"/></Bone>
    <Animation name="swing" duration="10"><Track bone="arm"><Key frame="0"/><Key frame="10" rotation="90"/></Track></Animation>
  </Armature>
  <Armature name="A_face">
    <Bone name="eyes"><Display name="red"/><Display name="green"/></Bone>
    <Animation name="e1" duration="1"><Track bone="eyes"><Key frame="0" display="0"/></Track></Animation>
    <Animation name="good" duration="1"><Track bone="eyes"><Key frame="0" display="1"/></Track></Animation>
  </Armature>
</Skeleton>)";

// Builds the atlas in memory. Each picture is one flat 8 x 8 colour, so a single sampled pixel is
// enough to tell which picture covers a point.
std::unique_ptr<TextureAtlas> solidAtlas() {
    Bitmap b(24, 8, 0);
    // Colours are RGBA with alpha in the low byte, so 0xFF0000FF is opaque red.
    const uint32_t colours[3] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu};
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) b.set(i * 8 + x, y, colours[i]);
    return TextureAtlas::load(b, R"(<TextureAtlas imagePath="s.png">
      <SubTexture name="red" x="0" y="0" width="8" height="8"/>
      <SubTexture name="green" x="8" y="0" width="8" height="8"/>
      <SubTexture name="blue" x="16" y="0" width="8" height="8"/></TextureAtlas>)");
}

TEST(ArmatureDraw, PicturesSitOnTheirBones) {
    SkeletonFactory f;
    ASSERT_TRUE(f.addSkeleton(kSkeleton, solidAtlas()));
    Stage stage(200, 200);
    stage.setColor(0x000000);
    SkeletonClock clock(0.1);
    Armature* left = stage.addChild(f.buildArmature("A"));
    Armature* right = stage.addChild(f.buildArmature("A"));
    left->setPosition(50, 100);
    left->setScale(2);
    right->setPosition(150, 100);
    right->setScaleX(-2);   // mirrored, as the room mirrors walking animals
    right->setScaleY(2);
    for (Armature* a : {left, right}) {
        clock.add(a);
        a->gotoAndPlay("swing", 1);
    }
    right->getBone("face")->childArmature()->gotoAndStop("good");
    // Ten frames per second and steps of 0.1 s make one tick one frame. Frame 5 of 10 lies halfway
    // between the keys, hence 45 degrees.
    for (int i = 0; i < 5; ++i) clock.tick();   // arms at 45 degrees

    auto renderer = SdlRenderer::createSoftware(200, 200);
    stage.render(*renderer);
    const auto pic = renderer->readPixels({0, 0, 200, 200});
    ASSERT_TRUE(pic);
    // Rounds to the nearest pixel and shifts the alpha byte out, so results compare directly with
    // 0xRRGGBB.
    auto at = [&](double x, double y) { return pic->get(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))) >> 8; };
    const double r = std::sqrt(0.5);
    // Each point is the armature's position plus twice the bone's offset, with x negated for the
    // mirrored one. The hands land near (98, 128) and (102, 128), so their pictures overlap, which
    // is harmless because both are blue. The last point, (70, 120), is 20 pixels below the arm's
    // centre, while the turned 16-pixel square reaches only about 11.3.
    const struct {
        const char* what;
        double x, y;
        uint32_t rgb;
    } cases[] = {
        {"left arm, centred on its bone", 50 + 2 * 10, 100, 0xFF0000},
        {"left hand, turned with the arm", 50 + 2 * (10 + 20 * r), 100 + 2 * 20 * r, 0x0000FF},
        {"left face child, first animation", 50, 100 - 40, 0xFF0000},
        {"right arm, mirrored", 150 - 2 * 10, 100, 0xFF0000},
        {"right hand, mirrored", 150 - 2 * (10 + 20 * r), 100 + 2 * 20 * r, 0x0000FF},
        {"right face child, stopped at good", 150, 100 - 40, 0x00FF00},
        {"between the pictures", 50 + 2 * 10, 100 + 20, 0x000000},
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.rgb) << c.what;
}

} // namespace
