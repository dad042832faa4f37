#pragma once
// A condition that follows an event of every card on the table: the cards
// there when it starts (its own card included) and each card added later,
// until that card is removed. Each card is followed once, even though the
// table announces the own card again right after it has started.
#include "skills/CardBaseConditionObject.h"

#include <vector>

class CardAllCardsConditionObject : public CardBaseConditionObject {
public:
    void start() override;
    void stop() override;

    void TableSlotsOnAddCardObject(CardObject* card);
    void TableSlotsOnRemoveCardObject(CardObject* card);

    const std::vector<CardObject*>& followedCards() const { return followed_; }

protected:
    virtual void subscribeCard(CardObject& card) = 0;
    virtual void unsubscribeCard(CardObject& card) = 0;

private:
    void follow(CardObject* card);
    void unfollow(CardObject* card);

    TableSlots* table_ = nullptr;
    std::vector<CardObject*> followed_;
};
