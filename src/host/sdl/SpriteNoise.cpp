/*
 * Turns a seed into repeatable random numbers in two separate ways. Sequence draws advance state_,
 * so their order matters, while lattice noise hashes seed_ with the coordinates and gives the same
 * value however many draws came before.
 */
#include "host/sdl/SpriteNoise.h"

#include <cmath>

namespace QuillHost {

namespace {
uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
float smooth(float t) { return t * t * (3.f - 2.f * t); }
} // namespace

uint64_t SpriteNoise::seedOf(std::string_view text) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return mix(h);
}

uint64_t SpriteNoise::next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    return mix(state_);
}

// The top 24 bits fit a float exactly, so the result cannot round up to 1.
float SpriteNoise::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

float SpriteNoise::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

int SpriteNoise::rangeInt(int lo, int hi) {
    // An empty or single-value range returns without a draw, leaving the sequence where it was.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

float SpriteNoise::lattice(int x, int y) const {
    uint64_t h = mix(seed_ ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9e3779b1ULL) ^
                     (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32));
    return static_cast<float>(h >> 40) / static_cast<float>(1ULL << 24);
}

float SpriteNoise::value(float x, float y) const {
    // Floor, not truncation, keeps the fractions in 0..1 for negative coordinates too.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    float a = lattice(ix, iy), b = lattice(ix + 1, iy);
    float c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float SpriteNoise::fractal(float x, float y, int octaves) const {
    float sum = 0.f, amp = 1.f, total = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x, y) * amp;
        total += amp;
        amp *= 0.5f;
        x = x * 2.03f + 11.7f;
        y = y * 2.03f + 3.1f;
    }
    // Dividing by the summed weights keeps the range: three octaves weigh 1, 0.5 and 0.25, total
    // 1.75. No octaves give 0.
    return total > 0.f ? sum / total : 0.f;
}

} // namespace QuillHost
