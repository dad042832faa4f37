// A bot's battle, recorded as it is played, plays again to the same table:
// through the runner's pointer (quill-sim replay) and through the game's own
// replay player (what the desktop game does with QUILL_REPLAY). A replay
// that does not fit the game is reported, not passed.
#include "battle_screen/BattleRecorder.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "game/GameSession.h"
#include "game/ReplayPlayer.h"
#include "host/Resources.h"
#include "tools/Bot.h"
#include "tools/GamePlayer.h"
#include "tools/HeadlessGame.h"
#include "tools/ReplayCommand.h"
#include "tools/SimSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace QuillTools;
using QuillFrameWork::SlotName;

namespace {

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = QuillHost::Resources::instance().root();
        game_.prepare(QUILL_SOURCE_RESOURCES, "");
    }
    void TearDown() override {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        QuillFrameWork::MainData::DestroyInstance();
        QuillHost::Resources::instance().setRoot(root_);
    }

    // The greedy bot's game of the level, as the game recorded it.
    BattleReplay botGame(int level, unsigned seed) {
        BattleRecorder::forgetLastFinished();
        std::unique_ptr<SimSession> session = game_.start(level, seed);
        std::unique_ptr<Bot> bot = Bot::make("greedy", seed);
        GameRecord record = GamePlayer::play(*session, *bot);
        EXPECT_TRUE(record.result == "Success" || record.result == "Fail") << record.reason;
        std::optional<BattleReplay> replay = ReplayCommand::lastBattle();
        EXPECT_TRUE(replay && replay->end);
        return replay.value_or(BattleReplay{});
    }

    // What the runner's replay says ("" when it reached the recorded end).
    std::string replayedByRunner(const BattleReplay& replay) {
        std::unique_ptr<SimSession> session = game_.start(replay.level, replay.seed);
        std::string problem;
        size_t made = 0;
        ReplayCommand::play(replay, *session, problem, made);
        return problem;
    }

    HeadlessGame game_;
    std::string root_;
};

TEST_F(ReplayTest, ABotGameReplaysToTheSameTableThroughTheRunnerAndTheGamesOwnPlayer) {
    BattleReplay recorded = botGame(1, 5);
    ASSERT_GE(recorded.moves.size(), 10u);
    ASSERT_NE(recorded.end->result, BattleResult::None);
    EXPECT_EQ(recorded.seed, 5u) << "a run's first battle keeps the run's seed";

    EXPECT_EQ(replayedByRunner(recorded), "");

    GameSession::Options options;
    options.seed = recorded.seed;
    GameSession session(options);
    ReplayPlayer player(recorded);
    for (int frame = 0; frame < ReplayPlayer::kPatienceFrames && !player.ended(); ++frame) {
        session.step();
        player.update(session.host());
    }
    ASSERT_TRUE(player.ended());
    EXPECT_EQ(player.problem(), "");
    EXPECT_EQ(player.movesMade(), recorded.moves.size());
    ASSERT_TRUE(player.end());
    EXPECT_EQ(*player.end(), *recorded.end);
}

TEST_F(ReplayTest, AReplayThatDoesNotFitTheGameIsReported) {
    const BattleReplay recorded = botGame(1, 8);
    ASSERT_GE(recorded.moves.size(), 4u);

    ReplayEnd changed = recorded.end.value_or(ReplayEnd{});
    changed.cards[SlotName::heart].point += 1;
    BattleReplay otherEnd = recorded;
    otherEnd.end = changed;
    EXPECT_NE(replayedByRunner(otherEnd).find("heart holds"), std::string::npos);

    BattleReplay otherSeed = recorded;
    otherSeed.seed += 1;
    EXPECT_NE(replayedByRunner(otherSeed), "") << "another seed deals other cards";

    BattleReplay cut = recorded;
    cut.moves.resize(3);
    EXPECT_NE(replayedByRunner(cut).find("result"), std::string::npos) << "three moves do not win the night";
}

} // namespace
