#pragma once
// The in-memory root of the game's data: the settings, progress and
// collection records and the record lookups of every parameter table, built
// when the main data is first used.
#include "data/BookData.h"
#include "data/BossData.h"
#include "data/CardData.h"
#include "data/CardEventData.h"
#include "data/CardSkillData.h"
#include "data/ConfigData.h"
#include "data/DeskData.h"
#include "data/LootData.h"
#include "data/NowData.h"
#include "data/PostProcessData.h"
#include "data/SightData.h"
#include "data/TalkingData.h"
#include "core/Singleton.h"

#include <map>
#include <vector>

namespace QuillFrameWork {

class MainData : public Singleton<MainData> {
public:
    // Default settings (row 1 of ConfigInit), empty progress and collection,
    // then the lookups in the order card, skill, card event, loot, desk,
    // talking, sight, post-processing, boss. A table that cannot be read
    // throws TableLoadError and leaves the data as it was.
    void Init() override;

    // Every boss phase card gets as its only life value the number of phases
    // of its group. Runs after the saves are loaded.
    void reloadData();

    // --- saves ------------------------------------------------------------
    // BookSave -> bookData, Config -> configData, every other id -> nowData,
    // each read from its file.
    void LoadSaverIntoMainData(SaveID id);
    // Writes AutoSave, then BookSave, then Config.
    void SaveMainDataIntoSaver();
    // The reset of progress when the player deletes the save data: fresh
    // data, the settings file read again (volumes and language survive),
    // save_level 1. The caller then writes the saves.
    void LoadInitDataIntoMainData();
    // --- end of saves -----------------------------------------------------

    // Lookups with a missing key answer none.
    const CardData* findCardData(int id) const { return findIn(cardDatas, id); }
    const CardSkillData* findCardSkillData(int id) const { return findIn(cardSkillDatas, id); }
    const CardEventData* findCardEventData(CardEventType type) const { return findIn(cardEventDatas, toInt(type)); }
    const LootData* findLootData(int id) const { return findIn(lootDatas, id); }
    const DeskData* findDeskData(int id) const { return findIn(deskProtoDatas, id); }
    const TalkingData* findTalkingData(int id) const { return findIn(talkingProtoDatas, id); }
    const SightData* findSightData(int sceneId, int stateId) const {
        return findIn(sightDatas, SightData::rowIdOf(sceneId, stateId));
    }
    const PostProcessData* findPostProcessData(int id) const { return findIn(postProcessDatas, id); }
    const BossData* findBossData(int id) const { return findIn(bossDatas, id); }
    const std::vector<LootData*>* findLootGroup(int groupID) const { return findIn(lootDataListByID, groupID); }
    const std::vector<DeskData*>* findLevelDesks(int levelId) const { return findIn(deskDatasByLevel, levelId); }
    const std::vector<BossData*>* findBossGroup(int bossGroupId) const { return findIn(bossDataByGroup, bossGroupId); }

    ConfigData configData;
    NowData nowData;
    BookData bookData;
    // True while input comes from keyboard and mouse, false after a game-pad button.
    bool isKeyboardOrGamePad = true;

    std::map<int, CardData> cardDatas;
    std::map<int, CardSkillData> cardSkillDatas;
    std::map<int, CardEventData> cardEventDatas;
    std::map<int, LootData> lootDatas;
    std::map<int, std::vector<LootData*>> lootDataListByID; // in table order
    std::map<int, DeskData> deskProtoDatas;
    std::map<int, std::vector<DeskData*>> deskDatasByLevel; // in table order
    std::map<int, TalkingData> talkingProtoDatas;
    std::map<int, SightData> sightDatas;
    std::map<int, PostProcessData> postProcessDatas;
    std::map<int, BossData> bossDatas;
    std::map<int, std::vector<BossData*>> bossDataByGroup; // in table order, one phase per stage

private:
    friend class Singleton<MainData>;
    MainData() = default;

    template <class Map>
    static const typename Map::mapped_type* findIn(const Map& map, int key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
};

} // namespace QuillFrameWork
