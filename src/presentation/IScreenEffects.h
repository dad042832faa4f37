#pragma once
// What the game flow and the battle screen ask of the screen-effect manager:
// the scene's volume, its frame step, the effects of the post-processing
// table by row, and the set values of the lasting effects (the HP effect).
#include "core/GameVocabulary.h"

namespace QuillHost {
class SceneObject;
}

namespace QuillFrameWork {

class IScreenEffects {
public:
    virtual ~IScreenEffects() = default;

    // The object that carries the scene's post-processing volume (none: no volume).
    virtual void setVolume(QuillHost::SceneObject* volume) = 0;
    virtual void start() = 0;
    virtual void update(float dt) = 0;
    virtual void stop() = 0;
    // Starts the effect of a row of the post-processing table (0: none).
    virtual void addPostObject(int rowId) = 0;
    // Sets a lasting effect to a value (the HP effect: 1 healthy .. 5 none).
    virtual void changePostProcess(PostProcessType type, int value) = 0;
};

} // namespace QuillFrameWork
