/*
 * Puts moves and tables into short text for the trace. Card names and event labels are looked up
 * in MainData, so the wording follows the tables loaded there, with fallbacks where a record or
 * its text is missing. A move names its cards by looking its slots up in the table passed with it,
 * and the table line is built from card() for each slot shown.
 */
#include "tools/TraceText.h"

#include "core/TextFormat.h"
#include "data/CardData.h"
#include "data/CardEventData.h"
#include "data/MainData.h"
#include "tools/Bot.h"
#include "tools/TableState.h"

namespace QuillTools {

using QuillFrameWork::CardEventType;
using QuillFrameWork::MainData;
using QuillFrameWork::SlotName;

namespace {
std::string slotName(SlotName slot) { return std::string(QuillFrameWork::enumName(slot)); }

// An empty slot still gets its place named, as in "nothing (room2)".
std::string cardIn(const TableState& table, SlotName slot) {
    auto it = table.slots.find(slot);
    std::string name = it == table.slots.end() ? "nothing" : TraceText::cardName(it->second.id);
    return name + " (" + slotName(slot) + ")";
}

// Plain words for events that have no label of their own in the event table.
std::string plainEventWord(CardEventType event) {
    switch (event) {
    case CardEventType::Catch: return "pick up";
    case CardEventType::SkillEvent: return "use a skill";
    case CardEventType::Atk: return "strike";
    case CardEventType::BeAtked: return "take it on";
    case CardEventType::Heal: return "take comfort";
    case CardEventType::Destory: return "destroy";
    // Events without a word here show their enum name.
    default: return std::string(QuillFrameWork::enumName(event));
    }
}
} // namespace

// The notation explained here is the one card() builds, so the two have to change together.
std::string TraceText::legend() {
    return "trace: a line per move: the frame, the move, then the table it was made on.\n"
           "  a card reads: name points (/most for the heart and the boss), xN layers, +N defence, rN rounds counted\n"
           "  'weighed' lines: the greedy bot's score of each drag and the table it foresees\n";
}

std::string TraceText::cardName(int id) {
    const QuillFrameWork::CardData* record = MainData::Instance().findCardData(id);
    std::string name = record ? record->cardName() : std::string();
    // A missing record and a record with an empty name end the same way: id 12 reads "#12".
    return name.empty() ? "#" + std::to_string(id) : name;
}

std::string TraceText::eventLabel(CardEventType event) {
    if (const QuillFrameWork::CardEventData* look = MainData::Instance().findCardEventData(event)) {
        // The label is shown without a number, so its {0} placeholder is cut out. A text that was
        // nothing but the placeholder becomes empty and falls through to the plain word.
        std::string label = QuillFrameWork::replaceAll(look->textString(), "{0}", "");
        if (!label.empty()) return label;
    }
    return plainEventWord(event);
}

// Parts at their ordinary value are left out to keep the line short. A Player card with point 9,
// maxPoint 10, life 1, defence 0 and round 2 reads as its name followed by "9/10 r2"; the single
// layer and the zero defence go unprinted.
std::string TraceText::card(const CardState& c) {
    std::string out = cardName(c.id) + " " + std::to_string(c.point);
    if (c.type == "Player" || c.type == "Boss") out += "/" + std::to_string(c.maxPoint);
    if (c.life > 1) out += " x" + std::to_string(c.life);
    if (c.defence > 0) out += " +" + std::to_string(c.defence);
    if (c.round > 0) out += " r" + std::to_string(c.round);
    return out;
}

// The table has to be the one the move was chosen on: after the move its slots may hold other
// cards, and the line would name the wrong ones.
std::string TraceText::move(const BotMove& m, const TableState& table) {
    switch (m.kind) {
    case BotMove::Kind::Drag:
        return "drag " + cardIn(table, m.drag.from) + " onto " + cardIn(table, m.drag.onto) + ": " +
               eventLabel(m.drag.event);
    case BotMove::Kind::Choose: return "choose button " + std::to_string(m.button);
    case BotMove::Kind::Click:
        return m.click == ScenarioStep::ClickTarget::Mask ? "click the black mask" : "click the dialogue";
    // Leaves the switch for the shared "nothing" below, which also serves as the return for a kind
    // outside the list.
    case BotMove::Kind::None: break;
    }
    return "nothing";
}

std::string TraceText::table(const TableState& t) {
    std::string out = t.state + ", step " + std::to_string(t.order);
    if (t.popup) out += ", window " + t.popup->kind;
    for (const auto& [slot, c] : t.slots) {
        // The empty hands under held cards and the second eye say nothing new.
        if (slot == SlotName::eyeR) continue;
        // An empty-hand slot is skipped only while the held slot of the same hand is occupied; a
        // free hand is still printed.
        if ((slot == SlotName::handL_empty && t.slots.count(SlotName::handL)) ||
            (slot == SlotName::handR_empty && t.slots.count(SlotName::handR)))
            continue;
        out += " | " + slotName(slot) + ": " + card(c);
    }
    // The result is added only once the battle has one, so lines of a running battle end with
    // their last card.
    if (t.battleResult != "None") out += " | " + t.battleResult;
    return out;
}

} // namespace QuillTools
