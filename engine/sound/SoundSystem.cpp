/*
 * Plays named sounds and music through SDL_mixer and keeps every decoded sound until the system is
 * destroyed. play and playMusic lead to Impl::start, which fetches the chunk, picks a free mixer
 * channel and returns a handle that goes stale when the channel is reused or stopped. Names given
 * to preload are decoded by a background thread that advance starts, and the results wait in ready
 * until chunk moves them to loaded. The queue and the loader's state are shared under one mutex,
 * while loaded and the slots are used without it and belong to the game thread. advance also
 * drives the volume fades.
 */
#include "engine/sound/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace eng {

namespace {
// Chunks must be released through the mixer, and before Mix_CloseAudio. For a chunk made by
// Mix_QuickLoad_RAW this frees only the small header, not the samples it points to.
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const {
        if (c) Mix_FreeChunk(c);
    }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
} // namespace

struct SoundSystem::Impl {
    SoundSettings settings;
    bool sdlAudio = false;
    bool open = false;
    int freq = 44100, chans = 2, bytesPerSample = 2;
    std::vector<std::filesystem::path> folders;
    std::map<std::string, std::vector<uint8_t>, std::less<>> memory;
    std::map<std::string, std::filesystem::path, std::less<>> files;
    // Entries stay until the destructor, so the raw pointers from chunk and the views in
    // offsetChunk remain valid while sounds play.
    std::map<std::string, ChunkPtr, std::less<>> loaded;

    // The loader: names waiting, the one being decoded, and what it decoded not yet taken over.
    // Everything here under `lock`; the mixer's chunks are freed on the game thread only.
    std::mutex lock;
    std::condition_variable done;
    std::deque<std::string> queue;
    std::string busy;
    std::map<std::string, ChunkPtr, std::less<>> ready;
    std::thread loader;
    bool stopping = false;
    bool loading = false;   // a loader thread runs (or is about to)
    // Counts calls of advance and stops at 2; the loader is not started before the second call.
    int advances = 0;

    // One per mixer channel, with the channel number as index. gen changes at each start and stop,
    // so an older handle no longer matches.
    struct Slot {
        uint32_t gen = 0;
        double volume = 0;
        // A fade runs while fadeLeft is above 0; fadeTime is its full length in seconds.
        double fadeFrom = 0, fadeTo = 0, fadeTime = 0, fadeLeft = 0;
        ChunkPtr offsetChunk;   // a view into a loaded chunk when started past 0 ms
    };
    std::vector<Slot> slots;
    bool pausedAll = false;

    int total() const { return settings.effectChannels + settings.musicChannels; }

    // Generation in the upper bits, channel in the low 16: channel 2 in generation 1 gives 65538.
    static Channel handle(int ch, uint32_t gen) { return (static_cast<uint64_t>(gen) << 16) | static_cast<uint64_t>(ch); }
    int channelOf(Channel h) const {
        const int ch = static_cast<int>(h & 0xffff);
        if (ch < 0 || ch >= static_cast<int>(slots.size())) return -1;
        // The channel was reused or stopped since this handle was given out. A sound that merely
        // ran to its end keeps its handle valid until then.
        if (slots[static_cast<size_t>(ch)].gen != static_cast<uint32_t>(h >> 16)) return -1;
        return ch;
    }

    // Where a sound's bytes come from, copied out so the loader can read them without the lock.
    struct Origin {
        std::optional<std::vector<uint8_t>> bytes;
        std::vector<std::filesystem::path> paths;
    };
    Origin originOf(std::string_view name) const {
        Origin o;
        // A name that is not plain gets no source at all, so it never becomes part of a path.
        if (!Storage::isPlainName(name)) return o;
        // Bytes in memory win outright, with no fallback to a file if they fail to decode.
        // Otherwise the registered file comes first, then each folder in the order added, .wav
        // before .ogg.
        if (auto it = memory.find(name); it != memory.end()) {
            o.bytes = it->second;
            return o;
        }
        if (auto it = files.find(name); it != files.end()) o.paths.push_back(it->second);
        for (const auto& f : folders)
            for (const char* ext : {".wav", ".ogg"}) o.paths.push_back(f / (std::string(name) + ext));
        return o;
    }

    static ChunkPtr decode(const std::string& name, Origin o) {
        // Takes the first path that can be read; unreadable ones are skipped, but a file that
        // reads and then fails to decode ends the search.
        for (size_t i = 0; !o.bytes && i < o.paths.size(); ++i) o.bytes = readFile(o.paths[i], 64ull << 20);
        if (!o.bytes) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(o.bytes->data(), static_cast<int>(o.bytes->size()));
        // The second argument makes the mixer close rw, on failure too. The samples are converted
        // to the open device's format, so decoding needs an open device.
        ChunkPtr c(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
        if (!c) {
            logWarnOnce("sound: cannot decode " + name);
            return c;
        }
        // The mixer keeps the buffer it converted in, several times the sound's length (mono
        // 22 kHz to stereo 44 kHz and more); only the sound itself is kept.
        if (c->allocated && c->alen > 0)
            if (auto* fitted = static_cast<Uint8*>(SDL_realloc(c->abuf, c->alen))) c->abuf = fitted;
        return c;
    }

    Mix_Chunk* chunk(std::string_view name) {
        // No lock needed: the loader never touches loaded.
        if (auto it = loaded.find(name); it != loaded.end()) return it->second.get();
        if (!open) return nullptr;
        Origin origin;
        {
            std::unique_lock l(lock);
            // Being decoded by the loader: wait for it rather than decode it twice.
            done.wait(l, [&] { return busy != name; });
            // The loader has finished this name; taking the chunk over moves it to the game
            // thread's map.
            if (auto it = ready.find(name); it != ready.end()) {
                ChunkPtr c = std::move(it->second);
                ready.erase(it);
                return loaded.emplace(std::string(name), std::move(c)).first->second.get();
            }
            // Still waiting in the queue: take it out so the loader does not decode it as well.
            std::erase(queue, name);
            origin = originOf(name);
        }
        // Decoded on the calling thread without the lock, so a first play of a sound that was not
        // preloaded blocks for the decode, while the loader can go on with other names.
        ChunkPtr c = decode(std::string(name), std::move(origin));
        if (!c) return nullptr;
        return loaded.emplace(std::string(name), std::move(c)).first->second.get();
    }

    void loaderRun() {
        std::unique_lock l(lock);
        // The thread ends when the queue runs empty; advance starts a new one for later names.
        while (!stopping && !queue.empty()) {
            busy = queue.front();
            queue.pop_front();
            Origin origin = originOf(busy);
            const std::string name = busy;
            // Reading and decoding can be slow, so they run unlocked; busy tells the game thread
            // which name is in work meanwhile.
            l.unlock();
            ChunkPtr c = decode(name, std::move(origin));
            l.lock();
            if (c) ready.emplace(name, std::move(c));
            busy.clear();
            // Sent after a failed decode too, otherwise chunk would wait for this name forever.
            done.notify_all();
        }
        loading = false;
    }

    // Lets the decode in progress finish and drops the rest of the queue. The lock is released
    // before the join because the loader needs it to finish.
    void stopLoader() {
        {
            std::lock_guard l(lock);
            stopping = true;
        }
        if (loader.joinable()) loader.join();
    }

    std::optional<Channel> start(std::string_view name, int startMs, int loops, double vol, int first, int last) {
        Mix_Chunk* c = chunk(name);
        if (!c) return std::nullopt;
        // A free channel in [first, last]; the oldest one when all are busy would cut a sound: refuse instead.
        int ch = -1;
        for (int i = first; i <= last; ++i)
            if (!Mix_Playing(i)) {
                ch = i;
                break;
            }
        if (ch < 0) return std::nullopt;
        Slot& s = slots[static_cast<size_t>(ch)];
        // The channel is idle, so the view left from its previous sound can go.
        s.offsetChunk.reset();
        Mix_Chunk* play = c;
        if (startMs > 0) {
            const size_t frame = static_cast<size_t>(chans * bytesPerSample);
            // Whole frames first, then bytes, so left and right never swap: 500 ms at 44100 Hz in
            // 16-bit stereo is 22050 frames of 4 bytes, or 88200.
            const size_t off = static_cast<size_t>(static_cast<int64_t>(startMs) * freq / 1000) * frame;
            // A start at or past the end is refused and no channel is used.
            if (off >= c->alen) return std::nullopt;
            // The view shares the loaded chunk's samples without copying them. Loops replay the
            // view, so each repeat also begins at startMs.
            s.offsetChunk.reset(Mix_QuickLoad_RAW(c->abuf + off, static_cast<Uint32>(c->alen - off)));
            if (!s.offsetChunk) return std::nullopt;
            play = s.offsetChunk.get();
        }
        // The mixer counts repeats after the first pass: loops 3 gives 2, loops 0 or 1 gives 0,
        // and foreverLoops or more gives -1, endless.
        const int repeats = loops >= settings.foreverLoops ? -1 : std::max(loops, 1) - 1;
        // Set before playing so the sound does not begin at the channel's previous level. Adding
        // 0.5 rounds: 0.7 of 128 is 89.6 and becomes 90.
        Mix_Volume(ch, static_cast<int>(std::clamp(vol, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5));
        if (Mix_PlayChannel(ch, play, repeats) < 0) return std::nullopt;
        if (pausedAll) Mix_Pause(ch);
        // Bumped only once the sound plays; a failed start leaves the old handle as it was.
        ++s.gen;
        s.volume = std::clamp(vol, 0.0, 1.0);
        s.fadeLeft = 0;
        return handle(ch, s.gen);
    }
};

SoundSystem::SoundSystem(SoundSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
    // Sized before any early return below, so handle checks and fades have their slots even
    // without a device.
    impl_->slots.resize(static_cast<size_t>(impl_->total()));
    // SDL reads the driver hint when the subsystem starts, so it has to be set first.
    if (settings.silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn("sound: no audio subsystem");
        return;
    }
    impl_->sdlAudio = true;
    if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // No device here: carry on silently on the dummy driver so channels, volumes and fades still work.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        impl_->sdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!impl_->sdlAudio || Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            logWarn("sound: no audio device");
            return;
        }
        logInfo("sound: no audio device, playing silently");
    }
    impl_->open = true;
    Uint16 fmt = 0;
    // Offsets into a sound are computed from what the mixer reports, not from the requested
    // settings.
    Mix_QuerySpec(&impl_->freq, &fmt, &impl_->chans);
    impl_->bytesPerSample = SDL_AUDIO_BITSIZE(fmt) / 8;
    Mix_AllocateChannels(impl_->total());
    // Channels [0, musicChannels) are kept for music.
    Mix_ReserveChannels(settings.musicChannels);
}

SoundSystem::~SoundSystem() {
    // First of all, since the loader calls the mixer and writes to ready.
    impl_->stopLoader();
    impl_->ready.clear();
    if (impl_->open) {
        Mix_HaltChannel(-1);
        // Views go before the loaded chunks whose samples they point into, and both before the
        // mixer closes.
        for (auto& s : impl_->slots) s.offsetChunk.reset();
        impl_->loaded.clear();
        Mix_CloseAudio();
    }
    if (impl_->sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundSystem::deviceOpen() const { return impl_->open; }
void SoundSystem::addFolder(std::filesystem::path folder) { impl_->folders.push_back(std::move(folder)); }
void SoundSystem::addSound(std::string name, std::vector<uint8_t> bytes) {
    std::lock_guard l(impl_->lock);
    impl_->memory[std::move(name)] = std::move(bytes);
}
void SoundSystem::addSoundFile(std::string name, std::filesystem::path file) {
    std::lock_guard l(impl_->lock);
    impl_->files[std::move(name)] = std::move(file);
}

bool SoundSystem::exists(std::string_view name) const {
    if (!Storage::isPlainName(name)) return false;
    if (impl_->loaded.count(name)) return true;
    {
        std::lock_guard l(impl_->lock);
        if (impl_->memory.count(name) || impl_->ready.count(name)) return true;
        // A registered file that is gone from disk does not settle the answer; the folders are
        // still tried. Nothing is decoded, so true does not promise that the sound will play.
        if (auto it = impl_->files.find(name); it != impl_->files.end()) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(it->second, ec)) return true;
        }
    }
    std::error_code ec;
    for (const auto& f : impl_->folders)
        for (const char* ext : {".wav", ".ogg"})
            if (std::filesystem::is_regular_file(f / (std::string(name) + ext), ec)) return true;
    return false;
}

bool SoundSystem::isLoaded(std::string_view name) const {
    if (impl_->loaded.count(name)) return true;
    std::lock_guard l(impl_->lock);
    return impl_->ready.count(name) > 0;
}
bool SoundSystem::load(std::string_view name) { return impl_->chunk(name) != nullptr; }

void SoundSystem::preload(std::string_view name) {
    // isLoaded takes the same non-recursive mutex, so it must be called before the lock below.
    if (!impl_->open || isLoaded(name)) return;
    std::lock_guard l(impl_->lock);
    if (impl_->busy == name || std::find(impl_->queue.begin(), impl_->queue.end(), name) != impl_->queue.end()) return;
    impl_->queue.emplace_back(name);
}

std::optional<SoundSystem::Channel> SoundSystem::play(std::string_view name, int startMs, int loops, double volume) {
    // Effects get the channels after the music ones: with 2 music and 16 effect channels, 2 to 17.
    // Music uses 0 to 1, so neither can take the other's place.
    return impl_->start(name, startMs, loops, volume, impl_->settings.musicChannels, impl_->total() - 1);
}

std::optional<SoundSystem::Channel> SoundSystem::playMusic(std::string_view name, int startMs, int loops,
                                                           double volume) {
    return impl_->start(name, startMs, loops, volume, 0, impl_->settings.musicChannels - 1);
}

bool SoundSystem::isPlaying(Channel ch) const {
    const int c = impl_->channelOf(ch);
    // The mixer counts a paused channel as playing, so this stays true during pauseAll.
    return c >= 0 && impl_->open && Mix_Playing(c);
}

void SoundSystem::setVolume(Channel ch, double volume) {
    const int c = impl_->channelOf(ch);
    if (c < 0) return;
    auto& s = impl_->slots[static_cast<size_t>(c)];
    s.volume = std::clamp(volume, 0.0, 1.0);
    // An explicit volume cancels a running fade, which would otherwise overwrite it at the next
    // advance.
    s.fadeLeft = 0;
    if (impl_->open) Mix_Volume(c, static_cast<int>(s.volume * MIX_MAX_VOLUME + 0.5));
}

double SoundSystem::volume(Channel ch) const {
    const int c = impl_->channelOf(ch);
    return c < 0 ? 0.0 : impl_->slots[static_cast<size_t>(c)].volume;
}

void SoundSystem::fadeVolume(Channel ch, double target, double seconds) {
    const int c = impl_->channelOf(ch);
    if (c < 0) return;
    if (seconds <= 0) {
        setVolume(ch, target);
        return;
    }
    auto& s = impl_->slots[static_cast<size_t>(c)];
    // Starts from the level reached so far, so a fade begun during another one does not jump.
    s.fadeFrom = s.volume;
    s.fadeTo = std::clamp(target, 0.0, 1.0);
    s.fadeTime = s.fadeLeft = seconds;
}

void SoundSystem::advance(double dt) {
    Impl& m = *impl_;
    if (m.advances < 2) ++m.advances;
    if (m.advances >= 2 && m.open) {
        std::lock_guard l(m.lock);
        if (!m.queue.empty() && !m.loading && !m.stopping) {
            // The last run has let go of the lock for good: it only ends now.
            if (m.loader.joinable()) m.loader.join();
            m.loading = true;
            m.loader = std::thread([&m] { m.loaderRun(); });
        }
    }
    for (size_t i = 0; i < impl_->slots.size(); ++i) {
        auto& s = impl_->slots[i];
        if (s.fadeLeft <= 0) continue;
        s.fadeLeft = std::max(0.0, s.fadeLeft - dt);
        // fadeTime is above 0 here because only a positive length sets fadeLeft. A fade from 1 to
        // 0 over 2 s stands at t 0.25 and volume 0.75 after 0.5 s. Reaching 0 does not stop the
        // channel, and fades run on while paused.
        const double t = 1.0 - s.fadeLeft / s.fadeTime;
        s.volume = s.fadeFrom + (s.fadeTo - s.fadeFrom) * t;
        if (impl_->open) Mix_Volume(static_cast<int>(i), static_cast<int>(s.volume * MIX_MAX_VOLUME + 0.5));
    }
}

void SoundSystem::stop(Channel ch) {
    const int c = impl_->channelOf(ch);
    if (c < 0) return;
    if (impl_->open) Mix_HaltChannel(c);
    auto& s = impl_->slots[static_cast<size_t>(c)];
    ++s.gen;   // the handle goes stale
    s.fadeLeft = 0;
    // Released only after the channel was halted above, as the mixer was reading from this view.
    s.offsetChunk.reset();
}

void SoundSystem::stopAll() {
    if (impl_->open) Mix_HaltChannel(-1);
    for (auto& s : impl_->slots) {
        // Makes every handle given out so far stale. Loaded sounds, the preload queue and the
        // paused state are kept.
        ++s.gen;
        s.fadeLeft = 0;
        s.offsetChunk.reset();
    }
}

void SoundSystem::pauseAll() {
    // Remembered because the mixer pauses only channels active now; start reads it to pause sounds
    // begun later, which resumeAll then sets going.
    impl_->pausedAll = true;
    if (impl_->open) Mix_Pause(-1);
}

void SoundSystem::resumeAll() {
    impl_->pausedAll = false;
    if (impl_->open) Mix_Resume(-1);
}

bool SoundSystem::paused() const { return impl_->pausedAll; }

} // namespace eng
