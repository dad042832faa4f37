#pragma once
// The miniature room behind the start screen. Each view of the room is a
// sight of the sight table (SightParm); moving between sights plays a chain
// of steps (leave the old sight, cross between two main sights, enter the
// new one) and then the new sight's looping clip. Three video players take
// the clips in turn, so the next clip is prepared while one plays; all of
// them show on the one video layer. The end of every move is reported
// through onChangeRoomEndAction (the start screen listens).
//
// Clips are looked up by name in the room's clip folder ("Video/Room/"):
// the sight table's step names and the crossings "trans<a>to<b>".
//
// Two faults of the plain design are mended here: a clip that never
// becomes ready is skipped after prepareTimeout seconds (the move would
// otherwise wait for ever), and an animator-trigger step moves on once its
// animation has played (nothing else would ever end it).
#include "core/Event.h"
#include "host/Component.h"
#include "host/Routine.h"
#include "host/RoutineRunner.h"
#include "host/VideoClip.h"
#include "presentation/SightShowCell.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace QuillHost {
class Animator;
class Camera;
class SceneObject;
class VideoPlayer;
} // namespace QuillHost
namespace QuillFrameWork {
class SightData;
}

class RoomCtrler : public QuillHost::Component {
public:
    static constexpr int PlayerCount = 3;
    // Far out of view while the room is closed.
    static constexpr float ClosedOffset = 100000.f;

    QuillHost::VideoPlayer* videoPlayer1 = nullptr;
    QuillHost::VideoPlayer* videoPlayer2 = nullptr;
    QuillHost::VideoPlayer* videoPlayer3 = nullptr;
    int tgVideoID = 1;
    int playingVideoID = 0;
    QuillHost::Animator* trPtAnimator = nullptr;
    QuillHost::Animator* statePicAnimator = nullptr;
    QuillHost::SceneObject* mainVideoLayer = nullptr;
    QuillHost::SceneObject* outWindowPic = nullptr;
    QuillHost::SceneObject* watch = nullptr;
    QuillHost::Camera* MainCamera = nullptr;
    QuillHost::SceneObject* me = nullptr;
    int sceneID = 0;
    std::deque<SightShowCell> show_cell_queue_Temp;
    bool isInTranState = false;
    // Seconds a clip may take to become ready before its step is skipped.
    float prepareTimeout = 3.f;
    // Longest wait for a trigger step's animation.
    float triggerStepLimit = 5.f;

    QuillFrameWork::Event<> onChangeRoomEndAction;

    const QuillFrameWork::SightData* nowState() const { return _nowState; }
    // The current sight's id, 0 when the room shows none yet.
    int nowStateId() const;

    void OpenOrCloseRoom(bool isActive, int sceneId, int stateId);
    void ChangeSight(int newStateId, int trPt);

    // The room's clip of that name (cached), or none.
    std::shared_ptr<const QuillHost::VideoClip> clipNamed(const std::string& name);
    // The crossing between two main sights, or none (with a warning).
    std::optional<SightShowCell> crossingStep(int oldStateId, int newStateId);
    QuillHost::VideoPlayer* player(int id) const;
    // The clip the player that is awaited shows (tests, log lines).
    std::string playingClipName() const;

    void readFields(QuillHost::FieldReader& fields) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void findParts();
    void buildQueue(const QuillFrameWork::SightData& oldState, const QuillFrameWork::SightData& newState);
    void runQueue();
    void showLoop();
    void playStep(const SightShowCell& step, const SightShowCell* next);
    void playClipStep(const SightShowCell& step);
    void playTriggerStep(const SightShowCell& step);
    void prepareNext(const SightShowCell& next);
    void onVideoEnd(QuillHost::VideoPlayer* player);
    const QuillFrameWork::SightData* sightOf(int stateId) const;
    void stopWaiting();
    QuillHost::Routine waitForPrepared(int playerId, std::string clipName);
    QuillHost::Routine waitForTrigger();
    static void setActive(QuillHost::SceneObject* object, bool active);

    const QuillFrameWork::SightData* _nowState = nullptr;
    std::map<std::string, std::shared_ptr<const QuillHost::VideoClip>> videoClips;
    std::string clipFolder_ = "Video/Room/";
    std::map<std::string, std::string> partPaths_;
    QuillHost::RoutineId waiting_ = 0;
};
