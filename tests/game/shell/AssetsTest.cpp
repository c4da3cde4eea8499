// Atlases built lazily from the generated assets, freed by group and rebuilt afresh; pictures
// still shown keep their pixels; the content scale factor.
#include "ShellFixture.h"

#include "Assets.h"
#include "engine/display/Image.h"

namespace shelltest {
namespace {

using Getter = eng::TextureAtlas& (*)();

// Checks how long atlases, textures and bitmaps live in the asset store: built on first use,
// shared by later calls, dropped on request and built again. The parameterised test walks a
// group's atlases through a full cycle of building, freeing, freeing again and rebuilding, with an
// image kept from the first round as the witness. The other tests cover groups that must have no
// effect, the full set of getters, single bitmaps and the scale factor. Identity is judged by
// comparing addresses or texture sources, so the old object is kept in hand while the new one is
// requested.
struct GroupCase {
    const char* group;
    std::vector<std::pair<const char*, Getter>> atlases;
};

class AtlasGroups : public ShellFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(AtlasGroups, FreedGroupIsRebuiltFromANewTextureAndFreeingTwiceDoesNothing) {
    const GroupCase& c = GetParam();
    std::vector<eng::TextureAtlas*> before;
    std::vector<std::unique_ptr<eng::Image>> shown;
    for (const auto& [picture, get] : c.atlases) {
        eng::TextureAtlas& a = get();
        EXPECT_TRUE(vn::Assets::isBuilt(picture)) << picture;
        EXPECT_EQ(&get(), &a) << "a second call gives the same atlas";
        ASSERT_GT(a.size(), 0u) << picture;
        before.push_back(&a);
        // Takes the first name of the atlas, which exists because the size was asserted just
        // above; the image then outlives the freeing of its group.
        shown.push_back(std::make_unique<eng::Image>(a.texture(a.getNames().front())));
    }
    vn::Assets::removeTextureAtlas(c.group);
    for (const auto& [picture, get] : c.atlases) EXPECT_FALSE(vn::Assets::isBuilt(picture)) << picture;
    // An image made before still has its pixels.
    for (const auto& img : shown) {
        ASSERT_TRUE(img->texture().source());
        EXPECT_FALSE(img->texture().source()->bitmap().empty());
    }
    // By now the group has nothing built, so this call must pass without effect and without
    // hindering the rebuild.
    vn::Assets::removeTextureAtlas(c.group);
    // Goes by index because shown was filled in the same order, so shown[i] holds the old texture
    // of atlas i.
    for (size_t i = 0; i < c.atlases.size(); ++i) {
        eng::TextureAtlas& rebuilt = c.atlases[i].second();
        EXPECT_FALSE(rebuilt.isDisposed());
        const eng::Texture t = rebuilt.texture(rebuilt.getNames().front());
        EXPECT_NE(t.source(), shown[i]->texture().source()) << "rebuilt from a new texture";
        // The atlas and a lookup by picture name must share one texture; a second load under the
        // same name would give another source.
        EXPECT_EQ(vn::Assets::getTexture(c.atlases[i].first).source(), t.source());
    }
}

// The popup_game case has two atlases under one group, so it shows that a single call frees both.
// The group also becomes the test's name suffix, which GoogleTest requires to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Assets, AtlasGroups,
    ::testing::Values(
        GroupCase{"intro", {{"AtlasTextureIntro1", &vn::Assets::getIntro}}},
        GroupCase{"game", {{"AtlasTextureGame1", &vn::Assets::getGame}}},
        GroupCase{"popup_game",
                  {{"AtlasTexturePopupGame", &vn::Assets::getPopupGame}, {"AtlasTexturePopupGame2", &vn::Assets::getPopupGame2}}},
        GroupCase{"particle", {{"AtlasTextureParticle", &vn::Assets::getParticle}}},
        GroupCase{"popup_common", {{"AtlasTexturePopupCommon", &vn::Assets::getPopupCommon}}}),
    [](const auto& p) { return std::string(p.param.group); });

TEST_F(ShellFixture, UnknownOrUnbuiltGroupsAndTheUngroupedAtlasAreLeftAlone) {
    eng::TextureAtlas& adfree = vn::Assets::getAdfree();
    eng::TextureAtlas& common = vn::Assets::getPopupCommon();
    // Both atlases are built beforehand, so a call that freed too much would show up as a changed
    // address or a lost build below.
    for (const char* g : {"", "nothing", "contest_run", "premium"}) vn::Assets::removeTextureAtlas(g);
    EXPECT_EQ(&vn::Assets::getAdfree(), &adfree);
    EXPECT_EQ(&vn::Assets::getPopupCommon(), &common);
    EXPECT_TRUE(vn::Assets::isBuilt("AdfreeTexture"));
}

TEST_F(ShellFixture, EveryAtlasOfTheTableBuildsFromTheGeneratedAssets) {
    for (Getter get : {&vn::Assets::getIntro, &vn::Assets::getGame, &vn::Assets::getVuviduAddon,
                       &vn::Assets::getPopupCommon, &vn::Assets::getPopupGame, &vn::Assets::getPopupGame2,
                       &vn::Assets::getPopupShop, &vn::Assets::getPopupContest, &vn::Assets::getParticle,
                       &vn::Assets::getContestSlam, &vn::Assets::getContestRun, &vn::Assets::getAttend,
                       &vn::Assets::getPremium, &vn::Assets::getAdfree})
        EXPECT_GT(get().size(), 1u);
    EXPECT_TRUE(vn::Assets::getPopupCommon().has("msgPop0000"));
}

TEST_F(ShellFixture, BitmapsAreCachedUntilRemoved) {
    const auto a = vn::Assets::getBitmap("Bgmask_H");
    ASSERT_TRUE(a);
    EXPECT_EQ(vn::Assets::getBitmap("Bgmask_H"), a);
    vn::Assets::removeBitmap("Bgmask_H");
    EXPECT_FALSE(vn::Assets::hasBitmap("Bgmask_H"));
    // The first bitmap is still held in a while this one is loaded, so a different pointer really
    // means a fresh load.
    const auto b = vn::Assets::getBitmap("Bgmask_H");
    EXPECT_NE(b, a);
    EXPECT_FALSE(a->empty()) << "a holder keeps its copy";
    // An unknown name gives a null pointer, so callers have to test the result.
    EXPECT_EQ(vn::Assets::getBitmap("noSuchBitmap"), nullptr);
}

TEST_F(ShellFixture, ContentScaleFactorRoundsAndDropsCachedTextures) {
    // The factor is rounded and then kept between 1 and 2: 1.4 goes down to 1, 1.5 goes up to 2,
    // and 3 is cut to 2.
    const std::pair<double, int> cases[] = {{0.5, 1}, {1, 1}, {1.4, 1}, {1.5, 2}, {2, 2}, {3, 2}};
    for (const auto& [set, stored] : cases) {
        vn::Assets::setContentScaleFactor(set);
        EXPECT_EQ(vn::Assets::contentScaleFactor(), stored) << set;
    }
    vn::Assets::setContentScaleFactor(1);
    const eng::Texture t = vn::Assets::getTexture("AtlasTextureParticle");
    EXPECT_EQ(vn::Assets::getTexture("AtlasTextureParticle").source(), t.source());
    // Setting the value already in force still empties the texture cache: the factor is 1 before
    // and after, yet the next lookup has a new source.
    vn::Assets::setContentScaleFactor(1);
    EXPECT_NE(vn::Assets::getTexture("AtlasTextureParticle").source(), t.source());
}

} // namespace
} // namespace shelltest
