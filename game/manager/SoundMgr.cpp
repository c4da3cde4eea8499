/*
 * Plays effects, voices and music through the app's sound system and applies the player's two
 * on/off settings. Sounds are registered by name from the embedded assets on first need. tracks_
 * holds the music that was requested and channels_ the playback handles; muting and pausing drop
 * only the handles, so the music can be started again from tracks_. Without a sound system, play
 * calls return nothing. init should run before the voice methods, since it fills their lists.
 */
#include "manager/SoundMgr.h"

#include <algorithm>

#include "AppLinks.h"
#include "AssetEmbeds_1x.h"
#include "GameContext.h"
#include "custom/InGameConst.h"
#include "engine/core/Random.h"
#include "gameManager/SaveMgr.h"

namespace vn {

namespace {
// Loop count used when tracks are restarted. It replaces whatever count playMusic was first given.
constexpr int kForever = 99999;

std::string trackName(int track) { return "music" + std::to_string(track); }
} // namespace

SoundMgr& SoundMgr::getInstance() { return GameContext::current().get<SoundMgr>(); }

eng::SoundSystem* SoundMgr::system() const { return AppLinks::getInstance().sound; }

bool SoundMgr::isPlaying(Channel ch) const {
    const eng::SoundSystem* s = system();
    return s && s->isPlaying(ch);
}

// True means the name is known to the sound system, not that it is decoded. A name unknown there
// is looked up in the embedded assets and its file is registered.
bool SoundMgr::findSound(const std::string& name) {
    eng::SoundSystem* s = system();
    if (!s) return false;
    if (s->isLoaded(name) || s->exists(name)) return true;
    const auto path = AssetEmbeds_1x::pathOf(name);
    if (!path) return false;
    s->addSoundFile(name, *path);
    return true;
}

bool SoundMgr::loadSound(const std::string& name) {
    eng::SoundSystem* s = system();
    // findSound returns false without a sound system, so the && keeps s from being used while
    // null.
    return findSound(name) && s->load(name);
}

bool SoundMgr::preloadSound(const std::string& name) {
    // Decoded by the sound system's loader once the first frame is out, or when first played.
    if (!findSound(name)) return false;
    // Needs no null check, because findSound has just succeeded and that requires a system.
    system()->preload(name);
    return true;
}

bool SoundMgr::isLoaded(const std::string& sound) const {
    // Tells whether the name was handled before, not whether it can play: playSound lists a name
    // even when loading it failed.
    return std::find(effectList_.begin(), effectList_.end(), sound) != effectList_.end();
}

void SoundMgr::init() {
    const auto opt = SaveMgr::getInstance().loadOptionLocal();
    // Without saved options, both effects and music start switched on.
    effects_ = opt ? opt->sound : 1;
    music_ = opt ? opt->music : 1;
    musicVolume_ = music_;
    tracks_.clear();
    channels_.clear();
    preloadSound("csound0");
    preloadSound("csound1");
    for (int t = BGM0; t <= BGM3; ++t) preloadSound(trackName(t));
    for (const std::string* s : {&SOUND_HEAL, &SOUND_TOY, &SOUND_TOY_ACT, &SOUND_OPTION, &SOUND_BUY,
                                 &SOUND_I_START, &SOUND_I_MID, &SOUND_I_LEVELUP, &SOUND_PHOTO, &SOUND_MAKE_FEED,
                                 &SOUND_EAT_END0, &SOUND_EAT_END1, &SOUND_EAT1, &SOUND_EAT0, &SOUND_ITEM_DRAW2,
                                 &SOUND_DRAW1, &SOUND_A_SELL_1, &SOUND_A_SELL_2, &SOUND_WEAK_CLICK, &SOUND_CLICK,
                                 &SOUND_POO, &SOUND_COIN_GET, &SOUND_COIN_MAKE, &SOUND_EVOL_1, &SOUND_EVOL_2,
                                 &SOUND_EVOL_3, &SOUND_EQP, &SOUND_UNEQP, &SOUND_A_LEVELUP, &SOUND_BUBBLE,
                                 &SOUND_LEFT, &SOUND_RIGHT, &SOUND_SLAM_HIT0, &SOUND_SLAM_HIT1, &SOUND_SLAM_HIT3,
                                 &SOUND_SLAM_HIT4, &SOUND_SLAM_ACT, &SOUND_SLAM_I_GET, &SOUND_SLAM_DROP,
                                 &SOUND_POWEREFF, &SOUND_CONTEST_END, &SOUND_READY, &SOUND_GO, &SOUND_POP_OPEN,
                                 &SOUND_ARROW}) {
        // effectList_ is not emptied by init, so a second run skips the names already listed.
        if (!isLoaded(*s)) {
            preloadSound(*s);
            effectList_.push_back(*s);
        }
    }
    voices_.clear();
    miniVoices_.clear();
    for (int i = 0; i < InGameConst::VUVIDU_SOUND_CNT; ++i) {
        const std::string n = std::string("SOUND_") + "VUVIDU" + std::to_string(i);
        // Numbers without an asset, or whose preload fails, are left out. voices_ may therefore be
        // shorter than the configured count, but a random pick from it always names a registered
        // sound.
        if (AssetEmbeds_1x::has(n) && preloadSound(n)) voices_.push_back(n);
    }
    for (int i = 0; i < InGameConst::VUVIDU_SOUND_MINI_CNT; ++i) {
        const std::string n = std::string("SOUND_") + "VUVIDU_MINI" + std::to_string(i);
        if (AssetEmbeds_1x::has(n) && preloadSound(n)) miniVoices_.push_back(n);
    }
}

std::optional<SoundMgr::Channel> SoundMgr::playSound(const std::string& sound, int loops, int start) {
    // Runs before the effects setting is checked, so a muted effect is loaded too. Listing it even
    // after a failure means loading is tried once per name.
    if (!isLoaded(sound)) {
        loadSound(sound);
        effectList_.push_back(sound);
    }
    if (effects_ != 1) return std::nullopt;
    eng::SoundSystem* s = system();
    if (!s) return std::nullopt;
    auto ch = s->play(sound, start, loops);
    if (ch) played_.push_back(sound);
    return ch;
}

std::optional<SoundMgr::Channel> SoundMgr::playCSound(int index, int loops, int start) {
    // Any index other than these two plays nothing, so no unknown name is built from it.
    if (effects_ != 1 || (index != C_CLICK && index != C_WARN)) return std::nullopt;
    eng::SoundSystem* s = system();
    if (!s) return std::nullopt;
    const std::string name = "csound" + std::to_string(index);
    auto ch = s->play(name, start, loops);
    if (ch) played_.push_back(name);
    return ch;
}

std::optional<SoundMgr::Channel> SoundMgr::startTrack(int track, int loops) {
    eng::SoundSystem* s = system();
    if (!s) return std::nullopt;
    // Uses musicVolume_ and does not look at music_: with music switched off, a track still
    // starts, at volume 0.
    auto ch = s->playMusic(trackName(track), 0, loops, musicVolume_);
    if (ch) played_.push_back(trackName(track));
    return ch;
}

std::optional<SoundMgr::Channel> SoundMgr::playMusic(int track, int loops) {
    auto ch = startTrack(track, loops);
    tracks_.push_back(track);
    // A track that could not start keeps its place so the lists stay paired.
    channels_.push_back(ch.value_or(0));
    return ch;
}

void SoundMgr::playFever() {
    eng::SoundSystem* s = system();
    if (music_ != 1 || channels_.empty() || !s) return;
    // Only the first music channel is faded out. The fever track is kept in fever_ and not in
    // tracks_, so restarting the music does not bring it back.
    s->fadeVolume(channels_.front(), 0, 0.5);
    const double keep = musicVolume_;
    // startTrack reads the volume from this field, so it is set to full for the one call and then
    // put back.
    musicVolume_ = 1;
    fever_ = startTrack(BGM2, 1);
    musicVolume_ = keep;
}

void SoundMgr::endFever() {
    eng::SoundSystem* s = system();
    if (music_ != 1 || channels_.empty() || !s) return;
    s->fadeVolume(channels_.front(), 1, 1.0);
    // The handle stays in fever_ after the fade, so switching the music off can still stop that
    // channel.
    if (fever_) s->fadeVolume(*fever_, 0, 1.0);
}

void SoundMgr::playVuvidu() {
    if (effects_ != 1 || voices_.empty()) return;
    // The upper bound is size - 1, which would be -1 for an empty list; the check above rules that
    // out.
    const auto i = eng::Random::global().nextInt(0, static_cast<int64_t>(voices_.size()) - 1);
    playSound(voices_[static_cast<size_t>(i)]);
}

void SoundMgr::playMiniVuvidu() {
    if (effects_ != 1) return;
    // Without short voices, a normal one is played instead, and playVuvidu makes its own check for
    // an empty list.
    if (miniVoices_.empty()) {
        playVuvidu();
        return;
    }
    const auto i = eng::Random::global().nextInt(0, static_cast<int64_t>(miniVoices_.size()) - 1);
    playSound(miniVoices_[static_cast<size_t>(i)]);
}

void SoundMgr::setMVolume(int v) {
    eng::SoundSystem* s = system();
    if (v == 1) {
        music_ = 1;
        musicVolume_ = 1;
        // Old channels are stopped before the tracks start again; otherwise each track could sound
        // twice.
        for (auto& ch : channels_)
            if (s) s->stop(ch);
        channels_.clear();
        for (int t : tracks_) channels_.push_back(startTrack(t, kForever).value_or(0));
    } else {
        music_ = 0;
        musicVolume_ = 0;
        for (auto& ch : channels_)
            if (s) s->stop(ch);
        // tracks_ is kept, so switching the music on later restarts the same tracks.
        channels_.clear();
        if (fever_ && s) s->stop(*fever_);
        fever_.reset();
    }
    // Saved after the fields have changed, in both branches.
    SaveMgr::getInstance().saveOptionLocal();
}

void SoundMgr::setSVolume(int v) {
    // Anything but 1 counts as off, so the stored setting is 0 or 1. Effects already playing are
    // not stopped.
    effects_ = v == 1 ? 1 : 0;
    SaveMgr::getInstance().saveOptionLocal();
}

void SoundMgr::stopAll() {
    if (eng::SoundSystem* s = system()) s->stopAll();
    // Forgetting the tracks as well means neither setMVolume nor continueSound can bring this
    // music back.
    tracks_.clear();
    channels_.clear();
    fever_.reset();
}

void SoundMgr::stopChannel(Channel ch) {
    // The lists are left alone, so a music track stopped this way starts again when the music is
    // next restarted.
    if (eng::SoundSystem* s = system()) s->stop(ch);
}

void SoundMgr::pauseSound() {
    // A pause while paused (leaving the app during a video that paused sound) keeps the setting
    // kept first; keeping the 0 of the pause would silence the music for the rest of the run.
    if (!pausedMusic_) pausedMusic_ = music_;
    music_ = 0;
    musicVolume_ = 0;
    eng::SoundSystem* s = system();
    for (auto& ch : channels_)
        if (s) s->stop(ch);
    // As with muting, tracks_ survives for continueSound. Nothing is saved, so the pause does not
    // alter the player's stored option.
    channels_.clear();
}

void SoundMgr::continueSound() {
    // An activation without a pause before it keeps the current setting and starts nothing more.
    if (!pausedMusic_) return;
    // With music on, a pause keeps 1 and this restores 1. If the kept value is 0, the tracks below
    // restart at volume 0, so the music stays silent.
    music_ = *pausedMusic_;
    pausedMusic_.reset();
    musicVolume_ = music_;
    eng::SoundSystem* s = system();
    for (auto& ch : channels_)
        if (s) s->stop(ch);
    channels_.clear();
    for (int t : tracks_) channels_.push_back(startTrack(t, kForever).value_or(0));
}

} // namespace vn
