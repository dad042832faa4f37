#pragma once
// The game's random source. Everything random draws from it, so a seed
// makes a run repeatable: tests and quill-sim seed it, the game seeds it from
// the clock on first use. The CC and WD names are the same draws.
//
// Two sequences from the one seed: RandomSync for what decides the game
// (cards dealt, loot, skills), RandomLooks for what only looks random (sound
// variants, effect and label angles, the room's idle motions). The looks draw
// as time passes, so a player who waits longer would otherwise shift every
// later deal; apart, a battle's draws follow from the seed and the moves alone.
#include <cstdint>

class RandomSync {
public:
    // Restarts the sequence from the seed.
    static void seed(uint32_t value);
    // A battle begins: both sequences restart from a seed made of the last
    // seed() (or the clock's) and how many battles began since, so what
    // came before (the start screen, the menus) shifts none of its draws,
    // while a second battle of the same run still deals differently.
    // Returns the battle's seed.
    static uint32_t beginBattle();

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

class RandomLooks {
public:
    // A non-negative integer below 2^31 - 1.
    static int32_t CCRANDOM();
    // A float in [0, 1).
    static float CCRANDOM_0_1();
};
