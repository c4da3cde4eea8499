/*
 * Runs Storage against a throwaway folder on the real disk, and checks how ExternalFolders turns
 * device paths into local ones. Where a test needs files it creates a TempDir first and builds the
 * Storage on its path, so the folder outlives the Storage. Some checks go round Storage with plain
 * streams on the same path, which works because a name is used directly as the file name below the
 * root. Records are JSON values and byte files are stored raw.
 */
#include "engine/storage/ExternalFolders.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/TempDir.h"

using eng::Storage;

TEST(Storage, RecordRoundTripAndAbsentOrUnreadable) {
    test::TempDir dir;
    Storage s(dir.path());
    EXPECT_FALSE(s.readRecord("com.ulo.nu.option"));
    ASSERT_TRUE(s.writeRecord("com.ulo.nu.option", {{"sound", 1}, {"music", 0.0}}));
    auto r = s.readRecord("com.ulo.nu.option");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["sound"], 1);
    EXPECT_EQ((*r)["music"], 0.0);

    // A record that is not JSON, and a truncated one, read as none.
    for (const char* junk : {"\x01\x02garbage", "{\"sound\": 1"}) {
        std::ofstream(dir.path() / "com.ulo.nu.bad") << junk;
        EXPECT_FALSE(s.readRecord("com.ulo.nu.bad")) << junk;
    }
    // So does one nested too deep to copy safely.
    std::ofstream(dir.path() / "com.ulo.nu.deep") << "{\"gold\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    EXPECT_FALSE(s.readRecord("com.ulo.nu.deep"));
    // A folder where a file should be is unreadable too.
    std::filesystem::create_directory(dir.path() / "com.ulo.nu.dir");
    EXPECT_FALSE(s.readRecord("com.ulo.nu.dir"));
    EXPECT_FALSE(s.exists("com.ulo.nu.dir"));
}

TEST(Storage, InterruptedWriteKeepsTheOldRecord) {
    test::TempDir dir;
    Storage s(dir.path());
    ASSERT_TRUE(s.writeRecord("com.ulo.nu.upg", {{"feedLv", 3}}));
    // The fault makes the write stop just before its rename step. It must report failure and leave
    // feedLv at 3, and once the fault is cleared the next write must succeed whatever the failed
    // attempt left behind.
    s.setWriteFault(Storage::WriteFault::BeforeRename);
    EXPECT_FALSE(s.writeRecord("com.ulo.nu.upg", {{"feedLv", 9}}));
    EXPECT_EQ((*s.readRecord("com.ulo.nu.upg"))["feedLv"], 3);
    s.setWriteFault(Storage::WriteFault::None);
    ASSERT_TRUE(s.writeRecord("com.ulo.nu.upg", {{"feedLv", 4}}));
    EXPECT_EQ((*s.readRecord("com.ulo.nu.upg"))["feedLv"], 4);
}

TEST(Storage, MarkersAreByteExact) {
    test::TempDir dir;
    Storage s(dir.path());
    // Both values begin with a zero byte, so code that treated the content as a C string would
    // lose all of it.
    const std::vector<uint8_t> score{0x00, 0x01, 0x31}, guide{0, 0, 0, 1};
    ASSERT_TRUE(s.writeBytes("com.ulo.ScoreBoard", score));
    ASSERT_TRUE(s.writeBytes("com.ulo.nu.shopguide", guide));
    EXPECT_EQ(s.readBytes("com.ulo.ScoreBoard"), score);
    EXPECT_EQ(s.fileSize("com.ulo.nu.shopguide"), 4u);
    // Read back without Storage, to show that the file holds these four bytes and no header or
    // wrapper.
    std::ifstream in(dir.path() / "com.ulo.nu.shopguide", std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.end()), guide);
    // An empty file stays empty, not absent.
    ASSERT_TRUE(s.writeBytes("empty", {}));
    EXPECT_EQ(s.readBytes("empty"), std::vector<uint8_t>{});
}

TEST(Storage, NamesThatCouldBecomePathsAreRefused) {
    test::TempDir dir;
    // The root is one level down so that "../escape" would land inside the temp folder, where the
    // check after the loop can look for it.
    Storage s(dir.path() / "private");
    const std::vector<uint8_t> b{1};
    for (const char* bad : {"", ".", "..", "../escape", "a/b", "/etc/passwd", "a\\b", "content/", "content/../x",
                            "content/a/b", "other/x", "sp ace", "nul\x01", "~home"}) {
        EXPECT_FALSE(s.isValidName(bad)) << bad;
        EXPECT_FALSE(s.writeBytes(bad, b)) << bad;
        EXPECT_FALSE(s.readBytes(bad)) << bad;
        // Removing a valid but absent name returns true, so false here means the name itself was
        // refused.
        EXPECT_FALSE(s.remove(bad)) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape"));
    // The fixed sub-folder is allowed and created by the write.
    EXPECT_TRUE(s.writeBytes("content/A0005_contest_v1.5", b));
    EXPECT_TRUE(s.exists("content/A0005_contest_v1.5"));
}

TEST(Storage, OutsideNamesAreReducedToPlainNames) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {{"ad_01.png", "ad_01.png"}, {"../../etc/passwd", "_._.._etc_passwd"}, {"..", "_."},
                          {".hidden", "_hidden"}, {"", "_"}, {"a b/c\\d", "a_b_c_d"}, {"사진.png", "______.png"}};
    // A leading dot and each byte outside the plain set become an underscore, while later dots
    // stay: "../../etc/passwd" gives "_._.._etc_passwd". The two Korean letters take three UTF-8
    // bytes each, hence six underscores.
    for (const auto& c : cases) {
        EXPECT_EQ(Storage::plainNameFrom(c.in), c.out) << c.in;
        EXPECT_TRUE(Storage::isPlainName(Storage::plainNameFrom(c.in))) << c.in;
    }
    EXPECT_EQ(Storage::plainNameFrom(std::string(300, 'a')).size(), 255u);
}

TEST(Storage, DeleteAndAsyncDelete) {
    test::TempDir dir;
    Storage s(dir.path());
    ASSERT_TRUE(s.writeRecord("a", 1));
    ASSERT_TRUE(s.writeRecord("b", 2));
    EXPECT_TRUE(s.remove("a"));
    EXPECT_FALSE(s.exists("a"));
    EXPECT_TRUE(s.remove("a"));   // already gone counts as removed

    int calls = 0;
    // The deletion and its callback both become visible through poll(), so the captured counter
    // must still be alive then.
    s.removeAsync("b", [&](bool ok) { calls += ok; });
    EXPECT_TRUE(s.exists("b"));   // nothing happens inside the call
    s.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.exists("b"));
}

TEST(ExternalFolders, MapsPrefixesAndRefusesUnsafeRest) {
    eng::ExternalFolders ext;
    // The mapped prefix ends in a slash, so "/sdcard/VUVIDU_NUPAx.png" does not match it. What
    // follows the prefix must be one plain file name: empty, nested and parent paths resolve to
    // nothing.
    ext.map("/sdcard/VUVIDU_NUPA/", "/tmp/shots");
    EXPECT_EQ(ext.resolve("/sdcard/VUVIDU_NUPA/1700000000000.png"), std::filesystem::path("/tmp/shots/1700000000000.png"));
    for (const char* bad : {"/sdcard/VUVIDU_NUPA/../x", "/sdcard/VUVIDU_NUPA/a/b", "/sdcard/VUVIDU_NUPA/",
                            "/sdcard/OTHER/x.png", "/sdcard/VUVIDU_NUPAx.png"})
        EXPECT_FALSE(ext.resolve(bad)) << bad;
}
