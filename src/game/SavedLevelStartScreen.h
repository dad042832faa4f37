#pragma once
// The start screen while the game has none: it enters the highest level the
// player has reached (save_level of the settings, within 1..maxLevel).
#include "game/IStartScreen.h"

namespace QuillFrameWork {

class SavedLevelStartScreen : public IStartScreen {
public:
    void open(GameStart& flow, QuillHost::Camera* camera) override;
    static int savedLevel();
};

} // namespace QuillFrameWork
