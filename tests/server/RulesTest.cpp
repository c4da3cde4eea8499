// Tables and checks of the server's rules that need no socket.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ServerTestSupport.h"
#include "server/config/Settings.h"
#include "server/http/Fields.h"
#include "server/service/AccountService.h"
#include "server/service/BalanceTables.h"
#include "server/service/PictureStore.h"
#include "server/util/SecureRandom.h"
#include "server/util/Text.h"

namespace b = srv::balance;

namespace {

TEST(BalanceTables, EdgeValues) {
    EXPECT_EQ(b::at(b::kBuyPrice, 0), 0);
    EXPECT_EQ(b::at(b::kBuyPrice, 1), 100);
    EXPECT_EQ(b::at(b::kBuyPrice, 6), 5000);
    EXPECT_EQ(b::at(b::kBuyPrice, 8), std::nullopt);
    EXPECT_EQ(b::at(b::kEvolPrice, b::starForLevel(10)), 600);
    EXPECT_EQ(b::at(b::kEvolPrice, b::starForLevel(60)), 19200);
    struct Feed {
        int64_t lv, cost;
    };
    for (auto f : {Feed{1, 15}, Feed{10, 150}, Feed{11, 190}, Feed{20, 550}, Feed{69, 10800}})
        EXPECT_EQ(b::feedCost(f.lv), f.cost) << f.lv;
    EXPECT_EQ(b::feedCost(70), std::nullopt);
    EXPECT_EQ(b::goldMakeMax(1), 120);
    EXPECT_EQ(b::goldMakeMax(20), 500);
    EXPECT_EQ(b::goldMakeMax(70), 11356);
    EXPECT_EQ(b::removeLimitRuby(600), 2);
    EXPECT_EQ(b::removeLimitRuby(601), 5);
    EXPECT_EQ(b::removeLimitRuby(1201), 10);
    EXPECT_EQ(b::feedChargePrice(1, 0), 120);
    EXPECT_EQ(b::feedChargePrice(1, 2), 200);
    EXPECT_EQ(b::feedChargePrice(1, 6), std::nullopt);
    EXPECT_EQ(b::slotCount(9), 60);
    EXPECT_EQ(b::slotCount(12), 60);
    EXPECT_TRUE(b::isEvolutionStop(60));
    EXPECT_FALSE(b::isEvolutionStop(70));
}

TEST(CustomerNumbers, RandomLettersAndDigitsNeverNone) {
    std::set<std::string> seen;
    std::array<int, 62> counts{};
    for (int i = 0; i < 2000; ++i) {
        auto c = srv::SecureRandom::customerNumber();
        ASSERT_TRUE(c);
        ASSERT_EQ(c->size(), 24u);  // 24 x log2(62) = 142.9 bits
        for (char ch : *c) {
            const auto pos = srv::kAlnum.find(ch);
            ASSERT_NE(pos, std::string_view::npos);
            ++counts[pos];
        }
        EXPECT_NE(*c, "none");
        EXPECT_TRUE(seen.insert(*c).second);
    }
    // 48000 characters over 62 symbols: every symbol appears, none dominates.
    for (int n : counts) {
        EXPECT_GT(n, 500);
        EXPECT_LT(n, 1100);
    }
}

TEST(Nicknames, CountedInCharactersNotBytes) {
    struct Case {
        std::string nick;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"a", true},
        {"twelve chars", true},
        {"thirteen char", false},
        {"", false},
        {"가나다라마바사아자차카타", true},     // 12 characters, 36 bytes
        {"가나다라마바사아자차카타파", false},  // 13
        {"ねこねこねこねこねこねこ", true},
        {"😀😀😀😀😀😀😀😀😀😀😀😀", true},      // 4-byte characters
        {"<b>&'\"; --", true},                  // any characters
        {std::string("\xC0\xAF"), false},       // overlong: not UTF-8
        {std::string("ab\xFF"), false},
        {std::string("\xED\xA0\x80"), false},   // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(srv::AccountService::validNick(c.nick, 12), c.ok) << c.nick;
}

TEST(Pictures, PngChecks) {
    const std::string& good = srvtest::tinyPng();
    EXPECT_TRUE(srv::PictureStore::checkPng(good, 256));
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badSig = good;
    badSig[1] = 'Q';
    std::string badCrc = good;
    badCrc[good.size() - 1] ^= 1;
    std::string hugeLen = good;
    hugeLen[33] = '\x7f';  // the IDAT length now points far past the end
    std::string trailing = good + "junk";
    std::string wide = good;
    const std::vector<Case> cases = {
        {"empty", ""},
        {"signature", badSig},
        {"checksum", badCrc},
        {"chunk length past the end", hugeLen},
        {"truncated", good.substr(0, good.size() - 5)},
        {"bytes after IEND", trailing},
        {"not a picture", std::string(100, 'x')},
    };
    for (const auto& c : cases) EXPECT_FALSE(srv::PictureStore::checkPng(c.bytes, 256)) << c.name;
    EXPECT_FALSE(srv::PictureStore::checkPng(good, 0));  // larger than the allowed side
}

TEST(FieldsAccess, TypesAreChecked) {
    srv::Fields f(nlohmann::json{{"i", 5}, {"f", 2.0}, {"frac", 2.5}, {"s", "7"}, {"b", true}, {"n", nullptr}});
    EXPECT_EQ(f.integer("i"), 5);
    EXPECT_EQ(f.integer("f"), 2);
    EXPECT_TRUE(f.valid());
    EXPECT_EQ(f.textOr("absent", "x"), "x");
    EXPECT_EQ(f.integerOr("n", 9), 9);  // null counts as absent
    EXPECT_TRUE(f.valid());
    EXPECT_EQ(f.integer("frac"), std::nullopt);
    EXPECT_FALSE(f.valid());
    EXPECT_EQ(f.firstBad(), "frac");
    EXPECT_EQ(f.integer("s"), std::nullopt);  // JSON text is not an integer...
    srv::Fields form(nlohmann::json{{"s", "7"}, {"bad", "7x"}, {"neg", "-3"}}, true);
    EXPECT_EQ(form.integer("s"), 7);  // ...but a form field is text
    EXPECT_EQ(form.integer("neg"), -3);
    EXPECT_EQ(form.integer("bad"), std::nullopt);
    srv::Fields texts(nlohmann::json{{"nul", std::string("a\0b", 3)}}, true);
    EXPECT_EQ(texts.text("nul"), std::nullopt);
    srv::Fields raw(nlohmann::json{{"bytes", std::string("\xFF\xFE")}}, true);
    EXPECT_EQ(raw.text("bytes"), std::nullopt);
    srv::Fields big(nlohmann::json::parse("{\"u\":18446744073709551615}"));
    EXPECT_EQ(big.integer("u"), std::nullopt);
}

TEST(SettingsFile, MergesOverDefaultsAndRefusesWrongTypes) {
    srv::Settings s;
    EXPECT_EQ(s.real("portal", "full_banner_prob"), 0.5);
    std::string err;
    ASSERT_TRUE(s.mergeJson({{"portal", {{"version", 1.3}, {"housead_list", nlohmann::json::array()}}}}, &err)) << err;
    EXPECT_EQ(s.real("portal", "version"), 1.3);
    EXPECT_EQ(s.real("portal", "full_banner_prob"), 0.5);  // untouched members keep their defaults
    EXPECT_TRUE(s.section("portal")["housead_list"].is_array());
    EXPECT_FALSE(s.mergeJson({{"portal", {{"full_banner_prob", "high"}}}}, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(s.real("portal", "full_banner_prob"), 0.5);  // a refused file changes nothing
    EXPECT_FALSE(s.mergeJson({{"server", 5}}, &err));
    EXPECT_FALSE(s.mergeJson(nlohmann::json::array(), &err));
    // New sections of later rules are kept for them.
    EXPECT_TRUE(s.mergeJson({{"draws", {{"gold1", {1, 2}}}}}, &err));
    EXPECT_TRUE(s.section("draws").contains("gold1"));
}

TEST(SettingsFile, VersionCheckAnswersTheFileValues) {
    srvtest::TempDir dir;
    const auto file = dir.path() / "settings.json";
    std::ofstream(file) << R"({"portal": {"version": 2.5, "full_banner_prob": 0.1,
        "housead_list": [{"code": "R0001", "url": "market://details?id=x", "img": "h.png"}]}})";
    srv::ServerOptions o;
    o.dataDir = dir.str();  // settings.json of the data folder is read by default
    srv::Server server(o);
    std::string err;
    ASSERT_TRUE(server.start(&err)) << err;
    srv::BlockingHttpClient c(server.portalUrl());
    auto r = c.postForm("/minigame/game_action8.php", "myObject", R"({"info":{"flag":"verchk"},"value":{"ver":1.0}})");
    ASSERT_TRUE(r);
    auto j = nlohmann::json::parse(r.body, nullptr, false);
    EXPECT_EQ(j["result"]["version"], 2.5);
    EXPECT_EQ(j["result"]["full_banner_prob"], 0.1);
    EXPECT_EQ(j["result"]["housead_list"][0]["code"], "R0001");
    EXPECT_EQ(j["result"]["full_banner_prob2"], 0.3);
}

TEST(EmbeddedServer, TwoServersSideBySideAndCleanRestart) {
    srvtest::TempDir a, b;
    srv::ServerOptions oa, ob;
    oa.dataDir = a.str();
    ob.dataDir = b.str();
    srv::Server sa(oa), sb(ob);
    std::string err;
    ASSERT_TRUE(sa.start(&err)) << err;
    ASSERT_TRUE(sb.start(&err)) << err;
    std::set<int> ports = {sa.gamePort(), sa.portalPort(), sb.gamePort(), sb.portalPort()};
    EXPECT_EQ(ports.size(), 4u);
    EXPECT_EQ(sa.gameUrl(), "http://127.0.0.1:" + std::to_string(sa.gamePort()));
    sa.stop();
    sa.stop();
    EXPECT_FALSE(sa.running());
    // The same data folder serves again after a stop.
    srv::Server again(oa);
    ASSERT_TRUE(again.start(&err)) << err;
    srv::BlockingHttpClient c(again.gameUrl());
    EXPECT_TRUE(c.post("/android/nu/game_action_v1.220.php", "myObject=%7B%22flag%22%3A%22x%22%7D",
                       "application/x-www-form-urlencoded"));
    // A taken port is reported, not ignored.
    srv::ServerOptions clash;
    clash.dataDir = b.str();
    clash.gameListen = "127.0.0.1:" + std::to_string(sb.gamePort());
    srv::Server third(clash);
    EXPECT_FALSE(third.start(&err));
    EXPECT_FALSE(err.empty());
}

} // namespace
