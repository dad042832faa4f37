/*
 * Collects timed events per track and turns them into the bytes of a standard MIDI file. addTrack
 * hands out the index that the other calls then use unchecked, so it comes first. Events carry
 * absolute ticks and may be added in any order, since encode sorts a copy of each track and only
 * then works out the gaps between them. write is encode followed by one binary write.
 */
#include "gen/MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace QuillGen {

namespace {
void put32(std::vector<unsigned char>& o, uint32_t v) {
    for (int i = 3; i >= 0; --i) o.push_back((v >> (8 * i)) & 0xFF);
}
void put16(std::vector<unsigned char>& o, uint16_t v) {
    o.push_back(v >> 8);
    o.push_back(v & 0xFF);
}
// Seven bits go in each byte, and the high bit marks that more follow. Groups are gathered lowest
// first and pushed in reverse: 480 is 3 * 128 + 96, so it becomes 0x83 0x60. Five bytes hold any
// 32-bit value.
void putVar(std::vector<unsigned char>& o, uint32_t v) {
    unsigned char buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = 0x80 | (v & 0x7F);
    while (n--) o.push_back(buf[n]);
}
} // namespace

int MidiWriter::addTrack(std::string name) {
    names_.push_back(std::move(name));
    tracks_.emplace_back();
    return int(tracks_.size()) - 1;
}

void MidiWriter::tempo(int track, double bpm) {
    // Microseconds per beat: 80 bpm gives 750000. Only three bytes are stored, so bpm must stay
    // above about 3.6.
    uint32_t us = uint32_t(std::lround(60000000.0 / bpm));
    tracks_[size_t(track)].push_back({0, 0, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
}

void MidiWriter::timeSignature(int track, int beatsPerBar, int beatUnit) {
    // The format stores the beat unit as a power of two: 4 becomes 2.
    uint8_t power = uint8_t(std::lround(std::log2(double(beatUnit))));
    tracks_[size_t(track)].push_back({0, 0, {0xFF, 0x58, 0x04, uint8_t(beatsPerBar), power, 24, 8}});
}

void MidiWriter::program(int track, int channel, int program) {
    tracks_[size_t(track)].push_back({0, 1, {uint8_t(0xC0 | (channel & 0x0F)), uint8_t(program & 0x7F)}});
}

void MidiWriter::note(int track, int channel, double start, double length, int key, int velocity) {
    // The note ends one tick early, so a repeat of the same key starts clear of it: beat 0, length
    // 1 at 480 ticks gives 0 and 479. max keeps very short notes one tick long.
    long on = tickOf(start), off = std::max(on + 1, tickOf(start + length) - 1);
    auto& t = tracks_[size_t(track)];
    // Velocity stops at 1 because a note-on with velocity 0 means note-off.
    t.push_back({on, 3, {uint8_t(0x90 | (channel & 0x0F)), uint8_t(key & 0x7F), uint8_t(std::clamp(velocity, 1, 127))}});
    t.push_back({off, 2, {uint8_t(0x80 | (channel & 0x0F)), uint8_t(key & 0x7F), 0}});
}

std::vector<unsigned char> MidiWriter::encode() const {
    std::vector<unsigned char> o;
    o.insert(o.end(), {'M', 'T', 'h', 'd'});
    put32(o, 6);
    put16(o, 1);
    put16(o, uint16_t(tracks_.size()));
    put16(o, uint16_t(ticks_));
    const long end = tickOf(endBeat_);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        std::vector<Event> events = tracks_[i];
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
        std::vector<unsigned char> body;
        putVar(body, 0);
        body.insert(body.end(), {0xFF, 0x03, uint8_t(names_[i].size())});
        body.insert(body.end(), names_[i].begin(), names_[i].end());
        long now = 0;
        for (const Event& e : events) {
            putVar(body, uint32_t(e.tick - now));
            now = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        // Waits out the rest of the piece; a track already past the end gets 0.
        putVar(body, uint32_t(std::max(0L, end - now)));
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        o.insert(o.end(), {'M', 'T', 'r', 'k'});
        put32(o, uint32_t(body.size()));
        o.insert(o.end(), body.begin(), body.end());
    }
    return o;
}

bool MidiWriter::write(const std::string& path) const {
    auto bytes = encode();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace QuillGen
