/*
 * Replaces the card in a slot with a new one built from a model card's record. Both triggers do
 * the replacing first and then let the base class trigger take the callback.
 */
#include "skills/CardSkillObject39.h"

#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "data/CardData.h"

void CardSkillObject39::copyInto(CardObject* model, CardObject* place) {
    TableSlots* table = tableSlots();
    // If the model, its record, the place or the table is missing, no card is added, but the base
    // trigger still runs.
    if (!model || !model->cardData || !place || !table) return;
    // Only the record is copied from the model, so its current numbers do not come along. The
    // level is that of the skill's own card, not the model's.
    table->addCardObject(place->slotName(), table->copyCardData(*model->cardData), true, CardBirthType::Transform,
                         cardObject->currentLevel);
}

void CardSkillObject39::triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                           SkillPara para) {
    copyInto(sourceObject, targetObject);
    CardBaseSkillObject::triggerSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardSkillObject39::triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    copyInto(cardObject, obj);
    CardBaseSkillObject::triggerSkillByObject(obj, std::move(callBack), para);
}
