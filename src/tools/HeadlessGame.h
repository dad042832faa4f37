#pragma once
// The game itself behind the runner: the resource folder's tables loaded
// once, and for each game a fresh headless host with the battle of the
// level. Saves and battle snapshots go to a private temporary folder (in
// /dev/shm unless TMPDIR is set) that is removed at the end, so a run never
// touches the player's saves and never resumes from a snapshot of an
// earlier run.
//
// Stand-in tables (a scenario's fixtures) are laid over the resource
// folder in a private copy made of links: every file of the resources,
// except where the tables folder has a file of the same path.
#include "game/GameSession.h"
#include "host/DataFolder.h"
#include "tools/SimGame.h"

#include <memory>
#include <string>

namespace QuillTools {

class HeadlessGame : public SimGame {
public:
    HeadlessGame();
    ~HeadlessGame() override;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void prepare(const std::string& resourcesDir, const std::string& tablesDir) override;
    void checkLevel(int level) override;
    std::vector<int> levels() override;
    std::unique_ptr<SimSession> start(int level, unsigned seed) override;
    std::unique_ptr<SimSession> startAtStartScreen(unsigned seed, int unlocked) override;

    const std::string& dataFolder() const { return dataFolder_; }
    // The language the games start in (Chinese unless set).
    void setLanguage(QuillFrameWork::LanguageType language) { language_ = language; }
    // A battle's pooled views made before it opens, as the game makes them
    // (for measuring the game's frames); off, each is made on first need.
    void setViewsMadeAhead(bool ahead) { viewsMadeAhead_ = ahead; }

private:
    QuillFrameWork::LanguageType language_ = QuillFrameWork::LanguageType::CH;
    bool viewsMadeAhead_ = false;
    void makeWorkFolder();
    // The resources with the tables laid over them, in the work folder.
    std::string overlay(const std::string& resourcesDir, const std::string& tablesDir);
    // Empties the data folder, so that each game starts as a first start.
    void clearDataFolder();
    // Options of a game that starts as a first start in the emptied data folder.
    GameSession::Options firstStartOptions(unsigned seed);

    std::string resources_;
    std::string workFolder_;
    std::string dataFolder_;
    std::string previousDataFolder_;
    // Saves are written by the writer thread, as in the game.
    std::unique_ptr<QuillHost::DataFolder::BackgroundWrites> backgroundWrites_;
};

} // namespace QuillTools
