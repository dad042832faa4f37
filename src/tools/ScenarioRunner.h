#pragma once
// Plays a scenario script's steps on a session and prints one JSON line per
// step (TableStateJson). A step that cannot be done, or whose expectation
// does not hold, says so in its line ("ok": false, "error"); the run goes
// on, except after a settle that never came (the game is stuck, so later
// steps would mean nothing).
#include "tools/ScenarioScript.h"

#include <iosfwd>

namespace QuillTools {

class SimSession;
struct StepOutcome;
struct TableState;

class ScenarioRunner {
public:
    // 0 when every step was done as written, 1 otherwise.
    static int run(const ScenarioScript& script, SimSession& session, std::ostream& out);

    // Empty when the table is as expected; else every difference, in words.
    static std::string mismatches(const StepExpectation& expect, const TableState& table);

private:
    // Does one step; sets stuck when a settle did not come.
    static StepOutcome perform(const ScenarioStep& step, SimSession& session, bool& stuck);
};

} // namespace QuillTools
