#pragma once
// The film's own random source: grain, dust and scratches are looks, so
// they must not draw from the game's seeded source (a seeded run would deal
// other cards with the film on than without it).
#include <cstdint>
#include <random>

namespace QuillFrameWork {

class FilmRandom {
public:
    explicit FilmRandom(uint32_t seed = 20261225u) : engine_(seed) {}
    // A whole number in [low, high].
    int range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    // A float in [0, 1].
    float unit() { return std::uniform_real_distribution<float>(0.f, 1.f)(engine_); }

private:
    std::minstd_rand engine_;
};

} // namespace QuillFrameWork
