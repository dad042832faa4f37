/*
 * Carries a monster's strike through its action state: entering the state starts the strike held
 * in atkObject, updates advance it, and leaving stops it before the base class does its own
 * leaving. A strike on the heart set off by a player action takes this same path, while strikes
 * asked for by skills go to the shared launch methods.
 */
#include "battle/MonsterCardObject.h"

#include "battle/CardAtkObject.h"
#include "battle/TableSlots.h"

using S = CardObjectStatus;

bool MonsterCardObject::isStriking() { return atkObject && !atkObject->isOver(); }

void MonsterCardObject::runCardAction() {
    CardObject::runCardAction();
    startStrikeAction(atkObject);
}

void MonsterCardObject::updateCardAction(float dt) { updateStrikeAction(atkObject, dt); }

void MonsterCardObject::leaveCardAction() {
    stopStrikeAction(atkObject);
    CardObject::leaveCardAction();
}

void MonsterCardObject::triggerActionByPlayerActionOver(Callback callBack) {
    CardObject* heart = tableSlots ? tableSlots->getCardObject(SlotName::heart) : nullptr;
    bool strikes = !isInWaitQueue && activeData && activeData->cardPoint() != 0 && heart && !heart->isOver &&
                   state() != S::CardAction && !isInOverState();
    // A caller's callback runs even when no strike starts, so whatever waits on it can go on.
    if (!strikes) {
        if (callBack) callBack();
        return;
    }
    // The target and the callback are set before the state change, because entering the action
    // state starts the strike.
    targetObject = heart;
    // The round count goes on once the strike has let go of the table.
    if (callBack) onLeaveActionStateActionByOnce.add(this, std::move(callBack));
    setBaseState(S::CardAction);
}

void MonsterCardObject::triggerAtkActionBySkill(CardObject* target, int point, Callback callBack,
                                                bool canCostLifeByAtkOver) {
    launchAttack(AtkLauncher::Monster, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void MonsterCardObject::triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                                         bool canCostLifeByAtkOver) {
    launchAttackByPreview(AtkLauncher::Monster, target, point, std::move(callBack), canCostLifeByAtkOver);
}
