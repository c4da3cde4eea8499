// The species list as the game-info reply gives it: rows kept in order, names built from checked
// codes and versions only, and the progress text in each language.
#include <gtest/gtest.h>

#include "GameContext.h"
#include "Main.h"
#include "gameManager/ResourceMgr.h"

namespace {

// Feeds reply rows straight into ResourceMgr, with no server or screens, and reads back which were
// kept and how their fields were converted. The row helper builds a complete valid row and takes
// code, version and size as JSON values, so a test can pass text, numbers or a wrong type and
// spoil one field at a time. Each test creates a GameContext first and keeps it alive while it
// uses the manager.
nlohmann::json row(nlohmann::json code, nlohmann::json ver, nlohmann::json size = 100) {
    return {{"idx", 1},           {"fcode", code},       {"name_k", "k"},         {"name_e", "e"}, {"cf_size", size},
            {"cf_ver", ver},      {"eqp_pos", "-1,-2,1"}, {"thumb_pos", "3,4,0.5"}, {"con_scale", "0.8"}};
}

TEST(ResourceList, RowsAreKeptInReplyOrderWithTheirFields) {
    vn::GameContext ctx;
    vn::ResourceMgr& r = vn::ResourceMgr::getInstance();
    // A0005 appears twice, with versions "1.50" and 3. Both rows stay in the list, but a lookup by
    // code stops at the first.
    r.initData(nlohmann::json::array({row("R0030", 1, "90059"), row("A0005", "1.50"), row("A0005", 3)}));
    ASSERT_EQ(r.vuviduList().size(), 3u);
    const vn::ResourceData* a = r.findData("A0005");
    ASSERT_NE(a, nullptr);
    // The first row with the code; version and size given as text are converted.
    EXPECT_EQ(vn::ResourceMgr::archiveName(*a), "A0005_contest_v1.5");
    EXPECT_EQ(r.findData("R0030")->cf_size(), 90059);
    EXPECT_EQ(vn::ResourceMgr::archiveName(*r.findData("R0030")), "R0030_contest_v1");
    EXPECT_DOUBLE_EQ(a->contest_scale(), 0.8);
    // The position text is split at its commas and the parts stay text.
    EXPECT_EQ(a->eqp_pos(), (std::vector<std::string>{"-1", "-2", "1"}));
    EXPECT_EQ(r.findData("A0007"), nullptr);
    // Each reply replaces the whole list.
    r.initData(nlohmann::json::array({row("A0007", 2)}));
    EXPECT_EQ(r.findData("R0030"), nullptr);
    EXPECT_NE(r.findData("A0007"), nullptr);
}

TEST(ResourceList, RowsThatCannotNameAFileAreLeftOut) {
    vn::GameContext ctx;
    vn::ResourceMgr& r = vn::ResourceMgr::getInstance();
    // Each entry has one fault: a character unfit for a code, an empty or 17-letter code, an
    // unusable version, a size of 0 or less, or a wrong type. The length 6 keeps the null
    // character after A0005, which a plain literal would lose.
    const nlohmann::json bad = nlohmann::json::array({
        row("../../com.ulo.nu.custno", 1), row("A0005/x", 1), row("A0005 ", 1), row("", 1),
        row(std::string("A0005\0", 6), 1), row(std::string(17, 'A'), 1), row("A0006", -1), row("A0007", 1e30),
        row("A0008", "1/../2"), row("A0009", "nan"), row("A0010", 1, 0), row("A0011", 1, -5), row(5, 1), "not a row",
    });
    r.initData(bad);
    for (const auto& kept : r.vuviduList()) ADD_FAILURE() << "kept " << kept.fcode() << " v" << kept.cf_ver();
    // A species without a row has nothing to download, so the check answers true and does not hold
    // up the contest.
    EXPECT_TRUE(r.chkVuviduList({"A0006", "A0007", "A0010"}));
    EXPECT_TRUE(r.downloadList().empty());
}

TEST(ResourceList, ProgressTextByLanguage) {
    vn::GameContext ctx;
    // The language is a setting of the context, so it is put back at the end; the loop uses
    // EXPECT, which does not leave the test early.
    const std::string saved = vn::Main::LANG();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ko", "리소스 다운로드 중 입니다. (0/0)"}, {"en", "Resource downloading (0/0)"},
        {"ja", "Resource downloading (0/0)"},   {"de", "Resource downloading (0/0)"}};
    for (const auto& [lang, text] : cases) {
        vn::GameContext::current().settings().lang = lang;
        EXPECT_EQ(vn::ResourceMgr::getInstance().progressText(), text) << lang;
    }
    vn::GameContext::current().settings().lang = saved;
}

} // namespace
