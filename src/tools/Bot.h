#pragma once
// A player for `quill-sim play`: looks at a settled session and says what
// to do next. Bots only choose; the game player carries the move out.
#include "tools/ScenarioStep.h"
#include "tools/SimSession.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace QuillTools {

struct BotMove {
    enum class Kind { None, Drag, Choose, Click };
    Kind kind = Kind::None;
    DragOption drag;
    int button = 0;
    ScenarioStep::ClickTarget click = ScenarioStep::ClickTarget::Mask;

    static BotMove dragMove(const DragOption& d) { return {Kind::Drag, d, 0, {}}; }
    static BotMove chooseMove(int button) { return {Kind::Choose, {}, button, {}}; }
    static BotMove clickMove(ScenarioStep::ClickTarget t) { return {Kind::Click, {}, 0, t}; }
};

class Bot {
public:
    virtual ~Bot() = default;
    // None when the bot sees nothing it may do.
    virtual BotMove next(SimSession& session) = 0;

    // "greedy" or "random"; none for another name.
    static std::unique_ptr<Bot> make(const std::string& name, unsigned seed);

    // Where a bot that weighs its moves says how it weighed them (none: silent).
    void setTrace(std::ostream* trace) { trace_ = trace; }

protected:
    // Answers every bot gives the same way: go on with a dialogue and
    // click the black mask away.
    static bool answerTextWaits(SimSession& session, Awaited awaited, BotMove& move);

    std::ostream* trace_ = nullptr;
};

} // namespace QuillTools
