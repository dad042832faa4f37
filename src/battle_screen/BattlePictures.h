#pragma once
// Every picture a battle may show, as sprites to draw while its opening
// screen shows: each card's picture and held picture (and the mirrored form
// where a hand or the left eye shows it), the boss's, and the dialogue
// portraits. Drawn on first use instead, a picture came late under load
// (the boss stood as a blank for many seconds).
#include "host/Backend.h"

#include <vector>

namespace QuillHost {
class Host;
}

class BattlePictures {
public:
    // The picture rectangles of the card face, the boss's face and the
    // dialogue portrait (their templates' "pic" parts).
    static constexpr float kCardWidth = 120.f, kCardHeight = 104.f;
    static constexpr float kBossWidth = 150.f, kBossHeight = 124.8f;
    static constexpr float kPortraitWidth = 100.f, kPortraitHeight = 130.f;

    // From the loaded tables and the card animation sets; each sprite once.
    static std::vector<QuillHost::SpriteOrder> all();
    // Reads every animation set and hands the sprites to the host's
    // backend, if it draws.
    static void prepare(QuillHost::Host& host);
};
