#pragma once
// What the game asks of the sound device. The host passes these to the
// backend; the headless backend only records them.
#include <string>

namespace QuillHost {

enum class AudioKind { Sound, Music };
enum class AudioAction { Play, Stop, SetVolume, Pause, Resume };

struct AudioRequest {
    AudioAction action = AudioAction::Play;
    AudioKind kind = AudioKind::Sound;
    int sourceId = 0;   // which sound source asked; 0 = a one-shot
    std::string file;   // resource path without extension
    float volume = 1.f; // 0..1
    bool loop = false;

    bool operator==(const AudioRequest&) const = default;
};

} // namespace QuillHost
