/*
 * Builds two pieces of music as MidiWriter objects from tables that hold one row per bar. The
 * first track of each piece carries only tempo and time signature; each instrument then has a
 * track and a channel of its own, with its program set before its notes. The bar loops turn
 * positions within a bar into absolute beats, and endAt gives the tracks a common end.
 */
#include "gen/MusicBook.h"

namespace QuillGen {

namespace {

// beat counts from the start of the bar, not of the piece; key is a MIDI key number.
struct Note {
    double beat, length;
    int key;
};

// General MIDI programs.
constexpr int kMusicBox = 10, kStrings = 48, kSlowStrings = 49, kPizzicato = 45, kTimpani = 47, kHarp = 46;

} // namespace

MidiWriter MusicBook::startView() {
    MidiWriter m;
    const int bars = 16, beats = 3;
    int conductor = m.addTrack("StartView");
    m.tempo(conductor, 80.0);
    m.timeSignature(conductor, 3);
    // Am F C G Am Dm E E | Am F C G F Dm E Am
    const int chords[bars][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}, {57, 60, 64}, {50, 53, 57},
                                 {52, 56, 59}, {52, 56, 59}, {57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62},
                                 {53, 57, 60}, {50, 53, 57}, {52, 56, 59}, {57, 60, 64}};
    // The loop below indexes this by bar without a check, so there must be a row for each of the
    // 16 bars. The lengths in a row add up to the bar's 3 beats.
    const std::vector<std::vector<Note>> tune = {
        {{0, 1, 76}, {1, 1, 81}, {2, 1, 84}}, {{0, 2, 81}, {2, 1, 77}}, {{0, 1, 79}, {1, 1, 76}, {2, 1, 72}},
        {{0, 2, 74}, {2, 1, 71}}, {{0, 1, 72}, {1, 1, 76}, {2, 1, 81}}, {{0, 1.5, 77}, {1.5, 0.5, 76}, {2, 1, 74}},
        {{0, 1, 76}, {1, 1, 80}, {2, 1, 83}}, {{0, 3, 76}}, {{0, 1, 81}, {1, 1, 84}, {2, 1, 88}},
        {{0, 2, 84}, {2, 1, 81}}, {{0, 1, 79}, {1, 1, 84}, {2, 1, 88}}, {{0, 2, 86}, {2, 1, 83}},
        {{0, 1, 84}, {1, 1, 81}, {2, 1, 77}}, {{0, 1, 77}, {1, 1, 76}, {2, 1, 74}}, {{0, 1, 71}, {1, 1, 74}, {2, 1, 80}},
        {{0, 3, 81}}};
    int box = m.addTrack("music box");
    m.program(box, 0, kMusicBox);
    int pad = m.addTrack("strings");
    m.program(pad, 1, kSlowStrings);
    int harp = m.addTrack("harp");
    m.program(harp, 2, kHarp);
    for (int bar = 0; bar < bars; ++bar) {
        double at = double(bar * beats);
        for (const Note& n : tune[size_t(bar)]) m.note(box, 0, at + n.beat, n.length, n.key, 92);
        for (int k : chords[bar]) m.note(pad, 1, at, beats, k, 44);
        // The harp walks the chord under the tune: root, fifth, third.
        m.note(harp, 2, at, 1, chords[bar][0] - 12, 64);
        m.note(harp, 2, at + 1, 1, chords[bar][2] - 12, 50);
        // The third stays in the strings' octave while the other two notes drop by 12, so the
        // figure climbs: the first bar plays 45, 52, 60.
        m.note(harp, 2, at + 2, 1, chords[bar][1], 50);
    }
    // 48 beats, which last 36 seconds at 80 bpm.
    m.endAt(double(bars * beats));
    return m;
}

MidiWriter MusicBook::fight() {
    MidiWriter m;
    const int bars = 8, beats = 4;
    int conductor = m.addTrack("Fight");
    m.tempo(conductor, 132.0);
    m.timeSignature(conductor, 4);
    // Each root lies an octave below the first key of the same bar's chord, 38 under 50 in bar
    // one, so a change to one table needs the same change in the other.
    const int roots[bars] = {38, 34, 36, 33, 38, 31, 33, 33};
    const int chords[bars][3] = {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52},
                                 {50, 53, 57}, {43, 46, 50}, {45, 49, 52}, {45, 49, 55}};
    const std::vector<std::vector<Note>> tune = {
        {{0, 2, 74}, {2, 2, 77}}, {{0, 2, 74}, {2, 2, 70}}, {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}},
        {{0, 4, 73}}, {{0, 2, 74}, {2, 2, 77}}, {{0, 2, 79}, {2, 1, 77}, {3, 1, 76}}, {{0, 2, 76}, {2, 2, 73}},
        {{0, 4, 69}}};
    // Semitones above the bar's root. Root 38 gives 38, 50, 45, 50, 38, 50, 48, 50.
    const int ostinato[8] = {0, 12, 7, 12, 0, 12, 10, 12};
    int pizz = m.addTrack("pizzicato");
    m.program(pizz, 0, kPizzicato);
    int pad = m.addTrack("strings");
    m.program(pad, 1, kStrings);
    int lead = m.addTrack("lead");
    m.program(lead, 2, kSlowStrings);
    int drum = m.addTrack("timpani");
    m.program(drum, 3, kTimpani);
    for (int bar = 0; bar < bars; ++bar) {
        double at = double(bar * beats);
        // Eight half-beat steps fill the four beats. A length of 0.45 leaves a small gap between
        // plucks, and steps 0 and 4 are accented, which are beats 0 and 2.
        for (int i = 0; i < 8; ++i) m.note(pizz, 0, at + 0.5 * i, 0.45, roots[bar] + ostinato[i], i % 4 == 0 ? 100 : 76);
        for (int k : chords[bar]) m.note(pad, 1, at, beats, k, 52);
        for (const Note& n : tune[size_t(bar)]) m.note(lead, 2, at + n.beat, n.length, n.key, 84);
        m.note(drum, 3, at, 1, roots[bar], 100);
        m.note(drum, 3, at + 2, 1, roots[bar], 80);
        // The last bar fills its final beat with four quarter-beat strokes at velocities 60, 70,
        // 80 and 90, leading back into the start of the loop.
        if (bar == bars - 1)
            for (int i = 0; i < 4; ++i) m.note(drum, 3, at + 3 + 0.25 * i, 0.25, roots[bar], 60 + 10 * i);
    }
    m.endAt(double(bars * beats));
    return m;
}

std::vector<MusicPiece> MusicBook::all() { return {{"StartView", startView()}, {"Fight", fight()}}; }

} // namespace QuillGen
