// The generated atlases against their recipes: every atlas loads, every stem has its frames, text follows language.
#include "AssetFixture.h"

#include "engine/texture/TextureAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>

using testutil::LoadedAtlas;
using testutil::SubRect;

namespace {

// The recipe and the loaded atlases are read once for the whole suite and shared by every test,
// which therefore must treat them as read-only. Several tests walk the recipe and take
// atlases()[i++] alongside, so the two lists have to stay in the same order and of the same
// length.
class AtlasAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        recipe_ = new nlohmann::json(testutil::atlasRecipes());
        atlases_ = new std::vector<LoadedAtlas>();
        // An unparsable recipe leaves the atlas list empty, and EveryAtlasOfTheTableLoads reports
        // it with a readable message.
        if (recipe_->is_discarded()) return;
        // One entry is pushed for each recipe row even if loading failed, with the reason kept in
        // its error field. Skipping failures here would shift every later index and compare
        // atlases with the wrong recipes.
        for (const auto& a : *recipe_)
            atlases_->push_back(testutil::loadAtlas(a.value("picture", ""), a.value("xml", "")));
    }
    static void TearDownTestSuite() {
        delete recipe_;
        delete atlases_;
    }
    static const nlohmann::json& recipe() { return *recipe_; }
    static const std::vector<LoadedAtlas>& atlases() { return *atlases_; }

    // Pixels of a sub-picture, row by row.
    static std::vector<uint8_t> pixels(const LoadedAtlas& a, const SubRect& r) {
        // The result is the raw RGBA bytes, four per pixel, so a 10 by 3 rectangle gives 120
        // bytes. The width is not part of it; two buffers are equal when their bytes are.
        std::vector<uint8_t> out;
        for (int y = r.y; y < r.y + r.height; ++y)
            out.insert(out.end(), a.image->at(r.x, y), a.image->at(r.x, y) + size_t(r.width) * 4);
        return out;
    }

private:
    // Owned by the suite: allocated in SetUpTestSuite, freed in TearDownTestSuite, and null
    // outside that span, so the accessors may only be used from a running test.
    static inline nlohmann::json* recipe_ = nullptr;
    static inline std::vector<LoadedAtlas>* atlases_ = nullptr;
};

TEST_F(AtlasAssets, EveryAtlasOfTheTableLoads) {
    ASSERT_FALSE(recipe().is_discarded()) << "atlases.json does not parse";
    // Picture and xml are matched as a pair, so a recipe that joins the right picture to another
    // xml name counts as absent.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"AtlasTextureIntro1", "AtlasTextureIntroXml1"},       {"AtlasTextureGame1", "AtlasTextureGameXml1"},
        {"AtlasTextureVuviduAddon", "AtlasTextureVuviduAddonXml"}, {"AtlasTexturePopupCommon", "AtlasTexturePopupCommonXml"},
        {"AtlasTexturePopupGame", "AtlasTexturePopupGameXml"}, {"AtlasTexturePopupGame2", "AtlasTexturePopupGameXml2"},
        {"AtlasTexturePopupShop", "AtlasTexturePopupShopXml"}, {"AtlasTexturePopupContest", "AtlasTexturePopupContestXml"},
        {"AtlasTextureParticle", "AtlasTextureParticleXml"},   {"AtlasTextureContestSlam", "AtlasTextureContestSlamXml"},
        {"AtlasTextureContestRun", "AtlasTextureContestRunXml"}, {"AtlasTextureAttend", "AtlasTextureAttendXml"},
        {"AtlasTexturePremium", "AtlasTexturePremiumXml"},     {"AdfreeTexture", "AdfreeXml"},
    };
    for (const auto& [picture, xml] : table) {
        auto it = std::find_if(atlases().begin(), atlases().end(),
                               [&](const LoadedAtlas& a) { return a.picture == picture && a.xml == xml; });
        // This must be fatal, because the next check dereferences the iterator.
        ASSERT_NE(it, atlases().end()) << picture << " is not in the recipes";
        EXPECT_EQ(it->error, "") << picture;
    }
    // The loop proves that each pair of the table is in the recipes; the equal size then rules out
    // additional recipe entries that the table does not know.
    EXPECT_EQ(atlases().size(), table.size());
}

TEST_F(AtlasAssets, SubPicturesDoNotOverlapAndAreNotBlank) {
    for (const LoadedAtlas& a : atlases()) {
        // A failed atlas has nothing useful to compare, and its error is already reported by
        // EveryAtlasOfTheTableLoads.
        if (!a.error.empty()) continue;
        // Copied out of the map so that pairs can be visited by index, each one once, with j
        // starting after i.
        std::vector<std::pair<std::string, SubRect>> list(a.rects.begin(), a.rects.end());
        for (size_t i = 0; i < list.size(); ++i) {
            const SubRect& r = list[i].second;
            for (size_t j = i + 1; j < list.size(); ++j) {
                const SubRect& o = list[j].second;
                // Rectangles are half-open, so neighbours may touch: with one at x 0, width 10 and
                // the next at x 10, the test 10 < 10 is false and they do not overlap.
                const bool overlap = r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height &&
                                     o.y < r.y + r.height;
                EXPECT_FALSE(overlap) << a.picture << ": " << list[i].first << " overlaps " << list[j].first;
            }
            int opaque = 0;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) opaque += a.image->at(x, y)[3] > 0;
            // More than a fiftieth of the area must have some alpha. A 20 by 20 picture has 400 /
            // 50 = 8, so it needs at least 9 visible pixels; below 50 pixels in area the division
            // gives 0 and a single one is enough.
            EXPECT_GT(opaque, r.width * r.height / 50) << a.picture << ": " << list[i].first << " is nearly empty";
        }
    }
}

TEST_F(AtlasAssets, EveryStemHasExactlyItsFrames) {
    size_t i = 0;
    for (const auto& a : recipe()) {
        // The index advances before the skip below, which keeps it in step with the recipe when an
        // atlas did not load.
        const LoadedAtlas& loaded = atlases()[i++];
        if (!loaded.error.empty()) continue;
        for (const auto& p : a["pictures"]) {
            const std::vector<std::string> expected = testutil::expectedFrames(p);
            const std::set<std::string> found = testutil::framesOfStem(loaded.rects, p.value("stem", ""));
            // Comparing whole sets catches both a missing frame and a surplus one under the same
            // stem. Order is lost here; EngineAtlasServesEveryStem checks it.
            EXPECT_EQ(found, std::set<std::string>(expected.begin(), expected.end()))
                << loaded.picture << ": frames of " << p.value("stem", "");
            // one stem, one size: frames of a clip must line up
            for (const std::string& name : found) {
                EXPECT_EQ(loaded.rects.at(name).width, p.value("w", 0)) << name;
                EXPECT_EQ(loaded.rects.at(name).height, p.value("h", 0)) << name;
            }
        }
    }
}

TEST_F(AtlasAssets, PicturesWithTextDifferBetweenLanguages) {
    size_t i = 0, compared = 0;
    for (const auto& a : recipe()) {
        const LoadedAtlas& loaded = atlases()[i++];
        if (!loaded.error.empty()) continue;
        for (const auto& p : a["pictures"]) {
            const std::string scheme = p.value("frames", "single");
            // Only these two schemes draw captions per language; a picture without a "frames"
            // value counts as "single" and is passed over.
            if (scheme != "lang" && scheme != "langStates") continue;
            const std::vector<std::string> frames = testutil::expectedFrames(p);
            // Frames are listed language by language. With two states there are 6 frames and
            // perLanguage is 2, so state 1 sits at indexes 1, 3 and 5 for ko, en and ja.
            const size_t perLanguage = frames.size() / 3;
            for (size_t s = 0; s < perLanguage; ++s) {
                // captions that read the same in two languages ("OK") may draw alike; the others must not
                auto caption = [&](int lang) {
                    const char* code[] = {"ko", "en", "ja"};
                    const auto& t = scheme == "lang" ? p["text"] : p["states"][s]["text"];
                    // A plain string is one caption for all languages, which makes every pair
                    // equal and so skips the pixel comparison.
                    return t.is_object() ? t.value(code[lang], "") : t.get<std::string>();
                };
                for (int l1 = 0; l1 < 3; ++l1)
                    for (int l2 = l1 + 1; l2 < 3; ++l2) {
                        if (caption(l1) == caption(l2)) continue;
                        const std::string n1 = frames[l1 * perLanguage + s], n2 = frames[l2 * perLanguage + s];
                        // An absent frame is reported by EveryStemHasExactlyItsFrames; looking it
                        // up with at() here would throw.
                        if (!loaded.rects.count(n1) || !loaded.rects.count(n2)) continue;
                        EXPECT_NE(pixels(loaded, loaded.rects.at(n1)), pixels(loaded, loaded.rects.at(n2)))
                            << n1 << " and " << n2 << " look the same";
                        ++compared;
                    }
            }
        }
    }
    // The skips above could leave nothing to compare and the test would pass without checking a
    // thing, so at least 21 comparisons must have happened.
    EXPECT_GT(compared, 20u);
}

// The engine's own atlas reads the same files and hands out each stem's frames in order.
TEST_F(AtlasAssets, EngineAtlasServesEveryStem) {
    for (const auto& a : recipe()) {
        const std::string dir = (testutil::kAssetDir / "atlases").string() + "/";
        auto atlas = eng::TextureAtlas::loadFiles(dir + a.value("picture", "") + ".png", dir + a.value("xml", "") + ".xml");
        ASSERT_TRUE(atlas) << a.value("picture", "");
        for (const auto& p : a["pictures"]) {
            const std::vector<std::string> expected = testutil::expectedFrames(p);
            // Both sides are vectors, so the order counts as well as the names: a clip plays its
            // frames in the order getNames returns them.
            EXPECT_EQ(atlas->getNames(p.value("stem", "")), expected) << a.value("picture", "") << ": " << p.value("stem", "");
            for (const std::string& name : expected) EXPECT_TRUE(atlas->findTexture(name)) << name;
        }
    }
}

TEST_F(AtlasAssets, DigitFramesShowDifferentDigits) {
    size_t i = 0;
    for (const auto& a : recipe()) {
        const LoadedAtlas& loaded = atlases()[i++];
        if (!loaded.error.empty()) continue;
        for (const auto& p : a["pictures"]) {
            if (p.value("kind", "") != "digits") continue;
            const std::vector<std::string> frames = testutil::expectedFrames(p);
            // Buffers with identical bytes collapse into one set entry, so two digits drawn alike,
            // or a digit frame that is absent, bring the count below ten.
            std::set<std::vector<uint8_t>> distinct;
            for (const std::string& f : frames)
                if (loaded.rects.count(f)) distinct.insert(pixels(loaded, loaded.rects.at(f)));
            EXPECT_EQ(distinct.size(), 10u) << p.value("stem", "");
        }
    }
}

} // namespace
