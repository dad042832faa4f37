#pragma once
// The views a battle borrows from the pools (card views, faces, skill
// slips, projectiles, hurt marks), made before it starts: a few a frame
// while the screen turns to the battle, the rest when the battle opens.
// Built on first need instead, a card dealt or a face added in play cost a
// template's worth of objects inside one frame, the slowest frames of a
// battle. A battle that needs more still gets them, made then.
#include "presentation/CacheManager.h"

#include <array>

class BattleViewPools {
public:
    struct Reserve {
        int poolIndex;
        int count;
    };
    // The most the shipped levels borrow at once, with some room: 16 card
    // views, 89 faces (piles of life), 83 skill slips, 6 projectiles, 6 hurt
    // marks, 1 boss face.
    static constexpr std::array<Reserve, 6> kReserves{{
        {QuillFrameWork::CacheManager::MainCardProtoIndex, 20},
        {QuillFrameWork::CacheManager::CardProtoIndex, 100},
        {QuillFrameWork::CacheManager::SkillProtoIndex, 96},
        {QuillFrameWork::CacheManager::CardProtoBossIndex, 2},
        {QuillFrameWork::CacheManager::BulletIndex, 8},
        {QuillFrameWork::CacheManager::HurtMarkIndex, 8},
    }};
    // What a frame of the turn to the battle makes at most.
    static constexpr int kMadePerFrame = 8;

    // Makes at most `most` views; true when every reserve is full (or
    // nothing is made ahead).
    static bool warm(int most);
    static void warmAll() { warm(1 << 30); }

    // The game makes its views ahead. A run without frames to keep smooth
    // (the headless runner) turns that off: each view is then made on first
    // need, as a battle that outgrows the reserve does anyway, and a battle
    // no longer builds the 200-odd views a game mostly leaves unused.
    static void setMadeAhead(bool ahead) { madeAhead_ = ahead; }
    static bool madeAhead() { return madeAhead_; }

private:
    static inline bool madeAhead_ = true;
};
