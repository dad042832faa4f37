#include "app/GameApp.h"

#include "app/AppOptions.h"
#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "battle_screen/BattleRecorder.h"
#include "battle_screen/BattleReplay.h"
#include "game/ReplayPlayer.h"
#include "host/AppServices.h"
#include "host/DataFolder.h"
#include "host/Host.h"
#include "host/sdl/SdlBackend.h"
#include "core/Debuger.h"
#include "core/RandomSync.h"
#include "data/TableLoadError.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace QuillApp {

using namespace QuillHost;
using QuillFrameWork::Debuger;

std::string GameApp::noDisplayMessage(const std::string& reason) {
    return "quill: the game window cannot be opened (" + reason +
           ").\n"
           "quill is the desktop game and needs a graphical session (X11 or Wayland).\n"
           "Without a display, use the headless runner quill-sim instead, for example\n"
           "  quill-sim lint      checks the content tables\n"
           "  quill-sim --help    lists everything it can do\n";
}

int GameApp::tablesUnusable(const std::string& error) {
    Debuger::LogError("a content table cannot be used: " + error);
    Debuger::flush();
    std::fprintf(stderr,
                 "quill: a content table cannot be used:\n  %s\n"
                 "Fix the table (quill-sim lint checks them all) and start again.\n",
                 error.c_str());
    return 2;
}

// A replay is shown in a folder of its own below the data folder, emptied
// first: it must neither touch the player's saves nor resume a snapshot.
void GameApp::useReplayFolder() {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(DataFolder::defaultPath()) / "replay-run";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) fs::remove(entry.path(), error);
    DataFolder::instance().setPath(folder.string());
}

int GameApp::run() {
    FrameLoop::secondsSinceProcessStart();
    Debuger::Log("Quill " + AppServices::version() + " starting");
    AppOptions options = AppOptions::fromEnvironment();
    std::optional<BattleReplay> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = BattleReplay::load(options.replay, error);
        if (replay && replay->resumed) error = options.replay + ": the battle was resumed from a snapshot; its start is not in the replay";
        if (!replay || !error.empty()) {
            std::fprintf(stderr, "quill: the replay cannot be shown: %s\n", error.c_str());
            return 2;
        }
        options.fixedStep = true;
        options.seed = replay->seed;
        useReplayFolder();
    }
    // Every battle is kept as a replay in the data folder.
    BattleRecorder::setWritesFiles(true);
    // Saves go to disk on the writer thread; every one is on disk before we return.
    DataFolder::BackgroundWrites backgroundWrites(DataFolder::instance());

    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        std::string error;
        script = InputScript::load(options.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "quill: the input script cannot be used: %s\n", error.c_str());
            return 2;
        }
        // A script is replayed the same way every time.
        options.fixedStep = true;
    }

    SdlBackendOptions bo;
    bo.windowWidth = options.windowWidth;
    bo.windowHeight = options.windowHeight;
    bo.fullScreen = options.fullScreen;
    bo.software = options.softwareRenderer;
    bo.openGl = options.openGl;
    // Sprites are made off the game thread; a screenshot frame waits for them.
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(bo, error);
    if (!backend) {
        Debuger::LogError("no window: " + error);
        std::fputs(noDisplayMessage(error).c_str(), stderr);
        return 2;
    }
    Debuger::Log("window open " + std::to_string(int(FrameLoop::secondsSinceProcessStart() * 1000.0)) + " ms after start");

    int code = 0;
    {
        Host host(backend.get());
        AppServices::instance().setTargetFrameRate(60);
        if (options.seed) RandomSync::seed(*options.seed);
        try {
            GameSetup::registerAll(host, !replay);
        } catch (const std::logic_error& e) {
            // A class name registered twice: a build fault, not a content one.
            Debuger::LogError(e.what());
            Debuger::flush();
            std::fprintf(stderr, "quill: %s\n", e.what());
            return 2;
        }
        if (int refused = GameSetup::refuseBrokenContent(host)) return refused;
        std::string tableError;
        if (!GameSetup::loadTables(tableError)) return tablesUnusable(tableError);
        try {
            std::string first = GameSetup::firstScene(host);
            host.loadScene(first);
            Debuger::Log("scene " + first + " built " +
                         std::to_string(int(FrameLoop::secondsSinceProcessStart() * 1000.0)) + " ms after start");
            FrameLoop loop(host, *backend, options, std::move(script));
            if (replay) loop.showReplay(std::make_unique<ReplayPlayer>(std::move(*replay)));
            code = loop.run();
        } catch (const QuillFrameWork::TableLoadError& e) {
            // Text tables load when first read, so this can come later.
            return tablesUnusable(e.what());
        }
    }
    Debuger::Log("Quill ends");
    Debuger::flush();
    return code;
}

} // namespace QuillApp
