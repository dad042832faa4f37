#pragma once
// A chest in a room. Opened by an empty hand (or the heart), it first
// strikes the heart, then loses a layer and offers its loot; a held weapon
// may strike it instead.
#include "battle/CardObject.h"

class ChestCardObject : public CardObject {
public:
    // Asked to act (the heart was dropped on it): it strikes its target and
    // the action ends once the chest has paid and offered its loot.
    void runCardAction() override;
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCostLifeByAtkOver) override;
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                          bool canCostLifeByAtkOver) override;
};
