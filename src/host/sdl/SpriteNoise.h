#pragma once
// Deterministic noise for the generated paper sprites: the same name gives
// the same numbers on every machine and every run, so a card always looks
// the same. Nothing here touches the game's random source.
#include <cstdint>
#include <string_view>

namespace QuillHost {

class SpriteNoise {
public:
    explicit SpriteNoise(uint64_t seed) : seed_(seed), state_(seed) {}
    // A seed from a text (FNV-1a, then mixed).
    static uint64_t seedOf(std::string_view text);

    uint64_t seed() const { return seed_; }
    // Sequence draws.
    uint64_t next();
    float uniform();                  // [0, 1)
    float range(float lo, float hi);  // [lo, hi)
    int rangeInt(int lo, int hi);     // lo..hi inclusive

    // Smooth value noise in [0, 1]; one unit is one lattice cell.
    float value(float x, float y) const;
    // Sum of octaves, in [0, 1].
    float fractal(float x, float y, int octaves) const;
    // One-dimensional value noise in [0, 1] (an edge's tear profile).
    float line(float t) const { return value(t, 17.31f); }
    // A hash of a lattice point in [0, 1).
    float lattice(int x, int y) const;

private:
    uint64_t seed_;
    uint64_t state_;
};

} // namespace QuillHost
