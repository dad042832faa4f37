/*
 * Stores value() on the battle screen as the chosen ending, then continues with the base class
 * trigger, which takes the callback. Without an own card or a screen the choice is skipped, but
 * the trigger still goes on.
 */
#include "skills/CardSkillObject60.h"

#include "battle/CardObject.h"
#include "battle/BattleScreen.h"

void CardSkillObject60::chooseEnding() {
    BattleScreen* screen = cardObject ? cardObject->fightUI : nullptr;
    if (!screen) return;
    // Stored before PushMainOrder, so the choice is already in place when the level moves on.
    screen->endGameCardSkillValue = value();
    if (screen->isInDealState()) screen->PushMainOrder();
}

void CardSkillObject60::triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                           SkillPara para) {
    chooseEnding();
    CardBaseSkillObject::triggerSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardSkillObject60::triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    chooseEnding();
    CardBaseSkillObject::triggerSkillByObject(obj, std::move(callBack), para);
}
