#pragma once
// The game's screen-effect manager behind the game flow's interface: the
// scene's volume goes to the one-shot effects (PostProcessingManager), rows
// of the post-processing table start them, and the lasting effects (the
// heart's) are changed through PostProcessEvent, which the volume's
// PostProcessManager listens to.
#include "presentation/IScreenEffects.h"

namespace QuillFrameWork {

class PostProcessScreenEffects : public IScreenEffects {
public:
    void setVolume(QuillHost::SceneObject* volume) override;
    void start() override;
    void update(float dt) override;
    void stop() override;
    void addPostObject(int rowId) override;
    void changePostProcess(PostProcessType type, int value) override;

private:
    bool running_ = false;
};

} // namespace QuillFrameWork
