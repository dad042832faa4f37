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
//
// Sounds are decoded on their first play, off the game thread as well
// (expanding a 22 kHz mono file to the device's 44.1 kHz stereo takes 1 to
// 5 ms): the sound starts in the next frame, with what its source asked
// meanwhile. Decoded, a sound takes four times its file; one not played
// for a while (kIdleSeconds) and not playing is let go, and decoded again
// when it is next played.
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
    // Waits for the music and the sounds being opened and starts them (tests).
    void finishLoading();
    // Opens the device now (after the first frame, so the first sound does
    // not stall the game); later calls do nothing.
    void open() { ensureOpen(); }
    // Seconds of a sound or music file, read from the file without decoding
    // it; -1 when unknown.
    float length(const std::string& file);
    bool isOpen() const { return open_; }
    // Sounds decoded so far, and decoded sounds held now (tests).
    int decodes() const { return decodes_; }
    int heldSounds() const { return int(chunks_.size()); }
    static constexpr double kIdleSeconds = 30.0;
    // How long an unplayed sound is kept (tests shorten it).
    void setIdleSeconds(double seconds) { idleSeconds_ = seconds; }

private:
    bool ensureOpen();
    void chooseSoundFont();
    // The decoded sound, or null while it is decoded (or missing).
    Mix_Chunk* chunk(const std::string& file);
    void startDecoding(const std::string& file);
    void takeDecoded(std::string file); // a copy: the key it erases may be the argument
    void playWaiting();
    void letIdleSoundsGo();
    bool onAChannel(const Mix_Chunk* c) const;
    // The channel it plays on, -1 when none.
    int playChunk(Mix_Chunk* c, int sourceId, bool loop, float volume);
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
    // A chunk over samples of our own: Mix_LoadWAV's chunk keeps room for
    // its conversion, four times the samples for a 22 kHz mono file.
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::vector<unsigned char> samples;
        std::string error;
    };
    struct HeldSound {
        Decoded sound;
        double lastPlayed = 0.0; // seconds, steady clock
    };
    // A play asked for while its sound is decoded.
    struct WaitingPlay {
        std::string file;
        int sourceId = 0;
        bool loop = false;
        float volume = 1.f;
        bool paused = false;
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
    WaitingPlay* waitingOf(int sourceId);
    void forgetWaiting(int sourceId);

    std::map<std::string, HeldSound> chunks_;
    std::map<std::string, std::future<Decoded>> decoding_;
    std::vector<WaitingPlay> waiting_;
    int decodes_ = 0;
    double idleSeconds_ = kIdleSeconds;
    double lastIdleCheck_ = 0.0;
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
