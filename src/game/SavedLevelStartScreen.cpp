/*
 * Starts a battle at once instead of showing a menu, at the saved level.
 */
#include "game/SavedLevelStartScreen.h"

#include "data/MainData.h"
#include "core/Debuger.h"
#include "game/GameStart.h"

#include <algorithm>

namespace QuillFrameWork {

int SavedLevelStartScreen::savedLevel() {
    // A saved 0 gives level 1, and a value above maxLevel gives maxLevel.
    return std::clamp(MainData::Instance().configData.save_level, 1, GameStart::maxLevel);
}

void SavedLevelStartScreen::open(GameStart& flow, QuillHost::Camera*) {
    int level = savedLevel();
    Debuger::Log("start screen: level " + std::to_string(level));
    flow.tryEnterBattle(level, false);
}

} // namespace QuillFrameWork
