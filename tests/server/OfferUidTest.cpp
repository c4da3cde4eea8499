// The offerwall id both sides derive from a customer number: the digest against known answers,
// and the id's form.
#include <gtest/gtest.h>

#include "common/OfferUid.h"

namespace {

// High nibble first, so byte 0xe3 becomes "e3". Lowercase matches the spelling of the expected
// digests, which are compared as text.
std::string hex(const std::array<uint8_t, 32>& d) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : d) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

TEST(OfferUid, DigestMatchesKnownAnswers) {
    // The 1000-byte input fills fifteen 64-byte blocks and leaves 40 bytes, which still share the
    // sixteenth block with the padding and the length.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // two blocks: the padding spills over
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(hex(vn::wire::sha256(in)), want) << in.size();
}

TEST(OfferUid, IdIsHexOfFixedLengthAndHidesTheNumber) {
    const std::string a = vn::wire::offerUid("C0FFEE1234");
    // 32 characters are half of the 64 that a whole digest takes in hex.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Both sides work the id out separately, so equal numbers must give equal ids.
    EXPECT_EQ(a, vn::wire::offerUid("C0FFEE1234"));
    EXPECT_NE(a, vn::wire::offerUid("C0FFEE1235"));
    EXPECT_EQ(a.find("C0FFEE"), std::string::npos);
    // No number gives no id, rather than the valid-looking digest of empty input.
    EXPECT_TRUE(vn::wire::offerUid("").empty());
}

} // namespace
