// Every static folder serves its files at their exact bytes and nothing outside its root.
#include <fstream>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/http/StaticFolder.h"

using namespace srvtest;
namespace fs = std::filesystem;

namespace {

struct Route {
    bool portal;
    std::string prefix;
    fs::path folder;  // relative to the data folder
};

void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

class StaticRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.error();
        // A secret beside the roots, which no route may reach.
        writeFile(server.dataDir().path() / "secret.txt", "SECRET");
    }
    TempDir dbDir;
    TestServer server{(dbDir.path() / "s.db").string()};
    const std::vector<Route> routes = {
        {false, "/android/nu/content/", "content"}, {false, "/fileupload/", "fileupload"},
        {true, "/minigame/housead/", "portal/housead"}, {true, "/minigame/vedevo/", "portal/vedevo"},
        {true, "/minigame/icon/", "portal/icon"},       {true, "/upload/notice/", "portal/notice"},
    };
};

TEST_F(StaticRouteTest, ServesExactBytes) {
    std::string archive;
    for (int i = 0; i < 70000; ++i) archive += static_cast<char>(i * 7 % 256);
    for (const auto& r : routes) {
        writeFile(server.dataDir().path() / r.folder / "A0005_contest_v2", archive);
        writeFile(server.dataDir().path() / r.folder / "sub" / "A00053.png", tinyPng());
        auto a = server.get(r.portal, r.prefix + "A0005_contest_v2");
        EXPECT_EQ(a.status, 200) << r.prefix;
        EXPECT_EQ(a.body.size(), archive.size()) << r.prefix;
        EXPECT_EQ(a.body, archive) << r.prefix;
        auto b = server.get(r.portal, r.prefix + "sub/A00053.png?ran=0.1");
        EXPECT_EQ(b.body, tinyPng()) << r.prefix;
        EXPECT_EQ(server.get(r.portal, r.prefix + "missing.png").status, 404) << r.prefix;
    }
}

TEST_F(StaticRouteTest, RefusesTraversalOnEveryRoute) {
    const std::vector<std::string> attacks = {
        "../secret.txt",
        "../../secret.txt",
        "sub/../../secret.txt",
        "./x",
        "..%2fsecret.txt",
        "..%2Fsecret.txt",
        "%2e%2e/secret.txt",
        "%2E%2E%2Fsecret.txt",
        "..%5csecret.txt",
        "..\\secret.txt",
        "%2fetc%2fpasswd",
        "/etc/passwd",
        "//etc/passwd",
        "sub//x.png",
        "%00",
        "a%00.png",
        "..%252fsecret.txt",
        "..",
        "",
    };
    for (const auto& r : routes) {
        for (const auto& a : attacks) {
            auto reply = server.get(r.portal, r.prefix + a);
            EXPECT_NE(reply.status, 200) << r.prefix << a;
            EXPECT_EQ(reply.body.find("SECRET"), std::string::npos) << r.prefix << a;
        }
    }
}

TEST_F(StaticRouteTest, SymbolicLinkOutOfTheRootIsRefused) {
    const auto content = server.dataDir().path() / "content";
    fs::create_directories(content);
    std::error_code ec;
    fs::create_symlink(server.dataDir().path() / "secret.txt", content / "link.png", ec);
    ASSERT_FALSE(ec) << ec.message();
    auto r = server.get(false, "/android/nu/content/link.png");
    EXPECT_NE(r.status, 200);
    EXPECT_EQ(r.body.find("SECRET"), std::string::npos);
}

TEST(StaticFolderNames, RelativeNameRules) {
    struct Case {
        const char* rel;
        bool ok;
    };
    const Case cases[] = {
        {"A0005_contest_v2", true}, {"sub/A00053.png", true}, {"a-b.c_d", true}, {"", false},
        {"..", false},              {".", false},             {"a/../b", false}, {"a//b", false},
        {"/a", false},              {"a/", false},            {"a\\b", false},   {"a%2fb", false},
        {"a b", false},             {"a:b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(srv::StaticFolder::safeRelative(c.rel), c.ok) << c.rel;
}

} // namespace
