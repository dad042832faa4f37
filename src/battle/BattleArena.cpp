#include "battle/BattleArena.h"

void BattleArena::clear() {
    // Taken out first, so an object made during the teardown is freed too
    // rather than left in a half-cleared list.
    while (!items_.empty()) {
        auto items = std::move(items_);
        items_.clear();
        while (!items.empty()) items.pop_back();
    }
}
