/*
 * Lets the snapshot code read and refill the battle table through FightUI. Every call tolerates a
 * missing table.
 */
#include "battle_screen/FightSnapshotTable.h"

#include "battle/TableSlots.h"
#include "battle_screen/FightUI.h"
#include "data/CardCacheData.h"
#include "data/CardData.h"

using namespace QuillFrameWork;

ValueList FightSnapshotTable::getCardCacheMaps() {
    return fight_.tableSlots ? fight_.tableSlots->getCacheData() : ValueList{};
}

void FightSnapshotTable::setCurrentOrder(int order) {
    if (!fight_.tableSlots) return;
    fight_.tableSlots->setOrderNow(order);
    // Read after the order is set, so the screen's desk event is the saved one.
    fight_.deskData_now = fight_.tableSlots->GetNowDeskEvent();
}

void FightSnapshotTable::addCardFromSnapshot(const CardData& data, SlotName slot, int level, ValueMap parameters) {
    TableSlots* table = fight_.tableSlots.get();
    if (!table) return;
    // The card takes its numbers from the snapshot map; the record object
    // handed in lives only during this call.
    if (const CardCacheData* saved = parameters["cacheData"].toObject<CardCacheData>())
        parameters["cacheData"] = Value(saved->toCacheMap(data.cardType == CardType::Boss));
    else
        parameters.erase("cacheData");
    if (parameters["groupDataList"].isNone()) parameters.erase("groupDataList");
    // The table gets its own copy of the record. Without saved numbers the key was erased above,
    // so the card starts from its record. Only cards the table accepted are counted.
    if (table->addCardObject(slot, table->copyCardData(data), true, CardBirthType::Normal, level, &parameters))
        ++cardsAdded_;
}
