/*
 * Builds the record of one game from the tables the observer is handed, and turns that record to
 * JSON and back. Settled tables feed the heart's low point, the sets of ids and the opening and
 * closing of boss phases; moves add the drag counts; the end of the game adds the outcome. The
 * last entry of the phase list is the shared state: it is the running phase until it is marked
 * finished. Level, bot and seed are not set by the observer, so its owner has to fill them.
 */
#include "tools/GameTally.h"

#include "tools/Bot.h"
#include "tools/GamePlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace QuillTools {
namespace {

using QuillFrameWork::CardEventType;
using QuillFrameWork::SlotName;
using json = nlohmann::ordered_json;

// A boss between its phases: clearing the rooms, waiting, turning, dying.
bool changingPhase(const CardState& boss) {
    // The size must exceed 6, so the bare word "ByBoss" does not count, only a longer state ending
    // in it.
    const std::string& s = boss.state;
    return (s.size() > 6 && s.compare(s.size() - 6, 6, "ByBoss") == 0) || s == "PrepareOver" || s == "Over";
}

// The pointer leads into the state's own map, so it must not outlive that state.
const CardState* cardIn(const TableState& state, SlotName slot) {
    auto it = state.slots.find(slot);
    return it == state.slots.end() ? nullptr : &it->second;
}

json idList(const std::set<int>& ids) { return json(std::vector<int>(ids.begin(), ids.end())); }

// A missing key or a non-number throws a json exception, which fromJson translates; repeated ids
// merge.
std::set<int> idSet(const json& j, const char* key) {
    std::set<int> ids;
    for (const json& v : j.at(key)) ids.insert(v.get<int>());
    return ids;
}

} // namespace

json GameTally::toJson() const {
    json phaseList = json::array();
    for (const PhaseTally& p : phases)
        phaseList.push_back({{"bossCard", p.bossCard}, {"drags", p.drags}, {"finished", p.finished}});
    return {{"level", level},
            {"bot", bot},
            {"seed", seed},
            {"result", result},
            {"reason", reason},
            {"actions", actions},
            {"drags", drags},
            {"lowestHeart", lowestHeart},
            {"phases", phaseList},
            {"visitorsSeen", idList(visitorsSeen)},
            {"visitorsMet", idList(visitorsMet)},
            {"cardsSeen", idList(cardsSeen)},
            {"skillsSeen", idList(skillsSeen)},
            {"lostAt", lostAt}};
}

// Each key written by toJson is required here, so the two must change together; extra keys are
// ignored.
GameTally GameTally::fromJson(const json& j) {
    try {
        GameTally t;
        t.level = j.at("level").get<int>();
        t.bot = j.at("bot").get<std::string>();
        t.seed = j.at("seed").get<unsigned>();
        t.result = j.at("result").get<std::string>();
        t.reason = j.at("reason").get<std::string>();
        t.actions = j.at("actions").get<long long>();
        t.drags = j.at("drags").get<long long>();
        t.lowestHeart = j.at("lowestHeart").get<int>();
        for (const json& p : j.at("phases"))
            t.phases.push_back({p.at("bossCard").get<int>(), p.at("drags").get<int>(), p.at("finished").get<bool>()});
        t.visitorsSeen = idSet(j, "visitorsSeen");
        t.visitorsMet = idSet(j, "visitorsMet");
        t.cardsSeen = idSet(j, "cardsSeen");
        t.skillsSeen = idSet(j, "skillsSeen");
        t.lostAt = j.at("lostAt").get<std::string>();
        return t;
    } catch (const json::exception& e) {
        throw std::invalid_argument(std::string("not a game tally: ") + e.what());
    }
}

GameTallyObserver::GameTallyObserver(GameTally& tally) : tally_(tally) {}

// Opens a new entry when the last one is finished or has another card, so a card that returns
// after its phase closed gets a second entry. The pointer holds only until the list next grows.
PhaseTally* GameTallyObserver::livePhase(const TableState& state) {
    const CardState* boss = cardIn(state, SlotName::boss);
    if (!boss || changingPhase(*boss)) return nullptr;
    if (tally_.phases.empty() || tally_.phases.back().finished || tally_.phases.back().bossCard != boss->id)
        tally_.phases.push_back({boss->id, 0, false});
    return &tally_.phases.back();
}

void GameTallyObserver::settled(const TableState& state) {
    if (const CardState* heart = cardIn(state, SlotName::heart)) {
        // The first heart seen replaces the default 0, which the minimum could otherwise never
        // rise above.
        tally_.lowestHeart = sawHeart_ ? std::min(tally_.lowestHeart, heart->point) : heart->point;
        sawHeart_ = true;
    }
    for (const auto& [slot, card] : state.slots) {
        tally_.cardsSeen.insert(card.id);
        if (card.type == "NPC") tally_.visitorsSeen.insert(card.id);
        for (const SkillState& skill : card.skills) tally_.skillsSeen.insert(skill.id);
    }
    const CardState* boss = cardIn(state, SlotName::boss);
    if (!tally_.phases.empty() && !tally_.phases.back().finished && (!boss || changingPhase(*boss)))
        tally_.phases.back().finished = true;
    // Called only for its side effect: a phase without any drag is listed too.
    livePhase(state);
}

void GameTallyObserver::moving(const BotMove& move, const TableState& state) {
    if (move.kind != BotMove::Kind::Drag) return;
    ++tally_.drags;
    // Drags made without a live phase count only in the total, so the phases may add up to less.
    if (PhaseTally* phase = livePhase(state)) ++phase->drags;
    const CardState* onto = cardIn(state, move.drag.onto);
    if (move.drag.event == CardEventType::NPC && onto && onto->type == "NPC") tally_.visitorsMet.insert(onto->id);
}

void GameTallyObserver::finished(const GameRecord& record, const TableState& last) {
    tally_.result = record.result;
    tally_.reason = record.reason;
    tally_.actions = record.actions;
    if (record.result == "Success") {
        if (!tally_.phases.empty()) tally_.phases.back().finished = true;
        return;
    }
    if (record.result != "Fail") return;
    tally_.lowestHeart = 0;
    const CardState* boss = cardIn(last, SlotName::boss);
    // A boss in mid-change is named too: card 12 gives "boss 12", while an empty boss slot at
    // order 7 gives "step 7".
    tally_.lostAt = boss ? "boss " + std::to_string(boss->id) : "step " + std::to_string(last.order);
}

} // namespace QuillTools
