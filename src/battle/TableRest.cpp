#include "battle/TableRest.h"

#include "battle/CardObject.h"
#include "battle/DealCardObject.h"
#include "battle/TableSlots.h"
#include "battle/UnitManager.h"

using S = CardObjectStatus;

bool TableRest::rests(CardObject& card, const TableSlots& table) {
    int state = card.state();
    if (state == S::Stay) return true;
    // A boss between phases waits for the player while the rooms hold cards:
    // the ones it left (WaitClearByBoss) or those of a step dealt before its
    // next phase, a visitor's say (WaitByBoss).
    return (state == S::WaitClearByBoss || state == S::WaitByBoss) && table.anyRoomHoldsCard();
}

TableRest TableRest::of(const TableSlots& table, const DealCardObject* dealer) {
    TableRest rest;
    rest.lockOpen = table.canAddPlayerObjectResult();
    if (!rest.lockOpen)
        for (const auto& [key, open] : table.canAddPlayerObject.entries())
            if (!open) rest.lockKeys.push_back(key);
    rest.actQueueEmpty = table.actQueueObjectList.empty();
    rest.workQueueEmpty = table.queueActionObjectList.empty();
    rest.playerActionCounted = !table.waitToAddPlayerAction;
    // Projectiles and timers frozen by a stopped table clock (a loot choice
    // stops it) will not move on by themselves.
    const bool clockStopped = table.tweenTimeScale.result() <= 0.f;
    rest.noProjectile = clockStopped || !table.unitManager || table.unitManager->count(UnitGroup::Bullet) == 0;
    rest.noTimer = clockStopped || table.timers().pendingCount() == 0;
    if (dealer) {
        auto* d = const_cast<DealCardObject*>(dealer); // its state reads are not const
        rest.dealerReady = !d->isDealing() && d->readyStep() == DealCardObject::ReadyStep::Wait;
    }
    for (CardObject* card : table.cardObjectList) {
        if (!card || card->isOver) continue;
        if (!rests(*card, table)) rest.moving.push_back(card);
        if (card->isStriking()) rest.noStrike = false;
    }
    return rest;
}

bool TableRest::atRest() const {
    return lockOpen && actQueueEmpty && workQueueEmpty && playerActionCounted && noProjectile && noTimer && noStrike &&
           dealerReady && cardsAtRest();
}
