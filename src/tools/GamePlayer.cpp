#include "tools/GamePlayer.h"

#include "core/EnumTable.h"
#include "tools/Bot.h"
#include "tools/Settler.h"
#include "tools/SimSession.h"
#include "tools/TableStateJson.h"

#include <ostream>


namespace QuillTools {
namespace {

GameRecord stuck(long long actions, std::string why) { return {"Stuck", actions, std::move(why)}; }

std::string describe(const BotMove& move) {
    switch (move.kind) {
    case BotMove::Kind::Drag:
        return std::string("drag ") + std::string(QuillFrameWork::enumName(move.drag.from)) + " onto " +
               std::string(QuillFrameWork::enumName(move.drag.onto));
    case BotMove::Kind::Choose: return "choose " + std::to_string(move.button);
    case BotMove::Kind::Click: return move.click == ScenarioStep::ClickTarget::Mask ? "click mask" : "click talk";
    case BotMove::Kind::None: break;
    }
    return "nothing";
}

StepOutcome carryOut(SimSession& session, const BotMove& move) {
    switch (move.kind) {
    case BotMove::Kind::Drag: return session.drag(move.drag.from, move.drag.onto);
    case BotMove::Kind::Choose: return session.choose(move.button);
    case BotMove::Kind::Click: return session.click(move.click);
    case BotMove::Kind::None: break;
    }
    return StepOutcome::failure("no move");
}

} // namespace

GameRecord GamePlayer::play(SimSession& session, Bot& bot, const PlayLimits& limits) {
    constexpr int kFailedMovesAllowed = 3;
    int failedInARow = 0;
    long long actions = 0;
    double lastProgress = session.simSeconds();
    TableState lastState = session.tableState();
    while (true) {
        SettleResult settled = Settler::settle(session, limits.noProgressSeconds);
        if (!settled.settled) return stuck(actions, settled.why);

        TableState state = session.tableState();
        if (state.battleResult == "Success" || state.battleResult == "Fail") return {state.battleResult, actions, {}};
        if (!(state == lastState)) {
            lastState = state;
            lastProgress = session.simSeconds();
        } else if (session.simSeconds() - lastProgress >= limits.noProgressSeconds) {
            return stuck(actions, "nothing changed on the table for " +
                                      std::to_string(static_cast<long long>(limits.noProgressSeconds)) +
                                      " simulated seconds");
        }
        if (session.simSeconds() >= limits.maxSimSeconds)
            return stuck(actions, "the level did not end within " +
                                      std::to_string(static_cast<long long>(limits.maxSimSeconds)) + " simulated seconds");
        if (actions >= limits.maxActions)
            return stuck(actions, "the level did not end within " + std::to_string(limits.maxActions) + " actions");

        BotMove move = bot.next(session);
        if (move.kind == BotMove::Kind::None)
            return stuck(actions, "the table settled in state " + state.state + " but the bot finds nothing to do");
        if (limits.trace)
            *limits.trace << "frame " << session.frames() << " " << describe(move) << " on "
                          << TableStateJson::state(state) << "\n";
        StepOutcome done = carryOut(session, move);
        ++actions;
        // The game may move on by itself in the very frame a move starts (a
        // boss hands over to the next dialogue as the rooms empty): look
        // again; a move that keeps failing is Stuck.
        failedInARow = done.ok ? 0 : failedInARow + 1;
        if (failedInARow >= kFailedMovesAllowed) return stuck(actions, describe(move) + " could not be made: " + done.error);
    }
}

} // namespace QuillTools
