#pragma once
// Writes standard MIDI files (format 1): tracks of notes with a tempo and an
// instrument per channel. Enough for the game's two pieces of music.
#include <cstdint>
#include <string>
#include <vector>

namespace QuillGen {

class MidiWriter {
public:
    explicit MidiWriter(int ticksPerBeat = 480) : ticks_(ticksPerBeat) {}

    int ticksPerBeat() const { return ticks_; }
    // A new track; returns its index.
    int addTrack(std::string name);
    void tempo(int track, double beatsPerMinute);
    void timeSignature(int track, int beatsPerBar, int beatUnit = 4);
    void program(int track, int channel, int program);
    // Times in beats.
    void note(int track, int channel, double startBeat, double lengthBeats, int key, int velocity);
    // A marker at the end so every track lasts the whole loop.
    void endAt(double beat) { endBeat_ = beat; }

    std::vector<unsigned char> encode() const;
    bool write(const std::string& path) const;

private:
    struct Event {
        long tick;
        int order; // note-offs before note-ons at the same tick
        std::vector<unsigned char> bytes;
    };
    long tickOf(double beat) const { return long(beat * double(ticks_) + 0.5); }
    int ticks_;
    double endBeat_ = 0.0;
    std::vector<std::string> names_;
    std::vector<std::vector<Event>> tracks_;
};

} // namespace QuillGen
