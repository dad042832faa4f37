#pragma once
// The desktop game from start to end: the window, the host, the first
// scene, the frame loop. Without a display it says so and points to the
// headless runner.
#include <string>

namespace QuillApp {

class GameApp {
public:
    // The process's exit code: 0 after a normal end, 1 when a test hook
    // failed, 2 when the game could not start.
    static int run();
    // What the player reads when no window can be opened.
    static std::string noDisplayMessage(const std::string& reason);

private:
    // Says which table (file, line, column, cell) stopped the start; exit code 2.
    static int tablesUnusable(const std::string& error);
    static void useReplayFolder();
};

} // namespace QuillApp
