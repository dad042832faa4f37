/*
 * Feeds a recorded battle's moves back through the same player loop the other bots use, then
 * compares the end it reaches with the recorded one. run loads and checks the replay, starts a
 * session from its level and seed, and hands both to play, which drives a ReplayBot and puts the
 * first reason for a difference into problem. An empty problem means the same battle, and it
 * decides both the "same" field and the exit code. The end is read from the global FightUI and
 * BattleRecorder state, not from the session.
 */
#include "tools/ReplayCommand.h"

#include "battle/TableSlots.h"
#include "battle_screen/BattleRecorder.h"
#include "battle_screen/FightUI.h"
#include "core/EnumTable.h"
#include "host/Resources.h"
#include "tools/Bot.h"
#include "tools/GamePlayer.h"
#include "tools/HeadlessGame.h"
#include "tools/SimGame.h"
#include "tools/SimInputError.h"
#include "tools/SimSession.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <ostream>

namespace QuillTools {
namespace {

using json = nlohmann::ordered_json;

// Makes the recorded moves, one per settled table, and goes on with
// dialogue and masks as every bot does. It stops (no move) when the moves
// are used up or the table no longer fits the next one.
class ReplayBot : public Bot {
public:
    // Keeps a reference to the replay's move list, so the replay must outlive the bot.
    explicit ReplayBot(const BattleReplay& replay) : moves_(replay.moves) {}

    BotMove next(SimSession& session) override {
        Awaited awaited = session.awaited();
        BotMove move;
        if (answerTextWaits(session, awaited, move)) return move;
        if (next_ >= moves_.size()) return {};
        const ReplayMove& wanted = moves_[next_];
        bool choosing = awaited == Awaited::CardChoice;
        // A choice must meet an open card choice and a drag must not. On a mismatch next_ stays
        // where it is, so usedUp() remains false and the message names the move by its number from
        // one: next_ 4 is move 5.
        if (choosing != (wanted.kind == ReplayMove::Kind::Choose)) {
            mismatch_ = choosing ? "a card choice is open where the replay has move " + std::to_string(next_ + 1) +
                                       ", a drag"
                                 : "move " + std::to_string(next_ + 1) + " answers a card choice that is not open";
            return {};
        }
        // Counted when the move is handed out, before the session has tried it.
        ++next_;
        if (wanted.kind == ReplayMove::Kind::Choose) return BotMove::chooseMove(wanted.button);
        return BotMove::dragMove(DragOption{wanted.from, wanted.onto, QuillFrameWork::CardEventType::None});
    }

    size_t made() const { return next_; }
    bool usedUp() const { return next_ >= moves_.size(); }
    const std::string& mismatch() const { return mismatch_; }

private:
    const std::vector<ReplayMove>& moves_;
    size_t next_ = 0;
    std::string mismatch_;
};

// Looks from the most exact source to the least: the end the recorder has fixed, then the live
// table, then the last finished battle for when the fight window is gone, and last a bare end that
// carries just the fallback result.
ReplayEnd endOfRunningBattle(BattleResult fallback) {
    FightUI* fight = FightUI::Instance;
    if (fight && fight->recorder() && fight->recorder()->finished()) return *fight->recorder()->replay().end;
    if (fight && fight->tableSlots) return ReplayEnd::of(*fight->tableSlots, fight->battleResult);
    if (const auto& last = BattleRecorder::lastFinished(); last && last->end) return *last->end;
    ReplayEnd none;
    none.result = fallback;
    return none;
}

} // namespace

std::optional<BattleReplay> ReplayCommand::lastBattle() {
    FightUI* fight = FightUI::Instance;
    if (fight && fight->recorder()) {
        // Works on a copy, so the end filled in from the present table does not reach the
        // recorder, which may still be running.
        BattleReplay replay = fight->recorder()->replay();
        if (!replay.end && fight->tableSlots) replay.end = ReplayEnd::of(*fight->tableSlots, fight->battleResult);
        return replay;
    }
    return BattleRecorder::lastFinished();
}

std::optional<ReplayEnd> ReplayCommand::play(const BattleReplay& replay, SimSession& session, std::string& problem,
                                             size_t& made) {
    ReplayBot bot(replay);
    GameRecord record = GamePlayer::play(session, bot, PlayLimits{});
    made = bot.made();
    // A mismatch comes first because it says why the bot stopped; the player's own result would
    // tell less. The other two cases need moves left over: a game that stops after the last move
    // is a normal way for a replay to finish.
    if (!bot.mismatch().empty()) problem = bot.mismatch();
    else if (record.result == "Stuck" && !bot.usedUp()) problem = record.reason;
    else if ((record.result == "Success" || record.result == "Fail") && !bot.usedUp())
        problem = "the battle ended (" + record.result + ") before move " + std::to_string(made + 1) + " of " +
                  std::to_string(replay.moves.size());
    // Moves used up on a battle still running: it ends on the settled table.
    ReplayEnd end = endOfRunningBattle(BattleResult::None);
    // The tables are compared when the moves themselves went through, so an earlier reason is not
    // overwritten. A replay without a recorded end has nothing to compare and passes on its moves
    // alone.
    if (problem.empty() && replay.end) problem = end.differenceFrom(*replay.end);
    return end;
}

int ReplayCommand::run(const std::string& path, const std::string& resources, SimGame& game, std::ostream& out,
                       std::ostream& err) {
    std::string error;
    std::optional<BattleReplay> replay = BattleReplay::load(path, error);
    if (!replay) {
        err << "quill-sim replay: " << error << "\n";
        return 2;
    }
    if (replay->resumed) {
        err << "quill-sim replay: " << path << ": the battle was resumed from a snapshot; its start is not in the replay\n";
        return 2;
    }
    try {
        game.prepare(resources, "");
        game.checkLevel(replay->level);
    } catch (const SimInputError& e) {
        err << "quill-sim replay: " << e.what() << "\n";
        return 2;
    }
    // Must come before the start: endOfRunningBattle falls back on the last finished battle, and
    // one left from an earlier game would be taken for the end of this one.
    BattleRecorder::forgetLastFinished();
    std::unique_ptr<SimSession> session = game.start(replay->level, replay->seed);
    std::string problem;
    size_t made = 0;
    std::optional<ReplayEnd> end = play(*replay, *session, problem, made);
    json line{{"replay", path},
              {"level", replay->level},
              {"seed", replay->seed},
              {"moves", replay->moves.size()},
              {"made", made},
              {"result", end ? QuillFrameWork::enumText(end->result) : "None"},
              {"same", problem.empty()}};
    // The path may hold bytes that are not UTF-8; the replace handler writes a substitute
    // character where the default one would throw.
    out << line.dump(-1, ' ', false, json::error_handler_t::replace) << "\n" << std::flush;
    if (!problem.empty()) {
        err << "quill-sim replay: " << path << ": " << problem << "\n";
        return 1;
    }
    return 0;
}

void ReplayCommand::addTo(CLI::App& app, int& exitCode) {
    CLI::App* replay = app.add_subcommand("replay", "Play a recorded battle again and compare the table it ends on");
    auto path = std::make_shared<std::string>();
    auto resources = std::make_shared<std::string>(QuillHost::Resources::defaultRoot());
    replay->add_option("file", *path, "The replay (JSON), from the game's data folder or quill-sim play --record")
        ->required();
    replay->add_option("--resources", *resources, "The resources folder")->capture_default_str();
    // The callback runs during parsing, after addTo has returned, so it shares ownership of the
    // option strings. exitCode is held by reference and must outlive the parse.
    replay->callback([path, resources, &exitCode] {
        HeadlessGame game;
        exitCode = ReplayCommand::run(*path, *resources, game, std::cout, std::cerr);
    });
}

} // namespace QuillTools
