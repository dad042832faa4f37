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

// Created on first use, seeded from the clock unless seed() came first.
std::optional<std::mt19937>& generator() {
    static std::optional<std::mt19937> engine;
    return engine;
}

std::mt19937& ensureGenerator() {
    auto& engine = generator();
    if (!engine) {
        auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        engine.emplace(static_cast<uint32_t>(now ^ (now >> 32)));
    }
    return *engine;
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
    generator().emplace(value);
}

int32_t RandomSync::CCRANDOM() {
    std::lock_guard<std::mutex> guard(generatorLock());
    auto& engine = ensureGenerator();
    for (;;) {
        auto draw = static_cast<int32_t>(engine() >> 1);  // 31 bits
        if (draw != kLimit) return draw;
    }
}

float RandomSync::CCRANDOM_0_1() {
    return belowBound(std::ldexp(static_cast<double>(CCRANDOM()), -31), 1.f);
}

float RandomSync::CCRANDOM_MINUS1_1() {
    return belowBound(std::ldexp(static_cast<double>(CCRANDOM()), -30) - 1.0, 1.f);
}
