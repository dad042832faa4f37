/*
 * Runs the real game headless, on tables and a data folder chosen for the run. prepare comes
 * first: it makes the private work folder, points the process-wide Resources and DataFolder at
 * their places and loads the tables into MainData, from which checkLevel and levels then read. The
 * two start methods empty the data folder, build a GameSession and hand it out wrapped as a
 * SimSession. Since that folder is shared, starting a game removes the files of the one before.
 * The destructor puts the previous data folder back and deletes the work folder.
 */
#include "tools/HeadlessGame.h"

#include "game/GameSession.h"
#include "game/GameStartServices.h"
#include "game/WindowStartScreen.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TableLoadError.h"
#include "data/TextLib.h"
#include "host/DataFolder.h"
#include "host/Resources.h"
#include "tools/GameSimSession.h"
#include "tools/SimInputError.h"
#include "tools/SimSession.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace QuillTools {
namespace {

namespace fs = std::filesystem;
using QuillFrameWork::MainData;

// The plain pointer is taken first because game is given away in the same call. The lambdas own
// nothing, so they may be called only while the GameSession lives.
std::unique_ptr<SimSession> simSessionOf(std::shared_ptr<GameSession> game) {
    GameSession* raw = game.get();
    return std::make_unique<GameSimSession>(raw->host(), raw->backend(), [raw] { raw->step(); }, std::move(game),
                                            [raw] { return raw->battleResult(); });
}

// MainData goes together with the parsed tables and texts, so the next MainData::Instance() builds
// itself from the current resource root instead of answering with the old content.
void forgetLoadedTables() {
    QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
    QuillFrameWork::TextLib::Instance().ReleaseCSVs();
    MainData::DestroyInstance();
}

// Links every entry of base into dest, except that an entry of over of the
// same name wins; folders that both hold are merged the same way.
void linkMerged(const fs::path& base, const fs::path& over, const fs::path& dest) {
    fs::create_directories(dest);
    // Keyed by entry name: first is the path in base, second the path in over, and an empty path
    // means that side has no such entry.
    std::map<std::string, std::pair<fs::path, fs::path>> entries;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(base, ec)) entries[e.path().filename().string()].first = e.path();
    if (!over.empty())
        for (const auto& e : fs::directory_iterator(over, ec)) entries[e.path().filename().string()].second = e.path();
    for (const auto& [name, paths] : entries) {
        const auto& [fromBase, fromOver] = paths;
        // Only a folder held by both sides becomes a real folder. If both have Data/Parm and over
        // brings just a.csv, Data and Parm are made anew, a.csv links to over and b.csv to base; a
        // folder on one side only is a single link.
        if (!fromBase.empty() && !fromOver.empty() && fs::is_directory(fromBase) && fs::is_directory(fromOver))
            linkMerged(fromBase, fromOver, dest / name);
        else
            fs::create_symlink(fs::absolute(fromOver.empty() ? fromBase : fromOver), dest / name);
    }
}

// Where the work folder goes: TMPDIR when set, else the system's memory
// folder where there is one (the folder is thrown away at the end, and its
// files are written and removed without waiting for a disk that others keep
// busy), else the temporary folder.
fs::path workFolderBase() {
    std::error_code ec;
    const char* tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. Making entries in a folder takes both write and search
    // permission, hence the two access bits.
    if ((!tmpdir || !*tmpdir) && fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    fs::path base = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : base;
}

} // namespace

HeadlessGame::HeadlessGame() = default;

HeadlessGame::~HeadlessGame() {
    // An empty workFolder_ means makeWorkFolder never got as far as making a folder, so there is
    // no earlier path to put back.
    if (workFolder_.empty()) return;
    // The background writer is let go before the path changes and the folder is deleted, while the
    // folder it was set up for still exists.
    backgroundWrites_.reset();
    QuillHost::DataFolder::instance().setDurable(true);
    QuillHost::DataFolder::instance().setPath(previousDataFolder_);
    std::error_code ec;
    // The error code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(workFolder_, ec);
}

void HeadlessGame::makeWorkFolder() {
    // A second prepare keeps the first folder; otherwise previousDataFolder_ would be overwritten
    // with our own path.
    if (!workFolder_.empty()) return;
    fs::path base = workFolderBase();
    std::string pattern = (base / "quill-sim-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a
    // null character.
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary data folder in " + base.string());
    workFolder_ = name.data();
    dataFolder_ = (fs::path(workFolder_) / "data").string();
    fs::create_directories(dataFolder_);
    previousDataFolder_ = QuillHost::DataFolder::instance().path();
    QuillHost::DataFolder::instance().setPath(dataFolder_);
    // The folder goes at the end of the run: nothing in it needs to wait for the disk.
    QuillHost::DataFolder::instance().setDurable(false);
    backgroundWrites_ = std::make_unique<QuillHost::DataFolder::BackgroundWrites>(QuillHost::DataFolder::instance());
}

void HeadlessGame::clearDataFolder() {
    // Writes still waiting from an earlier game are flushed first, so that they do not turn up in
    // the folder after it was emptied.
    QuillHost::DataFolder::instance().flush();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataFolder_, ec)) fs::remove_all(entry.path(), ec);
}

std::string HeadlessGame::overlay(const std::string& resourcesDir, const std::string& tablesDir) {
    std::error_code ec;
    if (!fs::is_directory(tablesDir, ec)) throw SimInputError("there is no tables folder " + tablesDir);
    if (!fs::is_directory(fs::path(tablesDir) / "Data", ec))
        throw SimInputError(tablesDir + " holds no tables: it has no Data folder (Data/Parm, Data/Text)");
    fs::path merged = fs::path(workFolder_) / "resources";
    // A merge left by an earlier prepare would make create_symlink fail on names that exist.
    // remove_all deletes the links themselves and does not follow them into the resources.
    fs::remove_all(merged, ec);
    try {
        linkMerged(resourcesDir, tablesDir, merged);
    } catch (const fs::filesystem_error& e) {
        throw SimInputError("the tables of " + tablesDir + " cannot be laid over " + resourcesDir + ": " + e.what());
    }
    return merged.string();
}

// Both folder checks stand before anything is made or changed, so a wrong path leaves the current
// state as it was. Wrong input is reported as SimInputError, which callers can tell from a failure
// of the game.
void HeadlessGame::prepare(const std::string& resourcesDir, const std::string& tablesDir) {
    std::error_code ec;
    if (!fs::is_directory(resourcesDir, ec)) throw SimInputError("there is no resource folder " + resourcesDir);
    if (!fs::is_directory(fs::path(resourcesDir) / "Data" / "Parm", ec))
        throw SimInputError(resourcesDir + " is not a resource folder: it has no Data/Parm tables");
    makeWorkFolder();
    // This text is for messages only; the path really used is the root set on the next line.
    resources_ = tablesDir.empty() ? resourcesDir : tablesDir + " over " + resourcesDir;
    QuillHost::Resources::instance().setRoot(tablesDir.empty() ? resourcesDir : overlay(resourcesDir, tablesDir));
    forgetLoadedTables();
    try {
        // The first Instance() call loads the tables, so a broken table shows up here and not in
        // the middle of a game.
        MainData::Instance();
    } catch (const QuillFrameWork::TableLoadError& e) {
        // What was loaded before the error is dropped, so that no later call works on half the
        // tables.
        forgetLoadedTables();
        throw SimInputError("the tables of " + resources_ + " cannot be loaded: " + e.what());
    }
}

void HeadlessGame::checkLevel(int level) {
    const auto* desks = MainData::Instance().findLevelDesks(level);
    if (desks && !desks->empty()) return;
    std::string levels;
    for (const auto& [id, rows] : MainData::Instance().deskDatasByLevel)
        if (!rows.empty()) levels += (levels.empty() ? "" : ", ") + std::to_string(id);
    throw SimInputError("level " + std::to_string(level) + " has no desk events in " + resources_ +
                        (levels.empty() ? std::string(" (it has no levels)") : " (levels: " + levels + ")"));
}

std::vector<int> HeadlessGame::levels() {
    std::vector<int> out;
    // Levels without rows are left out, just as checkLevel refuses them.
    for (const auto& [id, rows] : MainData::Instance().deskDatasByLevel)
        if (!rows.empty()) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
}

GameSession::Options HeadlessGame::firstStartOptions(unsigned seed) {
    clearDataFolder();
    GameSession::Options options;
    // Taken from Resources and not from resources_, so a game on overlaid tables gets the merged
    // folder.
    options.resources = QuillHost::Resources::instance().root();
    options.dataDir = dataFolder_;
    options.seed = seed;
    options.language = language_;
    options.viewsMadeAhead = viewsMadeAhead_;
    return options;
}

std::unique_ptr<SimSession> HeadlessGame::start(int level, unsigned seed) {
    auto game = std::make_shared<GameSession>(firstStartOptions(seed));
    if (!game->enterLevel(level))
        throw std::runtime_error("the battle screen of level " + std::to_string(level) + " did not start");
    return simSessionOf(std::move(game));
}

std::unique_ptr<SimSession> HeadlessGame::startAtStartScreen(unsigned seed, int unlocked) {
    GameSession::Options options = firstStartOptions(seed);
    // The start screen is installed through a hook in the options, so it has to be set before the
    // GameSession is built from them.
    options.beforeStartUp = [] {
        QuillFrameWork::GameStartServices::setStartScreen(std::make_unique<QuillFrameWork::WindowStartScreen>());
    };
    auto game = std::make_shared<GameSession>(options);
    // The start screen reads the unlocked nights once its cover has faded.
    QuillFrameWork::MainData::Instance().configData.save_level = unlocked;
    return simSessionOf(std::move(game));
}

} // namespace QuillTools
