// The content list promises only archives the content folder serves, at their exact sizes.
#include <fstream>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/config/Settings.h"
#include "server/service/ContentService.h"

using namespace srvtest;

namespace {

// Checks how contest archives are named, which of them reach the content list, and which folder
// they are taken from. Archives here are dummy files whose byte counts are chosen by the test, so
// a size in the list shows which file was measured. The later tests create the files first, then
// let a sync or a server start fill the list, and read it back from the store.
TEST(ContentList, ArchiveNamesUseTheShortestVersionText) {
    EXPECT_EQ(srv::ContentService::archiveName("A0005", 2), "A0005_contest_v2");
    EXPECT_EQ(srv::ContentService::archiveName("A0005", 1.50), "A0005_contest_v1.5");
    EXPECT_EQ(srv::ContentService::archiveName("R0030", 1.25), "R0030_contest_v1.25");
    // Covers the empty text, a lower-case letter, three digits and five digits. The last two have
    // the right length of five characters, so a length check alone would let their path characters
    // through.
    for (const char* bad : {"", "a0005", "A005", "A00055", "../00", "A00/5"})
        EXPECT_FALSE(srv::ContentService::validSpecies(bad)) << bad;
    EXPECT_TRUE(srv::ContentService::validSpecies("R0030"));
}

TEST(ContentList, ListsPresentArchivesWithTheirSizes) {
    TempDir dir;
    const auto content = dir.path() / "content";
    std::filesystem::create_directories(content);
    // The temporary stream closes at the end of the statement, so all 1234 bytes are written
    // before sync measures the file.
    std::ofstream(content / "R0030_contest_v1", std::ios::binary) << std::string(1234, 'z');
    std::ofstream(content / "A0005_contest_v1.5", std::ios::binary) << std::string(77, 'q');

    srv::Settings settings;
    std::string err;
    // The version picks the file: cf_ver 1 leads to R0030_contest_v1 and 1.5 to
    // A0005_contest_v1.5, the two names created above.
    ASSERT_TRUE(settings.mergeJson(
        {{"content",
          {{"species",
            {{{"idx", 1}, {"fcode", "R0030"}, {"cf_ver", 1}, {"eqp_pos", "-68,-65,1"}, {"con_scale", 1}},
             {{"idx", 2}, {"fcode", "A0005"}, {"cf_ver", 1.5}, {"con_scale", 0.8}},
             {{"idx", 3}, {"fcode", "B0001"}, {"cf_ver", 3}},                // no archive: left out
             {{"idx", 4}, {"fcode", "../etc"}, {"cf_ver", 1}}}}}}},          // not a species code
        &err))
        << err;
    srv::ServiceContext ctx;
    ctx.settings = &settings;
    srv::ContentService service(ctx);
    auto store = srv::Store::open((dir.path() / "c.db").string(), dir.str(), &err);
    ASSERT_TRUE(store) << err;
    nlohmann::json list;
    store->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        // The return value counts the listed archives, 2 of the 4 configured species.
        EXPECT_EQ(service.sync(tx, content), 2);
        list = service.list(tx);
        return true;
    });
    ASSERT_EQ(list.size(), 2u);
    // Rows come in idx order, not by code: R0030 has idx 1 and precedes A0005 with idx 2.
    EXPECT_EQ(list[0]["fcode"], "R0030");
    EXPECT_EQ(list[0]["cf_size"], 1234);
    EXPECT_EQ(list[0]["cf_ver"], 1.0);
    EXPECT_EQ(list[0]["eqp_pos"], "-68,-65,1");
    EXPECT_EQ(list[1]["fcode"], "A0005");
    EXPECT_EQ(list[1]["cf_size"], 77);
    EXPECT_EQ(list[1]["cf_ver"], 1.5);
    EXPECT_EQ(list[1]["con_scale"], 0.8);
}

// Where the content comes from: the option, the setting, the data folder's own content, and only
// while that holds nothing the generated content.
TEST(ContentList, TheDataFoldersOwnContentWinsOverTheGeneratedOne) {
    TempDir dir;
    // Writes the same archive name into the given folder and returns the folder's path. Only the
    // size differs between folders, so it tells which one the server used.
    auto archive = [&](const std::string& folder, size_t size) {
        std::filesystem::create_directories(dir.path() / folder);
        std::ofstream(dir.path() / folder / "R0030_contest_v1", std::ios::binary) << std::string(size, 'a');
        return (dir.path() / folder).string();
    };
    const std::string generated = archive("generated", 11), option = archive("option", 22), setting = archive("setting", 33);
    struct Case {
        const char* name;
        bool ownContent;
        std::string contentDir;
        nlohmann::json patch;
        int64_t size;  // of the listed archive
    };
    // An option of 22 bytes beats the data folder's own 44, and own content beats the generated
    // 11. The setting is tried without own content, so that row shows only that it beats the
    // generated folder.
    const Case cases[] = {
        {"new data folder", false, "", nullptr, 11},
        {"own content", true, "", nullptr, 44},
        {"option", true, option, nullptr, 22},
        {"setting", false, "", {{"server", {{"content_dir", setting}}}}, 33},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string data = "data" + std::to_string(n++);
        // Must run before the server starts, because a folder still without content makes the
        // server take the generated one.
        if (c.ownContent) archive(data + "/content", 44);
        srv::ServerOptions o;
        o.dataDir = (dir.path() / data).string();
        o.contentDir = c.contentDir;
        o.generatedContentDir = generated;
        o.settingsPatch = c.patch;
        srv::Server server(o);
        std::string err;
        ASSERT_TRUE(server.start(&err)) << c.name << ": " << err;
        // Stays -1 if the query fails or the row is missing, which matches no expected size.
        int64_t size = -1;
        server.store()->transact(srv::TxMode::Read, [&](srv::Tx& tx) {
            auto q = tx.query("SELECT cf_size FROM content_list WHERE fcode = 'R0030'");
            if (q && !q->empty()) size = q->rows[0].integer(0);
            return true;
        });
        EXPECT_EQ(size, c.size) << c.name;
        server.stop();
    }
}

} // namespace
