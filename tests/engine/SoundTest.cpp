#include "engine/sound/SoundSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {
// A mono 16-bit PCM WAV of the given length.
std::vector<uint8_t> wav(double seconds, int rate = 22050) {
    const uint32_t n = static_cast<uint32_t>(seconds * rate), data = n * 2;
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF"); u32(36 + data); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(data);
    for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
    return b;
}
} // namespace

TEST(Sound, NamesExistLoadLazilyAndPlayOnChannels) {
    eng::SoundSystem snd;
    ASSERT_TRUE(snd.deviceOpen()) << "dummy audio driver expected";
    snd.addSound("csound0", wav(5));
    snd.addSound("music0", wav(5));
    snd.addSound("music2", wav(5));
    snd.addSound("broken", {1, 2, 3});
    EXPECT_TRUE(snd.exists("csound0"));
    EXPECT_FALSE(snd.exists("csound9"));
    EXPECT_FALSE(snd.exists("../csound0"));
    EXPECT_FALSE(snd.isLoaded("csound0"));

    auto fx = snd.play("csound0", 0, 1, 0.5);
    ASSERT_TRUE(fx);
    EXPECT_TRUE(snd.isLoaded("csound0"));
    EXPECT_TRUE(snd.isPlaying(*fx));
    EXPECT_DOUBLE_EQ(snd.volume(*fx), 0.5);
    EXPECT_FALSE(snd.play("csound9"));
    EXPECT_FALSE(snd.play("broken"));
    // Starting past the end plays nothing.
    EXPECT_FALSE(snd.play("csound0", 60000));
    auto late = snd.play("csound0", 2500, 1);
    ASSERT_TRUE(late);

    // Two music tracks at once, on their own channels and volumes.
    auto bg = snd.playMusic("music0", 0, 99999, 1.0);
    auto jingle = snd.playMusic("music2", 0, 1, 1.0);
    ASSERT_TRUE(bg && jingle);
    EXPECT_NE(*bg, *jingle);
    EXPECT_FALSE(snd.playMusic("music0"));   // both music channels busy
    EXPECT_TRUE(snd.play("music0"));          // effects channels are separate

    snd.fadeVolume(*bg, 0.0, 0.5);
    for (int i = 0; i < 15; ++i) snd.advance(1.0 / 60);
    EXPECT_NEAR(snd.volume(*bg), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(snd.volume(*jingle), 1.0);
    for (int i = 0; i < 30; ++i) snd.advance(1.0 / 60);
    EXPECT_NEAR(snd.volume(*bg), 0.0, 1e-9);

    snd.stop(*jingle);
    EXPECT_FALSE(snd.isPlaying(*jingle));
    EXPECT_TRUE(snd.isPlaying(*bg));
    snd.setVolume(*jingle, 1.0);   // stale handle: no effect, no crash
    EXPECT_DOUBLE_EQ(snd.volume(*jingle), 0.0);

    snd.pauseAll();
    EXPECT_TRUE(snd.paused());
    snd.resumeAll();
    snd.stopAll();
    EXPECT_FALSE(snd.isPlaying(*bg));
    EXPECT_FALSE(snd.isPlaying(*fx));
    // A new sound after stopAll takes a fresh handle even on the same channel.
    auto again = snd.playMusic("music0");
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *bg);
}

TEST(Sound, PreloadedSoundsDecodeAfterTheFirstFrameOrWhenFirstPlayed) {
    const auto dir = std::filesystem::temp_directory_path() / ("vn-sound-preload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        const auto bytes = wav(1);
        std::ofstream(dir / "fromFile.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   static_cast<std::streamsize>(bytes.size()));
    }
    eng::SoundSystem snd;
    ASSERT_TRUE(snd.deviceOpen());
    snd.addSoundFile("file", dir / "fromFile.wav");
    snd.addSoundFile("gone", dir / "missing.wav");
    EXPECT_TRUE(snd.exists("file"));
    EXPECT_FALSE(snd.exists("gone"));
    for (int i = 0; i < 6; ++i) snd.addSound("fx" + std::to_string(i), wav(2));
    snd.addSound("broken", {1, 2, 3});
    for (const char* n : {"file", "gone", "broken", "fx0", "fx1", "fx2", "fx3", "fx4", "fx5"}) snd.preload(n);

    // Before the first frame is out nothing is decoded; a play decodes its own sound at once.
    snd.advance(1.0 / 60);
    EXPECT_FALSE(snd.isLoaded("fx1"));
    EXPECT_TRUE(snd.play("fx0"));
    EXPECT_TRUE(snd.isLoaded("fx0"));

    // Then the loader takes the rest; plays meanwhile wait for it or decode themselves.
    snd.advance(1.0 / 60);
    EXPECT_TRUE(snd.play("fx5"));
    EXPECT_TRUE(snd.play("file"));
    for (int i = 0; i < 20000 && !(snd.isLoaded("fx1") && snd.isLoaded("fx4")); ++i) {
        snd.advance(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const char* n : {"fx1", "fx2", "fx3", "fx4"}) EXPECT_TRUE(snd.isLoaded(n)) << n;
    EXPECT_FALSE(snd.isLoaded("broken"));
    EXPECT_FALSE(snd.play("broken"));
    EXPECT_FALSE(snd.play("gone"));
    // Preloading again what is there changes nothing; the system goes away with the loader idle or busy.
    snd.preload("fx1");
    snd.addSound("late", wav(3));
    snd.preload("late");
    snd.advance(1.0 / 60);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
