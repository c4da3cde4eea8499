// Every static folder serves its files at their exact bytes and nothing outside its root.
#include <fstream>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/Server.h"
#include "server/config/Settings.h"
#include "server/http/BlockingHttpClient.h"
#include "server/http/StaticFolder.h"

using namespace srvtest;
namespace fs = std::filesystem;

namespace {

// One static folder as a client sees it. portal is handed to TestServer::get to pick the side that
// is asked, and prefix ends in a slash so that a file name can be appended as it is.
struct Route {
    bool portal;
    std::string prefix;
    fs::path folder;  // relative to the data folder
};

// The parent folders are made first because ofstream does not create them, and binary mode keeps
// line ends untranslated. The stream is a temporary, so the bytes are flushed and the file closed
// before the next statement can request it.
void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

class StaticRouteTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test talks to a server
    // that did not start.
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.error();
        // A secret beside the roots, which no route may reach.
        writeFile(server.dataDir().path() / "secret.txt", "SECRET");
    }
    // Declared before server, whose initializer reads it. Members are destroyed in reverse order,
    // so the server is gone before the folder of its database is removed.
    TempDir dbDir;
    TestServer server{(dbDir.path() / "s.db").string()};
    const std::vector<Route> routes = {
        {false, "/android/nu/content/", "content"}, {false, "/fileupload/", "fileupload"},
        {true, "/minigame/housead/", "portal/housead"}, {true, "/minigame/vedevo/", "portal/vedevo"},
        {true, "/minigame/icon/", "portal/icon"},       {true, "/upload/notice/", "portal/notice"},
        {true, "/upload/ad_ulo/", "portal/ad_ulo"},     {true, "/upload/ad_premium/", "portal/ad_premium"},
    };
};

TEST_F(StaticRouteTest, ServesExactBytes) {
    std::string archive;
    // 7 and 256 share no factor, so each run of 256 bytes holds all byte values once: zero, line
    // ends and bytes above 127 included (i = 0 gives 0, i = 1 gives 7, i = 37 gives 259 % 256 =
    // 3). Text conversion or a cut at a zero byte would show.
    for (int i = 0; i < 70000; ++i) archive += static_cast<char>(i * 7 % 256);
    for (const auto& r : routes) {
        writeFile(server.dataDir().path() / r.folder / "A0005_contest_v2", archive);
        writeFile(server.dataDir().path() / r.folder / "sub" / "A00053.png", tinyPng());
        auto a = server.get(r.portal, r.prefix + "A0005_contest_v2");
        EXPECT_EQ(a.status, 200) << r.prefix;
        EXPECT_EQ(a.body.size(), archive.size()) << r.prefix;
        EXPECT_EQ(a.body, archive) << r.prefix;
        // The query string is not part of the file name and has to be dropped before the lookup.
        auto b = server.get(r.portal, r.prefix + "sub/A00053.png?ran=0.1");
        EXPECT_EQ(b.body, tinyPng()) << r.prefix;
        EXPECT_EQ(server.get(r.portal, r.prefix + "missing.png").status, 404) << r.prefix;
    }
}

TEST_F(StaticRouteTest, RefusesTraversalOnEveryRoute) {
    // Each entry is appended to a prefix and sent as written: plain, percent-encoded and backslash
    // forms of the parent folder, absolute names, empty segments, zero bytes and the bare folder.
    // "%252f" decodes once to "%2f", which must not be decoded a second time into a slash.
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
            // Any status but 200 will do, so a route may answer 400 or 404. The body is checked as
            // well, because an error answer could still carry the file.
            EXPECT_NE(reply.status, 200) << r.prefix << a;
            EXPECT_EQ(reply.body.find("SECRET"), std::string::npos) << r.prefix << a;
        }
    }
}

TEST_F(StaticRouteTest, SymbolicLinkOutOfTheRootIsRefused) {
    const auto content = server.dataDir().path() / "content";
    fs::create_directories(content);
    std::error_code ec;
    // "link.png" is a plain name that the name rules accept, so the refusal has to come from where
    // the link leads.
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
    // Accepted names are non-empty segments joined by single slashes. A leading, trailing or
    // doubled slash makes an empty segment, and a percent sign is refused as a character, so
    // "a%2fb" does not pass as a name with an encoded slash.
    const Case cases[] = {
        {"A0005_contest_v2", true}, {"sub/A00053.png", true}, {"a-b.c_d", true}, {"", false},
        {"..", false},              {".", false},             {"a/../b", false}, {"a//b", false},
        {"/a", false},              {"a/", false},            {"a\\b", false},   {"a%2fb", false},
        {"a b", false},             {"a:b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(srv::StaticFolder::safeRelative(c.rel), c.ok) << c.rel;
}

} // namespace

namespace {

// The pictures the default settings name are the generated ones, served until the portal's own
// folder holds a file of the same name.
TEST(PortalPictures, DefaultSettingsPicturesAreServedFromTheGeneratedFolder) {
    TempDir dir;
    srv::ServerOptions o;
    o.dataDir = dir.str();
    o.generatedPortalDir = (fs::path(VN_ASSET_DIR) / "portal").string();
    srv::Server server(o);
    std::string err;
    ASSERT_TRUE(server.start(&err)) << err;
    const auto& d = srv::Settings::defaults();
    std::vector<std::string> named;  // route + file name
    // Appends route + file name for each listed key that holds a non-empty string; entries without
    // the key, and lists that are not arrays, add nothing. An entry {"img": "x.png"} under the
    // housead route gives "/minigame/housead/x.png".
    const auto add = [&](const nlohmann::json& list, const char* route, std::initializer_list<const char*> keys) {
        if (!list.is_array()) return;
        for (const auto& e : list)
            for (const char* k : keys)
                if (e.contains(k) && e[k].is_string() && !e[k].get<std::string>().empty())
                    named.push_back(route + e[k].get<std::string>());
    };
    add(d["portal"]["install_applist"], "/upload/ad_ulo/", {"img_vuvidu"});
    add(d["portal"]["premium_applist"], "/upload/ad_premium/", {"img_row_k", "img_row_e", "img_row_j"});
    add(d["portal"]["housead_list"], "/minigame/housead/", {"img"});
    add(d["board"]["new_games"], "/minigame/vedevo/", {"img_k", "img_e", "img_j"});
    nlohmann::json pictures = nlohmann::json::array();
    // Only notices of this type name a picture in desc_k and desc_e; in a text notice the same
    // keys can hold plain words.
    for (const auto& n : d["board"]["notices"])
        if (n.value("type", "") == "notice_img") pictures.push_back(n);
    add(pictures, "/upload/notice/", {"desc_k", "desc_e"});
    // With no names collected the loop below would pass without checking anything.
    ASSERT_FALSE(named.empty());
    srv::BlockingHttpClient portal(server.portalUrl());
    for (const std::string& path : named) {
        const auto r = portal.get(path);
        EXPECT_EQ(r.status, 200) << path;
        // The first four bytes of the PNG signature. A body shorter than that compares unequal
        // too.
        EXPECT_EQ(r.body.compare(0, 4, "\x89PNG"), 0) << path;
    }
    // The portal's own file of that name wins; the generated folder is never reached by traversal.
    writeFile(dir.path() / "portal" / "ad_ulo" / "partner1.png", tinyPng());
    // The file was written while the server was running, so the portal's own folder has to be
    // looked at on request and not just at start.
    EXPECT_EQ(portal.get("/upload/ad_ulo/partner1.png").body, tinyPng());
    // The name leads from one picture folder to its neighbour, so staying somewhere below the
    // generated folder is not enough: a route keeps to its own subfolder.
    EXPECT_NE(portal.get("/upload/ad_ulo/../housead/house_r0288.png").status, 200);
    EXPECT_EQ(portal.get("/upload/ad_ulo/none.png").status, 404);
    server.stop();
}

} // namespace
