#pragma once
// Trigger type 8: fires when any card on the table is about to attack.
#include "skills/CardAllCardsConditionObject.h"

class CardAtkPara;

class CardConditionObject8 : public CardAllCardsConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject8"; }

    void CardObjectOnPreAtkAction(CardAtkPara* para);
    void CardObjectOnPreAtkActionByPreView(CardAtkPara* para);

protected:
    void subscribeCard(CardObject& card) override;
    void unsubscribeCard(CardObject& card) override;
};
