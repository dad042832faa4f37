#pragma once
// Shows a recorded battle in the running game: once the start screen is
// up it enters the replay's level, then makes each recorded move as soon
// as the table waits for the player - a drag through the cards' own touch
// entry points, an answer of the card choice - and goes on with dialogue
// and black masks by itself. When the moves are made and the table rests
// (or the battle has its result), it compares the table with the one the
// recording ended on.
//
// The game must have been seeded with the replay's seed before the
// battle starts (a battle's draws depend on nothing but the seed and the
// moves).
#include "battle_screen/BattleReplay.h"

#include <optional>
#include <string>

namespace QuillHost {
class Host;
}
class FightUI;

class ReplayPlayer {
public:
    explicit ReplayPlayer(BattleReplay replay);

    // Once a frame, after the game's own step.
    void update(QuillHost::Host& host);

    // The replay has ended: played through, or stopped by a fault.
    bool ended() const { return stage_ == Stage::Ended; }
    // Why the replay could not be played, or how its end differs ("" when
    // it reached the recorded end).
    const std::string& problem() const { return problem_; }
    // The table it ended on (none when it stopped before the battle).
    const std::optional<ReplayEnd>& end() const { return end_; }
    size_t movesMade() const { return next_; }

    // Frames the table may wait for a move that does not come (ten
    // minutes of 1/60 s) before the replay is given up.
    static constexpr int kPatienceFrames = 36000;

private:
    enum class Stage { Entering, Playing, Ended };
    void enter(QuillHost::Host& host);
    void play(FightUI& fight);
    bool makeDrag(FightUI& fight, const ReplayMove& move);
    bool answerChoice(const ReplayMove& move);
    void finish(std::optional<ReplayEnd> end, std::string problem);

    BattleReplay replay_;
    Stage stage_ = Stage::Entering;
    size_t next_ = 0;
    int quietFrames_ = 0;
    int idleFrames_ = 0;
    std::optional<ReplayEnd> end_;
    std::string problem_;
};
