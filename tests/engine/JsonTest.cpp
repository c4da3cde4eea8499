/*
 * Checks the JSON helpers: parseJson() gives an empty result instead of throwing, getInt(),
 * getReal() and getText() convert loosely typed members or return the caller's fallback, and
 * shortestDecimal() prints a number without needless digits. Parsing also refuses documents nested
 * too deeply.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Json, ParseWithoutExceptions) {
    EXPECT_FALSE(eng::parseJson("{\"a\":"));
    EXPECT_FALSE(eng::parseJson(""));
    EXPECT_FALSE(eng::parseJson("<html>500</html>"));
    auto j = eng::parseJson(R"({"info":{"errcode":"TRUE"},"result":{"ruby":"15"}})");
    ASSERT_TRUE(j);
    EXPECT_EQ(eng::getText((*j)["info"], "errcode"), "TRUE");
}

TEST(Json, TolerantGetters) {
    auto j = *eng::parseJson(R"({"n":12,"r":2.75,"neg":-2.75,"t":" 42 ","tr":"1.5","bad":"1.5x","e":"",
                                 "nul":null,"b":true,"big":"9223372036854775807","huge":1e30,"arr":[1]})");
    struct Case { const char* key; int64_t asInt; double asReal; };
    // Reals are cut toward zero, so -2.75 gives -2. Text may have spaces around it but must be a
    // number to its end, so "1.5x" gives the fallback. Values beyond the integer range, such as
    // 1e30, stop at its maximum.
    const Case cases[] = {
        {"n", 12, 12}, {"r", 2, 2.75}, {"neg", -2, -2.75}, {"t", 42, 42}, {"tr", 1, 1.5},
        {"bad", -1, -1}, {"e", -1, -1}, {"nul", -1, -1}, {"missing", -1, -1}, {"b", 1, 1}, {"arr", -1, -1},
        {"big", std::numeric_limits<int64_t>::max(), 9223372036854775807.0},
        {"huge", std::numeric_limits<int64_t>::max(), 1e30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::getInt(j, c.key, -1), c.asInt) << c.key;
        EXPECT_DOUBLE_EQ(eng::getReal(j, c.key, -1), c.asReal) << c.key;
    }
    EXPECT_EQ(eng::getText(j, "n"), "12");
    EXPECT_EQ(eng::getText(j, "r"), "2.75");
    EXPECT_EQ(eng::getText(j, "nul", "none"), "none");
    EXPECT_EQ(eng::getInt(eng::Json::array(), "n", 7), 7);   // not an object
}

TEST(Json, ShortestDecimal) {
    EXPECT_EQ(eng::shortestDecimal(1.0), "1");
    EXPECT_EQ(eng::shortestDecimal(1.50), "1.5");
    EXPECT_EQ(eng::shortestDecimal(1.22), "1.22");
    EXPECT_EQ(eng::shortestDecimal(-3.0), "-3");
    EXPECT_EQ(eng::shortestDecimal(0.1), "0.1");
}

// Deep documents would overflow the stack of the library's recursive copy and writer.
TEST(Json, NestingPastTheCapIsRefused) {
    // Builds depth opening brackets followed by as many closing ones; depth 2 gives "[[]]".
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
    };
    EXPECT_TRUE(eng::parseJson(nested(64, '[', ']')));
    EXPECT_FALSE(eng::parseJson(nested(65, '[', ']')));
    EXPECT_FALSE(eng::parseJson("{\"info\":{},\"result\":{\"a\":" + nested(200000, '[', ']') + "}}"));
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(eng::parseJson("{\"a\":\"" + std::string(500, '[') + "\\\"{\"}"));
}
