#pragma once
// AnyBeKilled: fires once for each card that leaves the table, its own card
// included.
#include "skills/CardAllCardsConditionObject.h"

#include <vector>

class CardConditionObject5 : public CardAllCardsConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject5"; }

    // The cards whose death has fired the skill.
    std::vector<CardObject*> hasTriggerObjList;

    void start() override;
    void CardObjectOnDeathAction(CardObject* card);

protected:
    void subscribeCard(CardObject& card) override;
    void unsubscribeCard(CardObject& card) override;
};
