/*
 * Turns float samples into a mono PCM WAV file: a 44-byte header followed by the samples. encode
 * builds the whole file in memory with small helpers that append little-endian numbers, and write
 * passes those bytes to a stream. The data size is worked out before any sample is stored, because
 * the header that carries it comes first.
 */
#include "gen/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace QuillGen {

namespace {
void put32(std::vector<unsigned char>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back((v >> (8 * i)) & 0xFF);
}
void put16(std::vector<unsigned char>& o, uint16_t v) {
    o.push_back(v & 0xFF);
    o.push_back(v >> 8);
}
void tag(std::vector<unsigned char>& o, const char* t) {
    // One byte at a time: g++ 12's release build mistakes a range insert
    // into the reserved vector for an overflow.
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<unsigned char>(t[i]));
}
} // namespace

std::vector<unsigned char> WaveWriter::encode(const Signal& s, int rate, int bits) {
    // Only 8 selects one byte per sample; any other value of bits is written as 16-bit.
    const int bytes = bits == 8 ? 1 : 2;
    const uint32_t dataSize = uint32_t(s.size()) * uint32_t(bytes);
    std::vector<unsigned char> o;
    o.reserve(44 + dataSize);
    tag(o, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    put32(o, 36 + dataSize);
    tag(o, "WAVE");
    tag(o, "fmt ");
    put32(o, 16);
    put16(o, 1); // PCM
    put16(o, 1); // mono
    put32(o, uint32_t(rate));
    put32(o, uint32_t(rate * bytes));
    put16(o, uint16_t(bytes));
    put16(o, uint16_t(bits == 8 ? 8 : 16));
    tag(o, "data");
    put32(o, dataSize);
    for (float v : s) {
        float c = std::clamp(v, -1.f, 1.f);
        if (bytes == 1) {
            // 8-bit WAV samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
            o.push_back(uint8_t(std::lround(c * 127.f + 128.f)));
        } else {
            put16(o, uint16_t(int16_t(std::lround(c * 32767.f))));
        }
    }
    return o;
}

bool WaveWriter::write(const std::string& path, const Signal& s, int rate, int bits) {
    auto bytes = encode(s, rate, bits);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace QuillGen
