/*
 * Sends a chest's strikes through the shared attack code with AtkLauncher::Chest as the launcher.
 * runCardAction strikes targetObject and leaves the end of the action to the attack's callback,
 * while the two skill entry points pass their arguments on to launchAttack and
 * launchAttackByPreview.
 */
#include "battle/ChestCardObject.h"

#include "battle/TableSlots.h"

using S = CardObjectStatus;

void ChestCardObject::runCardAction() {
    CardObject::runCardAction();
    CardObject* target = targetObject;
    // The action may not be ended right after this call, because the attack reports its end
    // through the callback.
    triggerAtkAction(target, [this] {
        // The table may have taken the chest off meanwhile; then its leave
        // has ended the action already.
        if (!isOver && state() == S::CardAction) tryCardActionOver(false);
    }, true);
}

void ChestCardObject::triggerAtkActionBySkill(CardObject* target, int point, Callback callBack,
                                              bool canCostLifeByAtkOver) {
    launchAttack(AtkLauncher::Chest, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void ChestCardObject::triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                                       bool canCostLifeByAtkOver) {
    launchAttackByPreview(AtkLauncher::Chest, target, point, std::move(callBack), canCostLifeByAtkOver);
}
