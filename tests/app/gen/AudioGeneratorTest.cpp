/*
 * Checks the generated sounds and music without playing them. Sounds are made from their recipes
 * and measured as samples, while the wave and MIDI encoders are checked byte by byte against their
 * file layouts.
 */
#include "gen/MidiWriter.h"
#include "gen/MusicBook.h"
#include "gen/SoundBook.h"
#include "gen/WaveWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace QuillGen;

namespace {
// Puts the bytes together by hand, so the result does not depend on the byte order of the machine
// running the test.
uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
} // namespace

TEST(AudioGeneratorTest, EverySoundIsShortAudibleAndUnclipped) {
    std::set<std::string> files;
    for (const SoundRecipe& r : SoundBook::all()) {
        SCOPED_TRACE(r.file);
        EXPECT_TRUE(files.insert(r.file).second) << "named twice";
        Synth synth(r.rate, 7);
        Signal s = r.make(synth);
        // Scaling to a known peak lets the loop below check for exactly that peak; a silent signal
        // could not reach it.
        Synth::normalise(s, 0.8f);
        ASSERT_FALSE(s.empty());
        EXPECT_LE(float(s.size()) / float(r.rate), 3.5f);
        float peak = 0.f, energy = 0.f;
        for (float v : s) {
            // Checked for each sample because std::max drops a NaN, so the peak alone would not
            // show one.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += v * v;
        }
        EXPECT_NEAR(peak, 0.8f, 1e-4f);
        // The mean square: 1e-4 is an RMS level of 0.01, an eightieth of the peak.
        EXPECT_GT(energy / float(s.size()), 1e-4f) << "nearly silent";
    }
    // The names the game's sound table asks for, a few of them.
    for (const char* f : {"new_sounds/heart_beating", "new_sounds/get_item5", "ui_base/board_common_dirt_poke_1",
                          "ui_base/collection_manager_book_page_flip_back_4", "kill_heavy", "tired_breath"})
        EXPECT_TRUE(files.count(f)) << f;
}

TEST(AudioGeneratorTest, TheSameRecipeGivesTheSameSamples) {
    auto recipes = SoundBook::all();
    Synth a(22050, 42), b(22050, 42);
    EXPECT_EQ(recipes.front().make(a), recipes.front().make(b));
}

TEST(AudioGeneratorTest, WaveFilesHaveAnHonestHeader) {
    Signal s{0.f, 0.5f, -0.5f, 1.5f};
    auto w16 = WaveWriter::encode(s, 22050, 16);
    ASSERT_EQ(w16.size(), 44u + 8u);
    EXPECT_EQ(std::string(w16.begin(), w16.begin() + 4), "RIFF");
    // The RIFF size leaves out its own eight leading bytes: 52 - 8 = 44. Offset 24 holds the
    // sample rate and offset 40 the length of the data, four samples of two bytes.
    EXPECT_EQ(le32(w16, 4), w16.size() - 8);
    EXPECT_EQ(le32(w16, 24), 22050u);
    EXPECT_EQ(le32(w16, 40), 8u);
    // A sample past full scale is clipped, not wrapped round.
    EXPECT_EQ(int16_t(w16[50] | w16[51] << 8), 32767);
    auto w8 = WaveWriter::encode(s, 11025, 8);
    ASSERT_EQ(w8.size(), 44u + 4u);
    // Eight-bit wave samples are unsigned with silence at 128, so 0 becomes 128 and the clipped
    // 1.5 becomes 255.
    EXPECT_EQ(w8[44], 128);
    EXPECT_EQ(w8[47], 255);
}

TEST(AudioGeneratorTest, MusicIsAWellFormedLoopingMidiFile) {
    for (const MusicPiece& piece : MusicBook::all()) {
        SCOPED_TRACE(piece.file);
        auto bytes = piece.midi.encode();
        ASSERT_GT(bytes.size(), 100u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MThd");
        // MIDI numbers are big-endian. The track count follows the tag (4 bytes), the header
        // length (4) and the format (2); with the time division after it the header takes 14
        // bytes.
        int tracks = bytes[10] << 8 | bytes[11];
        EXPECT_GE(tracks, 4);
        // Walk the track chunks: each length must land on the next chunk.
        size_t at = 14;
        int seen = 0;
        while (at + 8 <= bytes.size()) {
            ASSERT_EQ(std::string(bytes.begin() + long(at), bytes.begin() + long(at) + 4), "MTrk");
            uint32_t len = uint32_t(bytes[at + 4]) << 24 | uint32_t(bytes[at + 5]) << 16 | uint32_t(bytes[at + 6]) << 8 | bytes[at + 7];
            at += 8 + len;
            ASSERT_LE(at, bytes.size());
            // Every track ends with the end-of-track event.
            EXPECT_EQ(bytes[at - 3], 0xFF);
            // The event is FF 2F 00, the last three bytes of the chunk, and at already points just
            // past them.
            EXPECT_EQ(bytes[at - 2], 0x2F);
            ++seen;
        }
        EXPECT_EQ(seen, tracks);
    }
}
