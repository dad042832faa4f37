#include "skills/CardConditionObject1.h"

#include "battle/CardObject.h"
#include "data/CardSkillData.h"

// Effect type 14 turns a card's clock back, which a held card does not have.
constexpr int kRoundSkill = 14;

CardConditionObject1::CardEventType CardConditionObject1::getCardEventType(CardObject* targetObj) {
    const QuillFrameWork::CardSkillData* data = skillData();
    if (data && data->eftType == kRoundSkill && targetObj && targetObj->isEquip()) return CardEventType::None;
    // A real check: each question counts toward eftConditionCount.
    if (checkExtraCondition(cardObject(), targetObj, true)) return CardEventType::SkillEvent;
    return CardBaseConditionObject::getCardEventType(targetObj);
}
