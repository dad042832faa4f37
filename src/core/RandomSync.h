#pragma once
// The game's one random source. Everything random draws from it, so a seed
// makes a run repeatable: tests and quill-sim seed it, the game seeds it from
// the clock on first use. The CC and WD names are the same draws.
#include <cstdint>

class RandomSync {
public:
    // Restarts the sequence from the seed.
    static void seed(uint32_t value);

    // A non-negative integer below 2^31 - 1.
    static int32_t CCRANDOM();
    static int32_t WDRANDOM() { return CCRANDOM(); }
    // A float in [0, 1).
    static float CCRANDOM_0_1();
    static float WDRANDOM_0_1() { return CCRANDOM_0_1(); }
    // A float in [-1, 1).
    static float CCRANDOM_MINUS1_1();
    static float WDRANDOM_MINUS1_1() { return CCRANDOM_MINUS1_1(); }
};
