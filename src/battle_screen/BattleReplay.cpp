/*
 * Converts a replay to JSON text and back, and captures and compares the state a battle ended in.
 * toJson and the reading helpers share the same keys, so a change to one side needs the other, and
 * kFormat tells formats apart. While reading, the helpers throw Fault from any depth and fromJson
 * turns it into an error text and an empty result. load adds the file access and puts the path
 * before the error.
 */
#include "battle_screen/BattleReplay.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "core/EnumTable.h"
#include "core/JsonLimits.h"
#include "data/CardData.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using QuillFrameWork::SlotName;
using json = nlohmann::ordered_json;

namespace {

std::string slotText(SlotName slot) { return std::string(QuillFrameWork::enumName(slot)); }

json cardJson(const ReplayCard& card) {
    return json{{"id", card.id},     {"point", card.point},     {"maxPoint", card.maxPoint},
                {"life", card.life}, {"defence", card.defence}};
}

// Reading: every fault throws a message; fromJson turns it into the error.
struct Fault {
    std::string why;
};

SlotName slotNamed(const json& value, const std::string& where) {
    if (!value.is_string()) throw Fault{where + " is not a slot name"};
    auto slot = QuillFrameWork::enumFromName<SlotName>(value.get<std::string>());
    // The slot called none is refused like an unknown name, so a move or an end card that was read
    // refers to a real slot.
    if (!slot || *slot == SlotName::none) throw Fault{where + ": there is no slot \"" + value.get<std::string>() + "\""};
    return *slot;
}

int intAt(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    // Only JSON integers pass: 3 is accepted, while 3.0 and "3" are faults.
    if (it == object.end() || !it->is_number_integer()) throw Fault{where + " has no whole number \"" + key + "\""};
    return it->get<int>();
}

ReplayMove moveOf(const json& item, size_t index) {
    // Messages count from one: index 0 is reported as "move 1".
    std::string where = "move " + std::to_string(index + 1);
    if (!item.is_object()) throw Fault{where + " is not an object"};
    // "drag" is looked for first, so an item holding both keys is read as a drag.
    if (auto drag = item.find("drag"); drag != item.end()) {
        if (!drag->is_array() || drag->size() != 2) throw Fault{where + ": \"drag\" is not [from, onto]"};
        return ReplayMove::drag(slotNamed((*drag)[0], where), slotNamed((*drag)[1], where));
    }
    if (item.contains("choose")) {
        int button = intAt(item, "choose", where);
        if (button < 1 || button > 4) throw Fault{where + ": the card choice has buttons 1 to 4, not " + std::to_string(button)};
        return ReplayMove::choose(button);
    }
    throw Fault{where + " is neither \"drag\" nor \"choose\""};
}

ReplayEnd endOf(const json& value) {
    if (!value.is_object()) throw Fault{"\"end\" is not an object"};
    ReplayEnd end;
    // The type is tested before the conversion, so a missing result, a non-string and an unknown
    // name all end in the same fault below.
    auto result = value.contains("result") && value["result"].is_string()
                      ? QuillFrameWork::enumFromName<BattleResult>(value["result"].get<std::string>())
                      : std::nullopt;
    if (!result) throw Fault{"\"end\" has no result (None, Fail or Success)"};
    end.result = *result;
    end.order = intAt(value, "order", "\"end\"");
    // "cards" may be missing, which leaves the end without cards; a card that is listed needs all
    // five numbers.
    if (auto cards = value.find("cards"); cards != value.end()) {
        if (!cards->is_object()) throw Fault{"\"end\".\"cards\" is not an object"};
        for (const auto& [name, card] : cards->items()) {
            std::string where = "the end's card in " + name;
            if (!card.is_object()) throw Fault{where + " is not an object"};
            // The key is wrapped as a JSON string so that it passes the same slot check as the
            // names in a drag.
            end.cards[slotNamed(json(name), where)] = ReplayCard{intAt(card, "id", where),
                                                                 intAt(card, "point", where),
                                                                 intAt(card, "maxPoint", where),
                                                                 intAt(card, "life", where),
                                                                 intAt(card, "defence", where)};
        }
    }
    return end;
}

std::string cardText(const ReplayCard& card) {
    return "card " + std::to_string(card.id) + " (point " + std::to_string(card.point) + "/" +
           std::to_string(card.maxPoint) + ", life " + std::to_string(card.life) + ", defence " +
           std::to_string(card.defence) + ")";
}

} // namespace

ReplayEnd ReplayEnd::of(const TableSlots& table, BattleResult result) {
    ReplayEnd end;
    end.result = result;
    end.order = table.order_now;
    for (const auto& [slot, card] : table.cardObjects) {
        // Slots without a living card get no entry, and differenceFrom reads a missing entry as an
        // empty slot.
        if (!card || card->isOver) continue;
        ReplayCard& out = end.cards[slot];
        // A card without data is recorded with id 0.
        out.id = card->cardData ? card->cardData->id : 0;
        if (card->activeData) {
            out.point = card->activeData->cardPoint();
            out.maxPoint = card->activeData->maxPoint;
            out.life = card->activeData->cardLife();
            out.defence = card->activeData->cardDef();
        }
    }
    return end;
}

// Returns the first difference found, or an empty text when both ends match. This object is
// described as what is there and other as what was expected, so swapping them turns the message
// around.
std::string ReplayEnd::differenceFrom(const ReplayEnd& other) const {
    if (result != other.result)
        return "the result is " + QuillFrameWork::enumText(result) + ", not " + QuillFrameWork::enumText(other.result);
    if (order != other.order)
        return "the battle stands at desk event " + std::to_string(order) + ", not " + std::to_string(other.order);
    // This pass finds slots that are empty here or hold a different card; cards that only this end
    // has are left to the second pass.
    for (const auto& [slot, card] : other.cards) {
        auto mine = cards.find(slot);
        if (mine == cards.end()) return slotText(slot) + " is empty, not " + cardText(card);
        if (!(mine->second == card)) return slotText(slot) + " holds " + cardText(mine->second) + ", not " + cardText(card);
    }
    for (const auto& [slot, card] : cards)
        if (!other.cards.count(slot)) return slotText(slot) + " holds " + cardText(card) + ", not nothing";
    return "";
}

std::string BattleReplay::toJson() const {
    json moveList = json::array();
    for (const ReplayMove& move : moves) {
        // The nested braces build an object with one key: a drag becomes {"drag": [from, onto]}, a
        // choice {"choose": button}.
        if (move.kind == ReplayMove::Kind::Drag) moveList.push_back({{"drag", {slotText(move.from), slotText(move.onto)}}});
        else moveList.push_back({{"choose", move.button}});
    }
    // Indent -1 keeps each value on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    auto line = [](const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); };
    // One move and one card a line: a replay is read and compared by people too.
    std::string text = "{\"replay\": " + std::to_string(kFormat) + ", \"level\": " + std::to_string(level) +
                       ", \"seed\": " + std::to_string(seed) + ", \"resumed\": " + (resumed ? "true" : "false") +
                       ",\n \"moves\": [";
    // The separator goes before each item, so no comma trails the last; without moves the list
    // closes as "[]" on the same line.
    for (size_t i = 0; i < moveList.size(); ++i) text += (i ? ",\n  " : "\n  ") + line(moveList[i]);
    text += moveList.empty() ? "]" : "\n ]";
    // A replay without an end leaves the key out, which fromJson accepts.
    if (end) {
        text += ",\n \"end\": {\"result\": " + line(QuillFrameWork::enumText(end->result)) +
                ", \"order\": " + std::to_string(end->order) + ", \"cards\": {";
        bool first = true;
        for (const auto& [slot, card] : end->cards) {
            text += (first ? "\n  " : ",\n  ") + line(slotText(slot)) + ": " + line(cardJson(card));
            first = false;
        }
        text += end->cards.empty() ? "}}" : "\n }}";
    }
    return text + "\n}\n";
}

std::optional<BattleReplay> BattleReplay::fromJson(const std::string& text, std::string& error) {
    // The limits are checked on the raw text, before the parser builds anything from it.
    if (std::string why = QuillFrameWork::JsonLimits::check(text); !why.empty()) {
        error = "not readable: " + why;
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value, caught by the next test.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        // The format is compared before other keys are read, so a replay of another format is
        // reported as such and not as one with missing fields.
        if (intAt(doc, "replay", "the replay") != kFormat)
            throw Fault{"it is a replay of format " + std::to_string(doc["replay"].get<int>()) + "; this game reads " +
                        std::to_string(kFormat)};
        BattleReplay replay;
        replay.level = intAt(doc, "level", "the replay");
        auto seed = doc.find("seed");
        // The range is tested in 64 bits before narrowing: 4294967295 passes, 4294967296 is
        // refused, and -1 fails because it is not parsed as unsigned.
        if (seed == doc.end() || !seed->is_number_unsigned() || seed->get<uint64_t>() > UINT32_MAX)
            throw Fault{"the replay has no seed (a whole number from 0 to 4294967295)"};
        replay.seed = static_cast<uint32_t>(seed->get<uint64_t>());
        // A missing "resumed" means false; a value that is not a boolean throws a library
        // exception, caught below.
        replay.resumed = doc.value("resumed", false);
        auto moves = doc.find("moves");
        if (moves == doc.end() || !moves->is_array()) throw Fault{"the replay has no list of \"moves\""};
        for (size_t i = 0; i < moves->size(); ++i) replay.moves.push_back(moveOf((*moves)[i], i));
        // A null "end" counts as none, just like a missing one.
        if (auto end = doc.find("end"); end != doc.end() && !end->is_null()) replay.end = endOf(*end);
        return replay;
    } catch (const Fault& fault) {
        error = fault.why;
    } catch (const json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::optional<BattleReplay> BattleReplay::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto replay = fromJson(text.str(), error);
    // fromJson has filled in the error whenever it returns nothing, so only the path is added.
    if (!replay) error = path + ": " + error;
    return replay;
}
