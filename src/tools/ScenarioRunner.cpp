/*
 * Carries out a script's steps in order and reports on the table after them. run passes a step to
 * perform, which calls the session and, where the step can set a battle going, waits for the table
 * to settle; then run reads the table, holds it against the step's expectation and prints the
 * line. Two signals travel separately: a failed StepOutcome marks the step and the exit code,
 * while stuck ends the run.
 */
#include "tools/ScenarioRunner.h"

#include "core/EnumTable.h"
#include "tools/Settler.h"
#include "tools/SimSession.h"
#include "tools/StartScreenWalk.h"
#include "tools/TableStateJson.h"

#include <ostream>
#include <vector>

namespace QuillTools {
namespace {

using QuillFrameWork::SlotName;

// An expectation that was not set matches any value, so a script names just the fields it cares
// about.
template <class T>
void compare(std::vector<std::string>& out, const std::string& what, const std::optional<T>& expected, const T& actual) {
    if (!expected || *expected == actual) return;
    if constexpr (std::is_same_v<T, std::string>)
        out.push_back(what + " is \"" + actual + "\", expected \"" + *expected + "\"");
    else if constexpr (std::is_same_v<T, bool>)
        out.push_back(what + " is " + (actual ? "true" : "false") + ", expected " + (*expected ? "true" : "false"));
    else
        out.push_back(what + " is " + std::to_string(actual) + ", expected " + std::to_string(*expected));
}

void compareCard(std::vector<std::string>& out, SlotName slot, const CardExpectation& expect, const TableState& table) {
    const std::string name(QuillFrameWork::enumName(slot));
    // The table lists occupied slots, so a slot missing from the map is an empty one. That is a
    // difference when a card was expected and the wanted state when expectEmpty is set.
    auto it = table.slots.find(slot);
    if (expect.expectEmpty) {
        if (it != table.slots.end()) out.push_back(name + " holds card " + std::to_string(it->second.id) + ", expected no card");
        return;
    }
    if (it == table.slots.end()) {
        out.push_back(name + " holds no card");
        return;
    }
    const CardState& card = it->second;
    compare(out, name + " id", expect.id, card.id);
    compare(out, name + " type", expect.type, card.type);
    compare(out, name + " point", expect.point, card.point);
    compare(out, name + " maxPoint", expect.maxPoint, card.maxPoint);
    compare(out, name + " life", expect.life, card.life);
    compare(out, name + " defence", expect.defence, card.defence);
    compare(out, name + " round", expect.round, card.round);
    compare(out, name + " state", expect.state, card.state);
}

// A step that failed is returned as it is, without settling and without setting stuck, so the run
// can go on. When the step worked but the table does not come to rest, the settler's reason
// replaces the success.
StepOutcome settleAfter(StepOutcome done, SimSession& session, bool& stuck) {
    if (!done.ok) return done;
    SettleResult settled = Settler::settle(session);
    if (settled.settled) return done;
    stuck = true;
    return StepOutcome::failure(settled.why);
}

StepOutcome waitFor(QuillFrameWork::EnumUIType window, SimSession& session, bool& stuck) {
    StepOutcome done = StartScreenWalk::waitFor(session, window);
    // A window that did not come is treated like a settle that did not: the later steps count on
    // it, so the run ends here.
    if (!done.ok) stuck = true;
    return done;
}

} // namespace

std::string ScenarioRunner::mismatches(const StepExpectation& expect, const TableState& table) {
    std::vector<std::string> out;
    compare(out, "battleResult", expect.battleResult, table.battleResult);
    compare(out, "order", expect.order, table.order);
    compare(out, "state", expect.state, table.state);
    // No pop-up is compared as the word "none", which is also what the parser makes of a null
    // "popup" in the script.
    compare(out, "popup", expect.popup, table.popup ? table.popup->kind : std::string("none"));
    compare(out, "talking", expect.talking, table.talking);
    compare(out, "window", expect.window, table.window);
    // Compared as whole lists: the same windows in another order, or one window more, is a
    // difference.
    if (expect.windows && *expect.windows != table.windows) {
        auto list = [](const std::vector<std::string>& kinds) {
            std::string text;
            for (auto& k : kinds) text += (text.empty() ? "" : ", ") + k;
            return "[" + text + "]";
        };
        out.push_back("windows are " + list(table.windows) + ", expected " + list(*expect.windows));
    }
    for (const auto& [slot, card] : expect.slots) compareCard(out, slot, card, table);
    std::string text;
    for (auto& m : out) text += (text.empty() ? "" : "; ") + m;
    return text;
}

StepOutcome ScenarioRunner::perform(const ScenarioStep& step, SimSession& session, bool& stuck) {
    using Kind = ScenarioStep::Kind;
    switch (step.kind) {
    case Kind::Settle: return settleAfter(StepOutcome::success(), session, stuck);
    case Kind::Frames:
        // Runs exactly this many frames with no settle afterwards, so a script can look at the
        // table in mid-motion.
        for (int i = 0; i < step.frames; ++i) session.stepFrame();
        return StepOutcome::success();
    case Kind::Drag: return settleAfter(session.drag(step.from, step.onto), session, stuck);
    case Kind::Choose: return settleAfter(session.choose(step.button), session, stuck);
    case Kind::Click:
        if (step.click == ScenarioStep::ClickTarget::Window) {
            StepOutcome done = session.clickWindow(step.window, step.button);
            // Outside a battle there is no table to settle.
            if (!done.ok || step.window != QuillFrameWork::EnumUIType::FightUI) return done;
            return settleAfter(done, session, stuck);
        }
        return settleAfter(session.click(step.click), session, stuck);
    case Kind::Wait: return waitFor(step.window, session, stuck);
    case Kind::Key: {
        StepOutcome done = session.tapKey(step.key, step.keyName);
        // In a battle the key may set the table going (or open the pause menu).
        if (!done.ok || session.tableState().state.empty()) return done;
        return settleAfter(done, session, stuck);
    }
    case Kind::Dump: return StepOutcome::success();
    }
    return StepOutcome::failure("unknown step");
}

int ScenarioRunner::run(const ScenarioScript& script, SimSession& session, std::ostream& out) {
    int exitCode = 0;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScenarioStep& step = script.steps[i];
        bool stuck = false;
        StepOutcome outcome = perform(step, session, stuck);
        // Read after a failed step too, so its line shows the table the step left behind.
        TableState table = session.tableState();
        // Checked when the step itself worked; otherwise the comparison could replace the step's
        // own error with a less useful one.
        if (outcome.ok && !step.expect.empty()) {
            std::string diff = mismatches(step.expect, table);
            if (!diff.empty()) outcome = StepOutcome::failure("not as expected: " + diff);
        }
        if (!outcome.ok) exitCode = 1;
        // Steps are numbered from one, as in the parser's messages: index 0 is step 1.
        out << TableStateJson::stepLine(static_cast<int>(i + 1), ScenarioStep::kindName(step.kind), outcome, table,
                                        session.frames())
            << "\n";
        // Comes after the output, so the step that got stuck still has its line with the reason.
        if (stuck) break;
    }
    out.flush();
    return exitCode;
}

} // namespace QuillTools
