// Contest content for the server: each species' archive opens with libzip, holds its three entries, its size
// is the manifest's, and its armature has what the runners and pushers look up.
#include "AssetFixture.h"

#include "engine/skeleton/SkeletonFactory.h"
#include "engine/texture/BitmapIO.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace eng;
namespace fs = std::filesystem;

const fs::path kContest = testutil::kAssetDir / "contest";

// Reads one archive member completely into memory. An absent member, one that cannot be opened and
// a short read all give nullopt, so the caller sees a single kind of failure.
std::optional<std::string> entry(zip_t* za, const char* name) {
    zip_stat_t st;
    if (zip_stat(za, name, 0, &st) != 0) return std::nullopt;
    zip_file_t* f = zip_fopen(za, name, 0);
    if (!f) return std::nullopt;
    // The size from zip_stat is the uncompressed one, so the buffer holds the entire member and
    // one read should fill it.
    std::string data(static_cast<size_t>(st.size), '\0');
    const zip_int64_t n = zip_fread(f, data.data(), data.size());
    zip_fclose(f);
    // Compared as signed numbers because zip_fread returns -1 on error. The member is closed
    // before this test so that both outcomes release it.
    if (n != static_cast<zip_int64_t>(data.size())) return std::nullopt;
    return data;
}

// An unreadable manifest, or one without "res_list", becomes an empty array. A loop over it would
// then check nothing, which is why tests assert that the rows are not empty.
nlohmann::json manifestRows() {
    const auto m = testutil::readJson(kContest / "manifest.json");
    return m.is_discarded() ? nlohmann::json::array() : m.value("res_list", nlohmann::json::array());
}

TEST(ContestArchive, ManifestListsTheOwnSpeciesAndEveryNamedOther) {
    const auto rows = manifestRows();
    std::set<std::string> codes;
    std::set<int> idxs;
    for (const auto& r : rows) {
        codes.insert(r.value("fcode", ""));
        // Rows without an index all become -1, so two of them collapse in the set and the
        // uniqueness check fails as well.
        idxs.insert(r.value("idx", -1));
        for (const char* field : {"idx", "fcode", "name_k", "name_e", "cf_size", "cf_ver", "eqp_pos", "thumb_pos", "con_scale"})
            EXPECT_TRUE(r.contains(field)) << r.value("fcode", "?") << " lacks " << field;
        const std::string eqp = r.value("eqp_pos", "");
        // Two commas mean three values, as in "-68,-65,1".
        EXPECT_EQ(std::count(eqp.begin(), eqp.end(), ','), 2) << eqp;
    }
    EXPECT_EQ(idxs.size(), rows.size());   // server indices are unique
    for (const char* c : {"R0030", "A0005", "A0007", "A0018", "A0019", "A0020", "A0021", "A0034", "A0038", "A0040"})
        EXPECT_TRUE(codes.count(c)) << c;
    EXPECT_GE(codes.size(), 9u);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]["eqp_pos"], "-68,-65,1");   // the own species' place is the game's constant
}

TEST(ContestArchive, EachArchiveOpensHoldsItsEntriesAndBuildsItsArmature) {
    const auto rows = manifestRows();
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        const std::string code = r["fcode"];
        SCOPED_TRACE(code);
        EXPECT_EQ(r["cf_ver"].get<double>(), 1.0);
        const fs::path file = kContest / (code + "_contest_v1");
        // Fatal because file_size throws for a file that is not there.
        ASSERT_TRUE(fs::exists(file));
        // The manifest's size must be the archive's exact byte count, so rebuilding an archive
        // means writing its manifest row again.
        EXPECT_EQ(static_cast<int64_t>(fs::file_size(file)), r["cf_size"].get<int64_t>());

        int errorCode = 0;
        zip_t* za = zip_open(file.string().c_str(), ZIP_RDONLY, &errorCode);
        ASSERT_NE(za, nullptr);
        EXPECT_EQ(zip_get_num_entries(za, 0), 3);
        const auto skeleton = entry(za, "skeleton.xml");
        const auto texture = entry(za, "texture.atf");
        const auto atlas = entry(za, "texture.xml");
        // The members are already copied into strings, so the archive can be closed before the
        // fatal checks below; a failed ASSERT leaves the function and would otherwise leave it
        // open.
        zip_close(za);
        ASSERT_TRUE(skeleton && texture && atlas);
        // "texture.atf" holds PNG bytes.
        ASSERT_GE(texture->size(), 8u);
        // The first byte of the PNG signature is not a letter; the three after it spell the name.
        EXPECT_EQ(texture->substr(1, 3), "PNG");

        SkeletonFactory f;
        const auto* bytes = reinterpret_cast<const uint8_t*>(texture->data());
        // The span only views the bytes of the texture string, which is declared before the
        // factory and so outlives it.
        ASSERT_TRUE(f.addSkeleton(*skeleton, std::span<const uint8_t>(bytes, texture->size()), *atlas));
        auto arm = f.buildArmature("A_" + code);
        ASSERT_NE(arm, nullptr);
        for (const char* b : {"item", "dust", "select", "arrow", "face"}) EXPECT_NE(arm->getBone(b), nullptr) << b;
        for (const char* a : {"d", "run", "up", "down", "push", "act", "move", "drop"}) EXPECT_TRUE(arm->hasAnimation(a)) << a;
        int skins = 0;
        // Not every number from 0 to 19 has to exist. Each body bone that is there and carries a
        // child armature must offer all eight skins i0 to i7, and the count below makes sure that
        // at least one was found.
        for (int i = 0; i <= 19; ++i)
            if (Bone* b = arm->getBone("body" + std::to_string(i)); b && b->childArmature()) {
                ++skins;
                for (int s = 0; s <= 7; ++s) EXPECT_TRUE(b->childArmature()->gotoAndStop("i" + std::to_string(s)));
            }
        EXPECT_GT(skins, 0);
        Armature* face = arm->getBone("face")->childArmature();
        ASSERT_NE(face, nullptr);
        for (const char* n : {"e0", "e7", "good", "bad"}) EXPECT_TRUE(face->gotoAndStop(n)) << n;
        // Checked in both directions: A0005 must have a nose bone and no other species may have
        // one.
        EXPECT_EQ(face->getBone("nose") != nullptr, code == "A0005");
    }
}

TEST(ContestArchive, HelperPicturesExistForEveryStarGrade) {
    for (const auto& r : manifestRows()) {
        const std::string code = r["fcode"];
        for (int star = 0; star <= 6; ++star) {
            // The grade is appended straight to the code, so grade 3 of A0005 is A00053.png;
            // grades 0 to 6 make seven pictures for each species.
            const fs::path p = kContest / (code + std::to_string(star) + ".png");
            const auto bmp = loadImageFile(p.string());
            ASSERT_TRUE(bmp) << p;
            EXPECT_GT(bmp->width, 0);
        }
    }
    // Star marks make grades differ.
    const auto a = loadImageFile((kContest / "A00051.png").string());
    const auto b = loadImageFile((kContest / "A00055.png").string());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->pixels, b->pixels);
}

} // namespace
