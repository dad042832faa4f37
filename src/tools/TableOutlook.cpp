/*
 * Predicts the table after a drag without running the game, working on a copy. The preview's
 * numbers go in first, then the cards that the drag moves or removes, then the enemies' turn:
 * lunges against the heart, and waiting cards stepping forward. A dead heart or a lost boss layer
 * cuts the turn short. Card records supply the lunge clocks and skills; without them no card
 * lunges or heals.
 */
#include "tools/TableOutlook.h"

#include <algorithm>

namespace QuillTools {
namespace {

using QuillFrameWork::CardEventType;
using QuillFrameWork::SlotName;

// The places a card can lunge from; cards in room11, room21 and room31 wait behind them and their
// clocks stand still.
constexpr SlotName kFrontSlots[] = {SlotName::room1, SlotName::room2, SlotName::room3, SlotName::boss};
constexpr SlotName kRoomSlots[] = {SlotName::room1, SlotName::room11, SlotName::room2,
                                   SlotName::room21, SlotName::room3, SlotName::room31};

// The skill class that heals its target.
constexpr int kHealEffect = 12;

bool lunges(const CardState& card) { return card.type == "Monster" || card.type == "Boss"; }

// Zero stands for "never lunges", and is also the answer when there is no lookup or no record for
// the card.
int actionCountOf(const CardState& card, const RecordLookup& records) {
    if (!records) return 0;
    auto record = records(card.id);
    return record ? record->actionCount : 0;
}

// A worry that lunged loses a layer; the next layer starts at the
// record's point (or where this one started, if that was more).
void loseLayer(TableState& table, SlotName slot, const RecordLookup& records) {
    // The slot must hold a card, because operator[] would otherwise create one.
    CardState& card = table.slots[slot];
    card.life -= 1;
    if (card.life <= 0) {
        table.slots.erase(slot);
        return;
    }
    auto record = records ? records(card.id) : std::nullopt;
    // With a record point of 5, a card at 3 goes up to 5 and a card at 8 stays at 8; without a
    // record the floor is 1.
    card.point = std::max(card.point, record ? record->point : 1);
}

void applyPreview(TableState& out, const DragPreview& preview) {
    for (const auto& [slot, predicted] : preview.cards) {
        auto it = out.slots.find(slot);
        if (it == out.slots.end()) continue;
        CardState& card = it->second;
        card.point = predicted.point;
        card.life = predicted.life;
        card.defence = predicted.defence;
        card.round = predicted.round;
        card.shielded = predicted.shielded;
        if (slot == SlotName::heart) {
            // A finished heart stays on the table with 0 points, which after() reads as the end of
            // the game, while other finished cards are removed.
            if (predicted.over) card.point = 0;
            continue;
        }
        if (predicted.over) out.slots.erase(it);
    }
}

// What the preview leaves out: cards that change place or leave without
// their numbers saying so.
// A mouth whose skill heals the heart when it eats (the preview does not show it).
void healByEating(TableState& out, const TableState& before, const RecordLookup& records) {
    // The mouth is looked up in the table before the drag, the heart in the new one, so the
    // healing adds to the previewed points. It stops at maxPoint but never lowers a heart already
    // above it: 5 of 8 healed by 4 gives 8, while 10 of 8 stays 10.
    auto mouth = before.slots.find(SlotName::mouth);
    auto heart = out.slots.find(SlotName::heart);
    if (!records || mouth == before.slots.end() || heart == out.slots.end()) return;
    auto record = records(mouth->second.id);
    if (!record) return;
    for (const SkillRecordInfo& skill : record->skills)
        if (skill.eftType == kHealEffect && skill.condition == QuillFrameWork::SkillConditionType::AnyByEat)
            heart->second.point = std::min(std::max(heart->second.maxPoint, heart->second.point),
                                           heart->second.point + std::max(0, skill.value));
}

void applyMove(TableState& out, const TableState& before, const DragOption& drag, const RecordLookup& records) {
    // Moved cards are copied from the table before the drag, so they keep the numbers they had
    // there rather than previewed ones.
    auto source = before.slots.find(drag.onto);
    const SlotName held = TableOutlook::heldSlotOf(drag.from);
    switch (drag.event) {
    case CardEventType::Catch:
    case CardEventType::ChangeWeapon:
        if (source == before.slots.end() || held == SlotName::none) return;
        out.slots[held] = source->second;
        out.slots.erase(drag.onto);
        return;
    case CardEventType::EquipEyes: {
        // One held card fills both eye slots, replacing whatever was in them.
        auto eye = before.slots.find(held);
        if (eye == before.slots.end()) return;
        out.slots[SlotName::eyeL] = eye->second;
        out.slots[SlotName::eyeR] = eye->second;
        out.slots.erase(held);
        return;
    }
    case CardEventType::EquipMouth: {
        auto mouth = before.slots.find(held);
        if (mouth == before.slots.end()) return;
        out.slots[SlotName::mouth] = mouth->second;
        out.slots.erase(held);
        return;
    }
    case CardEventType::Destory: {
        // A target named by an empty-hand slot means the card held in that hand, so the hand's
        // real slot is cleared; any other target is cleared itself.
        const SlotName eatenHeld = TableOutlook::heldSlotOf(drag.onto);
        out.slots.erase(eatenHeld != SlotName::none ? eatenHeld : drag.onto);
        healByEating(out, before, records);
        return;
    }
    case CardEventType::NPC: out.slots.erase(drag.onto); return;
    default: return;
    }
}

} // namespace

// Drags name a hand by its _empty slot while the card sits in handL or handR; none means the slot
// is not such a hand.
SlotName TableOutlook::heldSlotOf(SlotName hand) {
    return hand == SlotName::handL_empty ? SlotName::handL : hand == SlotName::handR_empty ? SlotName::handR : SlotName::none;
}

bool TableOutlook::isFrontSlot(SlotName slot) {
    return std::find(std::begin(kFrontSlots), std::end(kFrontSlots), slot) != std::end(kFrontSlots);
}

TableState TableOutlook::after(const TableState& table, const DragOption& drag, const std::optional<DragPreview>& preview,
                               const RecordLookup& records) {
    // The order matters: the move comes after the preview because healing builds on the previewed
    // heart, and moveUp comes after passAction so that a card just stepping forward does not lunge
    // in the same action.
    TableState out = table;
    if (preview) applyPreview(out, *preview);
    applyMove(out, table, drag, records);
    auto heart = out.slots.find(SlotName::heart);
    if (heart == out.slots.end() || heart->second.point <= 0) return out;
    // Losing a layer empties the rooms and skips the lunges, the boss's own included.
    if (bossLosesLayer(table, out)) {
        clearRooms(out);
        return out;
    }
    passAction(out, records);
    moveUp(out);
    return out;
}

void TableOutlook::clearRooms(TableState& table) {
    for (SlotName room : kRoomSlots) table.slots.erase(room);
}

void TableOutlook::moveUp(TableState& table) {
    constexpr std::pair<SlotName, SlotName> kPlaces[] = {
        {SlotName::room21, SlotName::room2}, {SlotName::room11, SlotName::room1}, {SlotName::room31, SlotName::room3}};
    for (const auto& [waiting, front] : kPlaces) {
        auto card = table.slots.find(waiting);
        if (card == table.slots.end() || table.slots.count(front)) continue;
        // Copied before the erase, which destroys the original. The clock restarts at 0 in the
        // front room.
        CardState moved = card->second;
        moved.round = 0;
        table.slots.erase(card);
        table.slots[front] = moved;
    }
}

// A boss gone from its slot counts as having lost a layer; a card of another type in that slot
// never does.
bool TableOutlook::bossLosesLayer(const TableState& before, const TableState& after) {
    auto was = before.slots.find(SlotName::boss);
    if (was == before.slots.end() || was->second.type != "Boss") return false;
    auto now = after.slots.find(SlotName::boss);
    return now == after.slots.end() || now->second.life < was->second.life;
}

// Advances each front clock by one and returns the summed damage, which may exceed what the heart
// loses since its points stop at 0. Walking the fixed slot list, not the map, keeps the loop valid
// when loseLayer erases a card.
int TableOutlook::passAction(TableState& table, const RecordLookup& records) {
    int damage = 0;
    for (SlotName slot : kFrontSlots) {
        auto it = table.slots.find(slot);
        if (it == table.slots.end() || !lunges(it->second)) continue;
        const int clock = actionCountOf(it->second, records);
        if (clock <= 0) continue;
        CardState& card = it->second;
        card.round += 1;
        // A card without points still has its clock advanced, but does not strike.
        if (card.round < clock || card.point <= 0) continue;
        // Must be added before loseLayer, which may raise the points or erase the card.
        damage += card.point;
        // A boss loses no layer by lunging and keeps any surplus: with a clock of 3, round 3
        // becomes 0 and round 5 becomes 2.
        if (card.type == "Boss") card.round -= clock;
        else loseLayer(table, slot, records);
    }
    auto heart = table.slots.find(SlotName::heart);
    if (heart != table.slots.end()) heart->second.point = std::max(0, heart->second.point - damage);
    return damage;
}

// Gives the damage passAction would return for this table, but changes nothing. With a clock of 3,
// a card at round 2 counts and one at round 1 does not.
int TableOutlook::comingLunges(const TableState& table, const RecordLookup& records) {
    int damage = 0;
    for (SlotName slot : kFrontSlots) {
        auto it = table.slots.find(slot);
        if (it == table.slots.end() || !lunges(it->second)) continue;
        const int clock = actionCountOf(it->second, records);
        if (clock > 0 && it->second.round + 1 >= clock) damage += std::max(0, it->second.point);
    }
    return damage;
}

} // namespace QuillTools
