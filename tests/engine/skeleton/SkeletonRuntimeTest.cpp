// Armatures built from a small skeleton: poses at known frames, events per loop, child armatures, bone
// displays, the skeletal clock and the factory's life cycle.
#include "engine/display/Image.h"
#include "engine/picture/PictureCodec.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/skeleton/SkeletonFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace eng;

// 10 frames per second and a clock step of 0.1 s: one tick is one frame.
const char* kSkeleton = R"(<Skeleton name="t" frameRate="10">
  <Armature name="A_test">
    <Bone name="root"/>
    <Bone name="arm" parent="root" x="10"><Display name="a"/></Bone>
    <Bone name="hand" parent="arm" x="20"><Display name="b"/><Display name="c"/></Bone>
    <Bone name="face" parent="root" y="-5"><Display type="armature" name="A_child"/></Bone>
    <Bone name="item" parent="hand"/>
    <Bone name="bubble" parent="root" display="0"><Display type="empty"/><Display type="armature" name="A_child"/></Bone>
    <Animation name="swing" duration="10" loop="2">
      <Track bone="arm"><Key frame="0"/><Key frame="10" rotation="90"/></Track>
      <Track bone="hand"><Key frame="0"/><Key frame="5" x="10" display="1"/><Key frame="10"/></Track>
      <Label frame="0" name="start"/>
      <Label frame="3" name="hit"/>
    </Animation>
    <Animation name="fade" duration="4" loop="1">
      <Track bone="root"><Key frame="0" alpha="1"/><Key frame="4" alpha="0" scaleX="2" scaleY="2"/></Track>
    </Animation>
  </Armature>
  <Armature name="A_child">
    <Bone name="eyes"><Display name="a"/><Display name="b"/></Bone>
    <Animation name="e1" duration="1"><Track bone="eyes"><Key frame="0" display="0"/></Track></Animation>
    <Animation name="blink" duration="4" loop="0"><Track bone="eyes"><Key frame="0" display="0" tween="step"/><Key frame="2" display="1"/></Track></Animation>
  </Armature>
</Skeleton>)";

std::unique_ptr<TextureAtlas> atlas() {
    Bitmap b(16, 8, 0xFFFFFFFFu);
    return TextureAtlas::load(b, R"(<TextureAtlas imagePath="t.png">
      <SubTexture name="a" x="0" y="0" width="4" height="4"/>
      <SubTexture name="b" x="4" y="0" width="4" height="8"/>
      <SubTexture name="c" x="8" y="0" width="8" height="8"/></TextureAtlas>)");
}

struct ArmatureRun : ::testing::Test {
    SkeletonFactory factory;
    SkeletonClock clock{0.1};
    std::unique_ptr<Armature> arm;
    void SetUp() override {
        ASSERT_TRUE(factory.addSkeleton(kSkeleton, atlas()));
        arm = factory.buildArmature("A_test");
        ASSERT_NE(arm, nullptr);
        clock.add(arm.get());
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) clock.tick();
    }
    std::string shownTexture(const char* bone) {
        auto* holder = arm->getBone(bone)->display();
        if (holder->numChildren() == 0) return "";
        auto* img = dynamic_cast<Image*>(holder->getChildAt(0));
        return img ? img->texture().name() : "?";
    }
};

TEST_F(ArmatureRun, BoneWorldTransformsFollowTheKeysAtKnownFrames) {
    struct Case {
        int ticks;
        double handX, handY, armRotationDeg;
        const char* handPicture;
    };
    const double r45 = std::sqrt(0.5);
    // Cumulative ticks after gotoAndPlay: frame 0, frame 5 (mid-way, display switched), frame 2 of loop 2,
    // and the end of the last loop, where the pose holds the final key (a display switch holds until the
    // next switch or the loop's start).
    const Case cases[] = {
        {0, 30, 0, 0, "b"},
        {5, 10 + 30 * r45, 30 * r45, 45, "c"},
        {12, 10 + 24 * std::cos(18 * std::numbers::pi / 180), 24 * std::sin(18 * std::numbers::pi / 180), 18, "b"},
        {25, 10, 20, 90, "c"},
    };
    ASSERT_TRUE(arm->gotoAndPlay("swing"));
    int done = 0;
    for (const auto& c : cases) {
        ticks(c.ticks - done);
        done = c.ticks;
        SCOPED_TRACE(c.ticks);
        const Bone* hand = arm->getBone("hand");
        EXPECT_NEAR(hand->worldPosition().x, c.handX, 1e-6);
        EXPECT_NEAR(hand->worldPosition().y, c.handY, 1e-6);
        // The slot shows the same place and turn on the display tree.
        const DisplayObject* slot = hand->display()->parent();
        EXPECT_NEAR(slot->x(), c.handX, 1e-6);
        EXPECT_NEAR(slot->rotation() * 180 / std::numbers::pi, c.armRotationDeg, 1e-6);
        EXPECT_EQ(shownTexture("hand"), c.handPicture);
    }
    EXPECT_TRUE(arm->isComplete());
    EXPECT_FALSE(arm->isPlaying());
}

TEST_F(ArmatureRun, FrameAndCompletionEventsFireOncePerLoop) {
    std::vector<std::string> log;
    arm->onFrameEvent([&](Armature&, const std::string& l) { log.push_back("label:" + l); });
    arm->onLoopComplete([&](Armature&, const std::string& a) { log.push_back("loop:" + a); });
    arm->onComplete([&](Armature&, const std::string& a) { log.push_back("complete:" + a); });
    ASSERT_TRUE(arm->gotoAndPlay("swing", 3));
    ticks(60);   // far past the end: nothing more after completion
    const std::vector<std::string> want = {"label:start", "label:hit",   "loop:swing", "label:start",
                                           "label:hit",   "loop:swing",  "label:start", "label:hit",
                                           "loop:swing",  "complete:swing"};
    EXPECT_EQ(log, want);

    // Played again from the start, the events come again; a forever loop never completes.
    log.clear();
    ASSERT_TRUE(arm->gotoAndPlay("swing", 0));
    ticks(40);
    EXPECT_EQ(std::count(log.begin(), log.end(), "label:hit"), 4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "loop:swing"), 4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete:swing"), 0);
}

TEST_F(ArmatureRun, SixtyHertzStepsCountLoopsWithoutDrift) {
    // 30 frames per second data stepped at 1/60 s: a 10-frame loop is exactly 20 steps.
    auto data = SkeletonData::parse(R"(<Skeleton frameRate="30"><Armature name="A"><Bone name="b"/>
        <Animation name="x" duration="10" loop="5"/></Armature></Skeleton>)");
    ASSERT_NE(data, nullptr);
    SkeletonFactory f;
    ASSERT_TRUE(f.addSkeleton(data, atlas()));
    auto a = f.buildArmature("A");
    SkeletonClock c;   // 1/60 s
    c.add(a.get());
    int loops = 0, completeAt = -1;
    a->onLoopComplete([&](Armature&, const std::string&) { ++loops; });
    a->onComplete([&](Armature&, const std::string&) { completeAt = loops; });
    a->gotoAndPlay("x");
    for (int i = 0; i < 99; ++i) c.tick();
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(completeAt, -1);
    c.tick();
    EXPECT_EQ(loops, 5);
    EXPECT_EQ(completeAt, 5);
}

TEST_F(ArmatureRun, ChildArmatureStoppedAtANamedAnimationStaysThere) {
    Armature* face = arm->getBone("face")->childArmature();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->lastAnimationName(), "e1");   // starts stopped at its first animation
    ASSERT_TRUE(face->gotoAndStop("blink", 0.2));
    arm->gotoAndPlay("swing", 0);
    ticks(30);
    EXPECT_EQ(face->lastAnimationName(), "blink");
    EXPECT_FALSE(face->isPlaying());
    EXPECT_DOUBLE_EQ(face->currentFrame(), 2);
    // A playing child moves with its parent's steps.
    face->gotoAndPlay("blink");
    ticks(2);
    EXPECT_DOUBLE_EQ(face->currentFrame(), 2);
    arm->setTimeScale(0);
    ticks(5);
    EXPECT_DOUBLE_EQ(face->currentFrame(), 2);
}

TEST_F(ArmatureRun, UnknownNamesAreHarmless) {
    EXPECT_EQ(factory.buildArmature("A_missing"), nullptr);
    EXPECT_EQ(arm->getBone("nose"), nullptr);
    arm->gotoAndPlay("swing");
    ticks(3);
    EXPECT_FALSE(arm->gotoAndPlay("nope"));
    EXPECT_FALSE(arm->gotoAndStop("nope"));
    EXPECT_EQ(arm->lastAnimationName(), "swing");
    EXPECT_TRUE(arm->isPlaying());
    EXPECT_EQ(arm->getBone("item")->childArmature(), nullptr);
}

TEST_F(ArmatureRun, BoneDisplaysCanBeAddedToReplacedAndSwitched) {
    // Equipment joins the bone's container above the skeleton's picture and follows the bone.
    Bone* item = arm->getBone("item");
    auto* eqp = item->display()->addChild(std::make_unique<Quad>(5, 5));
    eqp->setPosition(-3, 2);
    arm->gotoAndPlay("swing");
    ticks(5);
    const Point p = eqp->localToGlobal({0, 0});
    const Point bone = arm->localToGlobal(item->worldPosition());
    EXPECT_NEAR(p.x, bone.x - 3 * std::sqrt(0.5) - 2 * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(p.y, bone.y - 3 * std::sqrt(0.5) + 2 * std::sqrt(0.5), 1e-6);

    // The caller's alpha on a bone survives animation.
    arm->getBone("arm")->display()->setAlpha(0);
    ticks(3);
    EXPECT_EQ(arm->getBone("arm")->display()->alpha(), 0);

    // A replaced display stays through the animation's own switches.
    Bone* hand = arm->getBone("hand");
    auto* q = new Quad(1, 1);
    hand->setDisplay(std::unique_ptr<DisplayObject>(q));
    ticks(10);
    EXPECT_EQ(hand->display()->getChildAt(0), q);
    EXPECT_EQ(hand->display()->numChildren(), 1u);

    // The bubble: display 0 is empty; 1 brings the child armature, which then plays.
    Bone* bubble = arm->getBone("bubble");
    EXPECT_EQ(bubble->childArmature(), nullptr);
    EXPECT_EQ(bubble->display()->numChildren(), 0u);
    bubble->setDisplayIndex(1);
    ASSERT_NE(bubble->childArmature(), nullptr);
    EXPECT_TRUE(bubble->childArmature()->gotoAndPlay("blink"));
    arm->gotoAndPlay("fade");   // a new animation without display keys keeps the caller's choice
    ticks(1);
    EXPECT_NE(bubble->childArmature(), nullptr);
}

TEST_F(ArmatureRun, AlphaAndScaleOfParentsReachChildren) {
    arm->gotoAndPlay("fade");
    ticks(2);
    const DisplayObject* handSlot = arm->getBone("hand")->display()->parent();
    EXPECT_NEAR(handSlot->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(handSlot->scaleX(), 1.5, 1e-9);
    EXPECT_NEAR(arm->getBone("hand")->worldPosition().x, 45, 1e-9);
}

TEST_F(ArmatureRun, TheClockTakesArmaturesAnyTimeAndDropsDeadOnes) {
    auto second = factory.buildArmature("A_test");
    second->gotoAndPlay("swing", 0);
    arm->gotoAndPlay("swing", 0);
    // Added from inside an event: first advanced on the next tick.
    arm->onFrameEvent([&](Armature&, const std::string& l) {
        if (l == "hit") clock.add(second.get());
    });
    ticks(3);   // the label at frame 3 fires on the third tick
    EXPECT_TRUE(clock.contains(second.get()));
    EXPECT_DOUBLE_EQ(second->currentFrame(), 0);
    ticks(1);
    EXPECT_DOUBLE_EQ(second->currentFrame(), 1);
    // Removing itself from its own handler, and destruction while on the clock.
    arm->onLoopComplete([&](Armature& a, const std::string&) { clock.remove(&a); });
    ticks(10);
    EXPECT_FALSE(clock.contains(arm.get()));
    const double f = arm->currentFrame();
    ticks(3);
    EXPECT_DOUBLE_EQ(arm->currentFrame(), f);
    second.reset();
    ticks(3);
    EXPECT_EQ(clock.size(), 0u);
    // A disposed armature leaves the clock.
    clock.add(arm.get());
    arm->dispose();
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(ArmatureRun, FactoryTakesSeveralSetsAndCanBeRebuilt) {
    const char* other = R"(<Skeleton frameRate="10"><Armature name="A_other"><Bone name="x"><Display name="c"/></Bone>
        <Bone name="f"><Display type="armature" name="A_child"/></Bone></Armature></Skeleton>)";
    ASSERT_TRUE(factory.addSkeleton(other, atlas()));
    EXPECT_EQ(factory.numSets(), 2u);
    auto o = factory.buildArmature("A_other");
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->getBone("f")->childArmature(), nullptr);   // a child from another set
    EXPECT_FALSE(factory.addSkeleton("<Skeleton><Armature name=\"x\"><Bone name=\"b\" parent=\"none\"/></Armature></Skeleton>", atlas()));
    EXPECT_FALSE(factory.addSkeleton("not xml", atlas()));
    EXPECT_EQ(factory.numSets(), 2u);
    // A downloaded atlas picture whose (well-formed) header claims 30000 x 30000 is refused
    // before anything is allocated for it.
    std::vector<uint8_t> huge = *encodePng(Bitmap(4, 4, 0xFFFFFFFF));
    const auto be = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) huge[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    be(16, 30000);
    be(20, 30000);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= huge[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    be(29, ~crc);
    EXPECT_FALSE(factory.addSkeleton(other, huge, "<TextureAtlas/>"));
    EXPECT_EQ(factory.numSets(), 2u);

    factory.dispose();
    EXPECT_FALSE(factory.hasArmature("A_test"));
    EXPECT_EQ(factory.buildArmature("A_test"), nullptr);
    // Armatures built before keep working.
    arm->gotoAndPlay("swing");
    ticks(5);
    EXPECT_EQ(shownTexture("hand"), "c");
    ASSERT_TRUE(factory.addSkeleton(kSkeleton, atlas()));
    EXPECT_NE(factory.buildArmature("A_test"), nullptr);
}

} // namespace
