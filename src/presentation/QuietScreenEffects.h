#pragma once
// The screen-effect manager while the game has none: it draws nothing and
// remembers what it was asked, so checks and the headless runner can read it.
#include "presentation/IScreenEffects.h"

#include <map>
#include <vector>

namespace QuillFrameWork {

class QuietScreenEffects : public IScreenEffects {
public:
    void setVolume(QuillHost::SceneObject* volume) override { this->volume = volume; }
    void start() override { running = true; }
    void update(float) override {}
    void stop() override { running = false; }
    void addPostObject(int rowId) override;
    void changePostProcess(PostProcessType type, int value) override { values[type] = value; }

    QuillHost::SceneObject* volume = nullptr;
    bool running = false;
    // The rows started, oldest first (the last few hundred).
    std::vector<int> startedRows;
    std::map<PostProcessType, int> values;
};

} // namespace QuillFrameWork
