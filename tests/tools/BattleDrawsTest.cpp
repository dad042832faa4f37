// A battle's random draws follow from the seed and the player's moves
// only: neither the way into the battle (the start screen's room keeps
// drawing for its motions) nor how long the player waits between moves
// changes a card dealt.
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "host/Resources.h"
#include "tools/Bot.h"
#include "tools/GameObserver.h"
#include "tools/GamePlayer.h"
#include "tools/HeadlessGame.h"
#include "tools/Settler.h"
#include "tools/StartScreenWalk.h"
#include "tools/SimSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QuillTools;

namespace {

class BattleDrawsTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = QuillHost::Resources::instance().root(); }
    void TearDown() override {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        QuillFrameWork::MainData::DestroyInstance();
        QuillHost::Resources::instance().setRoot(root_);
    }
    std::string root_;
};

// The greedy bot, waiting idleFrames more frames before each move.
class WaitingBot : public Bot {
public:
    explicit WaitingBot(int idleFrames) : idleFrames_(idleFrames), greedy_(Bot::make("greedy", 3)) {}
    BotMove next(SimSession& session) override {
        for (int i = 0; i < idleFrames_; ++i) session.stepFrame();
        if (!Settler::settle(session).settled) return {};
        return greedy_->next(session);
    }

private:
    int idleFrames_;
    std::unique_ptr<Bot> greedy_;
};

// The tables the bot saw before each of its drags and choices.
class TablesSeen : public GameObserver {
public:
    void settled(const TableState&) override {}
    void moving(const BotMove& move, const TableState& state) override {
        if (move.kind == BotMove::Kind::Drag || move.kind == BotMove::Kind::Choose) tables.push_back(state);
    }
    void finished(const GameRecord&, const TableState&) override {}
    std::vector<TableState> tables;
};

enum class Way { Direct, FromStartScreen };

std::vector<TableState> play(HeadlessGame& game, int idleFrames, Way way = Way::Direct) {
    std::unique_ptr<SimSession> session;
    if (way == Way::Direct) {
        session = game.start(1, 1);
    } else {
        session = game.startAtStartScreen(1, 1);
        if (!session || !StartScreenWalk::enter(*session, 1).ok) return {};
    }
    WaitingBot bot(idleFrames);
    TablesSeen seen;
    PlayLimits limits;
    limits.observer = &seen;
    limits.maxActions = 40;
    GamePlayer::play(*session, bot, limits);
    return seen.tables;
}

// The same cards in the same places before every move.
void expectSameDeals(const std::vector<TableState>& a, const std::vector<TableState>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        for (const auto& [slot, card] : a[i].slots) {
            auto other = b[i].slots.find(slot);
            ASSERT_NE(other, b[i].slots.end()) << what << ", before move " << i;
            EXPECT_EQ(card.id, other->second.id) << what << ", before move " << i;
        }
        EXPECT_EQ(a[i].popup, b[i].popup) << what << ", before move " << i;
    }
}

TEST_F(BattleDrawsTest, NeitherTheWayInNorWaitingChangesACardDealt) {
    HeadlessGame game;
    game.prepare(QUILL_SOURCE_RESOURCES, "");
    std::vector<TableState> quick = play(game, 0);
    ASSERT_GE(quick.size(), 6u) << "the game ended too soon to tell";
    expectSameDeals(quick, play(game, 0), "the same game again");
    expectSameDeals(quick, play(game, 157), "waiting before each move");
    expectSameDeals(quick, play(game, 0, Way::FromStartScreen), "from the start screen");
}

} // namespace
