/*
 * Foresees the tables that one plain move can lead to. forEachAfter goes through the hands,
 * letting strikes use each tool and bareMoves do the rest; each move is played on a fresh copy in
 * the scratch table, and finish then adds what follows the action and shows the result to visit.
 * The given table is read throughout, so the scratch table must be a different object.
 */
#include "tools/NextMoves.h"

#include <algorithm>

namespace QuillTools {
namespace {

using QuillFrameWork::SlotName;

constexpr SlotName kTargets[] = {SlotName::room1, SlotName::room2, SlotName::room3, SlotName::boss};

bool isFoe(const CardState& card) { return card.type == "Monster" || card.type == "Chest" || card.type == "Boss"; }

// Without a lookup or a record the point is taken as 1.
int recordPoint(const CardState& card, const RecordLookup& records) {
    auto record = records ? records(card.id) : std::nullopt;
    return record ? record->point : 1;
}

// A hit of damage on the card in slot: armour first, then the point; a
// layer used up starts the next one afresh.
void hit(TableState& table, SlotName slot, int damage, const RecordLookup& records) {
    CardState& card = table.slots[slot];
    // A shield takes one whole hit, however large, and is gone.
    if (card.shielded) {
        card.shielded = false;
        return;
    }
    damage = std::max(0, damage - std::max(0, card.defence));
    // Point 5 and defence 2 against damage 6: 4 gets through and 1 point is left. Damage 7 lets 5
    // through, which uses up the layer; anything beyond that is not carried into the next one.
    if (damage < card.point) {
        card.point -= damage;
        return;
    }
    card.life -= 1;
    // A beaten boss stays in its slot with point 0, while other cards are erased.
    if (card.type == "Boss" && card.life <= 0) {
        card.point = 0;
        return;
    }
    // A chest goes with its first used-up layer, whatever life it has left.
    if (card.type == "Chest" || card.life <= 0) {
        table.slots.erase(slot);
        return;
    }
    card.point = std::max(card.point, recordPoint(card, records));
}

void hurtHeart(TableState& table, int damage) {
    CardState& heart = table.slots[SlotName::heart];
    heart.point = std::max(0, heart.point - std::max(0, damage));
}

using Visit = std::function<void(const TableState&)>;

// The action is counted: lunges, then the waiting cards move up.
void finish(const TableState& before, TableState& table, const RecordLookup& records, const Visit& visit) {
    // With the heart at 0 nothing more is played, but the table is still shown, so the caller sees
    // the losing move too.
    if (table.slots[SlotName::heart].point > 0) {
        // A boss layer lost in this action clears the rooms in place of the lunges; the table
        // before the move is needed to notice it.
        if (TableOutlook::bossLosesLayer(before, table)) TableOutlook::clearRooms(table);
        else TableOutlook::passAction(table, records);
        TableOutlook::moveUp(table);
    }
    visit(table);
}

void strikes(const TableState& table, SlotName held, const RecordLookup& records, TableState& next, const Visit& visit) {
    const CardState& tool = table.slots.at(held);
    for (SlotName slot : kTargets) {
        auto target = table.slots.find(slot);
        if (target == table.slots.end() || !isFoe(target->second)) continue;
        copyTableInto(table, next);
        hit(next, slot, tool.point, records);
        // Each blow costs the tool one life, and the last one empties the hand. Only the copy
        // wears, so the next target again meets the unused tool.
        CardState& used = next.slots[held];
        if (--used.life <= 0) next.slots.erase(held);
        finish(table, next, records, visit);
    }
}

// What the heart or an empty hand does with a front card.
void bareMoves(const TableState& table, SlotName hand, const RecordLookup& records, TableState& next, const Visit& visit) {
    const CardState& heart = table.slots.at(SlotName::heart);
    for (SlotName slot : kTargets) {
        auto it = table.slots.find(slot);
        if (it == table.slots.end() || slot == SlotName::boss) continue;
        const CardState& card = it->second;
        // A tool can be taken up only when a hand is free; with hand at none it is passed over.
        if (card.type != "Monster" && card.type != "Chest" && card.type != "Drug" &&
            !(card.type == "Weapon_F" && hand != SlotName::none))
            continue;
        copyTableInto(table, next);
        if (card.type == "Monster" || card.type == "Chest") {
            // The heart loses the card's full point and deals the same amount back. Against
            // defence 0 that uses up a layer; a card of point 5 and defence 2 keeps 2.
            hurtHeart(next, card.point);
            hit(next, slot, card.point, records);
        } else if (card.type == "Drug") {
            CardState& healed = next.slots[SlotName::heart];
            // Point 8 of 10 with a heal of 5 gives 10. A heart already above its maximum, say 12
            // of 10, stays at 12 instead of being cut down.
            healed.point = std::min(std::max(heart.maxPoint, heart.point), heart.point + card.point);
            if (--next.slots[slot].life <= 0) next.slots.erase(slot);
        } else {
            next.slots[hand] = card;
            next.slots.erase(slot);
        }
        finish(table, next, records, visit);
    }
}

} // namespace

std::vector<TableState> NextMoves::after(const TableState& table, const RecordLookup& records) {
    std::vector<TableState> out;
    TableState scratch;
    // The scratch table is overwritten by the next move, so each result has to be copied.
    forEachAfter(table, records, scratch, [&](const TableState& next) { out.push_back(next); });
    return out;
}

void NextMoves::forEachAfter(const TableState& table, const RecordLookup& records, TableState& scratch,
                             const std::function<void(const TableState&)>& visit) {
    auto heart = table.slots.find(SlotName::heart);
    if (heart == table.slots.end() || heart->second.point <= 0) return;
    SlotName freeHand = SlotName::none;
    for (SlotName held : {SlotName::handL, SlotName::handR}) {
        auto it = table.slots.find(held);
        // An empty left hand is preferred over the right. A hand holding anything else, or a tool
        // without life, is neither free nor able to strike.
        if (it == table.slots.end()) {
            if (freeHand == SlotName::none) freeHand = held;
        } else if (it->second.type == "Weapon_F" && it->second.life > 0) {
            strikes(table, held, records, scratch, visit);
        }
    }
    bareMoves(table, freeHand, records, scratch, visit);
}

} // namespace QuillTools
