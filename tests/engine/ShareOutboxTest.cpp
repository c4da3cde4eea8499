/*
 * Exercises two ways of sharing: an outbox that writes each share to numbered files in a folder,
 * and a social service that keeps its posts in memory. The outbox test reads the files back from
 * disk, so it checks names and contents as another program would find them.
 */
#include "engine/native/ShareOutbox.h"
#include "engine/native/SocialShare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/picture/PictureCodec.h"
#include "engine/storage/Storage.h"
#include "tests/engine/TempDir.h"

namespace {

// Returns the whole file as text; a path that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShareOutbox, NumbersSharesAfterWhatIsThereAndNamesPicturesByTheirFormat) {
    test::TempDir dir;
    const auto box = dir.path() / "outbox";
    std::filesystem::create_directories(box);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // outbox is created. Since 0001 is taken, the next share must be 0002.
    std::ofstream(box / "0001-share.txt") << "from an earlier run";
    eng::ShareOutbox outbox(box);
    const auto png = *eng::encodePng(eng::Bitmap(2, 2, 0xFF0000FF));
    const auto jpeg = *eng::encodeJpeg(eng::Bitmap(2, 2, 0xFF0000FF), 85);
    const std::vector<uint8_t> junk{1, 2, 3};
    EXPECT_EQ(outbox.write({"a", "b"}, png), box / "0002-share.txt");
    EXPECT_EQ(outbox.write({"c"}, jpeg), box / "0003-share.txt");
    EXPECT_EQ(outbox.write({"d"}, junk), box / "0004-share.txt");
    EXPECT_EQ(outbox.write({"only text"}), box / "0005-share.txt");
    EXPECT_EQ(slurp(box / "0001-share.txt"), "from an earlier run");
    EXPECT_EQ(slurp(box / "0002-share.txt"), "a\nb\n");
    EXPECT_TRUE(std::filesystem::exists(box / "0002-share.png"));
    EXPECT_EQ(*eng::readFile(box / "0003-share.jpg"), jpeg);
    EXPECT_TRUE(std::filesystem::exists(box / "0004-share.bin"));
    EXPECT_FALSE(std::filesystem::exists(box / "0005-share.bin"));
}

TEST(SocialShare, PostsAreKeptAndAnUnavailableServicePostsNothing) {
    eng::SocialShare social;
    social.unavailable.insert(eng::SocialShare::kTwitter);
    EXPECT_FALSE(social.post(eng::SocialShare::kTwitter, "x", {}, "link"));
    EXPECT_TRUE(social.post(eng::SocialShare::kFacebook, "hello", {}, "link"));
    ASSERT_EQ(social.posts().size(), 1u);
    EXPECT_EQ(social.posts()[0].message, "hello");
}

} // namespace
