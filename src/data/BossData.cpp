/*
 * Fills one boss phase from its table row and hands out the card that goes with it. Both ways in,
 * the constructor with a row id and readRow, end in buildLists, which turns the two card columns
 * from text into number lists. Loading does not touch the boss card; cardData fetches it from
 * MainData on first use.
 */
#include "data/BossData.h"

#include "data/MainData.h"

namespace QuillFrameWork {

BossData::BossData(int rowId) {
    if (auto reader = GetClassByParm(*this, EnumParmCsvType::BossParm, rowId)) buildLists(*reader);
}

const ColumnList<BossData>& BossData::columns() {
    static const ColumnList<BossData> list = {
        {"bossGroupId", &BossData::bossGroupId},
        {"cardId", &BossData::cardId},
        {"stage", &BossData::stage},
        {"cards_progress", &BossData::cards_progress},
        {"cards_loop", &BossData::cards_loop},
        {"baseLevel", &BossData::baseLevel},
        {"loot_item_InStart", &BossData::loot_item_InStart},
        {"pop_text_id_InStart", &BossData::pop_text_id_InStart},
        {"loot_item_InEnd", &BossData::loot_item_InEnd},
        {"pop_text_id_InEnd", &BossData::pop_text_id_InEnd},
        {"bossSkillID_1", &BossData::bossSkillID_1},
        {"bossSkillValue_1", &BossData::bossSkillValue_1},
        {"bossSkillID_2", &BossData::bossSkillID_2},
        {"bossSkillValue_2", &BossData::bossSkillValue_2},
        {"bossSkillID_3", &BossData::bossSkillID_3},
        {"bossSkillValue_3", &BossData::bossSkillValue_3},
    };
    return list;
}

void BossData::readRow(RowReader& reader) {
    id = reader.id();
    reader.readColumns(*this);
    buildLists(reader);
}

void BossData::buildLists(RowReader& reader) {
    enemyCardList = reader.intList("cards_progress", cards_progress, true);
    loopCardList = reader.intList("cards_loop", cards_loop, true);
}

CardData* BossData::cardData() {
    if (!cardLookedUp_) {
        // Set before the search, so a missing card is searched for and logged once; later calls
        // return null without another error.
        cardLookedUp_ = true;
        if (const CardData* card = MainData::Instance().findCardData(cardId)) cardData_ = *card;
        else Debuger::LogError("BossData的CardId配置错误:" + std::to_string(cardId));
    }
    // Points into this record, so the pointer must not outlive it.
    return cardData_ ? &*cardData_ : nullptr;
}

} // namespace QuillFrameWork
