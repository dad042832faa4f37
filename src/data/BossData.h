#pragma once
// One phase of a boss (table BossParm); the phases of a boss share bossGroupId.
#include "data/BaseDataClass.h"
#include "data/CardData.h"
#include "data/RecordColumns.h"

#include <optional>
#include <string>
#include <vector>

namespace QuillFrameWork {

class BossData : public BaseDataClass {
public:
    BossData() = default;
    explicit BossData(int rowId);

    static const ColumnList<BossData>& columns();
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<BossData>(*this); }

    // The boss card of this phase: on first use a copy of card record cardId,
    // kept by this record. None (and an error log) when the record is missing.
    CardData* cardData();

    int bossGroupId = 0;
    int cardId = 0;
    int stage = 0;
    std::string cards_progress = "0";
    std::string cards_loop = "0";
    int baseLevel = 0;
    int loot_item_InStart = 0;
    int pop_text_id_InStart = 0;
    int loot_item_InEnd = 0;
    int pop_text_id_InEnd = 0;
    int bossSkillID_1 = 0;
    int bossSkillValue_1 = 0;
    int bossSkillID_2 = 0;
    int bossSkillValue_2 = 0;
    int bossSkillID_3 = 0;
    int bossSkillValue_3 = 0;

    std::vector<int> enemyCardList;
    std::vector<int> loopCardList;

private:
    void buildLists(RowReader& reader);

    bool cardLookedUp_ = false;
    std::optional<CardData> cardData_;
};

} // namespace QuillFrameWork
