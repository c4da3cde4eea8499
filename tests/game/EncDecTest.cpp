#include "util/EncDec.h"

#include <gtest/gtest.h>

#include <set>

using vn::EncDec;

TEST(EncDec, AlphabetHoldsEveryDigitAndLetterOnce) {
    const std::set<char> chars(EncDec::ALPHABET.begin(), EncDec::ALPHABET.end());
    EXPECT_EQ(EncDec::ALPHABET.size(), 62u);
    EXPECT_EQ(chars.size(), 62u);
    for (char c : EncDec::ALPHABET) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
}

TEST(EncDec, Cases) {
    const auto a = EncDec::ALPHABET;
    const auto k0 = a.find(EncDec::DEFAULT_SECRET[0]);
    struct Case { std::string in; std::string want; };
    const Case cases[] = {
        {"", ""},
        {"-_ .!", "-_ .!"},
        {"한글", "한글"},
        // The first character is shifted by the key's first character.
        {std::string(1, a[0]), std::string(1, a[k0])},
    };
    for (const auto& c : cases) EXPECT_EQ(EncDec::encrypt0(c.in), c.want) << c.in;

    // The 28th character wraps to the key's first character again.
    const std::string t(28, a[0]);
    const std::string e = EncDec::encrypt0(t);
    ASSERT_EQ(e.size(), 28u);
    EXPECT_EQ(e[27], e[0]);
    EXPECT_NE(e[1], e[0]);
    // Characters outside the alphabet still advance the key.
    EXPECT_EQ(EncDec::encrypt0("-" + std::string(1, a[0]))[1], e[1]);
}

// The alphabet's first character enciphers to the key character itself, so the expected text
// reads the key off: a character beyond the BMP takes two key steps, and when they cross the
// key's end the next character takes the key's second character.
TEST(EncDec, KnownEncodingAcrossTheKeysEnd) {
    const std::string q(1, EncDec::ALPHABET[0]);
    const std::string smile = "\xF0\x9F\x98\x80";
    std::string in;
    for (int i = 0; i < 26; ++i) in += q;
    in += smile + q + q;
    EXPECT_EQ(EncDec::encrypt0(in), "pelt5806quo9718maroleta605" + smile + "el");
    EXPECT_EQ(EncDec::decrypt0("pelt5806quo9718maroleta605" + smile + "el"), in);
}

TEST(EncDec, RoundTrip) {
    for (const std::string s : {"abc123XYZ", "Zz9", "cust-0001_ABC", "q7Wm 한 z", "x\xF0\x9F\x98\x80y"})
        EXPECT_EQ(EncDec::decrypt0(EncDec::encrypt0(s)), s);
    EXPECT_NE(EncDec::encrypt0("abc123XYZ"), "abc123XYZ");
}

TEST(EncDec, SecretIsASettingThatRefusesForeignCharacters) {
    EXPECT_FALSE(EncDec::setSecret("bad key!"));
    EXPECT_EQ(EncDec::secret(), EncDec::DEFAULT_SECRET);
    ASSERT_TRUE(EncDec::setSecret("abc"));
    EXPECT_EQ(EncDec::decrypt0(EncDec::encrypt0("hello42")), "hello42");
    ASSERT_TRUE(EncDec::setSecret(EncDec::DEFAULT_SECRET));
}
