/*
 * Checks the command-line parser and the usage text against one sample product. The parser takes
 * the arguments and, if wanted, a product, and returns options or an error. The tests read the
 * options of accepted lines and look for telling pieces in the errors of refused ones. The
 * product's language list decides which --lang codes pass, so the last test leaves the product
 * out.
 */
#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

const eng::AppProduct kProduct{"vuvidu", "Product", "product-data", {"ko", "en", "ja"}};

TEST(AppOptions, ParsesEveryOption) {
    // Mixes both spellings on purpose: the value joined with "=" and the value as the next
    // argument.
    const auto r = eng::parseAppOptions({"--headless", "--script", "s.txt", "--frames=30", "--screenshot-dir", "/tmp/x",
                                         "--seed", "18446744073709551615", "--data-dir", "d", "--server",
                                         "http://127.0.0.1:9/", "--portal=http://127.0.0.1:8/", "--platform", "ios",
                                         "--screen=640x1136", "--lang", "ja", "--photo", "pics/me.jpg"},
                                        kProduct);
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshotDir, "/tmp/x");
    // This is 2^64 - 1, the largest unsigned 64-bit value; reading the seed through a signed type
    // would lose it.
    EXPECT_EQ(o.seed, 18446744073709551615ULL);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(o.portalUrl, "http://127.0.0.1:8/");
    EXPECT_EQ(o.platform, "ios");
    EXPECT_EQ(o.screenWidth, 640);
    EXPECT_EQ(o.screenHeight, 1136);
    EXPECT_EQ(o.lang, "ja");
    EXPECT_EQ(o.photoPath, "pics/me.jpg");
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
    // The rows cover unknown names, missing, empty and unwanted values, numbers with a sign or
    // trailing text, and sizes with a zero, negative, missing or extra part.
    const struct {
        std::vector<std::string> args;
        // A piece the error must contain, so the wording around it may change.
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
        {{"--platform", "windows"}, "android or ios"},
        {{"--screen", "640"}, "'640'"},
        {{"--screen", "640x"}, "WIDTHxHEIGHT"},
        {{"--screen", "0x960"}, "'0x960'"},
        {{"--screen", "-640x960"}, "'-640x960'"},
        {{"--screen", "640x960x2"}, "'640x960x2'"},
        {{"--lang", "fr"}, "ko, en, ja"},
        {{"--lang", "EN"}, "'EN'"},
        {{"--photo"}, "needs a value"},
        {{"--photo="}, "non-empty"},
    };
    // Many rows share their first argument, so the trace alone does not tell them apart; a missing
    // mention also prints the error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto r = eng::parseAppOptions(c.args, kProduct);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
    }
}

TEST(AppOptions, UsageNamesEveryOptionAndTheProduct) {
    const std::string u = eng::appUsage(kProduct);
    // The last pieces and the language list come from kProduct, which shows that the text is built
    // from the product.
    for (const char* part : {"--help", "--headless", "--script", "--frames", "--screenshot-dir", "--seed", "--data-dir",
                             "--server", "--portal", "--platform android|ios", "--screen WxH", "--lang ko|en|ja", "--photo PATH",
                             "Usage: vuvidu", "Product. Opens", "$XDG_DATA_HOME/product-data"})
        EXPECT_NE(u.find(part), std::string::npos) << part;
}

TEST(AppOptions, LanguageCodesAreFreeWithoutAProductList) {
    // kProduct refuses "fr" above; without a product it passes. The form of a code is still
    // checked, so "f-r" fails.
    EXPECT_EQ(eng::parseAppOptions({"--lang", "fr"}).options.lang, "fr");
    EXPECT_FALSE(eng::parseAppOptions({"--lang", "f-r"}).ok());
}

} // namespace
