// The generated skeleton sets: every name the room looks up (recipes/room_skeleton_names.txt), pictures for
// every display, and armatures that build and switch skins, faces and the bubble.
#include "AssetFixture.h"

#include "engine/particles/ParticleConfig.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/texture/TextureAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace eng;
namespace fs = std::filesystem;

// A file that cannot be opened comes back as empty text, so callers have to check what they parse
// from it.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What the room expects of one armature. An entry of childAnims names only the bone; the armature
// that must hold the animation is found through the children entry for that bone in the same
// block.
struct NameBlock {
    std::string armature;
    std::vector<std::string> bones, anims, labels;
    std::vector<std::pair<std::string, std::string>> children;          // bone, child armature
    std::vector<std::pair<std::string, std::string>> childAnims;        // bone, animation
};

// Reads a line-based list in which the first word is the kind and the rest are names. An
// "armature" line opens a block and the lines after it belong to that block until the next one.
std::vector<NameBlock> readNameRecipe(const fs::path& p) {
    std::vector<NameBlock> out;
    std::istringstream in(readText(p));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string kind;
        // Blank lines and those starting with # are skipped.
        if (!(ls >> kind) || kind[0] == '#') continue;
        if (kind == "armature") {
            out.emplace_back();
            ls >> out.back().armature;
            continue;
        }
        // Names before the first armature line have no block to go to and are dropped.
        if (out.empty()) continue;
        // The reference stays valid because the vector grows only in the armature branch, which
        // never gets here.
        NameBlock& b = out.back();
        std::string w;
        if (kind == "child") {
            std::string bone, arm;
            ls >> bone >> arm;
            b.children.emplace_back(bone, arm);
        } else if (kind == "childanim") {
            std::string bone;
            ls >> bone;
            while (ls >> w) b.childAnims.emplace_back(bone, w);
        } else {
            // Any kind that is not recognised above or here is filed under labels, so a new kind
            // of line needs its own branch before this one.
            auto& list = kind == "bone" ? b.bones : kind == "anim" ? b.anims : b.labels;
            while (ls >> w) list.push_back(w);
        }
    }
    return out;
}

// The three files that make one skeleton set, as bare names that skel() puts into the skeletons
// folder.
struct SetFiles {
    const char* png;
    const char* atlas;
    const char* skeleton;
};
const SetFiles kRoom{"CharTextureT.png", "CharTextureX.xml", "CharTextureS.xml"};
const SetFiles kContest{"ContestTextureT.png", "ContestTextureX.xml", "ContestTextureS.xml"};

fs::path skel(const char* f) { return testutil::kAssetDir / "skeletons" / f; }

// Every image display of every armature names a picture of the set's atlas.
void expectPicturesPresent(const SkeletonData& data, const TextureAtlas& atlas) {
    for (const auto& a : data.armatures)
        for (const auto& b : a.bones)
            for (const auto& d : b.displays) {
                // Image displays are looked up in the atlas and armature displays among the
                // armatures of the same data; other types refer to neither and are passed over.
                if (d.type == DisplayData::Type::Image) {
                    EXPECT_TRUE(atlas.has(d.name)) << a.name << "." << b.name << ": " << d.name;
                } else if (d.type == DisplayData::Type::Armature) {
                    EXPECT_NE(data.findArmature(d.name), nullptr) << d.name;
                }
            }
}

TEST(SkeletonAssets, RoomSetHasEveryNameTheRoomLooksUp) {
    const auto blocks = readNameRecipe(testutil::kRecipeDir / "room_skeleton_names.txt");
    // A recipe that could not be read gives no blocks, and the loop below would then pass without
    // checking anything.
    ASSERT_GE(blocks.size(), 2u);
    std::string err;
    const auto data = SkeletonData::parse(readText(skel(kRoom.skeleton)), &err);
    ASSERT_NE(data, nullptr) << err;
    for (const auto& blk : blocks) {
        SCOPED_TRACE(blk.armature);
        const ArmatureData* a = data->findArmature(blk.armature);
        ASSERT_NE(a, nullptr);
        // findBone returns an index, with a negative number for an unknown bone.
        for (const auto& b : blk.bones) EXPECT_GE(a->findBone(b), 0) << "bone " << b;
        for (const auto& n : blk.anims) EXPECT_NE(a->findAnimation(n), nullptr) << "animation " << n;
        // A label may sit in any animation of the armature, so all of them are searched.
        for (const auto& l : blk.labels) {
            bool found = false;
            for (const auto& an : a->animations)
                for (const auto& fl : an.labels) found = found || fl.name == l;
            EXPECT_TRUE(found) << "frame label " << l;
        }
        // Remembers which armature each bone carries for the childanim checks that follow, so this
        // loop has to run before that one.
        std::map<std::string, std::string> childOf;
        for (const auto& [bone, arm] : blk.children) {
            childOf[bone] = arm;
            const int bi = a->findBone(bone);
            // Fatal because the index is used to reach into the bones just below.
            ASSERT_GE(bi, 0) << bone;
            bool carries = false;
            // A bone can have several displays; it is enough that one of them is the wanted child
            // armature.
            for (const auto& d : a->bones[bi].displays)
                carries = carries || (d.type == DisplayData::Type::Armature && d.name == arm);
            EXPECT_TRUE(carries) << bone << " carries " << arm;
        }
        for (const auto& [bone, anim] : blk.childAnims) {
            // A bone without a child line in this block has no armature name here, so a childanim
            // line needs a matching child line.
            const ArmatureData* c = data->findArmature(childOf[bone]);
            ASSERT_NE(c, nullptr) << childOf[bone];
            EXPECT_NE(c->findAnimation(anim), nullptr) << childOf[bone] << " animation " << anim;
        }
    }
}

TEST(SkeletonAssets, EverySetLoadsWithAllItsPictures) {
    for (const SetFiles& f : {kRoom, kContest}) {
        SCOPED_TRACE(f.skeleton);
        const auto data = SkeletonData::parse(readText(skel(f.skeleton)));
        ASSERT_NE(data, nullptr);
        const auto atlas = TextureAtlas::loadFiles(skel(f.png).string(), skel(f.atlas).string());
        ASSERT_NE(atlas, nullptr);
        // Data and atlas come from the same set, so a picture that exists only in the other set
        // does not count.
        expectPicturesPresent(*data, *atlas);
    }
    const auto common = SkeletonData::parse(readText(skel(kContest.skeleton)));
    ASSERT_NE(common, nullptr);
    // These four belong to the contest set itself rather than to one species, and each must have
    // an animation called a1.
    for (const char* n : {"A_item", "A_ready", "A_finish", "A_powerup"}) {
        const ArmatureData* a = common->findArmature(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_NE(a->findAnimation("a1"), nullptr) << n;
    }
}

TEST(SkeletonAssets, RoomFiguresSwitchSkinsFacesAndBubble) {
    SkeletonFactory f;
    ASSERT_TRUE(f.addSkeletonFiles(skel(kRoom.png).string(), skel(kRoom.atlas).string(), skel(kRoom.skeleton).string()));
    auto grown = f.buildArmature("A_vuvidu");
    ASSERT_NE(grown, nullptr);
    // Gaps in the numbering from 0 to 24 are allowed, and so are body bones without a child
    // armature; those that carry one must be able to show skin i6.
    for (int i = 0; i <= 24; ++i) {
        Bone* b = grown->getBone("body" + std::to_string(i));
        if (b && b->childArmature()) {
            EXPECT_TRUE(b->childArmature()->gotoAndStop("i6")) << b->name();
        }
    }
    Armature* face = grown->getBone("face")->childArmature();
    ASSERT_NE(face, nullptr);
    // gotoAndStop reports whether the label was found, so each face is checked by actually
    // switching to it.
    for (const char* n : {"e1", "e6", "good", "bad", "ang", "sleep", "eat"}) EXPECT_TRUE(face->gotoAndStop(n)) << n;
    Bone* bubble = grown->getBone("bubble");
    ASSERT_NE(bubble, nullptr);
    // The bubble's child armature is expected at display index 1, so that display is selected
    // before the child is read.
    bubble->setDisplayIndex(1);
    ASSERT_NE(bubble->childArmature(), nullptr);
    EXPECT_TRUE(bubble->childArmature()->gotoAndPlay("a1"));
    EXPECT_NE(grown->getBone("item")->display(), nullptr);
    auto mini = f.buildArmature("A_vuvidu_mini");
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->getBone("body0"), nullptr);   // the baby's body has no skins
    // Only the build is checked here.
    EXPECT_NE(f.buildArmature("A_sell"), nullptr);
}

TEST(SkeletonAssets, ParticleConfigurationsOfEveryEffectParse) {
    for (const char* n : {"ParticleConfigEat", "ParticleConfigBubble", "ParticleConfigSellVuvidu", "ParticleConfigNewItem1",
                          "ParticleConfigNewItem2", "ParticleConfigEvol1", "ParticleConfigEvol2", "ParticleConfigEvol2S",
                          "ParticleConfigUpgradeA", "ParticleConfigUpgradeB", "ParticleConfigPoo", "ParticleConfigInc",
                          "ParticleConfigDec", "ParticleConfigShopUpg", "ParticleConfigFever", "AdfreeeConfig",
                          "AdfreeeConfig1"}) {
        const auto xml = readText(testutil::kAssetDir / "particles" / (std::string(n) + ".xml"));
        const auto cfg = ParticleConfig::parse(xml);
        // Fatal because the values below are read through the result.
        ASSERT_TRUE(cfg) << n;
        EXPECT_GT(cfg->maxParticles, 0) << n;
        // An effect with no particles or no emission rate would parse and still show nothing, so
        // both must be above zero.
        EXPECT_GT(cfg->effectiveEmissionRate(), 0) << n;
    }
}

} // namespace
