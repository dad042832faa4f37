#include "host/sdl/SdlAudio.h"

#include "host/AudioFileLength.h"
#include "host/Resources.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {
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
    if (const char* own = SDL_getenv("SDL_SOUNDFONTS"); own && *own) return;
    for (const char* path : kSoundFonts)
        if (fileExists(path)) {
            Mix_SetSoundFonts(path);
            return;
        }
    Debuger::LogWarning("no General MIDI sound font found (scripts/setup installs timgm6mb-soundfont); the music is silent");
}

SdlAudio::~SdlAudio() {
    for (auto& f : abandoned_)
        if (Mix_Music* m = f.get().music) Mix_FreeMusic(m);
    if (loading_.valid())
        if (Mix_Music* m = loading_.get().music) Mix_FreeMusic(m);
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [k, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    if (music_) Mix_FreeMusic(music_);
    if (open_) Mix_CloseAudio();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::ensureOpen() {
    if (triedOpen_) return open_;
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debuger::LogWarning(std::string("no sound device (") + SDL_GetError() + "); the game plays without sound");
        return false;
    }
    subsystemStarted_ = true;
    chooseSoundFont();
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3 | MIX_INIT_MID);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debuger::LogWarning(std::string("sound device could not be opened (") + Mix_GetError() +
                            "); the game plays without sound");
        return false;
    }
    Mix_AllocateChannels(32);
    ownerOfChannel_.assign(32, 0);
    open_ = true;
    return true;
}

std::string SdlAudio::findFile(const std::string& file) {
    auto found = Resources::instance().findFile(file, {".ogg", ".wav", ".flac", ".mp3", ".mid", ""});
    return found ? *found : std::string();
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (missing_.count(file)) return nullptr;
    std::string path = findFile(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!c) {
        missing_.insert(file);
        Debuger::LogWarning("sound \"" + file + "\" " + (path.empty() ? "is missing" : std::string("could not be read: ") + Mix_GetError()) +
                            "; nothing is played");
        return nullptr;
    }
    chunks_[file] = c;
    return c;
}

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
        if (r.file.empty()) return;
        Mix_Chunk* c = chunk(r.file);
        if (!c) return;
        int ch = Mix_PlayChannel(-1, c, r.loop ? -1 : 0);
        if (ch < 0) {
            // Every channel busy: make more rather than drop the sound.
            int n = Mix_AllocateChannels(-1) + 16;
            Mix_AllocateChannels(n);
            ownerOfChannel_.resize(size_t(n), 0);
            ch = Mix_PlayChannel(-1, c, r.loop ? -1 : 0);
        }
        if (ch < 0) return;
        if (size_t(ch) >= ownerOfChannel_.size()) ownerOfChannel_.resize(size_t(ch) + 1, 0);
        ownerOfChannel_[size_t(ch)] = r.sourceId;
        if (r.sourceId != 0) channelOfSource_[r.sourceId] = ch;
        Mix_Volume(ch, mixVolume(r.volume));
        return;
    }
    case AudioAction::Stop:
        if (own >= 0) Mix_HaltChannel(own);
        channelOfSource_.erase(r.sourceId);
        return;
    case AudioAction::SetVolume:
        if (own >= 0) Mix_Volume(own, mixVolume(r.volume));
        return;
    case AudioAction::Pause:
        if (own >= 0) Mix_Pause(own);
        return;
    case AudioAction::Resume:
        if (own >= 0) Mix_Resume(own);
        return;
    }
}

void SdlAudio::music(const AudioRequest& r) {
    switch (r.action) {
    case AudioAction::Play: {
        if (r.file.empty()) {
            Mix_HaltMusic();
            wish_.playing = false;
            return;
        }
        wish_ = {true, false, r.loop, r.volume};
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
    Mix_PlayMusic(music_, wish_.loop ? -1 : 1);
    if (wish_.paused) Mix_PauseMusic();
}

void SdlAudio::takeLoaded() {
    Opened o = loading_.get();
    music_ = o.music;
    if (!music_) {
        if (missing_.insert(musicFile_).second)
            Debuger::LogWarning("music \"" + musicFile_ + "\" could not be read: " + o.error + "; nothing is played");
        return;
    }
    if (wish_.playing) playMusic();
}

void SdlAudio::update() {
    auto ready = [](const std::future<Opened>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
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

void SdlAudio::finishLoading() {
    if (loading_.valid()) takeLoaded();
}

void SdlAudio::handle(const AudioRequest& r) {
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
        if (auto c = chunks_.find(file); c != chunks_.end() && c->second && open_) {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0) {
                int bytes = int(SDL_AUDIO_BITSIZE(format)) / 8;
                seconds = float(c->second->alen) / float(freq * channels * std::max(1, bytes));
            }
        }
    }
    lengths_[file] = seconds;
    return seconds;
}

} // namespace QuillHost
