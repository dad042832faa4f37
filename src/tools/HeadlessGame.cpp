#include "tools/HeadlessGame.h"

#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TableLoadError.h"
#include "data/TextLib.h"
#include "host/DataFolder.h"
#include "host/Resources.h"
#include "tools/SimInputError.h"
#include "tools/SimSession.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace QuillTools {
namespace {

namespace fs = std::filesystem;
using QuillFrameWork::MainData;

void forgetLoadedTables() {
    QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
    QuillFrameWork::TextLib::Instance().ReleaseCSVs();
    MainData::DestroyInstance();
}

} // namespace

HeadlessGame::HeadlessGame() = default;

HeadlessGame::~HeadlessGame() {
    if (dataFolder_.empty()) return;
    std::error_code ec;
    fs::remove_all(dataFolder_, ec);
    QuillHost::DataFolder::instance().setPath(previousDataFolder_);
}

void HeadlessGame::makePrivateDataFolder() {
    if (!dataFolder_.empty()) return;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "quill-sim-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary data folder in " + base.string());
    dataFolder_ = name.data();
    previousDataFolder_ = QuillHost::DataFolder::instance().path();
    QuillHost::DataFolder::instance().setPath(dataFolder_);
}

void HeadlessGame::clearDataFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataFolder_, ec)) fs::remove_all(entry.path(), ec);
}

void HeadlessGame::prepare(const std::string& resourcesDir) {
    std::error_code ec;
    if (!fs::is_directory(resourcesDir, ec)) throw SimInputError("there is no resource folder " + resourcesDir);
    if (!fs::is_directory(fs::path(resourcesDir) / "Data" / "Parm", ec))
        throw SimInputError(resourcesDir + " is not a resource folder: it has no Data/Parm tables");
    resources_ = resourcesDir;
    QuillHost::Resources::instance().setRoot(resourcesDir);
    makePrivateDataFolder();
    forgetLoadedTables();
    try {
        MainData::Instance();
    } catch (const QuillFrameWork::TableLoadError& e) {
        forgetLoadedTables();
        throw SimInputError("the tables of " + resourcesDir + " cannot be loaded: " + e.what());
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

std::unique_ptr<SimSession> HeadlessGame::start(int level, unsigned seed) {
    (void)level;
    (void)seed;
    clearDataFolder();
    throw std::runtime_error("the headless battle is not built yet");
}

} // namespace QuillTools
