#pragma once
// Sound through SDL_mixer: one music stream and a channel per playing
// sound, each sound source keeping the channel it played on so it can stop,
// pause or change the volume of its own sound. The device is opened on the
// first request (not on the way to the first frame). Without a sound device
// the game plays on silently (one log line). Files are resource paths
// without extension: .ogg, .wav, .flac, .mp3 or .mid.
#include "host/AudioRequest.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace QuillHost {

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void handle(const AudioRequest& request);
    // Opens the device now (after the first frame, so the first sound does
    // not stall the game); later calls do nothing.
    void open() { ensureOpen(); }
    // Seconds of a sound or music file, read from the file without decoding
    // it; -1 when unknown.
    float length(const std::string& file);
    bool isOpen() const { return open_; }

private:
    bool ensureOpen();
    void chooseSoundFont();
    Mix_Chunk* chunk(const std::string& file);
    std::string findFile(const std::string& file);
    void sound(const AudioRequest& r);
    void music(const AudioRequest& r);
    int ownedChannel(int sourceId) const;

    bool triedOpen_ = false;
    bool open_ = false;
    bool subsystemStarted_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, float> lengths_;
    std::set<std::string> missing_;
    std::map<int, int> channelOfSource_;
    std::vector<int> ownerOfChannel_;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
};

} // namespace QuillHost
