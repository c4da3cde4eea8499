// Sound: the effects and music settings, remembered music across pauses and toggles, the fever
// jingle, and the option file.
#include "ShellFixture.h"

#include "gameManager/SaveMgr.h"
#include "manager/SoundMgr.h"

namespace shelltest {
namespace {

// snd() shows what the manager believes, the harness's sound driver what a channel really does.
class Sound : public ShellFixture {
protected:
    vn::SoundMgr& snd() { return vn::SoundMgr::getInstance(); }
};

TEST_F(Sound, EffectsOffPlaysNothingButStillLoadsNewSounds) {
    snd().init();
    snd().setSVolume(0);
    EXPECT_FALSE(snd().playSound(vn::SoundMgr::SOUND_CLICK));
    EXPECT_FALSE(snd().playCSound(vn::SoundMgr::C_WARN));
    // This check has to come before the next call, because asking for the jingle with effects off
    // returns false but loads it.
    EXPECT_FALSE(snd().isLoaded(vn::SoundMgr::SOUND_FEVER));
    EXPECT_FALSE(snd().playSound(vn::SoundMgr::SOUND_FEVER));
    EXPECT_TRUE(snd().isLoaded(vn::SoundMgr::SOUND_FEVER));
    snd().playVuvidu();
    snd().playMiniVuvidu();
    EXPECT_TRUE(snd().played().empty());

    snd().setSVolume(1);
    EXPECT_TRUE(snd().playSound(vn::SoundMgr::SOUND_FEVER));
    EXPECT_TRUE(snd().playCSound(vn::SoundMgr::C_CLICK));
    // A baby of this species speaks with a grown voice.
    snd().playMiniVuvidu();
    // The newest entry is at the back, so this is the voice just asked for, not the C_CLICK before
    // it; either name passes.
    const std::string voice = snd().played().back();
    EXPECT_TRUE(voice == "SOUND_VUVIDU0" || voice == "SOUND_VUVIDU1") << voice;
}

TEST_F(Sound, MusicOffRemembersTheTrackAndTurningItOnStartsItAgain) {
    snd().init();
    snd().setMVolume(0);
    // stopAll clears the remembered tracks, so the single BGM0 found below comes from playMusic,
    // which notes a track even at volume 0.
    snd().stopAll();
    snd().playMusic(vn::SoundMgr::BGM0);
    EXPECT_EQ(snd().rememberedTracks(), std::vector<int>{vn::SoundMgr::BGM0});
    EXPECT_DOUBLE_EQ(snd().musicVolume(), 0);
    snd().playFever();
    EXPECT_FALSE(snd().feverChannel()) << "no jingle while music is off";

    snd().setMVolume(1);
    ASSERT_EQ(snd().rememberedChannels().size(), 1u);
    EXPECT_TRUE(sound.isPlaying(snd().rememberedChannels()[0]));
    EXPECT_DOUBLE_EQ(sound.volume(snd().rememberedChannels()[0]), 1);
}

TEST_F(Sound, FeverFadesTheRoomMusicUnderTheJingleAndBack) {
    snd().init();
    snd().playMusic(vn::SoundMgr::BGM0);
    // The handle is taken before the jingle starts, so one and the same channel is followed down
    // to 0 and back to 1.
    const auto room = snd().rememberedChannels()[0];
    snd().playFever();
    ASSERT_TRUE(snd().feverChannel());
    advance(0.5);
    EXPECT_NEAR(sound.volume(room), 0, 1e-9);
    snd().endFever();
    advance(1.0);
    EXPECT_NEAR(sound.volume(room), 1, 1e-9);
}

TEST_F(Sound, PauseAndContinue) {
    snd().init();
    snd().playMusic(vn::SoundMgr::BGM0);
    snd().pauseSound();
    // A pause reads as volume 0 and drops the channel but keeps the track, which lets
    // continueSound start it again. Unlike setMVolume it leaves the option file alone, so a saved
    // choice is not overwritten with 0.
    EXPECT_EQ(snd().mVolume(), 0);
    EXPECT_TRUE(snd().rememberedChannels().empty());
    EXPECT_FALSE(storage.exists(vn::SaveMgr::OPTION_FILE)) << "a pause writes no option file";
    snd().continueSound();
    EXPECT_EQ(snd().mVolume(), 1);
    EXPECT_EQ(snd().rememberedChannels().size(), 1u);
    // After stopAll nothing is remembered, so a continue starts nothing.
    snd().pauseSound();
    snd().stopAll();
    snd().continueSound();
    EXPECT_TRUE(snd().rememberedChannels().empty());
    // A continue without a pause before it changes nothing.
    snd().continueSound();
    EXPECT_EQ(snd().mVolume(), 1);
    // Leaving the app while a video has sound paused pauses again: the music comes back anyway.
    snd().playMusic(vn::SoundMgr::BGM0);
    snd().pauseSound();
    // The second pause finds the volume already at 0; taking that as the value to restore would
    // leave the music off after continueSound.
    snd().pauseSound();
    snd().continueSound();
    EXPECT_EQ(snd().mVolume(), 1);
    EXPECT_EQ(snd().rememberedChannels().size(), 1u);
}

TEST_F(Sound, OptionFileRoundTrip) {
    struct Case {
        int sound, music;
    };
    // The cases share one storage, so a case's first init loads the file of the case before: 1/1
    // starts from 0/1 and has to overwrite its sound value.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.music));
        {
            // This context ends with the block, so only the file carries the settings into next.
            // Storage and sound belong to the fixture and outlive both contexts.
            vn::GameContext run;
            vn::AppLinks::getInstance().storage = &storage;
            vn::AppLinks::getInstance().sound = &sound;
            vn::AppLinks::getInstance().assetDir = VN_ASSET_DIR;
            vn::SoundMgr::getInstance().init();
            vn::SoundMgr::getInstance().setSVolume(c.sound);
            vn::SoundMgr::getInstance().setMVolume(c.music);
        }
        const auto rec = storage.readRecord(vn::SaveMgr::OPTION_FILE);
        ASSERT_TRUE(rec);
        EXPECT_EQ(*rec, (nlohmann::json{{"sound", c.sound}, {"music", c.music}}));
        vn::GameContext next;
        vn::AppLinks::getInstance().storage = &storage;
        vn::AppLinks::getInstance().sound = &sound;
        vn::SoundMgr::getInstance().init();
        EXPECT_EQ(vn::SoundMgr::getInstance().sVolume(), c.sound);
        EXPECT_EQ(vn::SoundMgr::getInstance().mVolume(), c.music);
        EXPECT_DOUBLE_EQ(vn::SoundMgr::getInstance().musicVolume(), c.music);
    }
}

TEST_F(Sound, FreshInstallStartsWithBothOnAndUnreadableFilesCountAsAbsent) {
    snd().init();
    EXPECT_EQ(snd().sVolume(), 1);
    EXPECT_EQ(snd().mVolume(), 1);
    // An object opened and never closed is not valid JSON, so the load returns false just as it
    // would without a file.
    const uint8_t junk[] = {'{', 'x'};
    storage.writeBytes(vn::SaveMgr::OPTION_FILE, junk);
    EXPECT_FALSE(vn::SaveMgr::getInstance().loadOptionLocal());
}

} // namespace
} // namespace shelltest
