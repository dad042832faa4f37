/*
 * Empties the dealing pool and then walks the room slots, ending each card found there. The real
 * triggers call clearTable and the preview ones clearTableByPreview; both then pass on to the base
 * class trigger, which receives the callback. The projectiles are given no callback, so completion
 * is not tied to their hits.
 */
#include "skills/CardSkillObject21.h"

#include "battle/CardActiveData.h"
#include "battle/CardAtkPara.h"
#include "battle/CardObject.h"
#include "battle/DealCardObject.h"
#include "battle/TableSlots.h"
#include "battle/UnitManager.h"
#include "battle/BattleScreen.h"

void CardSkillObject21::clearTable() {
    TableSlots* table = tableSlots();
    if (!table || !cardObject) return;
    // With a battle screen the pool is cleared through it; without one the shared lists of
    // DealCardObject are emptied directly, which affects whoever else reads them.
    if (cardObject->fightUI) {
        cardObject->fightUI->clearCardPool();
    } else {
        DealCardObject::currentLoopList.clear();
        DealCardObject::currentEnemyList.clear();
    }
    for (QuillFrameWork::SlotName slot : DealSlotNameList) {
        CardObject* card = table->getCardObject(slot);
        if (!card) continue;
        // The own card goes through the death steps directly instead of being shot by itself.
        // Later slots still use cardObject as the source of their projectiles, so it has to stay
        // valid after this call.
        if (card == cardObject) {
            card->tryEnterPrepareOver(CardDeathType::Clear, nullptr, card);
            continue;
        }
        CardAtkPara* para = cardObject->newAtkPara();
        // A card whose order cannot be made, or a table without a unit manager, is skipped and the
        // walk goes on.
        if (!para || !table->unitManager) continue;
        para->sourceObject = cardObject;
        para->targetObject = card;
        // The shot carries the card's own current point: a card at 7 is hit for 7, one without
        // active data for 0.
        para->point = card->activeData ? card->activeData->cardPoint() : 0;
        para->overKill = true;
        table->unitManager->createBullet(para);
    }
}

// Needs no own card and leaves the dealing pool alone; the skill's own card is zeroed like the
// others.
void CardSkillObject21::clearTableByPreview() {
    TableSlots* table = tableSlots();
    if (!table) return;
    for (QuillFrameWork::SlotName slot : DealSlotNameList) {
        CardObject* card = table->getCardObject(slot);
        if (!card || !card->previewActiveData) continue;
        card->previewActiveData->setLife(0);
        card->previewActiveData->setPoint(0);
    }
}

void CardSkillObject21::triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                           SkillPara para) {
    // Clears before the base trigger, which still runs when clearTable returned early, so the
    // callback is handed on either way.
    clearTable();
    CardBaseSkillObject::triggerSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardSkillObject21::triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    clearTable();
    CardBaseSkillObject::triggerSkillByObject(obj, std::move(callBack), para);
}

void CardSkillObject21::triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject,
                                                  Callback callBack, SkillPara para) {
    clearTableByPreview();
    CardBaseSkillObject::triggerPreViewSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardSkillObject21::triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    clearTableByPreview();
    CardBaseSkillObject::triggerPreViewSkillByObject(obj, std::move(callBack), para);
}
