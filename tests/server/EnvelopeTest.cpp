// Round trips of the three request forms over loopback, and what a bad request gets.
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/http/FormText.h"
#include "server/config/Settings.h"
#include "server/store/Store.h"

using namespace srvtest;

namespace {

// Used only where a test hands a ready-made body to raw, always with false as its first argument;
// the other requests to these pages go through action and upload, which take no path.
constexpr const char* kAction = "/android/nu/game_action_v1.220.php";
constexpr const char* kUpload = "/android/nu/user_upload.php";

class EnvelopeTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to send
    // requests to a server that did not start.
    void SetUp() override { ASSERT_TRUE(server.started()) << server.error(); }
    // Must stay above server: members are built in the order they are declared, and the server's
    // initializer reads this path. Destruction runs in reverse, so the server goes before the
    // directory object.
    TempDir dbDir;
    TestServer server{(dbDir.path() / "e.db").string()};
};

// The status and the object checks are fatal because the lines after them index into the JSON. A
// fatal check returns from this helper only, so the calling test goes on with its own checks.
void expectEnvelope(const HttpReply& r, const std::string& flag) {
    ASSERT_EQ(r.status, 200) << r.body;
    ASSERT_TRUE(r.json.is_object()) << r.body;
    ASSERT_TRUE(r.json["info"].is_object());
    EXPECT_EQ(r.flag(), flag);
    EXPECT_TRUE(r.json["info"]["errcode"].is_string());
    // Refusals pass through here too, such as the broken picture and the unknown flag, so a reply
    // with nothing to tell must still carry an object as its result.
    EXPECT_TRUE(r.json["result"].is_object());
}

TEST_F(EnvelopeTest, FlatRequestEchoesFlagAndFindsTheDeviceAccount) {
    // No account exists yet. An unknown device is an ordinary answer, not an error: errcode stays
    // TRUE and custno is the text "none".
    auto none = server.action({{"flag", "chk_user_db"}, {"adid", "a1"}, {"device_id", "device-1"}});
    expectEnvelope(none, "chk_user_db");
    EXPECT_EQ(none.errcode(), "TRUE");
    EXPECT_EQ(none.result()["custno"], "none");

    const std::string custno = server.newAccount("device-1", "뷔비두");
    ASSERT_FALSE(custno.empty());
    // The advertising id may change between runs; the device id finds the account.
    auto found = server.action({{"flag", "chk_user_db"}, {"adid", "other"}, {"device_id", "device-1"}});
    EXPECT_EQ(found.errcode(), "TRUE");
    EXPECT_EQ(found.result()["custno"], custno);
    EXPECT_EQ(found.result()["nick"], "뷔비두");
}

TEST_F(EnvelopeTest, EnvelopedVersionCheckOnBothPagesAnswersTheSettings) {
    // ver is a number while adsoo is text. The malformed cases further down send ver as text and
    // get E9001, so the types in this request matter as well as the names.
    const nlohmann::json req = {
        {"info", {{"gid", "R0287"}, {"flag", "verchk"}, {"platform", "android"}, {"pub", "ULO"}}},
        {"value",
         {{"adid", "x"}, {"lang", "en"}, {"country", "US"}, {"ver", 1.22}, {"fcode", "R0030"}, {"iswifi", ""},
          {"adsoo", "false"}}}};
    for (const char* page : {"/minigame/game_action8.php", "/minigame/game_action_ios2.php"}) {
        auto r = server.enveloped(page, req);
        expectEnvelope(r, "verchk");
        EXPECT_EQ(r.errcode(), "TRUE");
        const auto& res = r.result();
        EXPECT_TRUE(res["version"].is_number());
        // The three loops pin the JSON type of each setting and not just its presence: adsoo stays
        // text, as it is in the request, the probabilities are numbers and the lists are arrays.
        for (const char* key : {"ios_url", "more_url", "housead_path", "adsoo", "install_click"})
            EXPECT_TRUE(res[key].is_string()) << key;
        for (const char* key : {"full_banner_prob", "full_banner_prob2", "housealert_prob", "housead_time",
                                "video_value_unityads", "video_value_rew_admob"})
            EXPECT_TRUE(res[key].is_number()) << key;
        for (const char* key : {"admob_exit_house", "install_applist", "premium_applist"})
            EXPECT_TRUE(res[key].is_array()) << key;
        // Addresses point at the portal actually serving.
        EXPECT_EQ(res["housead_path"].get<std::string>().rfind(server.server().portalUrl(), 0), 0u);
    }
}

TEST_F(EnvelopeTest, MultipartUploadWithAndWithoutPicture) {
    // nullopt sends the form without a picture, and the account is made all the same.
    auto plain = server.upload({{"flag", "new_user_db"}, {"adid", "a"}, {"device_id", "d-plain"}, {"fcode", "R0030"},
                                {"t_nick", "Plain"}},
                               std::nullopt);
    expectEnvelope(plain, "new_user_db");
    EXPECT_EQ(plain.errcode(), "TRUE");
    // The default "" stands in when custno is absent, so the test then fails on the length check
    // instead of on an exception.
    const std::string custno = plain.result().value("custno", "");
    EXPECT_EQ(custno.size(), 24u);
    EXPECT_NE(custno, "none");

    auto pic = server.upload({{"flag", "new_user_db"}, {"adid", "a"}, {"device_id", "d-pic"}, {"fcode", "R0030"},
                              {"t_nick", "Pic"}},
                             tinyPng());
    EXPECT_EQ(pic.errcode(), "TRUE");
    // The picture is kept under a name the server made, in the upload folder.
    int pngs = 0;
    // Both uploads so far share this folder, so a count of one also shows that the one without a
    // picture left no .png behind. Subfolders are not searched.
    for (auto& e : std::filesystem::directory_iterator(server.dataDir().path() / "fileupload"))
        if (e.path().extension() == ".png") ++pngs;
    EXPECT_EQ(pngs, 1);

    std::string broken = tinyPng();
    // A PNG signature takes bytes 0 to 7, the chunk's length and name 8 to 15, its 13 data bytes
    // 16 to 28 and its CRC 29 to 32. Offset 30 therefore alters the stored CRC and leaves the
    // picture's dimensions as they were.
    broken[30] ^= 0x55;  // inside IHDR: its checksum no longer matches
    auto bad = server.upload({{"flag", "new_user_db"}, {"adid", "a"}, {"device_id", "d-bad"}, {"fcode", "R0030"},
                              {"t_nick", "Bad"}},
                             broken);
    expectEnvelope(bad, "new_user_db");
    // The refusal is still a full envelope with status 200; the test leaves open which error code
    // it carries.
    EXPECT_NE(bad.errcode(), "TRUE");
}

TEST_F(EnvelopeTest, QueryLogAnswersTheEnvelope) {
    // The query holds no flag, so the one in the reply comes from the server: the page's name
    // without its extension.
    auto r = server.get(true, "/minigame/house_icon_log.php?gid=R0001&c_type=icon&ran=0.42");
    expectEnvelope(r, "house_icon_log");
    EXPECT_EQ(r.errcode(), "TRUE");
    // Only c_type differs from the request above, so E9001 is due to the value "popup".
    auto bad = server.get(true, "/minigame/house_icon_log.php?gid=R0001&c_type=popup&ran=0.42");
    EXPECT_EQ(bad.errcode(), "E9001");
}

TEST_F(EnvelopeTest, UnknownFlagOnEveryPage) {
    // custno "x" belongs to no account, yet the answer is about the flag.
    auto a = server.action({{"flag", "no_such_flag"}, {"custno", "x"}});
    expectEnvelope(a, "no_such_flag");
    EXPECT_EQ(a.errcode(), "E9002");
    // A flag answers only on its own page.
    auto b = server.action({{"flag", "new_user_db"}, {"device_id", "d"}, {"t_nick", "n"}});
    EXPECT_EQ(b.errcode(), "E9002");
    // verchk is answered on game_action8.php and chk_user_db by action, so this refusal and the
    // next come from the page and not from the flag's name.
    auto c = server.enveloped("/minigame/rozev_action.php", {{"info", {{"flag", "verchk"}}}});
    EXPECT_EQ(c.errcode(), "E9002");
    auto d = server.upload({{"flag", "chk_user_db"}, {"device_id", "d"}}, std::nullopt);
    EXPECT_EQ(d.errcode(), "E9002");
}

TEST_F(EnvelopeTest, MalformedRequestsGetAnErrorReplyThatNeverRejectsTheAccount) {
    struct Case {
        const char* name;
        bool portal;
        const char* path;
        std::string body;
        const char* contentType;
    };
    const char* form = "application/x-www-form-urlencoded";
    // Form encoding keeps characters such as & and + inside the JSON from being read as form
    // syntax, so these bodies are sound as forms whatever is wrong with the JSON they carry.
    auto mo = [](const std::string& json) { return "myObject=" + srv::formEncode(json); };
    // The wrong content type row carries a request that is answered when sent as a form, so its
    // header alone is at fault. The rows with true go to the portal pages, the others to the game
    // pages.
    const std::vector<Case> cases = {
        {"not JSON", false, kAction, mo("{\"flag\":"), form},
        {"JSON array", false, kAction, mo("[1,2]"), form},
        {"no flag", false, kAction, mo("{\"device_id\":\"d\"}"), form},
        {"flag not text", false, kAction, mo("{\"flag\":7}"), form},
        {"no myObject", false, kAction, "other=1", form},
        {"empty body", false, kAction, "", form},
        {"wrong content type", false, kAction, mo("{\"flag\":\"chk_user_db\",\"device_id\":\"d\"}"), "text/plain"},
        {"missing member", false, kAction, mo("{\"flag\":\"chk_user_db\"}"), form},
        {"mistyped member", false, kAction, mo("{\"flag\":\"chk_user_db\",\"device_id\":5}"), form},
        {"upruby without custno", false, kAction, mo("{\"flag\":\"upruby\",\"fcode\":\"R0030\"}"), form},
        {"upruby custno mistyped", false, kAction, mo("{\"flag\":\"upruby\",\"custno\":[1]}"), form},
        {"upload not multipart", false, kUpload, mo("{\"flag\":\"new_user_db\"}"), form},
        {"envelope without info", true, "/minigame/game_action8.php", mo("{\"flag\":\"verchk\"}"), form},
        {"envelope value mistyped", true, "/minigame/game_action8.php",
         mo("{\"info\":{\"flag\":\"verchk\"},\"value\":{\"ver\":\"new\"}}"), form},
        {"partner log without uid", true, "/minigame/rozev_action.php",
         mo("{\"info\":{\"flag\":\"install_reward\",\"reward_app\":\"p\"}}"), form},
        {"partner log mistyped type", true, "/minigame/rozev_action.php",
         mo("{\"info\":{\"flag\":\"rozev_view\",\"uid\":\"u\",\"reward_app\":\"p\",\"reward_type\":\"one\"}}"), form},
    };
    for (const auto& c : cases) {
        auto r = server.raw(c.portal, c.path, c.body, c.contentType);
        // The refusal is told by errcode alone; the HTTP status stays 200 even for an empty body.
        EXPECT_EQ(r.status, 200) << c.name;
        EXPECT_TRUE(r.json.is_object()) << c.name << ": " << r.body;
        EXPECT_EQ(r.errcode(), "E9001") << c.name;
        // The equality above already implies this line and the next. They spell out codes that a
        // malformed request must not be taken for: E1001, for one, is how gameinfo answers an
        // unknown account.
        EXPECT_NE(r.errcode(), "E1001") << c.name;
        EXPECT_NE(r.errcode(), "E6001") << c.name;
    }
}

TEST_F(EnvelopeTest, MultipartMissingAndMistypedFields) {
    // A list of pairs, not a map, because one row repeats t_nick and a map would keep a single
    // copy. The NUL row gives its length of 3, since a string built from the literal alone would
    // end after "d".
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {{"flag", "new_user_db"}, {"device_id", "d"}},                      // no nickname
        {{"flag", "new_user_db"}, {"t_nick", "n"}},                         // no device
        {{"device_id", "d"}, {"t_nick", "n"}},                              // no flag
        {{"flag", "new_user_db"}, {"device_id", "d"}, {"t_nick", "n"}, {"t_nick", "m"}},  // repeated field
        {{"flag", "new_user_db"}, {"device_id", "\xff\xfe"}, {"t_nick", "n"}},           // not UTF-8
        {{"flag", "new_user_db"}, {"device_id", std::string("d\0x", 3)}, {"t_nick", "n"}}, // NUL byte
    };
    // The rows have no names, so a failure prints the row's index, counted from zero.
    for (size_t i = 0; i < cases.size(); ++i) {
        auto r = server.upload(cases[i], std::nullopt);
        EXPECT_EQ(r.status, 200) << i;
        EXPECT_EQ(r.errcode(), "E9001") << i;
    }
    // A nickname of 13 characters is refused by the rule, not as a malformed request.
    auto longNick = server.upload({{"flag", "new_user_db"}, {"device_id", "d"}, {"t_nick", "가나다라마바사아자차카타파"}},
                                  std::nullopt);
    // The nickname is valid UTF-8, three bytes to a character and 39 in all, so it passes the
    // checks that the rows above fail and is stopped by its length.
    EXPECT_EQ(longNick.errcode(), "E9004");
}

// The version check copies its `value`: a document nested deep enough to overflow that copy
// (it once took the whole server down) is refused as malformed, at any depth past the cap.
TEST_F(EnvelopeTest, DeeplyNestedRequestsAreRefusedAndTheServerKeepsServing) {
    const char* form = "application/x-www-form-urlencoded";
    // The count covers the arrays alone. The version check adds the outer object and value around
    // them, so 65 arrives as 67 levels there and as 66 in the flat request.
    for (const size_t depth : {65, 80000}) {
        // Balanced brackets are valid JSON at any depth. The bodies below are sent unencoded,
        // which works because they hold no &, + or % for form decoding to change.
        const std::string deep = std::string(depth, '[') + std::string(depth, ']');
        auto version = server.raw(true, "/minigame/game_action8.php",
                                  "myObject={\"info\":{\"flag\":\"verchk\"},\"value\":{\"a\":" + deep + "}}", form);
        EXPECT_EQ(version.errcode(), "E9001") << depth;
        // An array is also the wrong type for device_id, so E9001 is due at any depth; what
        // matters at 80000 is that an answer comes at all.
        auto flat = server.raw(false, kAction, "myObject={\"flag\":\"chk_user_db\",\"device_id\":" + deep + "}", form);
        EXPECT_EQ(flat.errcode(), "E9001") << depth;
    }
    // An ordinary request after the deep ones shows that the same server is still running.
    auto ok = server.action({{"flag", "chk_user_db"}, {"device_id", "d"}});
    EXPECT_EQ(ok.errcode(), "TRUE");
}

TEST_F(EnvelopeTest, OversizedBodiesAreRefusedAndTheServerKeepsServing) {
    // Already ten bytes over the limit by itself; with the nine characters of "myObject=" the body
    // is 19 over.
    const std::string big(server.server().settings().maxBodyBytes() + 10, 'a');
    auto r = server.raw(false, kAction, "myObject=" + big, "application/x-www-form-urlencoded");
    EXPECT_EQ(r.status, 413);
    auto hugeUpload = server.upload({{"flag", "new_user_db"}, {"device_id", "d"}, {"t_nick", "n"}},
                                    std::string(4 * 1024 * 1024, 'x'));
    // 0 is not an HTTP status, so it stands for an upload that ended with no status read. Either
    // outcome passes, as long as the request after it is answered.
    EXPECT_TRUE(hugeUpload.status == 413 || hugeUpload.status == 0) << hugeUpload.status;
    auto ok = server.action({{"flag", "chk_user_db"}, {"device_id", "d"}});
    EXPECT_EQ(ok.errcode(), "TRUE");
}

TEST_F(EnvelopeTest, DatabaseFaultAnswers5xx) {
    // With the table renamed, the lookup below has nothing to read. Committed is asserted because
    // without the rename the request would be answered normally and the test would prove nothing.
    ASSERT_EQ(server.server().store()->transact(srv::TxMode::Write,
                                                [](srv::Tx& tx) { return tx.exec("ALTER TABLE accounts RENAME TO gone"); }),
              srv::TxStatus::Committed);
    auto r = server.action({{"flag", "chk_user_db"}, {"device_id", "d"}});
    // A storage fault is told by the HTTP status, unlike a bad request, which gets 200 and an
    // error code. The exact 5xx status is left open.
    EXPECT_GE(r.status, 500);
    EXPECT_LT(r.status, 600);
}

} // namespace
