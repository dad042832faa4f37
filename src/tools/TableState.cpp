/*
 * Turns the game's integer card and screen states into names, and copies one table picture over
 * another while reusing what the target already holds. Both name functions search a fixed list
 * through nameOr, which leaves the string alone when it already holds the right name. The forms
 * returning a string wrap the in-place ones.
 */
#include "tools/TableState.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace QuillTools {
namespace {

using Name = std::pair<int, const char*>;

// A short list read every frame for every card: a look along it is cheaper
// than a tree.
template <size_t N>
void nameOr(const Name (&names)[N], int value, std::string& out) {
    // A number missing from the list comes out as its decimal digits instead of failing.
    auto it = std::find_if(std::begin(names), std::end(names), [value](const Name& n) { return n.first == value; });
    if (it != std::end(names)) keepOrAssign(out, it->second);
    else out = std::to_string(value);
}

} // namespace

void cardStateName(int state, std::string& out) {
    using S = CardObjectStatus;
    static const Name names[]{
        {S::None, "None"},
        {S::Prepare, "Prepare"},
        {S::Enter, "Enter"},
        {S::Stay, "Stay"},
        {S::Drag, "Drag"},
        {S::CardAction, "CardAction"},
        {S::Dialog, "Dialog"},
        {S::PreActionByBoss, "PreActionByBoss"},
        {S::EndLootByBoss, "EndLootByBoss"},
        {S::WaitClearByBoss, "WaitClearByBoss"},
        {S::WaitByBoss, "WaitByBoss"},
        {S::TransformByBoss, "TransformByBoss"},
        {S::StartSkillByBoss, "StartSkillByBoss"},
        {S::StartLootByBoss, "StartLootByBoss"},
        {S::BossActionOverByBoss, "BossActionOverByBoss"},
        {S::PrepareOver, "PrepareOver"},
        {S::Over, "Over"},
    };
    nameOr(names, state, out);
}

void fightStateName(int state, std::string& out) {
    using F = FightUIState;
    static const Name names[]{
        {F::Deal, "Deal"},
        {F::BlackMaskText, "BlackMaskText"},
        {F::BlackMaskHide, "BlackMaskHide"},
        {F::BlackMaskShow, "BlackMaskShow"},
        {F::Talk, "Talk"},
        {F::WarningText, "WarningText"},
        {F::TableType, "TableType"},
        {F::EndGameVedio, "EndGameVedio"},
        {F::DealEyeOrMouth, "DealEyeOrMouth"},
        {F::ResetDestState, "ResetDestState"},
        {F::InitBoss, "InitBoss"},
        {F::DealBoss, "DealBoss"},
        {F::DealDefaultFace, "DealDefaultFace"},
        {F::DealDefaultHeart, "DealDefaultHeart"},
        {F::DealDefaultHands, "DealDefaultHands"},
        {F::GameFinish, "GameFinish"},
    };
    nameOr(names, state, out);
}

// Fields are copied one by one, so a field added to TableState needs its own line here, or into no
// longer ends up equal to from.
void copyTableInto(const TableState& from, TableState& into) {
    if (&from == &into) return;
    into.battleResult = from.battleResult;
    into.order = from.order;
    into.state = from.state;
    into.popup = from.popup;
    into.talking = from.talking;
    into.window = from.window;
    into.windows = from.windows;
    // Both maps are sorted by slot, so one walk merges them. With into holding slots 1, 3, 4 and
    // from holding 2, 3: 1 is erased, 2 goes in before 3, 3 is overwritten in place, and 4 is left
    // for the erase after the loop.
    auto at = into.slots.begin();
    for (const auto& [slot, card] : from.slots) {
        while (at != into.slots.end() && at->first < slot) at = into.slots.erase(at);
        // at stands on the first key above slot or at the end, which is the right hint; the
        // returned iterator is the new entry, so the step below passes it.
        if (at == into.slots.end() || at->first != slot) at = into.slots.emplace_hint(at, slot, card);
        else at->second = card;
        ++at;
    }
    into.slots.erase(at, into.slots.end());
}

std::string cardStateName(int state) {
    std::string out;
    cardStateName(state, out);
    return out;
}

std::string fightStateName(int state) {
    std::string out;
    fightStateName(state, out);
    return out;
}

} // namespace QuillTools
