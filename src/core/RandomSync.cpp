#include "core/RandomSync.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <random>

namespace {

constexpr int32_t kLimit = 2147483647;  // 2^31 - 1, never drawn

std::mutex& generatorLock() {
    static std::mutex lock;
    return lock;
}

// The looks' sequence starts from the same seed, moved apart.
constexpr uint32_t kLooksApart = 0x9e3779b9u;

// Created on first use, seeded from the clock unless seed() came first.
std::optional<std::mt19937>& generator() {
    static std::optional<std::mt19937> engine;
    return engine;
}

std::optional<std::mt19937>& looksGenerator() {
    static std::optional<std::mt19937> engine;
    return engine;
}

// The run's seed and the battles begun since it was set.
uint32_t g_runSeed = 0;
uint32_t g_battlesBegun = 0;

void seedBoth(uint32_t value) {
    generator().emplace(value);
    looksGenerator().emplace(value ^ kLooksApart);
}

std::mt19937& ensureGenerator(std::optional<std::mt19937>& (*which)()) {
    if (!which()) {
        auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        g_runSeed = static_cast<uint32_t>(now ^ (now >> 32));
        g_battlesBegun = 0;
        seedBoth(g_runSeed);
    }
    return *which();
}

int32_t drawFrom(std::optional<std::mt19937>& (*which)()) {
    std::lock_guard<std::mutex> guard(generatorLock());
    auto& engine = ensureGenerator(which);
    for (;;) {
        auto draw = static_cast<int32_t>(engine() >> 1);  // 31 bits
        if (draw != kLimit) return draw;
    }
}

// The largest float below `bound`: a double draw close to the bound would
// otherwise round up to it in single precision.
float belowBound(double value, float bound) {
    float f = static_cast<float>(value);
    return f < bound ? f : std::nextafter(bound, -bound);
}

} // namespace

void RandomSync::seed(uint32_t value) {
    std::lock_guard<std::mutex> guard(generatorLock());
    g_runSeed = value;
    g_battlesBegun = 0;
    seedBoth(value);
}

uint32_t RandomSync::beginBattle() {
    std::lock_guard<std::mutex> guard(generatorLock());
    ensureGenerator(&generator);
    // The first battle of a run keeps the run's seed, so a seed given to the
    // runner is the seed of the battle it plays.
    uint32_t battle = g_battlesBegun == 0 ? g_runSeed : std::mt19937(g_runSeed ^ (kLooksApart * g_battlesBegun))();
    ++g_battlesBegun;
    seedBoth(battle);
    return battle;
}

int32_t RandomSync::CCRANDOM() { return drawFrom(&generator); }

int32_t RandomLooks::CCRANDOM() { return drawFrom(&looksGenerator); }

float RandomLooks::CCRANDOM_0_1() { return belowBound(std::ldexp(static_cast<double>(CCRANDOM()), -31), 1.f); }

float RandomSync::CCRANDOM_0_1() {
    return belowBound(std::ldexp(static_cast<double>(CCRANDOM()), -31), 1.f);
}

float RandomSync::CCRANDOM_MINUS1_1() {
    return belowBound(std::ldexp(static_cast<double>(CCRANDOM()), -30) - 1.0, 1.f);
}
