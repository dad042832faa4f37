/*
 * Collects a battle's moves while it runs and closes the replay with the table's final state.
 * Drags arrive through the table's onPlayerActionBegins event, card choices through chose. The
 * first finish sets the end, after which further moves and finishes are ignored; it then publishes
 * a copy for lastFinished and, if files are on, writes one and prunes old ones.
 */
#include "battle_screen/BattleRecorder.h"

#include "battle/TableSlots.h"
#include "core/Debuger.h"
#include "host/DataFolder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool g_writesFiles = false;

std::optional<BattleReplay>& lastReplay() {
    static std::optional<BattleReplay> last;
    return last;
}

// "20261226-004512": file names sort by time.
std::string timeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // UTC keeps the names in time order when the local clock shifts.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool isReplayFile(const std::string& name) {
    return name.rfind(BattleRecorder::kFilePrefix, 0) == 0 && name.size() > 5 &&
           name.compare(name.size() - 5, 5, ".json") == 0;
}

// The oldest replays beyond the newest `keep` go (with their backups).
void pruneReplays(QuillHost::DataFolder& folder, size_t keep) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no entries instead of throwing,
    // and nothing is pruned.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path(), error))
        if (std::string name = entry.path().filename().string(); isReplayFile(name)) names.push_back(name);
    if (names.size() <= keep) return;
    std::sort(names.begin(), names.end());
    // With 32 names and keep 30, indexes 0 and 1 go: the two that sort first.
    for (size_t i = 0; i + keep < names.size(); ++i) folder.remove(names[i]);
}

} // namespace

BattleRecorder::BattleRecorder(TableSlots& table, int level, uint32_t seed, bool resumed) : table_(table) {
    replay_.level = level;
    replay_.seed = seed;
    replay_.resumed = resumed;
    table_.onPlayerActionBegins.add(this, &BattleRecorder::onPlayerAction);
}

// The table holds a pointer to this recorder, so it is removed here; the table must outlive the
// recorder.
BattleRecorder::~BattleRecorder() { table_.onPlayerActionBegins.remove(this, &BattleRecorder::onPlayerAction); }

void BattleRecorder::onPlayerAction(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto) {
    if (finished()) return;
    replay_.moves.push_back(ReplayMove::drag(from, onto));
}

void BattleRecorder::chose(int button) {
    if (finished()) return;
    replay_.moves.push_back(ReplayMove::choose(button));
}

void BattleRecorder::finish(BattleResult result) {
    if (finished()) return;
    replay_.end = ReplayEnd::of(table_, result);
    // A copy, so the replay stays readable after this recorder is gone.
    lastReplay() = replay_;
    if (g_writesFiles) writeFile();
}

void BattleRecorder::writeFile() const {
    QuillHost::DataFolder& folder = QuillHost::DataFolder::instance();
    if (!folder.ensure()) return;
    std::string stem = kFilePrefix + timeStamp() + "-level" + std::to_string(replay_.level);
    std::string name = stem + ".json";
    // Two battles within a second (a quick defeat and its replay).
    for (int n = 2; folder.exists(name); ++n) name = stem + "-" + std::to_string(n) + ".json";
    if (!folder.write(name, replay_.toJson())) {
        QuillFrameWork::Debuger::LogWarning("the battle's replay could not be written: " + name);
        return;
    }
    QuillFrameWork::Debuger::Log("battle recorded as " + name);
    // Pruning follows a successful write, so the new file counts among those kept and a failed
    // write deletes nothing.
    pruneReplays(folder, kKept);
}

void BattleRecorder::setWritesFiles(bool on) { g_writesFiles = on; }

const std::optional<BattleReplay>& BattleRecorder::lastFinished() { return lastReplay(); }

void BattleRecorder::forgetLastFinished() { lastReplay().reset(); }
