/*
 * Holds the table's layout as constant lookup data, with one static container per question, built
 * on first use and handed out by const reference. The three attack maps share one form, from the
 * aimed place to the list of places reached, so a caller can pick a map by attack kind and read
 * the result the same way. boss, eyeL, eyeR and mouth are keys in none of them, so lookups must
 * allow for a missing key.
 */
#include "battle/SlotTopology.h"

using QuillFrameWork::SlotName;

// The waiting rooms come in the row before the front rooms, and each hand place, empty or not, is
// a row of its own.
const std::vector<SlotTopology::SlotList>& SlotTopology::TableSlotNames() {
    static const std::vector<SlotList> rows{
        {SlotName::eyeL, SlotName::eyeR},
        {SlotName::mouth},
        {SlotName::boss},
        {SlotName::room11, SlotName::room21, SlotName::room31},
        {SlotName::room1, SlotName::room2, SlotName::room3},
        {SlotName::heart},
        {SlotName::handL_empty},
        {SlotName::handR_empty},
        {SlotName::handL},
        {SlotName::handR},
    };
    return rows;
}

const std::map<SlotName, SlotTopology::SlotList>& SlotTopology::slotNamesByAoe() {
    using S = SlotName;
    // An empty hand is a key but never a target: aiming at handL_empty reaches heart, handL and
    // handR.
    static const SlotList body{S::heart, S::handL, S::handR};
    static const SlotList front{S::room1, S::room2, S::room3};
    static const SlotList wait{S::room11, S::room21, S::room31};
    static const std::map<SlotName, SlotList> table{
        {S::heart, body},   {S::handL, body},   {S::handR, body},   {S::handL_empty, body}, {S::handR_empty, body},
        {S::room1, front},  {S::room2, front},  {S::room3, front},  {S::room11, wait},      {S::room21, wait},
        {S::room31, wait},
    };
    return table;
}

const std::map<SlotName, SlotTopology::SlotList>& SlotTopology::slotNamesBySplash() {
    using S = SlotName;
    // Reaches the aimed place and its direct neighbours, so room1 gives two places and room2 all
    // three. Lists run in table order, not aimed place first: handL gives heart, then handL.
    static const std::map<SlotName, SlotList> table{
        {S::heart, {S::heart, S::handL, S::handR}},
        {S::handL, {S::heart, S::handL}},
        {S::handR, {S::heart, S::handR}},
        {S::handL_empty, {S::heart, S::handL}},
        {S::handR_empty, {S::heart, S::handR}},
        {S::room1, {S::room1, S::room2}},
        {S::room2, {S::room1, S::room2, S::room3}},
        {S::room3, {S::room2, S::room3}},
        {S::room11, {S::room11, S::room21}},
        {S::room21, {S::room11, S::room21, S::room31}},
        {S::room31, {S::room21, S::room31}},
    };
    return table;
}

const std::map<SlotName, SlotTopology::SlotList>& SlotTopology::slotNamesByPuncture() {
    using S = SlotName;
    // Runs from the aimed place backwards: room1 gives room1, room11, boss, while room11 skips the
    // front and gives room11, boss. Body places have nothing behind them.
    static const std::map<SlotName, SlotList> table{
        {S::heart, {S::heart}},
        {S::handL, {S::handL}},
        {S::handR, {S::handR}},
        {S::handL_empty, {S::handL}},
        {S::handR_empty, {S::handR}},
        {S::room1, {S::room1, S::room11, S::boss}},
        {S::room2, {S::room2, S::room21, S::boss}},
        {S::room3, {S::room3, S::room31, S::boss}},
        {S::room11, {S::room11, S::boss}},
        {S::room21, {S::room21, S::boss}},
        {S::room31, {S::room31, S::boss}},
    };
    return table;
}

// Must stay the exact inverse of slotNameByPre: room11 leads to room1 here, and room1 back to
// room11 there.
const std::map<SlotName, SlotName>& SlotTopology::slotNameByNext() {
    static const std::map<SlotName, SlotName> table{
        {SlotName::room11, SlotName::room1}, {SlotName::room21, SlotName::room2}, {SlotName::room31, SlotName::room3}};
    return table;
}

const std::map<SlotName, SlotName>& SlotTopology::slotNameByPre() {
    static const std::map<SlotName, SlotName> table{
        {SlotName::room1, SlotName::room11}, {SlotName::room2, SlotName::room21}, {SlotName::room3, SlotName::room31}};
    return table;
}

const SlotTopology::SlotList& SlotTopology::FieldSlotName() {
    static const SlotList slots{SlotName::room1, SlotName::room2, SlotName::room3};
    return slots;
}

// Holds both forms of each hand, handL and handL_empty alike, so a membership test needs no
// special case for an unequipped hand.
const std::set<SlotName>& SlotTopology::PlayerSlotNames() {
    static const std::set<SlotName> slots{SlotName::eyeL,  SlotName::eyeR,  SlotName::mouth,       SlotName::handL_empty,
                                          SlotName::handL, SlotName::handR, SlotName::handR_empty, SlotName::heart};
    return slots;
}
