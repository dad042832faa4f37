#pragma once
// Writes mono PCM WAV files (16-bit, or 8-bit for noisy ambience where
// size matters more than hiss).
#include "gen/Synth.h"

#include <string>
#include <vector>

namespace QuillGen {

class WaveWriter {
public:
    // The whole file as bytes.
    static std::vector<unsigned char> encode(const Signal& samples, int sampleRate, int bits);
    // False when the file cannot be written.
    static bool write(const std::string& path, const Signal& samples, int sampleRate, int bits);
};

} // namespace QuillGen
