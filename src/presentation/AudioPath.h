#pragma once
// Which file each sound and music kind plays. Paths are resource paths
// without extension. Kinds with several variants pick one at random on
// every call, so two hits in a row rarely sound the same.
#include "core/GameVocabulary.h"

#include <string>

namespace QuillFrameWork {

class AudioPath {
public:
    static constexpr const char* MusicFolder = "Audio/Music/";
    static constexpr const char* SoundFolder = "Audio/Sound/";

    // The folder alone (and a log line) for a kind without a file.
    static std::string GetSoundPath(EnumSoundType type);
    // "" for a kind without a file; logs every kind but None.
    static std::string GetMusicPath(EnumMusicType type);

private:
    static std::string soundFile(EnumSoundType type);
    // 1..count, uniformly.
    static int variant(int count);
};

} // namespace QuillFrameWork
