/*
 * Writes a table picture as one line of JSON, alone or as the record of a scenario step. Both
 * public functions fill an ordered object through addTable and slotsJson, so the order of the
 * assignments is the order of the keys in the line. Slots go last, after the short fields.
 */
#include "tools/TableStateJson.h"

#include "core/EnumTable.h"
#include "tools/SimSession.h"

#include <nlohmann/json.hpp>

namespace QuillTools {
namespace {

using json = nlohmann::ordered_json;

json cardJson(const CardState& card) {
    // Starting from an explicit array makes a card without skills print [] and not null.
    json skills = json::array();
    for (const SkillState& s : card.skills) skills.push_back(json{{"id", s.id}, {"value", s.value}});
    return json{{"id", card.id},         {"type", card.type},   {"point", card.point},
                {"maxPoint", card.maxPoint}, {"life", card.life}, {"defence", card.defence},
                {"round", card.round},   {"state", card.state}, {"skills", skills}};
}

void addTable(json& out, const TableState& table) {
    out["battleResult"] = table.battleResult;
    out["order"] = table.order;
    out["state"] = table.state;
    if (table.popup) {
        json popup{{"kind", table.popup->kind}};
        // Other kinds of window get no cards key at all, not an empty list.
        if (table.popup->kind == "PopupUI_ChoiceCard") popup["cards"] = table.popup->cards;
        out["popup"] = popup;
    } else {
        out["popup"] = nullptr;
    }
    out["talking"] = table.talking;
    out["windows"] = table.windows;
}

json slotsJson(const TableState& table) {
    json slots = json::object();
    for (const auto& [slot, card] : table.slots) slots[std::string(QuillFrameWork::enumName(slot))] = cardJson(card);
    return slots;
}

} // namespace

std::string TableStateJson::state(const TableState& table) {
    json out = json::object();
    addTable(out, table);
    out["slots"] = slotsJson(table);
    // An indent of -1 keeps everything on one line; the replace handler puts U+FFFD for broken
    // UTF-8, where the default would throw.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string TableStateJson::stepLine(int step, const std::string& action, const StepOutcome& outcome,
                                     const TableState& table, long long frame) {
    json out{{"step", step}, {"action", action}, {"ok", outcome.ok}};
    // The error key is present only when the step failed.
    if (!outcome.ok) out["error"] = outcome.error;
    addTable(out, table);
    out["frame"] = frame;
    out["slots"] = slotsJson(table);
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace QuillTools
