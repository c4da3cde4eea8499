/*
 * Builds small archives in memory with ZipWriter and checks what ZipReader lists, reads and
 * refuses. The tests share one archive that mixes ordinary entries with an oversized one and names
 * that point outside the target folder. Limits are passed when the archive is opened.
 */
#include "engine/archive/ZipReader.h"
#include "engine/archive/ZipWriter.h"

#include <gtest/gtest.h>

namespace {
std::vector<uint8_t> contestArchive() {
    eng::ZipWriter w;
    w.add("skeleton.xml", std::string("<skeleton/>"));
    w.add("texture.xml", std::string("<TextureAtlas/>"));
    w.add("texture.atf", std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1, 2}, false);
    w.add("big.bin", std::vector<uint8_t>(5000, 7));
    w.add("../escape.txt", std::string("x"));
    w.add("/abs.txt", std::string("x"));
    w.add("dir/../../up.txt", std::string("x"));
    w.add("sub/ok.txt", std::string("fine"));
    return *w.finish();
}
} // namespace

TEST(Zip, NamedEntriesFromMemory) {
    eng::ArchiveLimits lim;
    lim.maxEntryBytes = 4096;
    auto z = eng::ZipReader::fromMemory(contestArchive(), lim);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->readText("skeleton.xml"), "<skeleton/>");
    EXPECT_EQ(z->read("texture.atf"), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1, 2}));
    EXPECT_EQ(z->readText("sub/ok.txt"), "fine");
    // Names come back in the order they were added, without the three that leave the folder.
    // big.bin is still listed although its 5000 bytes exceed the cap; only reading it fails.
    EXPECT_EQ(z->names(), (std::vector<std::string>{"skeleton.xml", "texture.xml", "texture.atf", "big.bin", "sub/ok.txt"}));
}

TEST(Zip, OversizedAbsentAndTraversalEntriesRefused) {
    eng::ArchiveLimits lim;
    lim.maxEntryBytes = 4096;
    auto z = eng::ZipReader::fromMemory(contestArchive(), lim);
    ASSERT_TRUE(z);
    for (const char* name : {"big.bin", "missing.xml", "../escape.txt", "/abs.txt", "dir/../../up.txt", "", "sub/"})
        EXPECT_FALSE(z->read(name)) << name;
    EXPECT_FALSE(z->has("../escape.txt"));
    // Under a larger cap the big entry reads whole.
    auto z2 = eng::ZipReader::fromMemory(contestArchive());
    EXPECT_EQ(z2->read("big.bin")->size(), 5000u);
}

TEST(Zip, NotAnArchiveOrTooManyEntries) {
    EXPECT_FALSE(eng::ZipReader::fromMemory({}));
    EXPECT_FALSE(eng::ZipReader::fromMemory({'P', 'K', 3, 4, 0, 0}));
    auto bytes = contestArchive();
    // A ZIP keeps its directory at the end, so losing the second half leaves nothing to look
    // entries up in.
    bytes.resize(bytes.size() / 2);   // a download cut short
    EXPECT_FALSE(eng::ZipReader::fromMemory(bytes));
    eng::ArchiveLimits lim;
    // The archive has eight entries, and going over the limit refuses it as a whole instead of
    // reading the first three.
    lim.maxEntries = 3;
    EXPECT_FALSE(eng::ZipReader::fromMemory(contestArchive(), lim));
}
