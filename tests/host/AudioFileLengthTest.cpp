#include "host/AudioFileLength.h"

#include <gtest/gtest.h>

#include <string>

using namespace QuillHost;

namespace {

std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

std::string wavFile(uint32_t rate, uint16_t channels, uint32_t dataBytes, bool extraChunk) {
    uint16_t block = uint16_t(channels * 2);
    std::string fmt = "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(16);
    std::string extra = extraChunk ? "LIST" + le32(3) + "abc" + std::string(1, '\0') : "";
    std::string data = "data" + le32(dataBytes) + std::string(dataBytes, '\0');
    std::string body = "WAVE" + fmt + extra + data;
    return "RIFF" + le32(uint32_t(body.size())) + body;
}

std::string track(const std::string& events) { return "MTrk" + be32(uint32_t(events.size())) + events; }

std::string midiFile(uint16_t division, const std::string& tempoTrack, const std::string& noteTrack) {
    std::string head = std::string("MThd") + be32(6) + std::string{0, 1} + std::string{0, 2} +
                       std::string{char(division >> 8), char(division)};
    return head + track(tempoTrack) + track(noteTrack);
}

const std::string kEnd = std::string{0, char(0xff), 0x2f, 0};

std::string oggPage(uint64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p += std::string{0, 0};
    p += le32(uint32_t(granule)) + le32(uint32_t(granule >> 32));
    p += le32(1) + le32(0) + le32(0);
    p += std::string{1, char(packet.size())};
    return p + packet;
}

} // namespace

TEST(AudioFileLengthTest, LengthsComeFromHeadersAndEvents) {
    // 480 ticks a quarter; 960 ticks at 120 bpm (1 s), then 60 bpm for 480 ticks (1 s).
    std::string tempo = std::string{0, char(0xff), 0x51, 3, 0x07, char(0xa1), 0x20} + // 500000 us
                        std::string{char(0x87), 0x40, char(0xff), 0x51, 3, 0x0f, 0x42, 0x40} + kEnd; // +960: 1000000 us
    // A note held over 1440 ticks with running status, a program change and a sysex.
    std::string notes = std::string{0, char(0xc0), 5} + std::string{0, char(0xf0), 2, 1, char(0xf7)} +
                        std::string{0, char(0x90), 60, 100} + std::string{char(0x8b), 0x20, 60, 0} + kEnd;
    std::string ident = std::string("\x01vorbis", 7) + le32(0) + std::string(1, 2) + le32(22050) + std::string(16, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        float seconds;
    } cases[] = {
        {"wav, mono", wavFile(44100, 1, 44100 * 2, false), 1.f},
        {"wav, stereo behind another chunk", wavFile(22050, 2, 22050 * 4 / 2, true), 0.5f},
        {"midi with a tempo change", midiFile(480, tempo, notes), 2.f},
        {"midi without tempo (120 bpm)", midiFile(96, kEnd, std::string{0, char(0x90), 60, 1, 0x60, char(0x80), 60, 0} + kEnd), 0.5f},
        {"ogg vorbis", oggPage(0, ident) + oggPage(44100, "x"), 2.f},
        {"not a sound", "hello, world", -1.f},
        {"wav without data", "RIFF" + le32(4) + "WAVE", -1.f},
        {"midi cut short", midiFile(480, tempo, notes).substr(0, 30), 0.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(AudioFileLength::ofBytes(c.bytes), c.seconds, 1e-3f) << c.what;
}

TEST(AudioFileLengthTest, ShippedMusicHasALength) {
    for (const char* name : {"Fight.mid", "StartView.mid"}) {
        float s = AudioFileLength::ofFile(std::string(QUILL_SOURCE_RESOURCES) + "/Audio/Music/" + name);
        EXPECT_GT(s, 5.f) << name;
        EXPECT_LT(s, 600.f) << name;
    }
    EXPECT_EQ(AudioFileLength::ofFile("/no/such/file.wav"), -1.f);
}
