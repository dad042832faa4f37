#pragma once
// Trigger type 9: fires when the life of any card on the table changes; the
// changed card is the target and the extra argument.
#include "skills/CardAllCardsConditionObject.h"

class CardConditionObject9 : public CardAllCardsConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject9"; }

    void CardObjectOnLifeChangeAction(CardObject* card);
    void CardObjectOnLifeChangeActionByPreview(CardObject* card);

protected:
    void subscribeCard(CardObject& card) override;
    void unsubscribeCard(CardObject& card) override;
};
