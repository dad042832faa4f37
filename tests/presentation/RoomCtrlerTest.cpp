// The room behind the start screen: the steps of each move, the three
// players in turn, the end of every move, and clips that never come.
#include "TestWorld.h"

#include "data/SightData.h"
#include "host/Animator.h"
#include "host/AssetLibrary.h"
#include "host/RectTransform.h"
#include "host/VideoPlayer.h"
#include "presentation/RoomCtrler.h"

#include <fstream>

namespace QuillTest {
namespace {

using QuillFrameWork::SightData;
using QuillHost::SceneObject;
using QuillHost::VideoPlayer;

// Works on one scene with six sights and a room built by hand. The room's children and the sight
// rows are made anew for each test; only the clip files on disk are shared. Tests read moveEnds
// for finished moves and ends for the clips that reached their end, in order.
class RoomCtrlerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Crossings are named by the tens of the sight ids: a move from 10 to 20 plays trans1to2.
        // Pairs left out here, such as 20 to 40, are the missing crossings that a later test
        // relies on.
        for (const char* clip : {"loop0", "loop10", "loop11", "in11", "out11", "loop20", "in20", "trans0to1",
                                 "trans1to2", "trans2to1"})
            writeClip(clip, 0.5f);
        // The clip files were written after the host was made, so the cache is emptied before the
        // room asks for them.
        host().assets().clearCache();
        // A leading star marks a step shown by the state picture instead of a clip; the rest,
        // lamp_on, is the trigger that buildRoom gives its controller. Sight 30 names a loop with
        // no file and sight 40 names none, which are two different ways to have nothing to play.
        sight(0, true, "", "loop0", "*lamp_on");
        sight(10, true, "", "loop10", "");
        sight(11, false, "in11", "loop11", "out11");
        sight(20, true, "in20", "loop20", "");
        sight(30, true, "", "nowhere", "");
        sight(40, true, "", "", "");
        buildRoom();
    }

    static void writeClip(const std::string& name, float length) {
        auto file = TestResourceRoot::instance().path() / "Video" / "Room" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it can be loaded.
        std::ofstream(file) << "{\"length\": " << length << "}";
    }

    // The row is stored under the id made from scene 1 and the sight, so tests must open the room
    // with scene 1 to reach it.
    static void sight(int id, bool main, std::string in, std::string loop, std::string out) {
        SightData s;
        s.sceneId = 1;
        s.thisStateID = id;
        s.isMainState = main;
        s.go_in_mov = std::move(in);
        s.loop_mov = std::move(loop);
        s.go_out_mov = std::move(out);
        QuillFrameWork::MainData::Instance().sightDatas[SightData::rowIdOf(1, id)] = s;
    }

    // RoomCtrler is handed none of its parts, only this tree, so the children are in place under
    // their names before it is added.
    void buildRoom() {
        SceneObject* o = host().createObject("Room");
        for (int i = 1; i <= 3; ++i) {
            auto* p = host().createObject("player" + std::to_string(i), o)->addComponent<VideoPlayer>();
            // Cuts the 11 characters of "Video/Room/", so "Video/Room/in11" is kept as "in11".
            // Loops report here too, once per round.
            p->loopPointReached.add(this, [this](VideoPlayer* v) { ends.push_back(v->clip()->name.substr(11)); });
        }
        host().createObject("video", o)->addRectTransform();
        host().createObject("outWindow", o);
        host().createObject("watch", o);
        auto* pic = host().createObject("statePic", o)->addComponent<QuillHost::Animator>();
        std::string error;
        // The trigger leads to the lamp from any state, and the lamp falls back to dark after 0.4
        // s, which gives the picture step a definite end.
        pic->setController(host().assets().controllerFromText("Room/StatePic", R"({
            "parameters": [{"name": "lamp_on", "type": "trigger"}],
            "states": [{"name": "dark", "length": 1, "loop": true}, {"name": "lamp", "length": 0.4}],
            "transitions": [{"from": "*", "to": "lamp", "when": [{"parameter": "lamp_on"}]},
                            {"from": "lamp", "to": "dark", "atEnd": true}]})", &error));
        // A failure returns before room is set; gtest then skips the test body, so no test meets
        // the null pointer.
        ASSERT_TRUE(pic->controller()) << error;
        room = o->addComponent<RoomCtrler>();
        room->onChangeRoomEndAction.add(this, [this] { ++moveEnds; });
    }

    VideoPlayer* playing() const { return room->player(room->playingVideoID); }

    RoomCtrler* room = nullptr;
    std::vector<std::string> ends;
    int moveEnds = 0;
};

TEST_F(RoomCtrlerTest, AFirstOpeningShowsTheLoopAndTheFirstMovePlaysItsStepsThenReportsOnce) {
    room->OpenOrCloseRoom(true, 1, 0);
    runFor(0.2f);
    EXPECT_EQ(room->nowStateId(), 0);
    EXPECT_EQ(moveEnds, 0);
    ASSERT_TRUE(playing());
    EXPECT_EQ(room->playingClipName(), "Video/Room/loop0");
    EXPECT_TRUE(room->mainVideoLayer->activeSelf());

    room->ChangeSight(10, 1);
    EXPECT_EQ(room->trPtAnimator, nullptr); // this room has none; the move goes on without
    EXPECT_TRUE(room->statePicAnimator->owner().activeSelf());
    EXPECT_FALSE(room->mainVideoLayer->activeSelf()); // the lamp comes on as a picture
    // The lamp state lasts 0.4 s, so 0.2 s lands in the middle of it.
    runFor(0.2f);
    EXPECT_EQ(room->statePicAnimator->currentState(), "lamp");
    // Enough for the rest of the lamp and the 0.5 s crossing, with the loop then running.
    runFor(2.f);
    EXPECT_EQ(moveEnds, 1);
    EXPECT_EQ(room->playingClipName(), "Video/Room/loop10");
    ASSERT_FALSE(ends.empty());
    // loop0 ran for only 0.2 s of its 0.5 s before the move, so the first end reported is the
    // crossing's.
    EXPECT_EQ(ends.front(), "trans0to1");
    EXPECT_FALSE(room->statePicAnimator->owner().activeSelf());
    runFor(2.f); // the loop keeps playing, and no move ends again
    EXPECT_EQ(moveEnds, 1);
    EXPECT_EQ(room->playingClipName(), "Video/Room/loop10");
}

TEST_F(RoomCtrlerTest, MovingToTheCurrentSightEndsAtOnce) {
    room->OpenOrCloseRoom(true, 1, 10);
    runFor(0.2f);
    room->ChangeSight(10, 0);
    // Checked with no frame run in between: the end is reported from inside ChangeSight.
    EXPECT_EQ(moveEnds, 1);
}

TEST_F(RoomCtrlerTest, ANonMainSightPlaysOnlyItsOwnEnteringAndLeavingSteps) {
    room->OpenOrCloseRoom(true, 1, 10);
    runFor(0.2f);
    room->ChangeSight(11, 1);
    runFor(1.f);
    EXPECT_EQ(moveEnds, 1);
    room->ChangeSight(10, 0);
    runFor(1.f);
    EXPECT_EQ(moveEnds, 2);
    std::vector<std::string> moves;
    // Loops end again and again while a sight is shown, and how often depends on the time run, so
    // only the steps of the moves are compared.
    for (const std::string& e : ends)
        if (e.rfind("loop", 0) != 0) moves.push_back(e);
    EXPECT_EQ(moves, (std::vector<std::string>{"in11", "out11"}));
}

TEST_F(RoomCtrlerTest, TheNextClipIsPreparedOnTheNextPlayerInTurn) {
    room->OpenOrCloseRoom(true, 1, 10);
    runFor(0.2f);
    int first = room->tgVideoID;
    room->ChangeSight(20, 0); // the crossing, then sight 20's entering step
    VideoPlayer* crossing = room->player(room->playingVideoID);
    // Players are numbered from 1, so the turn goes 1, 2, 3 and back to 1: 3 % 3 + 1 is 1.
    int next = first % 3 + 1;
    EXPECT_EQ(room->tgVideoID, next);
    ASSERT_TRUE(room->player(next)->clip());
    EXPECT_EQ(room->player(next)->clip()->name, "Video/Room/in20");
    ASSERT_TRUE(crossing && crossing->clip());
    EXPECT_EQ(crossing->clip()->name, "Video/Room/trans1to2");
    // The crossing still has most of its 0.5 s to play, so in20 gets ready behind it and can
    // follow without a wait.
    runFor(0.1f);
    EXPECT_TRUE(room->player(next)->isPrepared());
    runFor(1.5f);
    EXPECT_EQ(moveEnds, 1);
    EXPECT_EQ(room->playingClipName(), "Video/Room/loop20");
}

TEST_F(RoomCtrlerTest, MissingCrossingsAndClipsOnlyShortenTheMove) {
    room->OpenOrCloseRoom(true, 1, 20);
    runFor(0.2f);
    room->ChangeSight(40, 0); // no crossing 20 -> 40, no loop at 40
    // With no step to play, the move is over before ChangeSight returns.
    EXPECT_EQ(moveEnds, 1);
    EXPECT_FALSE(room->mainVideoLayer->activeSelf());
    EXPECT_FALSE(room->watch->activeSelf());
    room->ChangeSight(30, 0); // no crossing either; its loop names no clip
    EXPECT_EQ(moveEnds, 2);
    // A further second shows that the clip that cannot be found does not report the same move a
    // second time.
    runFor(1.f);
    EXPECT_EQ(moveEnds, 2);
}

TEST_F(RoomCtrlerTest, AClipThatNeverBecomesReadyIsSkippedAfterTheTimeOut) {
    room->OpenOrCloseRoom(true, 1, 10);
    runFor(0.2f);
    int next = room->tgVideoID % 3 + 1;
    room->player(next)->setEnabled(false); // it will never prepare in20
    room->ChangeSight(20, 0);
    // The crossing is over after 0.5 s, so by now the move is held up by the entering clip alone.
    runFor(1.f);
    EXPECT_EQ(moveEnds, 0);
    runFor(room->prepareTimeout);
    EXPECT_EQ(moveEnds, 1);
    EXPECT_EQ(room->nowStateId(), 20);
}

TEST_F(RoomCtrlerTest, ClosingPutsTheRoomAwayAndReopeningShowsTheSameSight) {
    room->OpenOrCloseRoom(true, 1, 10);
    runFor(0.2f);
    room->OpenOrCloseRoom(false, 0, 0);
    EXPECT_FLOAT_EQ(room->owner().localPosition().x, RoomCtrler::ClosedOffset);
    EXPECT_FALSE(room->videoPlayer1->owner().activeSelf());
    // The sight passed here is 0, yet the room comes back at 10: reopening keeps the sight it was
    // closed with. It also counts as no move, so moveEnds stays at 0.
    room->OpenOrCloseRoom(true, 1, 0);
    EXPECT_EQ(room->nowStateId(), 10);
    EXPECT_EQ(moveEnds, 0);
    EXPECT_FLOAT_EQ(room->owner().localPosition().x, 0.f);
}

} // namespace
} // namespace QuillTest
