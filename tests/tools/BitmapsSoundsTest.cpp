// CPU bitmaps, sounds and the font entry that the generator writes beside the atlases.
#include "AssetFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The header fields and samples that the sound test checks, with samples held as signed 16-bit
// values whatever the bits field says.
struct Wav {
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Accepts only the plain layout of a 44-byte header followed directly by the data, so a file with
// a further chunk before "data" is refused. A file that cannot be opened reads as zero bytes and
// is refused by the length check.
std::optional<Wav> readWav(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // WAV numbers are little-endian. These readers do not check the offset, so the header fields
    // may be read only after the 44-byte test.
    auto u32 = [&](size_t o) { return uint32_t(d[o]) | uint32_t(d[o + 1]) << 8 | uint32_t(d[o + 2]) << 16 | uint32_t(d[o + 3]) << 24; };
    auto u16 = [&](size_t o) { return uint16_t(d[o] | d[o + 1] << 8); };
    if (d.size() < 44 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVEfmt ", 8) != 0)
        return std::nullopt;
    // The RIFF size leaves out the first 8 bytes and the data size the whole header. For 1000
    // samples the file has 2044 bytes, the field at 4 holds 2036 and the one at 40 holds 2000; a
    // truncated or padded file fails.
    if (u32(4) + 8 != d.size() || std::memcmp(d.data() + 36, "data", 4) != 0 || u32(40) + 44 != d.size())
        return std::nullopt;
    Wav w;
    w.channels = u16(22);
    w.rate = u32(24);
    w.bits = u16(34);
    // Going through int16_t restores the sign: bytes FF FF read as 65535 and become -1.
    for (size_t o = 44; o + 1 < d.size(); o += 2) w.samples.push_back(int16_t(u16(o)));
    return w;
}

TEST(GeneratedBitmaps, EveryBitmapDecodesAtItsSize) {
    const auto recipe = testutil::readJson(testutil::kRecipeDir / "bitmaps.json");
    ASSERT_FALSE(recipe.is_discarded());
    std::set<std::string> names;
    for (const auto& b : recipe["bitmaps"]) {
        const std::string name = b.value("name", "");
        names.insert(name);
        std::string error;
        const auto bmp = testutil::readPng(testutil::kAssetDir / "bitmaps" / (name + ".png"), &error);
        ASSERT_TRUE(bmp) << error;
        EXPECT_EQ(bmp->width, b.value("w", 0)) << name;
        EXPECT_EQ(bmp->height, b.value("h", 0)) << name;
    }
    // These names are required on top of the recipe's own list. The loop above has already decoded
    // every name in the set, so finding one here means its file exists too.
    for (const char* n : {"logo", "logo169", "logo43", "logo32", "Bgmask", "Bgmask_H", "GameBgA1", "GameBgA2",
                          "GameBgA3", "GameBgA4", "exitBg", "exitOk", "exitCancel"})
        EXPECT_TRUE(names.count(n)) << n;
    // each cage level has its own room
    const auto a = testutil::readPng(testutil::kAssetDir / "bitmaps/GameBgA1.png");
    const auto b = testutil::readPng(testutil::kAssetDir / "bitmaps/GameBgA4.png");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->pixels, b->pixels);
}

TEST(GeneratedSounds, EverySoundIsAudibleWav) {
    const auto recipe = testutil::readJson(testutil::kRecipeDir / "sounds.json");
    ASSERT_FALSE(recipe.is_discarded());
    std::set<std::string> names;
    for (const auto& s : recipe["sounds"]) {
        const std::string name = s.value("name", "");
        names.insert(name);
        const auto wav = readWav(testutil::kAssetDir / "sounds" / (name + ".wav"));
        ASSERT_TRUE(wav) << name << ".wav is missing or malformed";
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->bits, 16);
        EXPECT_EQ(wav->rate, 22050u);
        int peak = 0;
        for (int16_t v : wav->samples) peak = std::max(peak, std::abs(int(v)));
        // Full scale is 32767, so the loudest sample must reach roughly a tenth of it.
        EXPECT_GT(peak, 3000) << name << " is nearly silent";
        // One channel is expected, so the sample count divided by the rate is the length: 176400
        // samples at 22050 are exactly 8 seconds, just too short for music.
        const double seconds = double(wav->samples.size()) / wav->rate;
        if (s.value("type", "") == "music") {
            EXPECT_GT(seconds, 8.0) << name;
            // a loop joins without a jump: last and first samples are close
            EXPECT_LT(std::abs(int(wav->samples.front()) - int(wav->samples.back())), 2500) << name;
        } else {
            EXPECT_LT(seconds, 5.0) << name;
        }
    }
    for (const char* n : {"music0", "music1", "music2", "music3", "csound0", "csound1", "SOUND_VUVIDU0",
                          "SOUND_VUVIDU1", "SOUND_CLICK", "SOUND_POP_OPEN", "SOUND_FEVER", "SOUND_RUN_JUMP"})
        EXPECT_TRUE(names.count(n)) << n;
}

TEST(GeneratedFont, VerdanaEntryNamesAnExistingFace) {
    std::ifstream in(testutil::kAssetDir / "fonts/Verdana.txt");
    ASSERT_TRUE(in);
    std::string line, regular;
    // Keeps what follows the 8 characters of "regular=" on a line that starts with it; if several
    // lines do, the last one wins.
    while (std::getline(in, line))
        if (line.rfind("regular=", 0) == 0) regular = line.substr(8);
    ASSERT_FALSE(regular.empty());
    // The path is used as written in the entry, not joined to the asset folder.
    EXPECT_TRUE(std::filesystem::exists(regular)) << regular;
}

} // namespace
