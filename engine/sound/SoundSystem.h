#pragma once
// Sounds by name, loaded on first play, played on mixer channels. Music plays as ordinary sounds on
// reserved channels, so two tracks can sound at once with their own volumes. Without an audio device
// (or with the dummy driver) everything still works; nothing is heard.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SoundSettings {
    int frequency = 44100;
    int effectChannels = 24;
    int musicChannels = 2;
    // Plays at or above this many times count as "forever".
    int foreverLoops = 9999;
    // Use the silent driver whatever the environment says (headless runs).
    bool silent = false;
};

class SoundSystem {
public:
    // A channel handle; it goes stale when its sound ends or the channel is reused.
    using Channel = uint64_t;

    explicit SoundSystem(SoundSettings settings = {});
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    bool deviceOpen() const;

    // Where names are found: folder/name.wav or folder/name.ogg, and sounds given as bytes.
    void addFolder(std::filesystem::path folder);
    void addSound(std::string name, std::vector<uint8_t> bytes);

    // A sound read from this file when it is first decoded.
    void addSoundFile(std::string name, std::filesystem::path file);

    bool exists(std::string_view name) const;
    // Decoded and ready to play.
    bool isLoaded(std::string_view name) const;
    // Decodes now.
    bool load(std::string_view name);
    // Decodes on a loader thread that starts once the first frame is out (the second advance()), so
    // decoding holds up no picture; a play before then decodes at once.
    void preload(std::string_view name);

    // Plays `loops` times from startMs (loops <= 0 plays once); none when it cannot play.
    std::optional<Channel> play(std::string_view name, int startMs = 0, int loops = 1, double volume = 1.0);
    // As play, on a reserved music channel.
    std::optional<Channel> playMusic(std::string_view name, int startMs = 0, int loops = 1, double volume = 1.0);

    bool isPlaying(Channel ch) const;
    void setVolume(Channel ch, double volume);
    // Last volume set on the channel (0 for a stale handle).
    double volume(Channel ch) const;
    // Linear fade driven by advance().
    void fadeVolume(Channel ch, double target, double seconds);
    void advance(double dt);

    void stop(Channel ch);
    void stopAll();
    void pauseAll();
    void resumeAll();
    bool paused() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
