#pragma once
// AnyCardHurt: any card on the table has been hurt. The real check takes the
// hurt card as both source and target, so the kind lists both test it; the
// preview check and both firings use the attack's source and target.
#include "skills/CardAllCardsConditionObject.h"

class CardAtkPara;

class CardConditionObject24 : public CardAllCardsConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject24"; }

    void CardObjectOnHurtAction(CardAtkPara* para);
    void CardObjectOnHurtActionByPreView(CardAtkPara* para);

protected:
    void subscribeCard(CardObject& card) override;
    void unsubscribeCard(CardObject& card) override;
};
