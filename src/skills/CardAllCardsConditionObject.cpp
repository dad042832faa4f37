/*
 * Keeps a list of followed cards in step with the table, pairing each subscription with one
 * removal. start() takes the cards present and then listens for arrivals and departures; stop()
 * undoes both. Without a table nothing is followed.
 */
#include "skills/CardAllCardsConditionObject.h"

#include "battle/CardObject.h"
#include "battle/TableSlots.h"

#include <algorithm>

void CardAllCardsConditionObject::start() {
    table_ = tableSlots();
    if (!table_) return;
    // Cards already over are passed by here; the own card is followed below without that test.
    for (CardObject* card : table_->cardObjectList)
        if (!card->isOver) follow(card);
    // The own card may not be listed yet while it starts.
    follow(cardObject());
    table_->onAddCardObject.add(this, &CardAllCardsConditionObject::TableSlotsOnAddCardObject);
    table_->onRemoveCardObject.add(this, &CardAllCardsConditionObject::TableSlotsOnRemoveCardObject);
}

void CardAllCardsConditionObject::stop() {
    if (table_) {
        table_->onAddCardObject.remove(this, &CardAllCardsConditionObject::TableSlotsOnAddCardObject);
        table_->onRemoveCardObject.remove(this, &CardAllCardsConditionObject::TableSlotsOnRemoveCardObject);
        table_ = nullptr;
    }
    // The list is emptied before the cards are let go, so an unfollow() reached from
    // unsubscribeCard() finds nothing and cannot unsubscribe a card twice.
    auto cards = std::move(followed_);
    followed_.clear();
    for (CardObject* card : cards) unsubscribeCard(*card);
}

void CardAllCardsConditionObject::TableSlotsOnAddCardObject(CardObject* card) { follow(card); }

void CardAllCardsConditionObject::TableSlotsOnRemoveCardObject(CardObject* card) { unfollow(card); }

void CardAllCardsConditionObject::follow(CardObject* card) {
    // This test makes repeated announcements harmless: a second one neither lists nor subscribes
    // the card again.
    if (!card || std::find(followed_.begin(), followed_.end(), card) != followed_.end()) return;
    followed_.push_back(card);
    subscribeCard(*card);
}

void CardAllCardsConditionObject::unfollow(CardObject* card) {
    auto it = std::find(followed_.begin(), followed_.end(), card);
    if (it == followed_.end()) return;
    followed_.erase(it);
    unsubscribeCard(*card);
}
