/*
 * Readies a Host for its first scene in steps that GameApp::run calls from top to bottom:
 * registration, the content check, table loading, then the choice of scene. Registration comes
 * first because the content check is given the host and the chosen scene may be one registered
 * here. The two middle steps can stop the start, one through a non-zero exit code and the other
 * through false with an error text. Services are installed through static setters, not stored in
 * the host.
 */
#include "app/GameSetup.h"

#include "app/DemoDesk.h"
#include "game/GameClassRegistration.h"
#include "data/MainData.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"
#include "game/GameScenes.h"
#include "game/ChannelAccountService.h"
#include "game/GameStartServices.h"
#include "game/WindowStartScreen.h"
#include "host/ComponentRegistry.h"
#include "presentation/PostProcessScreenEffects.h"
#include "host/DataFolder.h"
#include "host/Host.h"
#include "host/Resources.h"
#include "host/Templates.h"
#include "host/sdl/SpriteNames.h"
#include "data/DataUtils.h"
#include "platform/EngineBridge.h"
#include "platform/OfflineAccountService.h"
#include "game/lint/ContentCheck.h"

#include <cstdio>
#include <cstdlib>

namespace QuillApp {

using namespace QuillHost;
using QuillFrameWork::Debuger;

void GameSetup::registerAll(Host& host, bool login) {
    registerGameClasses();
    GameScenes::registerWith(host);
    // The real start screen; the headless runner and tests keep their own.
    QuillFrameWork::GameStartServices::setStartScreen(std::make_unique<QuillFrameWork::WindowStartScreen>());
    DemoDesk::registerWith(host);
    // The game draws its screen effects (the headless runner keeps the quiet
    // recorder).
    QuillFrameWork::GameStartServices::setScreenEffects(std::make_unique<QuillFrameWork::PostProcessScreenEffects>());
    // A replay run stops here, so neither the native side nor the account is set by this call.
    if (!login) return;
    // The login through the account service; on the desktop the offline
    // service answers it (the headless runner keeps the instant login).
    QuillFrameWork::EngineBridge::instance().setNativeSide(
        std::make_shared<QuillFrameWork::OfflineAccountService>(DataFolder::instance()));
    QuillFrameWork::GameStartServices::setAccount(std::make_unique<QuillFrameWork::ChannelAccountService>());
}

int GameSetup::refuseBrokenContent(Host& host) {
    QuillLint::ContentCheckOptions options;
    options.spriteProblem = &SpriteNames::problem;
    options.host = &host;
    const std::string& root = Resources::instance().root();
    QuillLint::TableProblems problems = QuillLint::ContentCheck::run(root, QuillFrameWork::DataUtils::Instance(), options);
    int errors = QuillLint::ContentCheck::errorCount(problems);
    if (errors == 0) return 0;
    // Problems that are not errors do not block the start, and they are left out of the printed
    // list even when real errors stand beside them.
    for (const auto& problem : problems) {
        if (!problem.isError()) continue;
        std::fprintf(stderr, "%s\n", QuillLint::ContentCheck::formatted(problem).c_str());
    }
    Debuger::LogError("the content has " + std::to_string(errors) + " errors; the game does not start");
    Debuger::flush();
    std::fprintf(stderr, "quill: the content in %s has %d error%s; fix them (quill-sim lint lists them) and start again.\n",
                 root.c_str(), errors, errors == 1 ? "" : "s");
    return 2;
}

bool GameSetup::loadTables(std::string& error) {
    try {
        // Called for its side effect of loading the tables; the result is dropped. Only a
        // TableLoadError turns into false, and other exceptions pass on to the caller.
        QuillFrameWork::MainData::Instance();
        return true;
    } catch (const QuillFrameWork::TableLoadError& e) {
        error = e.what();
    }
    return false;
}

std::string GameSetup::firstScene(Host& host) {
    // An empty QUILL_SCENE counts as unset, so it opens the usual scene without a warning.
    if (const char* wanted = std::getenv("QUILL_SCENE"); wanted && *wanted) {
        std::string name = wanted;
        if (name == DemoDesk::kSceneName || name == GameScenes::StartScene || name == GameScenes::LoadingScene)
            return name;
        // The path test runs before the template lookup, so exists() is asked only about names
        // that passed it.
        if (Resources::isSafeRelativePath(name) && host.templates().exists("Scenes/" + name)) return name;
        Debuger::LogWarning("QUILL_SCENE names no scene (\"" + name + "\"); opening the usual first scene");
    }
    return kStartScene;
}

} // namespace QuillApp
