#pragma once
// All of the game's audio: music tracks, the two common sounds, effects and the species' voices,
// with the music and effects settings kept in the option file.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sound/SoundSystem.h"

namespace vn {

class SoundMgr {
public:
    using Channel = eng::SoundSystem::Channel;

    static constexpr int BGM0 = 0, BGM1 = 1, BGM2 = 2, BGM3 = 3;
    static constexpr int C_CLICK = 0, C_WARN = 1;

    static inline const std::string SOUND_HEAL = "SOUND_HEAL", SOUND_TOY = "SOUND_TOY",
        SOUND_TOY_ACT = "SOUND_TOY_ACT", SOUND_OPTION = "SOUND_OPTION", SOUND_BUY = "SOUND_BUY",
        SOUND_I_START = "SOUND_I_START", SOUND_I_MID = "SOUND_I_MID", SOUND_I_LEVELUP = "SOUND_I_LEVELUP",
        SOUND_PHOTO = "SOUND_PHOTO", SOUND_MAKE_FEED = "SOUND_MAKE_FEED", SOUND_EAT_END0 = "SOUND_EAT_END0",
        SOUND_EAT_END1 = "SOUND_EAT_END1", SOUND_EAT1 = "SOUND_EAT1", SOUND_EAT0 = "SOUND_EAT0",
        SOUND_ITEM_DRAW2 = "SOUND_ITEM_DRAW2", SOUND_DRAW1 = "SOUND_DRAW1", SOUND_A_SELL_1 = "SOUND_A_SELL_1",
        SOUND_A_SELL_2 = "SOUND_A_SELL_2", SOUND_WEAK_CLICK = "SOUND_WEAK_CLICK", SOUND_CLICK = "SOUND_CLICK",
        SOUND_POO = "SOUND_POO", SOUND_COIN_GET = "SOUND_COIN_GET", SOUND_COIN_MAKE = "SOUND_COIN_MAKE",
        SOUND_EVOL_1 = "SOUND_EVOL_1", SOUND_EVOL_2 = "SOUND_EVOL_2", SOUND_EVOL_3 = "SOUND_EVOL_3",
        SOUND_EQP = "SOUND_EQP", SOUND_UNEQP = "SOUND_UNEQP", SOUND_A_LEVELUP = "SOUND_A_LEVELUP",
        SOUND_BUBBLE = "SOUND_BUBBLE", SOUND_LEFT = "SOUND_LEFT", SOUND_RIGHT = "SOUND_RIGHT",
        SOUND_SLAM_HIT0 = "SOUND_SLAM_HIT0", SOUND_SLAM_HIT1 = "SOUND_SLAM_HIT1",
        SOUND_SLAM_HIT3 = "SOUND_SLAM_HIT3", SOUND_SLAM_HIT4 = "SOUND_SLAM_HIT4",
        SOUND_SLAM_ACT = "SOUND_SLAM_ACT", SOUND_SLAM_I_GET = "SOUND_SLAM_I_GET",
        SOUND_SLAM_DROP = "SOUND_SLAM_DROP", SOUND_POWEREFF = "SOUND_POWEREFF",
        SOUND_CONTEST_END = "SOUND_CONTEST_END", SOUND_READY = "SOUND_READY", SOUND_GO = "SOUND_GO",
        SOUND_POP_OPEN = "SOUND_POP_OPEN", SOUND_ARROW = "SOUND_ARROW", SOUND_FEVER = "SOUND_FEVER",
        SOUND_FEVER_ANGEL = "SOUND_FEVER_ANGEL", SOUND_RUN_BURF = "SOUND_RUN_BURF",
        SOUND_RUN_COIN = "SOUND_RUN_COIN", SOUND_RUN_CHANGE = "SOUND_RUN_CHANGE",
        SOUND_RUN_DEBURF = "SOUND_RUN_DEBURF", SOUND_RUN_ICE = "SOUND_RUN_ICE", SOUND_RUN_JUMP = "SOUND_RUN_JUMP";

    static SoundMgr& getInstance();

    void init();

    std::optional<Channel> playSound(const std::string& sound, int loops = 1, int start = 0);
    std::optional<Channel> playCSound(int index, int loops = 1, int start = 0);
    std::optional<Channel> playMusic(int track, int loops = 99999);
    void playFever();
    void endFever();
    void playVuvidu();
    void playMiniVuvidu();

    int mVolume() const { return music_; }
    void setMVolume(int v);
    int sVolume() const { return effects_; }
    void setSVolume(int v);

    void stopAll();
    // Stops one channel a play returned (a held effect such as the reveal's box sound).
    void stopChannel(Channel ch);
    void pauseSound();
    void continueSound();
    // Whether a channel a play handed out is still sounding.
    bool isPlaying(Channel ch) const;

    // What is loaded and remembered (tests, settings screens).
    bool isLoaded(const std::string& sound) const;
    const std::vector<int>& rememberedTracks() const { return tracks_; }
    const std::vector<Channel>& rememberedChannels() const { return channels_; }
    std::optional<Channel> feverChannel() const { return fever_; }
    double musicVolume() const { return musicVolume_; }
    // Every play that reached the mixer, by name, oldest first.
    const std::vector<std::string>& played() const { return played_; }

private:
    friend class GameContext;
    SoundMgr() = default;

    eng::SoundSystem* system() const;
    // Makes the name known to the sound system (a built-in file); false when there is none.
    bool findSound(const std::string& name);
    bool loadSound(const std::string& name);
    bool preloadSound(const std::string& name);
    std::optional<Channel> startTrack(int track, int loops);

    int music_ = 1, effects_ = 1;
    std::optional<int> pausedMusic_;
    double musicVolume_ = 1;
    std::vector<int> tracks_;
    std::vector<Channel> channels_;
    std::optional<Channel> fever_;
    std::vector<std::string> effectList_;
    std::vector<std::string> voices_, miniVoices_;
    std::vector<std::string> played_;
};

} // namespace vn
