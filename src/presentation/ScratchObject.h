#pragma once
// One scratch of the film: appears at a random height and slides down the
// screen through its short life (PrepareShow, Show, ShowOver), then hides.
#include "host/WeakRef.h"
#include "presentation/FilmRandom.h"

namespace QuillHost {
class SceneObject;
}

namespace QuillFrameWork {

enum class ScratchState { Prepare = 0, PrepareShow = 1, Show = 2, ShowOver = 3 };

class ScratchObject {
public:
    explicit ScratchObject(QuillHost::SceneObject* image);
    void show(FilmRandom& random, float screenWidth, float screenHeight);
    void hide();
    void update(FilmRandom& random, int stepFrames);

    int interval = 3;
    int frame = 1;
    int currentDelay = 0;
    int delay = 0;
    float speed = 0.f;
    float offsetY = 0.f;
    float x = 0.f;
    QuillHost::WeakRef<QuillHost::SceneObject> img;
    ScratchState _state = ScratchState::Prepare;

private:
    void place();
};

} // namespace QuillFrameWork
