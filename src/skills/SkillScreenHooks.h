#pragma once
// What skills and the boss ask of the battle screen beyond the table: the
// ending a skill chose, the next desk, the dealer and its pool. The screen
// grows these with the level flow; until it offers one, the call falls back
// to what can be done without it (the pool lists are the dealer's own).
#include "battle/DealCardObject.h"
#include "battle/ScreenHooks.h"
#include "battle_screen/FightUI.h"

namespace SkillScreenHooks {

// Records the ending a skill chose; false when the screen cannot hold it.
template <class Screen = FightUI>
bool setEndGameCardSkillValue(Screen* screen, int value) {
    if constexpr (requires(Screen& s) { s.endGameCardSkillValue = value; }) {
        if (!screen) return false;
        screen->endGameCardSkillValue = value;
        return true;
    } else {
        (void)screen;
        (void)value;
        return false;
    }
}

// The battle's dealer, or none.
template <class Screen = FightUI>
DealCardObject* dealer(Screen* screen) {
    if constexpr (requires(Screen& s) { s.getDealCardObject(); }) {
        return screen ? screen->getDealCardObject() : nullptr;
    } else if constexpr (requires(Screen& s) { &*s.dealCardObject; }) {
        return screen && screen->dealCardObject ? &*screen->dealCardObject : nullptr;
    } else {
        (void)screen;
        return nullptr;
    }
}

// Empties the dealing pool.
template <class Screen = FightUI>
void clearCardPool(Screen* screen) {
    if constexpr (requires(Screen& s) { s.clearCardPool(); }) {
        if (screen) {
            screen->clearCardPool();
            return;
        }
    }
    if (DealCardObject* dealing = dealer(screen)) {
        dealing->clearCardPool();
        return;
    }
    DealCardObject::currentLoopList.clear();
    DealCardObject::currentEnemyList.clear();
}

} // namespace SkillScreenHooks
