/*
 * Generates and processes mono sample buffers: tone and noise create a Signal, the filters and
 * envelopes take one and return the changed copy, and mix, normalise and makeLoop alter theirs in
 * place. Times are in seconds and become sample counts through samples. Randomness comes from one
 * state that each random call advances, so the same state and the same calls give the same sound.
 */
#include "gen/Synth.h"

#include <algorithm>
#include <cmath>

namespace QuillGen {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// An xorshift step. The state must not be 0, which would stay 0 forever. The top 24 bits fit a
// float exactly, so the result is at least 0 and below 1.
float Synth::random() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return float(state_ >> 40) / float(1ULL << 24);
}

Signal Synth::tone(float seconds, float fromHz, float toHz, Wave wave, float vibratoHz, float vibratoSemitones) {
    Signal s(samples(seconds));
    double phase = 0.0;
    const float n = float(std::max<size_t>(1, s.size()));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / n;
        // Glides by equal ratios, as pitch is heard: halfway from 100 to 400 Hz is 200. Both ends
        // must be above 0.
        float f = fromHz * std::pow(toHz / fromHz, t);
        if (vibratoHz > 0.f)
            f *= std::pow(2.f, vibratoSemitones / 12.f * std::sin(2.f * kPi * vibratoHz * float(i) / float(rate_)));
        // Summing the phase keeps the wave unbroken while f changes; only the fraction of a cycle
        // is kept.
        phase += double(f) / double(rate_);
        phase -= std::floor(phase);
        float p = float(phase);
        switch (wave) {
        case Wave::Sine: s[i] = std::sin(2.f * kPi * p); break;
        case Wave::Triangle: s[i] = 4.f * std::fabs(p - 0.5f) - 1.f; break;
        case Wave::Square: s[i] = p < 0.5f ? 1.f : -1.f; break;
        case Wave::Saw: s[i] = 2.f * p - 1.f; break;
        }
    }
    return s;
}

Signal Synth::noise(float seconds) {
    Signal s(samples(seconds));
    for (float& v : s) v = random() * 2.f - 1.f;
    return s;
}

Signal Synth::lowpass(Signal s, float cutoff, int rate) {
    float a = 1.f - std::exp(-2.f * kPi * cutoff / float(rate));
    float y = 0.f;
    for (float& v : s) v = y += a * (v - y);
    return s;
}

Signal Synth::highpass(Signal s, float cutoff, int rate) {
    Signal low = lowpass(s, cutoff, rate);
    for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
    return s;
}

// A two-pole filter with gain 1 at centre; a larger q narrows the band.
Signal Synth::bandpass(Signal s, float centre, float q, int rate) {
    float w = 2.f * kPi * centre / float(rate);
    float alpha = std::sin(w) / (2.f * q);
    float b0 = alpha, b2 = -alpha, a0 = 1.f + alpha, a1 = -2.f * std::cos(w), a2 = 1.f - alpha;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
        float x = v;
        float y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        v = y;
    }
    return s;
}

Signal Synth::pluck(Signal s, float attack, float decay) const {
    size_t a = std::max<size_t>(1, samples(attack));
    // With this k the envelope falls to a thousandth, or -60 dB, decay seconds after the attack.
    float k = std::log(1000.f) / std::max(1.f, decay * float(rate_));
    for (size_t i = 0; i < s.size(); ++i) {
        float env = i < a ? float(i) / float(a) : std::exp(-k * float(i - a));
        s[i] *= env;
    }
    return s;
}

Signal Synth::shape(Signal s, float attack, float release) const {
    size_t a = std::max<size_t>(1, samples(attack)), r = std::max<size_t>(1, samples(release));
    for (size_t i = 0; i < s.size(); ++i) {
        float env = 1.f;
        if (i < a) env = float(i) / float(a);
        // Adding r avoids an unsigned wrap when the release is longer than the signal. Where
        // attack and release overlap, the lower ramp wins.
        if (i + r > s.size()) env = std::min(env, float(s.size() - i) / float(r));
        s[i] *= env;
    }
    return s;
}

Signal Synth::gain(Signal s, float g) {
    for (float& v : s) v *= g;
    return s;
}

void Synth::mix(Signal& a, const Signal& b, float at, float g) const {
    size_t off = samples(at);
    // a grows to fit b, with silence in any gap, and is never shortened.
    if (a.size() < off + b.size()) a.resize(off + b.size(), 0.f);
    for (size_t i = 0; i < b.size(); ++i) a[off + i] += b[i] * g;
}

void Synth::normalise(Signal& s, float peak) {
    float m = 0.f;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Near silence is left alone, which also avoids dividing by 0.
    if (m < 1e-6f) return;
    for (float& v : s) v *= peak / m;
}

void Synth::makeLoop(Signal& s, float crossfade) const {
    // At most half the signal, so head and tail never overlap.
    size_t n = std::min(samples(crossfade), s.size() / 2);
    if (n == 0) return;
    // The tail fades into the head; the tail is then dropped.
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(n);
        // Sample 0 becomes the first tail sample, which used to follow the last one kept, so the
        // wrap has no click.
        s[i] = s[i] * t + s[s.size() - n + i] * (1.f - t);
    }
    s.resize(s.size() - n);
}

} // namespace QuillGen
