/*
 * Plays music and sounds through SDL_mixer without letting file work hold up the caller. A request
 * opens the device if needed, then either acts on what is already loaded or starts a std::async
 * task and records what should happen once it ends. The tasks capture just a path and hand their
 * result back through a future, so the maps and lists here need no lock. update() has to be called
 * regularly: it collects finished tasks, starts the plays waiting for them and frees what is no
 * longer wanted. Sounds are tied to their sources by a pair of tables, source to channel and
 * channel to source, which must agree.
 */
#include "host/sdl/SdlAudio.h"

#include "host/AudioFileLength.h"
#include "host/Resources.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>

#include <dlfcn.h>

// SDL_mixer plays MIDI through FluidSynth and makes FluidSynth's settings
// itself, with no way to change them. By default FluidSynth reads every
// sample of the sound font into memory (13.6 MiB for TimGM6mb); told to load
// samples as an instrument is chosen, it holds the few our music plays
// (5.9 MiB less). This definition stands in for FluidSynth's own (the
// dynamic linker finds the program's first), makes the settings through
// it and sets that one.
extern "C" void* new_fluid_settings(void) {
    using Make = void* (*)();
    using SetInt = int (*)(void*, const char*, int);
    // RTLD_NEXT looks past this definition to the library's own; an ordinary lookup would find
    // this function again and recurse without end.
    static const auto make = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "new_fluid_settings"));
    // May be null when no loaded library offers it; the settings are then returned with their
    // defaults.
    static const auto setInt = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "fluid_settings_setint"));
    void* settings = make ? make() : nullptr;
    if (settings && setInt) setInt(settings, "synth.dynamic-sample-loading", 1);
    return settings;
}

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {
// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; a request of 1.7 is clamped and gives 128.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// The General MIDI sound fonts our music is played with, best first:
// timgm6mb-soundfont (scripts/setup installs it), then what Debian's
// alternatives name the default one.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// The steady clock does not jump when the system time is changed, so differences between two
// readings are true ages; a single reading means nothing by itself.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Polls without blocking. The future must be valid: waiting on an empty one is undefined, which is
// why loading_ is tested with valid() first.
template <class T>
bool ready(const std::future<T>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool fileExists(const char* path) {
    if (SDL_RWops* f = SDL_RWFromFile(path, "rb")) {
        SDL_RWclose(f);
        return true;
    }
    return false;
}
} // namespace

// SDL_mixer plays MIDI through FluidSynth with whatever sound font it guesses;
// name ours so the music does not depend on that guess. A player's own
// SDL_SOUNDFONTS wins. Without any, the music is silent and the game plays on.
void SdlAudio::chooseSoundFont() {
    // A variable that is set but empty counts as not set.
    if (const char* own = SDL_getenv("SDL_SOUNDFONTS"); own && *own) return;
    for (const char* path : kSoundFonts)
        if (fileExists(path)) {
            Mix_SetSoundFonts(path);
            return;
        }
    Debuger::LogWarning("no General MIDI sound font found (scripts/setup installs timgm6mb-soundfont); the music is silent");
}

// Waits for every task still running, since each may hand over a chunk or music that has to be
// freed. Playback is halted before anything it reads is freed, and the device is closed after the
// last chunk and music are gone.
SdlAudio::~SdlAudio() {
    for (auto& [file, f] : decoding_) {
        Decoded d = f.get();
        if (d.chunk) Mix_FreeChunk(d.chunk);
    }
    for (auto& f : abandoned_)
        if (Mix_Music* m = f.get().music) Mix_FreeMusic(m);
    if (loading_.valid())
        if (Mix_Music* m = loading_.get().music) Mix_FreeMusic(m);
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [k, held] : chunks_) Mix_FreeChunk(held.sound.chunk);
    if (music_) Mix_FreeMusic(music_);
    if (open_) Mix_CloseAudio();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::ensureOpen() {
    if (triedOpen_) return open_;
    // Set before the attempt, so a failure is remembered too: later requests return at once and
    // the warning is logged a single time.
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debuger::LogWarning(std::string("no sound device (") + SDL_GetError() + "); the game plays without sound");
        return false;
    }
    // Kept apart from open_ because the device can still fail to open below; the destructor must
    // then quit the subsystem without closing a device.
    subsystemStarted_ = true;
    chooseSoundFont();
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3 | MIX_INIT_MID);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debuger::LogWarning(std::string("sound device could not be opened (") + Mix_GetError() +
                            "); the game plays without sound");
        return false;
    }
    Mix_AllocateChannels(32);
    // One entry per mixer channel; 0 means that no source owns it.
    ownerOfChannel_.assign(32, 0);
    open_ = true;
    return true;
}

std::string SdlAudio::findFile(const std::string& file) {
    auto found = Resources::instance().findFile(file, {".ogg", ".wav", ".flac", ".mp3", ".mid", ""});
    return found ? *found : std::string();
}

// Null means either still decoding or missing; sound() tells the two apart by looking in
// decoding_.
Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) {
        it->second.lastPlayed = nowSeconds();
        return it->second.sound.chunk;
    }
    // Starts one decode per file however many plays ask for it, and does not retry a file already
    // found missing.
    if (!missing_.count(file) && !decoding_.count(file)) startDecoding(file);
    return nullptr;
}

void SdlAudio::startDecoding(const std::string& file) {
    std::string path = findFile(file);
    if (path.empty()) {
        missing_.insert(file);
        Debuger::LogWarning("sound \"" + file + "\" is missing; nothing is played");
        return;
    }
    ++decodes_;
    decoding_[file] = std::async(std::launch::async, [path] {
        Decoded d;
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        if (!loaded) {
            d.error = Mix_GetError(); // SDL keeps the error per thread
            return d;
        }
        d.samples.assign(loaded->abuf, loaded->abuf + loaded->alen);
        Mix_FreeChunk(loaded);
        // This chunk points into d.samples instead of copying it. Moving a Decoded keeps the
        // vector's buffer and so the pointer; copying one would leave the new chunk pointer tied
        // to the old samples. Mix_FreeChunk does not free these samples, the vector does.
        d.chunk = Mix_QuickLoad_RAW(d.samples.data(), Uint32(d.samples.size()));
        if (!d.chunk) d.error = Mix_GetError();
        return d;
    });
}

// get() blocks until the task is done: update() checks ready() first to avoid that, while
// finishLoading() relies on it.
void SdlAudio::takeDecoded(std::string file) {
    auto it = decoding_.find(file);
    if (it == decoding_.end()) return;
    Decoded d = it->second.get();
    decoding_.erase(it);
    if (!d.chunk) {
        missing_.insert(file);
        Debuger::LogWarning("sound \"" + file + "\" could not be read: " + d.error + "; nothing is played");
        // Plays of an unreadable file are dropped here, because playWaiting() removes just those
        // whose sound has arrived and would keep these for good.
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [&](const WaitingPlay& w) { return w.file == file; }),
                       waiting_.end());
        return;
    }
    HeldSound& held = chunks_[file];
    held.sound = std::move(d);
    held.lastPlayed = nowSeconds();
}

// Starts plays in the order they were asked for, passing over those whose sound is still being
// decoded.
void SdlAudio::playWaiting() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        auto held = chunks_.find(it->file);
        if (held == chunks_.end()) {
            ++it;
            continue;
        }
        held->second.lastPlayed = nowSeconds();
        int ch = playChunk(held->second.sound.chunk, it->sourceId, it->loop, it->volume);
        // A pause asked for during decoding is applied as soon as the channel is known, so a later
        // Resume finds a paused sound to continue.
        if (ch >= 0 && it->paused) Mix_Pause(ch);
        it = waiting_.erase(it);
    }
}

// A paused channel counts as playing. Mix_Playing is asked first because Mix_GetChunk can still
// return the chunk of a channel that has finished. Passing -1 to Mix_AllocateChannels reads the
// count without changing it.
bool SdlAudio::onAChannel(const Mix_Chunk* c) const {
    for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
    return false;
}

void SdlAudio::letIdleSoundsGo() {
    const double now = nowSeconds();
    // Once a second is plenty for sounds kept half a minute.
    if (now - lastIdleCheck_ < std::min(1.0, idleSeconds_)) return;
    lastIdleCheck_ = now;
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // lastPlayed is when a play started, so age alone is not enough: a loop started at 100 s
        // is old enough at 130 s, yet freeing its chunk would cut it off.
        if (now - it->second.lastPlayed >= idleSeconds_ && !onAChannel(it->second.sound.chunk)) {
            Mix_FreeChunk(it->second.sound.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

// A channel is reused once its sound ends, so the source's entry can be out of date. If source 7
// played on channel 3 and source 9 got that channel later, the owner of 3 is 9 and source 7 gets
// -1 instead of control over a stranger's sound.
int SdlAudio::ownedChannel(int sourceId) const {
    if (sourceId == 0) return -1;
    auto it = channelOfSource_.find(sourceId);
    if (it == channelOfSource_.end()) return -1;
    int ch = it->second;
    if (ch < 0 || ch >= int(ownerOfChannel_.size()) || ownerOfChannel_[size_t(ch)] != sourceId) return -1;
    return ch;
}

void SdlAudio::sound(const AudioRequest& r) {
    int own = ownedChannel(r.sourceId);
    switch (r.action) {
    case AudioAction::Play: {
        if (own >= 0) Mix_HaltChannel(own);
        // Comes before the test for an empty file, so a Play without a file silences the source,
        // including a play still waiting.
        forgetWaiting(r.sourceId);
        if (r.file.empty()) return;
        // A decoded sound plays now, one being decoded is queued, and a missing one does neither.
        if (Mix_Chunk* c = chunk(r.file)) playChunk(c, r.sourceId, r.loop, r.volume);
        else if (decoding_.count(r.file)) waiting_.push_back({r.file, r.sourceId, r.loop, r.volume, false});
        return;
    }
    case AudioAction::Stop:
        if (own >= 0) Mix_HaltChannel(own);
        forgetWaiting(r.sourceId);
        channelOfSource_.erase(r.sourceId);
        return;
    case AudioAction::SetVolume:
        if (own >= 0) Mix_Volume(own, mixVolume(r.volume));
        if (WaitingPlay* w = waitingOf(r.sourceId)) w->volume = r.volume;
        return;
    case AudioAction::Pause:
        if (own >= 0) Mix_Pause(own);
        if (WaitingPlay* w = waitingOf(r.sourceId)) w->paused = true;
        return;
    case AudioAction::Resume:
        if (own >= 0) Mix_Resume(own);
        if (WaitingPlay* w = waitingOf(r.sourceId)) w->paused = false;
        return;
    }
}

int SdlAudio::playChunk(Mix_Chunk* c, int sourceId, bool loop, float volume) {
    // Channel -1 lets the mixer pick a free one. The last argument counts repeats: 0 plays once,
    // -1 loops without end.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel busy: make more rather than drop the sound.
        int n = Mix_AllocateChannels(-1) + 16;
        Mix_AllocateChannels(n);
        // The owner table grows with the channels, for example from 32 to 48, and the new ones
        // have no owner.
        ownerOfChannel_.resize(size_t(n), 0);
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return -1;
    if (size_t(ch) >= ownerOfChannel_.size()) ownerOfChannel_.resize(size_t(ch) + 1, 0);
    ownerOfChannel_[size_t(ch)] = sourceId;
    if (sourceId != 0) channelOfSource_[sourceId] = ch;
    // The volume belongs to the channel and survives from its previous sound, so it is set on
    // every play, after the mixer has chosen the channel.
    Mix_Volume(ch, mixVolume(volume));
    return ch;
}

// The pointer is good until waiting_ next changes. Source 0 stands for no source, so its plays
// cannot be addressed later.
SdlAudio::WaitingPlay* SdlAudio::waitingOf(int sourceId) {
    if (sourceId == 0) return nullptr;
    for (WaitingPlay& w : waiting_)
        if (w.sourceId == sourceId) return &w;
    return nullptr;
}

void SdlAudio::forgetWaiting(int sourceId) {
    if (sourceId == 0) return;
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [&](const WaitingPlay& w) { return w.sourceId == sourceId; }),
                   waiting_.end());
}

void SdlAudio::music(const AudioRequest& r) {
    switch (r.action) {
    case AudioAction::Play: {
        if (r.file.empty()) {
            Mix_HaltMusic();
            // Also keeps music that is still being opened from starting when takeLoaded() collects
            // it.
            wish_.playing = false;
            return;
        }
        // A new Play replaces the whole wish, so an earlier pause no longer holds.
        wish_ = {true, false, r.loop, r.volume};
        // Opens the file if it is a different one, or if the same one is neither open nor being
        // opened, as after a failed load. The same file still being opened just gets the new wish;
        // one already open starts again from the top.
        if (r.file != musicFile_ || (!music_ && !loading_.valid())) {
            Mix_HaltMusic();
            if (music_) Mix_FreeMusic(music_);
            music_ = nullptr;
            musicFile_ = r.file;
            startLoading(r.file);
            return;
        }
        if (music_) playMusic();
        return;
    }
    case AudioAction::Stop:
        Mix_HaltMusic();
        // music_ stays open, so playing the same file again needs no loading.
        wish_.playing = false;
        return;
    case AudioAction::SetVolume:
        wish_.volume = r.volume;
        Mix_VolumeMusic(mixVolume(r.volume));
        return;
    case AudioAction::Pause:
        wish_.paused = true;
        Mix_PauseMusic();
        return;
    case AudioAction::Resume:
        wish_.paused = false;
        Mix_ResumeMusic();
        return;
    }
}

void SdlAudio::startLoading(const std::string& file) {
    // Destroying or overwriting a running std::async future waits for its task, which would stall
    // the caller, and the music it opened would never be freed. The move also leaves loading_
    // empty.
    if (loading_.valid()) abandoned_.push_back(std::move(loading_));
    std::string path = findFile(file);
    if (path.empty()) {
        if (missing_.insert(file).second) Debuger::LogWarning("music \"" + file + "\" is missing; nothing is played");
        return;
    }
    loading_ = std::async(std::launch::async, [path] {
        // One at a time: SDL_mixer sets its MIDI player up on the first.
        static std::mutex oneAtATime;
        std::lock_guard lock(oneAtATime);
        Opened o;
        o.music = Mix_LoadMUS(path.c_str());
        if (!o.music) o.error = Mix_GetError(); // SDL keeps the error per thread
        return o;
    });
}

void SdlAudio::playMusic() {
    Mix_VolumeMusic(mixVolume(wish_.volume));
    // Here the count is of plays, not repeats as for channels, so once is 1 instead of 0.
    Mix_PlayMusic(music_, wish_.loop ? -1 : 1);
    if (wish_.paused) Mix_PauseMusic();
}

void SdlAudio::takeLoaded() {
    // get() leaves loading_ invalid, which is how the other methods know that nothing is being
    // opened.
    Opened o = loading_.get();
    music_ = o.music;
    if (!music_) {
        if (missing_.insert(musicFile_).second)
            Debuger::LogWarning("music \"" + musicFile_ + "\" could not be read: " + o.error + "; nothing is played");
        return;
    }
    // Music stopped while it was being opened stays loaded but silent until the next Play.
    if (wish_.playing) playMusic();
}

void SdlAudio::update() {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        const std::string file = it->first;
        // Steps on before takeDecoded() erases the entry, which would invalidate an iterator still
        // pointing at it.
        ++it;
        if (ready(decoding_[file])) takeDecoded(file);
    }
    // Runs after the decoded sounds are collected, so they start in this same call.
    if (!waiting_.empty()) playWaiting();
    if (open_) letIdleSoundsGo();
    for (auto it = abandoned_.begin(); it != abandoned_.end();) {
        if (!ready(*it)) {
            ++it;
            continue;
        }
        if (Mix_Music* m = it->get().music) Mix_FreeMusic(m);
        it = abandoned_.erase(it);
    }
    if (loading_.valid() && ready(loading_)) takeLoaded();
}

// Blocks until the wanted music and all decodes are done; abandoned music is left to update() or
// the destructor.
void SdlAudio::finishLoading() {
    if (loading_.valid()) takeLoaded();
    while (!decoding_.empty()) takeDecoded(decoding_.begin()->first);
    playWaiting();
}

void SdlAudio::handle(const AudioRequest& r) {
    // Without a device the request is dropped, and nothing is loaded or queued for it.
    if (!ensureOpen()) return;
    if (r.kind == AudioKind::Music)
        music(r);
    else
        sound(r);
}

float SdlAudio::length(const std::string& file) {
    if (file.empty()) return -1.f;
    if (auto it = lengths_.find(file); it != lengths_.end()) return it->second;
    // From the file's own header or events: decoding it here (a MIDI file
    // through the synthesiser) would stall the frame that asks.
    std::string path = findFile(file);
    float seconds = path.empty() ? -1.f : AudioFileLength::ofFile(path);
    if (seconds < 0.f && !path.empty()) {
        // A kind we cannot measure: a sound already loaded still tells.
        if (auto c = chunks_.find(file); c != chunks_.end() && open_) {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0) {
                int bytes = int(SDL_AUDIO_BITSIZE(format)) / 8;
                // Bytes divided by bytes per second: 16-bit stereo at 44100 Hz takes 176400 a
                // second, so a chunk of 352800 bytes lasts 2 seconds. The chunk is already in the
                // device's format, so the device's figures apply, not the file's.
                seconds = float(c->second.sound.chunk->alen) / float(freq * channels * std::max(1, bytes));
            }
        }
    }
    lengths_[file] = seconds;
    return seconds;
}

} // namespace QuillHost
