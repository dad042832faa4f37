#pragma once
// The length of a sound or music file read from its own bytes, without
// decoding it: WAV from its format and data chunks, Ogg Vorbis from the last
// page's sample position, MIDI from its events and tempo changes. Asking a
// sound source for its clip's length must not cost a frame (decoding a MIDI
// file through a synthesiser takes hundreds of milliseconds).
#include <cstdint>
#include <string>
#include <string_view>

namespace QuillHost {

class AudioFileLength {
public:
    // Seconds; -1 when the file cannot be read or its kind is not known.
    static float ofFile(const std::string& path);
    // The same from the file's bytes (the kind is told by its first bytes).
    static float ofBytes(std::string_view bytes);

    static float wav(std::string_view bytes);
    static float ogg(std::string_view bytes);
    static float midi(std::string_view bytes);
};

} // namespace QuillHost
