#pragma once
// One dust speck of the film: shown at a random place (more often near the
// middle), hidden again after 3 or 4 of its slow updates.
#include "host/WeakRef.h"
#include "presentation/FilmRandom.h"

namespace QuillHost {
class SceneObject;
}

namespace QuillFrameWork {

enum class DustState { Prepare = 0, Show = 1 };

class DustObject {
public:
    explicit DustObject(QuillHost::SceneObject* image);
    void show(FilmRandom& random, float screenWidth);
    void hide();
    void update(int stepFrames);

    int interval = 3;
    int frame = 1;
    int currentDelay = 0;
    int delay = 0;
    QuillHost::WeakRef<QuillHost::SceneObject> img;
    DustState _state = DustState::Prepare;

    // A coordinate from the screen's centre: (w / 2) d |d| for a random d in [-1, 1).
    static float placement(FilmRandom& random, float screenWidth);
};

} // namespace QuillFrameWork
