#pragma once
// DoKill: its own card's attack has hurt its target and the target is over.
#include "skills/CardOwnAtkEventConditionObject.h"

class CardConditionObject13 : public CardOwnAtkEventConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject13"; }

    CardConditionObject13();

protected:
    bool acceptsAttack(CardAtkPara* para, bool preview) override;
};
