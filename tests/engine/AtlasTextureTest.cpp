/*
 * Checks how an atlas turns a sheet and its XML description into textures, and how images and
 * movie clips use them. Most tests start from the shared fixture atlas, whose block frames lie 8
 * pixels apart from x 16 on, so a region's x tells which frame was returned. Textures share the
 * pixels of their source, and an image holding one keeps those pixels alive after the atlas is
 * disposed. Lookups that find nothing give a marked placeholder rather than a failure, except
 * findTexture, which gives an empty result.
 */
#include "SceneFixtures.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

#include <gtest/gtest.h>

#include <memory>

using namespace eng;

TEST(Atlas, LookupByNameAndStem) {
    auto atlas = scenetest::makeAtlas();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->size(), 7u);
    EXPECT_EQ(atlas->imagePath(), "test.png");
    // findTexture wants the full name; "arr" is a prefix of "arrow" and finds nothing.
    auto arrow = atlas->findTexture("arrow");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->width(), 16);
    EXPECT_EQ(arrow->name(), "arrow");
    EXPECT_FALSE(atlas->findTexture("arr"));

    // A stem first matches names made of the stem and a frame number. Failing that, it matches by
    // prefix, which also lets a full name such as "block0001" find its single frame.
    struct Case {
        const char* stem;
        std::vector<double> regionX;   // identifies each frame
    } cases[] = {
        {"block", {16, 24, 32}},        // numbered frames in name order, not "blockB0000"
        {"blockB", {40}},
        {"bl", {16, 24, 32, 40}},       // no numbered frames: every name with the prefix
        {"block0001", {24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        auto frames = atlas->getTextures(c.stem);
        ASSERT_EQ(frames.size(), c.regionX.size());
        for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].region().x, c.regionX[i]);
    }
}

TEST(Atlas, MissingNamesGiveAPlaceholderAndWarnOnce) {
    auto atlas = scenetest::makeAtlas();
    // The warnings go to standard error, so they are captured around the lookups and checked
    // afterwards.
    testing::internal::CaptureStderr();
    Texture t = atlas->texture("noSuchPicture");
    Texture again = *atlas->getTexture("noSuchPicture");
    auto frames = atlas->getTextures("noSuchStem");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(t.isPlaceholder());
    EXPECT_TRUE(again.isPlaceholder());
    // An unknown stem gives one placeholder frame, not an empty list.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].isPlaceholder());
    EXPECT_GT(t.width(), 0);
    // Magenta and black checks, so the gap shows in a screenshot.
    const Bitmap b = t.toBitmap();
    // Pixels read as red, green, blue, alpha from the high byte down: opaque magenta in one
    // corner, opaque black in the other.
    EXPECT_EQ(b.get(0, 0), 0xFF00FFFFu);
    EXPECT_EQ(b.get(b.width - 1, 0), 0x000000FFu);
    size_t first = err.find("noSuchPicture");
    ASSERT_NE(first, std::string::npos);
    // The name was looked up twice, but searching on from just after its first mention must find
    // no second one.
    EXPECT_EQ(err.find("noSuchPicture", first + 1), std::string::npos);
    EXPECT_NE(err.find("noSuchStem"), std::string::npos);
}

TEST(Atlas, RotatedAndTrimmedRegionsComeOutUpright) {
    auto atlas = scenetest::makeAtlas();
    Texture turned = atlas->texture("turned");
    // Sizes are those of the upright picture, however it lies in the sheet.
    EXPECT_EQ(turned.width(), 8);
    EXPECT_EQ(turned.height(), 16);
    const Bitmap up = turned.toBitmap();
    ASSERT_EQ(up.width, 8);
    ASSERT_EQ(up.height, 16);
    EXPECT_EQ(up.get(4, 2), 0xFF8000FFu);   // top half orange
    EXPECT_EQ(up.get(4, 13), 0x8000FFFFu);  // bottom half purple

    Texture trim = atlas->texture("trim");
    EXPECT_EQ(trim.width(), 12);
    EXPECT_EQ(trim.height(), 12);
    // The 8 x 8 content sits at (3, 1) in a 12 x 12 frame, so it covers x 3 to 10 and y 1 to 8.
    // The corners (0, 0) and (11, 11) lie outside it and must be transparent.
    EXPECT_EQ(trim.contentRect(), (Rect{3, 1, 8, 8}));
    const Bitmap full = trim.toBitmap();
    EXPECT_EQ(full.get(0, 0), 0u);
    EXPECT_EQ(full.get(3, 1), 0x00FF80FFu);
    EXPECT_EQ(full.get(11, 11), 0u);

    // The whole sheet is loaded again under a small description at content scale 2: 16 pixels
    // become 8 points.
    auto hires = TextureAtlas::load(atlas->texture("arrow").source()->bitmap(),
                                    R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="16" height="16"/></TextureAtlas>)",
                                    2.0);
    ASSERT_TRUE(hires);
    EXPECT_EQ(hires->texture("a").width(), 8);   // points, at content scale 2
}

TEST(Atlas, RejectsBrokenDescriptions) {
    const Bitmap png(8, 8, 0xFFFFFFFF);
    // Cut-off XML, a wrong root element and an empty bitmap each fail the load as a whole.
    EXPECT_FALSE(TextureAtlas::load(png, "<TextureAtlas><SubTexture"));
    EXPECT_FALSE(TextureAtlas::load(png, "<Other/>"));
    EXPECT_FALSE(TextureAtlas::load(Bitmap(), "<TextureAtlas/>"));
    auto partial = TextureAtlas::load(png, R"(<TextureAtlas>
        <SubTexture name="ok" x="0" y="0" width="8" height="8"/>
        <SubTexture name="outside" x="4" y="4" width="8" height="8"/>
        <SubTexture name="negative" x="-1" y="0" width="2" height="2"/></TextureAtlas>)");
    // A bad region costs just itself. "outside" would reach 4 + 8 = 12 in a bitmap 8 wide, and
    // "negative" starts at -1.
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->has("ok"));
    EXPECT_FALSE(partial->has("outside"));
    EXPECT_FALSE(partial->has("negative"));
    // "nan" reads as a number and fails no comparison; such regions, and frames too large to
    // draw out, are left out like any other bad region.
    auto odd = TextureAtlas::load(png, R"(<TextureAtlas>
        <SubTexture name="nanSize" x="0" y="0" width="4" height="nan"/>
        <SubTexture name="nanPlace" x="nan" y="0" width="4" height="4"/>
        <SubTexture name="infFrame" x="0" y="0" width="4" height="4" frameWidth="inf" frameHeight="4"/>
        <SubTexture name="hugeFrame" x="0" y="0" width="4" height="4" frameWidth="4" frameHeight="1e9"/>
        <SubTexture name="nanFrame" x="0" y="0" width="4" height="4" frameX="nan" frameWidth="6" frameHeight="6"/>
        <SubTexture name="framed" x="0" y="0" width="4" height="4" frameX="-1" frameWidth="6" frameHeight="6"/>
        </TextureAtlas>)");
    ASSERT_TRUE(odd);
    // "framed" shows that a negative frameX is valid: it places the 4 x 4 content inside a 6 x 6
    // frame.
    EXPECT_EQ(odd->getNames(), std::vector<std::string>{"framed"});
}

TEST(Atlas, DisposedAtlasKeepsPixelsWhileAnImageShowsThem) {
    auto atlas = scenetest::makeAtlas();
    // A weak pointer watches the pixels without keeping them alive itself.
    std::weak_ptr<TextureSource> pixels;
    {
        Image img(atlas->texture("arrow"));
        pixels = img.texture().source();
        atlas->dispose();
        EXPECT_TRUE(atlas->isDisposed());
        EXPECT_FALSE(pixels.expired());   // the image still shows it
        EXPECT_TRUE(atlas->texture("arrow").isPlaceholder());
    }
    // With the atlas disposed and the image gone, no owner may be left.
    EXPECT_TRUE(pixels.expired());
}

TEST(ImageTest, TextureSwapKeepsOrAdoptsSize) {
    auto atlas = scenetest::makeAtlas();
    Image img(atlas->texture("arrow"));
    EXPECT_EQ(img.width(), 16);
    img.setSize(492, 650);   // stretched
    EXPECT_EQ(img.width(), 492);
    // Without the second argument the new texture is stretched to the size already set.
    img.setTexture(atlas->texture("block0000"));
    EXPECT_EQ(img.width(), 492);
    // With true the image takes the texture's own size and forgets the 492 x 650.
    img.setTexture(atlas->texture("turned"), true);
    EXPECT_EQ(img.width(), 8);
    EXPECT_EQ(img.height(), 16);
    img.setScale(2);
    img.setTexture(Texture::fromBitmap(Bitmap(5, 7)), true);
    // The scale outlives the swap: 5 x 7 at scale 2 gives 10 x 14.
    EXPECT_EQ(img.width(), 10);
    EXPECT_EQ(img.height(), 14);
}

TEST(MovieClipTest, FramesLoopAndComplete) {
    auto atlas = scenetest::makeAtlas();
    // One advance by dt seconds, then the frame expected and the number of Complete events so far.
    struct Step {
        double dt;
        int frame;
        int completes;
    };
    struct Case {
        // Looping, the times add up to 0.05, 0.11, 0.21, 0.31 and 0.66 s. A round lasts 0.3 s, so
        // the last two both show frame 0, after one and two completions. Playing once, the clip
        // completes at 0.3 s, stays on frame 2 and does not complete again.
        bool loop;
        std::vector<Step> steps;
    } cases[] = {
        // 3 frames at 10 fps: 0.1 s each.
        {true, {{0.05, 0, 0}, {0.06, 1, 0}, {0.1, 2, 0}, {0.1, 0, 1}, {0.35, 0, 2}}},
        {false, {{0.25, 2, 0}, {0.05, 2, 1}, {1.0, 2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        MovieClip mc(atlas->getTextures("block"), 10);
        mc.setLoop(c.loop);
        int completes = 0;
        mc.addEventListener(events::Complete, [&](Event&) { ++completes; });
        for (const auto& s : c.steps) {
            mc.advanceTime(s.dt);
            EXPECT_EQ(mc.currentFrame(), s.frame);
            EXPECT_EQ(completes, s.completes);
            // Frame 0 lies at x 16, frame 1 at 24 and frame 2 at 32, so the picture shown is
            // checked along with the index.
            EXPECT_EQ(mc.texture().region().x, 16 + 8 * s.frame);
        }
        EXPECT_EQ(mc.isPlaying(), c.loop);
    }
}

TEST(MovieClipTest, FrameSelectorAndStop) {
    auto atlas = scenetest::makeAtlas();
    MovieClip mc(atlas->getTextures("block"), 1);
    mc.stop();
    // A stopped clip ignores time, even five frames' worth at 1 fps.
    mc.advanceTime(5);
    EXPECT_EQ(mc.currentFrame(), 0);
    mc.setCurrentFrame(2);
    EXPECT_EQ(mc.texture().region().x, 32);
    // An index past the end is held at the last frame.
    mc.setCurrentFrame(99);
    EXPECT_EQ(mc.currentFrame(), 2);
    mc.setLoop(false);
    mc.play();
    mc.advanceTime(1.0);   // already on the last frame: finishes
    EXPECT_FALSE(mc.isPlaying());
    mc.play();             // replaying a finished clip starts over
    EXPECT_EQ(mc.currentFrame(), 0);
    EXPECT_EQ(mc.numFrames(), 3);
    EXPECT_DOUBLE_EQ(mc.totalTime(), 3.0);
}
