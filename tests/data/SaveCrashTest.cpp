// A game killed while it writes saves must start next time with whole files.
#include "support/KillHarness.h"
#include "SaveTestFixture.h"

#include "data/BattleSnapshot.h"
#include "data/MainData.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "host/AtomicFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace QuillFrameWork;

namespace {

constexpr int kCardsInSnapshot = 400; // a store file of some tens of kilobytes

class ManyCards : public IBattleSnapshotTable {
public:
    explicit ManyCards(int round) : round_(round) {}
    ValueList getCardCacheMaps() override {
        ValueList maps;
        for (int i = 0; i < kCardsInSnapshot; ++i) {
            CardCacheData card;
            card.id = 101;
            card.life = round_;
            card.point = i;
            card.tempLootMark = "mark-" + std::to_string(round_);
            maps.push_back(Value(card.toCacheMap(false)));
        }
        return maps;
    }
    void setCurrentOrder(int) override {}
    void addCardFromSnapshot(const CardData&, SlotName, int, ValueMap) override {}

private:
    int round_;
};

// Writes the settings, the progress files and a snapshot, round after round
// (numbered from firstRound),
// and reports each finished file, so the parent can let it get to any
// point of a round before the kill.
[[noreturn]] void saveForever(int firstRound, const KillHarness::Progress& report) {
    // As in the game: the files are written by the writer thread.
    QuillHost::DataFolder::instance().setWritesInBackground(true);
    MainData& data = MainData::Instance();
    SaveHandle& saves = SaveHandle::Instance();
    DataBaseManager& store = DataBaseManager::Instance();
    for (int n = firstRound;; ++n) {
        data.configData.musicValue = n % 11;
        data.configData.save_level = n;
        for (SaveID id : {SaveID::AutoSave, SaveID::BookSave, SaveID::Config}) {
            saves.saveSaver(id);
            report();
        }
        ManyCards table(n);
        BattleSnapshot::take(*store.processDataHandler(), 1, n, table);
        store.update(1.f / 60.f);
        report();
    }
}


// Each child numbers its rounds apart from the others, so what it wrote
// shows; the numbers stay within the valid levels (up to 999).
int firstRoundOf(int round) { return (round + 1) * 45; }

class SaveCrashTest : public QuillTest::SaveTestFixture {};

TEST_F(SaveCrashTest, AfterAKillAtAnyMomentTheNextStartLoadsWholeFiles) {
    // Everything the child needs is loaded before it forks. Each settings
    // write keeps musicValue == save_level % 11, so a mix of two writes shows.
    MainData::Instance().configData.musicValue = 1;
    MainData::Instance().configData.save_level = 1;
    SaveHandle::Instance().checkAllSaver();
    DataBaseManager::Instance();

    std::mt19937 random(8u);
    std::uniform_int_distribution<int> finishedWrites(0, 5);
    // Long enough for the writer thread to land a round now and then: a
    // shorter window let every kill of a fast build come before it.
    std::uniform_int_distribution<int> killAfterMicros(0, 10000);
    constexpr int kRounds = 20;
    std::set<int> killedAt; // 0: before any settings, 1: after, 2: after a snapshot too
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int writes = finishedWrites(random);
        auto after = std::chrono::microseconds(killAfterMicros(random));
        int first = firstRoundOf(round);
        KillHarness::killAfter([&](KillHarness::Progress report) { saveForever(first, report); }, writes, after);
        if (HasFatalFailure()) return;

        // The next start: every save reads from its own file, none from a
        // backup or the defaults, and nothing was set aside as unreadable.
        resetSaveSingletons();
        QuillHost::KeyValueStore::instance().reload();
        LogCapture capture;
        ConfigData config = SaveHandle::Instance().loadSaver_configData();
        EXPECT_EQ(config.musicValue, config.save_level % 11) << "settings from two different writes";
        for (SaveID id : {SaveID::AutoSave, SaveID::BookSave}) {
            std::string text = getDataFile(std::string(SaveHandle::fileName(id)));
            EXPECT_TRUE(QuillHost::DataFolder::isJsonObject(text)) << SaveHandle::fileName(id);
        }
        BattleProgressData* snapshot = DataBaseManager::Instance().processDataHandler()->getProgressData(1);
        if (snapshot) {
            EXPECT_EQ(snapshot->progressCacheList.size(), static_cast<size_t>(kCardsInSnapshot));
            EXPECT_EQ(snapshot->getCacheDataList().back()->life, snapshot->order) << "cards of another round";
        }
        EXPECT_FALSE(capture.contains(LogLevel::Error, "")) << "an error on load";
        EXPECT_FALSE(capture.contains("from its backup")) << "a file had to come from its backup";
        EXPECT_TRUE(dataFilesStartingWith("Config.bad").empty());
        bool newSettings = config.save_level >= firstRoundOf(round);
        bool newSnapshot = snapshot && snapshot->order >= firstRoundOf(round);
        EXPECT_FALSE(newSnapshot && !newSettings) << "the snapshot is written after the settings";
        killedAt.insert(int(newSettings) + int(newSnapshot));
    }
    // The kills hit the child at different points of its work.
    EXPECT_GT(killedAt.size(), 1u);

    QuillHost::DataFolder folder(dataDir().string());
    ASSERT_TRUE(folder.ensure());
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        EXPECT_FALSE(QuillHost::AtomicFile::isTempFileName(entry.path().filename().string())) << entry.path();
}

} // namespace
