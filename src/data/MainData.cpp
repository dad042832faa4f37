/*
 * Builds the record maps from the parameter tables, groups some of them by loot group, level and
 * boss group, and moves settings, progress and collection between memory and the save files. The
 * group lists hold pointers into the record maps, so records and groups are built and replaced
 * together. Init() resets the saved data as well, so saves have to be loaded after it, and
 * reloadData() then adjusts the boss cards.
 */
#include "data/MainData.h"

#include "data/ParmLib.h"
#include "data/SaveHandle.h"
#include "core/Debuger.h"

#include <algorithm>

namespace QuillFrameWork {
namespace {

// Every data row of the table in file order, as records by id.
template <class R>
std::map<int, R> buildRecords(EnumParmCsvType kind) {
    std::map<int, R> records;
    const ParmTable& table = ParmLib::Instance().GetKeyBook(kind);
    for (const ParmRow& row : table.rows()) {
        // Rows with key 0 are not turned into records.
        if (row.key == 0) continue;
        RowReader reader(table, row);
        R record;
        record.readRow(reader);
        // emplace keeps the first record if a key occurs twice.
        records.emplace(row.key, std::move(record));
    }
    return records;
}

// Groups by a key member in the table's row order (not the map's id order).
template <class R, class KeyOf>
std::map<int, std::vector<R*>> groupInTableOrder(std::map<int, R>& records, EnumParmCsvType kind, KeyOf keyOf) {
    std::map<int, std::vector<R*>> groups;
    for (const ParmRow& row : ParmLib::Instance().GetKeyBook(kind).rows()) {
        auto it = records.find(row.key);
        if (row.key == 0 || it == records.end()) continue;
        groups[keyOf(it->second)].push_back(&it->second);
    }
    return groups;
}

// Keeps only the first row of each stage: phases with stages 1, 1, 2 become two entries, the first
// and the third. The size of a group is therefore its number of distinct stages, which
// reloadData() uses as the life count.
std::map<int, std::vector<BossData*>> groupBossPhases(std::map<int, BossData>& bosses) {
    auto groups = groupInTableOrder(bosses, EnumParmCsvType::BossParm, [](const BossData& b) { return b.bossGroupId; });
    for (auto& [group, phases] : groups) {
        std::vector<BossData*> firstOfEachStage;
        for (BossData* phase : phases) {
            bool stageTaken = std::any_of(firstOfEachStage.begin(), firstOfEachStage.end(),
                                          [&](const BossData* kept) { return kept->stage == phase->stage; });
            if (!stageTaken) firstOfEachStage.push_back(phase);
        }
        phases = std::move(firstOfEachStage);
    }
    return groups;
}

} // namespace

void MainData::Init() {
    // Everything is built in locals first, so an exception from any table leaves the members
    // untouched.
    ConfigData config = ConfigData::defaults();
    auto cards = buildRecords<CardData>(EnumParmCsvType::CardParm);
    auto skills = buildRecords<CardSkillData>(EnumParmCsvType::CardSkillParm);
    auto cardEvents = buildRecords<CardEventData>(EnumParmCsvType::CardEventParm);
    auto loots = buildRecords<LootData>(EnumParmCsvType::LootParm);
    auto lootGroups = groupInTableOrder(loots, EnumParmCsvType::LootParm, [](const LootData& l) { return l.groupID; });
    auto desks = buildRecords<DeskData>(EnumParmCsvType::DeskParm);
    auto levels = groupInTableOrder(desks, EnumParmCsvType::DeskParm, [](const DeskData& d) { return d.levelId; });
    auto talkings = buildRecords<TalkingData>(EnumParmCsvType::TalkingParm);
    auto sights = buildRecords<SightData>(EnumParmCsvType::SightParm);
    auto postProcesses = buildRecords<PostProcessData>(EnumParmCsvType::PostProcessParm);
    auto bosses = buildRecords<BossData>(EnumParmCsvType::BossParm);
    auto bossGroups = groupBossPhases(bosses);

    // Only a complete build replaces the data; moving the maps keeps the
    // records where the group lists point.
    configData = config;
    nowData = NowData();
    bookData = BookData();
    // Pointers that the find functions gave out earlier are no longer valid once the old maps are
    // replaced.
    cardDatas = std::move(cards);
    cardSkillDatas = std::move(skills);
    cardEventDatas = std::move(cardEvents);
    lootDatas = std::move(loots);
    lootDataListByID = std::move(lootGroups);
    deskProtoDatas = std::move(desks);
    deskDatasByLevel = std::move(levels);
    talkingProtoDatas = std::move(talkings);
    sightDatas = std::move(sights);
    postProcessDatas = std::move(postProcesses);
    bossDatas = std::move(bosses);
    bossDataByGroup = std::move(bossGroups);
}

// With three phases in a group, the card of each phase gets the life list {3}, replacing what the
// table gave. Init() rebuilds the cards, so this has to run again after it.
void MainData::reloadData() {
    for (auto& [group, phases] : bossDataByGroup) {
        int lives = static_cast<int>(phases.size());
        for (BossData* phase : phases)
            if (CardData* card = phase->cardData()) card->cardLifeList = {lives};
    }
}

// --- saves ----------------------------------------------------------------

void MainData::LoadSaverIntoMainData(SaveID id) {
    SaveHandle& saves = SaveHandle::Instance();
    switch (id) {
    case SaveID::BookSave: bookData = saves.loadSaver_bookData(); break;
    case SaveID::Config: configData = saves.loadSaver_configData(); break;
    // All progress slots share nowData, so loading one replaces the progress held in memory.
    default: nowData = saves.loadSaver_nowData(id); break;
    }
}

void MainData::SaveMainDataIntoSaver() {
    SaveHandle& saves = SaveHandle::Instance();
    saves.saveSaver(SaveID::AutoSave);
    saves.saveSaver(SaveID::BookSave);
    saves.saveSaver(SaveID::Config);
}

void MainData::LoadInitDataIntoMainData() {
    Init();
    // Has to follow Init(), which puts the settings back to their defaults. Progress and
    // collection are not read again, so they stay empty.
    LoadSaverIntoMainData(SaveID::Config);
    // Set after the file is read, as the file would otherwise bring the old level back.
    configData.save_level = 1;
    reloadData();
    Debuger::Log("强制手写关卡存档为1");
}

// --- end of saves ---------------------------------------------------------

} // namespace QuillFrameWork
