#pragma once
// The seam between main() and the game: what is registered before the
// first scene, and which scene opens. The game opens on "Start" (built in
// code: the interface canvas and the flow controller "GameStart"); the
// demo desk stays reachable through $QUILL_SCENE.
#include <string>

namespace QuillHost {
class Host;
}

namespace QuillApp {

class GameSetup {
public:
    static constexpr const char* kStartScene = "Start";

    // Component kinds and classes of every game folder and the scenes
    // main() may open. Without login the instant stand-in logs in (a
    // replay is watched, not played).
    static void registerAll(QuillHost::Host& host, bool login = true);
    // Runs the content check over the resources; on any error prints each
    // as file:line:column on stderr and answers the exit code 2, else 0.
    static int refuseBrokenContent(QuillHost::Host& host);
    // Loads the content tables before anything is drawn; false with `error`
    // (the table's file, line, column and cell) when one cannot be used.
    static bool loadTables(std::string& error);
    // $QUILL_SCENE when it names a known scene (tests), else "Start".
    static std::string firstScene(QuillHost::Host& host);
};

} // namespace QuillApp
