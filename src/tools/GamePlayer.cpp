/*
 * Runs one game as a loop of settling the table, asking the bot for a move and carrying it out
 * through the session. playUntilOver holds the loop and its stop rules, play adds the observer's
 * closing call, and playFresh builds the session and bot, times the whole and turns a thrown
 * exception into a "Crash" record. The last settled table is handed out by reference, so the
 * observer can be shown it after the loop has returned.
 */
#include "tools/GamePlayer.h"

#include "core/EnumTable.h"
#include "tools/Bot.h"
#include "tools/GameObserver.h"
#include "tools/Settler.h"
#include "tools/SimGame.h"
#include "tools/SimSession.h"
#include "tools/TraceText.h"

#include <chrono>
#include <exception>
#include <ostream>
#include <stdexcept>


namespace QuillTools {
namespace {

// The braces fill GameRecord by position: result, actions, reason. Reordering its fields would
// break this and the return in playUntilOver.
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

// None has no session call and comes back as a failure; playUntilOver stops on such a move before
// it gets here.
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

namespace {

GameRecord playUntilOver(SimSession& session, Bot& bot, const PlayLimits& limits, TableState& lastSeen) {
    constexpr int kFailedMovesAllowed = 3;
    int failedInARow = 0;
    long long actions = 0;
    // The no-progress clock counts simulated seconds, so a slow machine does not make a game
    // Stuck.
    double lastProgress = session.simSeconds();
    TableState lastState = session.tableState();
    while (true) {
        SettleResult settled = Settler::settle(session, limits.noProgressSeconds);
        if (!settled.settled) return stuck(actions, settled.why);

        TableState state = session.tableState();
        // Stored before any of the returns below, so the caller has the final table whichever of
        // them ends the game. If the very first settle fails, lastSeen stays as the caller made
        // it.
        lastSeen = state;
        if (limits.observer) limits.observer->settled(state);
        // The result is looked at before the limits, so a game that ends with its last permitted
        // action still counts as ended.
        if (state.battleResult == "Success" || state.battleResult == "Fail") return {state.battleResult, actions, {}};
        // The clock restarts only when the settled table differs from the one before. With the
        // limit at 600, a table last changed at 100 s is Stuck once it settles unchanged at 700 s
        // or later.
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
            *limits.trace << "frame " << session.frames() << ": " << TraceText::move(move, state) << "\n  on "
                          << TraceText::table(state) << "\n";
        if (limits.observer) limits.observer->moving(move, state);
        StepOutcome done = carryOut(session, move);
        // Failed moves count as actions too, so they also use up maxActions.
        ++actions;
        // The game may move on by itself in the very frame a move starts (a
        // boss hands over to the next dialogue as the rooms empty): look
        // again; a move that keeps failing is Stuck.
        failedInARow = done.ok ? 0 : failedInARow + 1;
        // Only failures in a row add up: fail, fail, success, fail leaves the count at 1, while
        // three failures running end the game.
        if (failedInARow >= kFailedMovesAllowed) return stuck(actions, describe(move) + " could not be made: " + done.error);
    }
}

} // namespace

// If the loop throws, finished is not reached here; playFresh makes that call in its catch with an
// empty table.
GameRecord GamePlayer::play(SimSession& session, Bot& bot, const PlayLimits& limits) {
    TableState last;
    GameRecord record = playUntilOver(session, bot, limits, last);
    if (limits.observer) limits.observer->finished(record, last);
    return record;
}

PlayedGame GamePlayer::playFresh(SimGame& game, int level, const std::string& botName, unsigned seed,
                                 const PlayLimits& limits) {
    PlayedGame played;
    // The clock covers starting the session, making the bot and tearing both down, as they are
    // destroyed at the end of the try block.
    auto started = std::chrono::steady_clock::now();
    try {
        std::unique_ptr<SimSession> session = game.start(level, seed);
        std::unique_ptr<Bot> bot = Bot::make(botName, seed);
        // An unknown bot name is thrown so that it ends as a "Crash" with this text as the reason.
        if (!bot) throw std::runtime_error("there is no bot \"" + botName + "\"");
        bot->setTrace(limits.trace);
        played.record = play(*session, *bot, limits);
        played.frames = session->frames();
        played.simSeconds = session->simSeconds();
    } catch (const std::exception& e) {
        // When play throws, the record is still the default one, so actions, frames and simSeconds
        // stay 0 even if the game had gone on for a while.
        played.record.result = "Crash";
        played.record.reason = e.what();
        if (limits.observer) limits.observer->finished(played.record, TableState{});
    }
    played.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return played;
}

} // namespace QuillTools
