/*
 * Sets the temporary loot mark and level on this card and writes both to the heart card as well.
 */
#include "battle/ExtraCardObject.h"

#include "battle/TableSlots.h"

void ExtraCardObject::setTempLootLevel(const std::string& mark, int level) {
    CardObject::setTempLootLevel(mark, level);
    if (!tableSlots) return;
    if (CardObject* heart = tableSlots->getCardObject(SlotName::heart); heart && heart != this) {
        heart->tempLootMark = mark;
        heart->tempLootLevel = level;
    }
}
