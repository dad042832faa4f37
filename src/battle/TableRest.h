#pragma once
// Whether the table is at rest: nothing on it will change by itself any
// more. The table lock is open, both queues are empty, no player action is
// still being counted, no projectile flies, no table timer runs, no strike
// runs, the
// dealer is ready with nothing it would start by itself (readyStep), and
// every card rests: in Stay, or a boss in WaitClearByBoss while a room still
// holds a card (it waits for the player to clear the rooms; with the rooms
// empty it moves on by itself).
//
// The one check the table tests, the headless session and the runner's
// settle rule all use; each adds what lies beyond the table (windows,
// dialogue, the result).
#include <string>
#include <vector>

class CardObject;
class DealCardObject;
class TableSlots;

struct TableRest {
    bool lockOpen = true;
    // Keys holding the table lock, for a message when it never opens.
    std::vector<std::string> lockKeys;
    bool actQueueEmpty = true;
    bool workQueueEmpty = true;
    bool playerActionCounted = true;
    bool noProjectile = true;
    bool noTimer = true;
    // No card's strike is still running.
    bool noStrike = true;
    bool dealerReady = true;
    // Live cards that do not rest yet.
    std::vector<CardObject*> moving;

    // dealer: the battle's dealer, or none.
    static TableRest of(const TableSlots& table, const DealCardObject* dealer);
    // A card that will not change its state by itself.
    static bool rests(CardObject& card, const TableSlots& table);

    bool cardsAtRest() const { return moving.empty(); }
    bool atRest() const;
};
