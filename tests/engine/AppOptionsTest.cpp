#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(AppOptions, ParsesEveryOption) {
    const auto r = eng::parseAppOptions({"--headless", "--script", "s.txt", "--frames=30", "--screenshot-dir", "/tmp/x",
                                         "--seed", "18446744073709551615", "--data-dir", "d", "--server",
                                         "http://127.0.0.1:9/", "--portal=http://127.0.0.1:8/"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshotDir, "/tmp/x");
    EXPECT_EQ(o.seed, 18446744073709551615ULL);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(o.portalUrl, "http://127.0.0.1:8/");
}

TEST(AppOptions, DefaultsLeaveEverythingUnset) {
    const auto r = eng::parseAppOptions({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.frames);
    EXPECT_FALSE(r.options.seed);
    EXPECT_TRUE(r.options.dataDir.empty());
}

TEST(AppOptions, RejectsBadCommandLines) {
    const struct {
        std::vector<std::string> args;
        const char* mention;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "-2"}, "--frames"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--seed", "12x"}, "'12x'"},
        {{"--seed", "-1"}, "--seed"},
        {{"--headless=yes"}, "takes no value"},
        {{"--script="}, "non-empty"},
        {{"--data-dir"}, "needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto r = eng::parseAppOptions(c.args);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
    }
}

TEST(AppOptions, UsageNamesEveryOption) {
    const std::string u = eng::appUsage("vuvidu");
    for (const char* opt : {"--help", "--headless", "--script", "--frames", "--screenshot-dir", "--seed", "--data-dir",
                            "--server", "--portal"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

} // namespace
