#include "host/AudioFileLength.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

namespace QuillHost {

namespace {

// Only the ends of a long file are needed for WAV and Ogg; MIDI files are
// read whole up to this size.
constexpr std::streamoff kHeadBytes = 64 * 1024;
constexpr std::streamoff kTailBytes = 64 * 1024;
constexpr std::streamoff kMaxMidiBytes = 16 * 1024 * 1024;

uint32_t le32(std::string_view b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint32_t be32(std::string_view b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
uint16_t be16(std::string_view b, size_t at) {
    if (at + 2 > b.size()) return 0;
    return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1]));
}
bool startsWith(std::string_view b, std::string_view tag, size_t at = 0) {
    return b.size() >= at + tag.size() && b.substr(at, tag.size()) == tag;
}

// A MIDI track's reader: variable-length numbers and the end of the track.
struct TrackReader {
    std::string_view data;
    size_t at = 0;
    bool ok = true;

    bool done() const { return !ok || at >= data.size(); }
    uint8_t byte() {
        if (at >= data.size()) {
            ok = false;
            return 0;
        }
        return uint8_t(data[at++]);
    }
    uint32_t varLength() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = byte();
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80)) return v;
        }
        ok = false; // longer than the format allows
        return v;
    }
    void skip(uint32_t n) {
        if (n > data.size() - std::min(at, data.size())) ok = false;
        at = std::min(data.size(), at + size_t(n));
    }
};

// Walks one track: its last tick, and its tempo changes (tick -> micro-
// seconds per quarter note) added to `tempi`.
uint64_t walkTrack(std::string_view track, std::map<uint64_t, uint32_t>& tempi) {
    TrackReader r{track};
    uint64_t tick = 0;
    uint8_t running = 0;
    while (!r.done()) {
        uint32_t delta = r.varLength();
        uint8_t status = r.byte();
        if (!r.ok) break; // cut short: the last whole event counts
        tick += delta;
        if (status == 0xff) {
            uint8_t type = r.byte();
            uint32_t len = r.varLength();
            if (type == 0x51 && len == 3 && r.at + 3 <= track.size()) {
                uint32_t us = uint32_t(uint8_t(track[r.at])) << 16 | uint32_t(uint8_t(track[r.at + 1])) << 8 |
                              uint32_t(uint8_t(track[r.at + 2]));
                if (us > 0) tempi[tick] = us;
            }
            r.skip(len);
            if (type == 0x2f) break; // end of track
            continue;
        }
        if (status == 0xf0 || status == 0xf7) {
            r.skip(r.varLength());
            continue;
        }
        if (status < 0x80) {
            // Running status: this byte is the first data byte.
            if (!running) return tick; // data before any status: give up here
            --r.at;
            status = running;
        } else {
            running = status;
        }
        uint8_t kind = status & 0xf0;
        r.skip(kind == 0xc0 || kind == 0xd0 ? 1 : 2);
    }
    return tick;
}

std::string readFile(const std::string& path, bool whole) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::streamoff size = in.tellg();
    if (size <= 0) return {};
    std::string out;
    if (whole || size <= kHeadBytes + kTailBytes) {
        if (size > kMaxMidiBytes) return {};
        out.resize(size_t(size));
        in.seekg(0);
        in.read(out.data(), size);
        return in ? out : std::string();
    }
    // Head and tail with nothing between: the headers and the last Ogg page.
    out.resize(size_t(kHeadBytes + kTailBytes));
    in.seekg(0);
    in.read(out.data(), kHeadBytes);
    in.seekg(size - kTailBytes);
    in.read(out.data() + kHeadBytes, kTailBytes);
    return in ? out : std::string();
}

} // namespace

float AudioFileLength::wav(std::string_view b) {
    if (!startsWith(b, "RIFF") || !startsWith(b, "WAVE", 8)) return -1.f;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint32_t size = le32(b, at + 4);
        if (id == "fmt ") {
            byteRate = le32(b, at + 16);
        } else if (id == "data") {
            if (byteRate == 0) return -1.f;
            return float(double(size) / double(byteRate));
        }
        at += 8 + size_t(size) + (size & 1u);
    }
    return -1.f;
}

float AudioFileLength::ogg(std::string_view b) {
    if (!startsWith(b, "OggS")) return -1.f;
    // The identification header is the first packet of the first page.
    size_t segments = b.size() > 26 ? uint8_t(b[26]) : 0;
    size_t packet = 27 + segments;
    if (!startsWith(b, "\x01vorbis", packet)) return -1.f;
    uint32_t rate = le32(b, packet + 12);
    if (rate == 0) return -1.f;
    // The last page's granule position is the stream's length in samples.
    size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return -1.f;
    uint64_t samples = uint64_t(le32(b, last + 6)) | uint64_t(le32(b, last + 10)) << 32;
    if (samples == ~uint64_t(0)) return -1.f; // a page that ends no packet
    return float(double(samples) / double(rate));
}

float AudioFileLength::midi(std::string_view b) {
    if (!startsWith(b, "MThd") || be32(b, 4) < 6) return -1.f;
    uint16_t tracks = be16(b, 10);
    uint16_t division = be16(b, 12);
    if (division == 0) return -1.f;
    size_t at = 8 + be32(b, 4);
    std::map<uint64_t, uint32_t> tempi;
    uint64_t lastTick = 0;
    for (int t = 0; t < tracks && at + 8 <= b.size(); ++t) {
        uint32_t len = be32(b, at + 4);
        if (!startsWith(b, "MTrk", at)) {
            at += 8 + size_t(len); // an unknown chunk is skipped
            continue;
        }
        std::string_view track = b.substr(at + 8, std::min<size_t>(len, b.size() - at - 8));
        lastTick = std::max(lastTick, walkTrack(track, tempi));
        at += 8 + size_t(len);
    }
    if (division & 0x8000) {
        // Time code: frames per second times ticks per frame.
        int fps = -int(int8_t(division >> 8));
        int perFrame = division & 0xff;
        if (fps <= 0 || perFrame <= 0) return -1.f;
        return float(double(lastTick) / double(fps * perFrame));
    }
    double seconds = 0.0;
    uint64_t tick = 0;
    uint32_t tempo = 500000; // 120 beats a minute until told otherwise
    for (auto [change, us] : tempi) {
        if (change >= lastTick) break;
        seconds += double(change - tick) * tempo / 1e6 / division;
        tick = change;
        tempo = us;
    }
    seconds += double(lastTick - tick) * tempo / 1e6 / division;
    return float(seconds);
}

float AudioFileLength::ofBytes(std::string_view b) {
    if (startsWith(b, "RIFF")) return wav(b);
    if (startsWith(b, "OggS")) return ogg(b);
    if (startsWith(b, "MThd")) return midi(b);
    return -1.f;
}

float AudioFileLength::ofFile(const std::string& path) {
    std::string head = readFile(path, false);
    if (startsWith(head, "MThd") && head.size() >= size_t(kHeadBytes + kTailBytes)) head = readFile(path, true);
    return ofBytes(head);
}

} // namespace QuillHost
