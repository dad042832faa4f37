#pragma once
// The seam between main() and the game: what is registered before the
// first scene, and which scene opens. The flow controller takes over by
// shipping the template "Scenes/Start" (its scene, with the "GameStart"
// object); until then the demo desk opens. main() does not change.
#include <string>

namespace QuillHost {
class Host;
}

namespace QuillApp {

class GameSetup {
public:
    static constexpr const char* kStartScene = "Start";

    // Component kinds of every game folder and the scenes main() may open.
    static void registerAll(QuillHost::Host& host);
    // $QUILL_SCENE when it names a known scene (tests), else "Start" when
    // its template exists, else the demo desk.
    static std::string firstScene(QuillHost::Host& host);
};

} // namespace QuillApp
