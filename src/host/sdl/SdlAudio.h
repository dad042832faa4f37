#pragma once
// Sound through SDL_mixer: one music stream and a channel per playing
// sound, each sound source keeping the channel it played on so it can stop,
// pause or change the volume of its own sound. The device is opened on the
// first request (not on the way to the first frame). Without a sound device
// the game plays on silently (one log line). Files are resource paths
// without extension: .ogg, .wav, .flac, .mp3 or .mid.
//
// Music is opened on a thread of its own: a MIDI file opens the whole sound
// font (6 MB read and prepared, some 50 ms), which would stall the frame
// that changes the music. The old music stops at once; the new one starts
// when it is open, with the volume, pause and stop asked for meanwhile.
#include "host/AudioRequest.h"

#include <future>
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
    // Starts the music opened since the last call. Once a frame.
    void update();
    // Waits for the music being opened and starts it (tests).
    void finishLoading();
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
    void startLoading(const std::string& file);
    void takeLoaded();
    void playMusic();
    int ownedChannel(int sourceId) const;

    struct Opened {
        Mix_Music* music = nullptr;
        std::string error;
    };
    // What the music should be doing once it is open.
    struct MusicWish {
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float volume = 1.f;
    };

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
    MusicWish wish_;
    // The music being opened (for musicFile_), and earlier ones still being
    // opened after another was asked for: freed once they are.
    std::future<Opened> loading_;
    std::vector<std::future<Opened>> abandoned_;
};

} // namespace QuillHost
