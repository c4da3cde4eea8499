// Skeleton XML from outside (contest downloads): malformed or oversized documents are refused, odd numbers
// are tamed, and what parses keeps its order and defaults.
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace eng;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(SkeletonData, RefusesMalformedAndOversizedDocuments) {
    // The bone names are all different, so the rule against repeated bones cannot be what refuses
    // this document.
    std::string manyBones = "<Skeleton><Armature name=\"A\">";
    for (int i = 0; i < 600; ++i) manyBones += "<Bone name=\"b" + std::to_string(i) + "\"/>";
    manyBones += "</Armature></Skeleton>";
    const std::string manyKeys = "<Skeleton><Armature name=\"A\"><Bone name=\"b\"/><Animation name=\"x\" duration=\"10\">"
                                 "<Track bone=\"b\">" + repeat("<Key frame=\"1\"/>", 5000) + "</Track></Animation></Armature></Skeleton>";
    // A parent has to be declared before its children, so the same two bones in the wrong order
    // are refused just like a parent that does not exist.
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not XML", "<<<"},
        {"other root", "<TextureAtlas/>"},
        {"unknown parent", "<Skeleton><Armature name=\"A\"><Bone name=\"b\" parent=\"x\"/></Armature></Skeleton>"},
        {"parent declared later", "<Skeleton><Armature name=\"A\"><Bone name=\"c\" parent=\"b\"/><Bone name=\"b\"/></Armature></Skeleton>"},
        {"repeated bone", "<Skeleton><Armature name=\"A\"><Bone name=\"b\"/><Bone name=\"b\"/></Armature></Skeleton>"},
        {"nameless armature", "<Skeleton><Armature/></Skeleton>"},
        {"too many bones", manyBones},
        {"too many keys", manyKeys},
    };
    for (const auto& c : cases) {
        std::string err;
        // Failure has two signs that must agree: a null result and a message in err, which starts
        // empty for each case.
        EXPECT_EQ(SkeletonData::parse(c.xml, &err), nullptr) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
}

TEST(SkeletonData, TamesNumbersAndKeepsOrder) {
    const auto d = SkeletonData::parse(R"(<Skeleton frameRate="1e9"><Armature name="A">
        <Bone name="a" x="nan" scaleX="inf" z="5"/><Bone name="b" parent="a" z="1"/><Bone name="c"/>
        <Animation name="x" duration="-3" loop="-2"><Track bone="a"><Key frame="9"/><Key frame="0"/></Track>
          <Track bone="ghost"><Key frame="0"/></Track><Label frame="50" name="late"/></Animation>
      </Armature></Skeleton>)");
    // Stops here on null, since the lines below dereference the result.
    ASSERT_NE(d, nullptr);
    // An absurd rate becomes 30 instead of being kept or failing the document. Likewise a NaN
    // position becomes 0 and an infinite scale becomes 1, the value that leaves the bone's size
    // alone.
    EXPECT_EQ(d->frameRate, 30);
    const ArmatureData& a = d->armatures[0];
    EXPECT_EQ(a.bones[0].x, 0);
    EXPECT_EQ(a.bones[0].scaleX, 1);
    // The entries are bone indices: b (z 1), then c, then a (z 5). Bone c gives no z and still
    // sorts after b, so a missing z does not count as 0, which would have put c first.
    EXPECT_EQ(a.drawOrder, (std::vector<int>{1, 2, 0}));   // by z, declaration order otherwise
    const AnimationData& x = a.animations[0];
    // A negative duration becomes one frame and a negative loop count becomes 0. With a single
    // frame, the label asked for at 50 can only sit at 0.
    EXPECT_EQ(x.duration, 1);
    EXPECT_EQ(x.loop, 0);
    // Must hold before the track is indexed below.
    ASSERT_EQ(x.tracks.size(), 1u);                 // the track of a missing bone is dropped
    EXPECT_EQ(x.tracks[0].keys.front().frame, 0);   // keys sorted, clamped into the duration
    EXPECT_EQ(x.labels[0].frame, 0);                // labels clamped inside the animation
}

} // namespace
