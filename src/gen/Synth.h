#pragma once
// A tiny synthesiser for the game's sound effects: oscillators, noise,
// filters, envelopes and mixing on plain sample buffers. Deterministic:
// the same recipe and seed give the same samples everywhere.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace QuillGen {

using Signal = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

class Synth {
public:
    Synth(int sampleRate, uint64_t seed) : rate_(sampleRate), state_(seed * 2654435761ULL + 1) {}

    int rate() const { return rate_; }
    size_t samples(float seconds) const { return size_t(seconds * float(rate_) + 0.5f); }
    float random();                 // [0, 1)
    float random(float lo, float hi) { return lo + (hi - lo) * random(); }

    // A tone gliding exponentially from one frequency to another, with an
    // optional vibrato (depth in semitones).
    Signal tone(float seconds, float fromHz, float toHz, Wave wave = Wave::Sine, float vibratoHz = 0.f,
                float vibratoSemitones = 0.f);
    Signal noise(float seconds);
    Signal silence(float seconds) { return Signal(samples(seconds), 0.f); }

    // Filters (one pole for low and high, a biquad for band).
    static Signal lowpass(Signal s, float cutoffHz, int rate);
    static Signal highpass(Signal s, float cutoffHz, int rate);
    static Signal bandpass(Signal s, float centreHz, float q, int rate);
    Signal lowpass(Signal s, float hz) const { return lowpass(std::move(s), hz, rate_); }
    Signal highpass(Signal s, float hz) const { return highpass(std::move(s), hz, rate_); }
    Signal bandpass(Signal s, float hz, float q) const { return bandpass(std::move(s), hz, q, rate_); }

    // Envelopes: a linear attack then an exponential fall to -60 dB by `decay`.
    Signal pluck(Signal s, float attack, float decay) const;
    // Attack, hold at full, release, all linear.
    Signal shape(Signal s, float attack, float release) const;
    static Signal gain(Signal s, float g);

    // Adds b into a at an offset (a grows as needed).
    void mix(Signal& a, const Signal& b, float atSeconds, float g = 1.f) const;
    // Scales to a peak; a silent signal stays silent.
    static void normalise(Signal& s, float peak);
    // Blends the end into the start so the sound loops without a click.
    void makeLoop(Signal& s, float crossfadeSeconds) const;

private:
    int rate_;
    uint64_t state_;
};

} // namespace QuillGen
