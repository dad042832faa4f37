/*
 * Shows a room's sights as looping clips and plays the moves between them. ChangeSight turns a
 * move into a queue of steps; runQueue takes the front one and playStep plays it as a clip or an
 * animator trigger. The end of the clip (onVideoEnd) or of the trigger (waitForTrigger) calls
 * runQueue again, until the queue is empty and the new sight's loop starts. The video players take
 * turns, so the next clip can load while the current one plays. The parts must be found in awake
 * before any of this works.
 */
#include "presentation/RoomCtrler.h"

#include "data/MainData.h"
#include "data/SightData.h"
#include "core/Debuger.h"
#include "host/Animator.h"
#include "host/AssetLibrary.h"
#include "host/Camera.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/VideoPlayer.h"

#include <array>

using QuillFrameWork::Debuger;
using QuillFrameWork::MainData;
using QuillFrameWork::SightData;
using QuillHost::SceneObject;
using QuillHost::VideoPlayer;

namespace {

// Crossings between main sights, keyed by new id + old id x 100.
struct Crossing {
    // Old sight 10 to new sight 20 gives 20 + 10 x 100 = 1020; old sight 0 to new sight 10 gives
    // just 10.
    int key;
    const char* clip;
};
constexpr std::array<Crossing, 9> kCrossings{{{10, "trans0to1"},
                                              {1020, "trans1to2"},
                                              {1040, "trans1to4"},
                                              {2010, "trans2to1"},
                                              {2030, "trans2to3"},
                                              {3020, "trans3to2"},
                                              {3040, "trans3to4"},
                                              {4010, "trans4to1"},
                                              {4030, "trans4to3"}}};

// Default child paths of the room's parts.
const std::pair<const char*, const char*> kPartPaths[] = {
    {"videoPlayer1", "player1"},       {"videoPlayer2", "player2"},   {"videoPlayer3", "player3"},
    {"mainVideoLayer", "video"},       {"statePicAnimator", "statePic"}, {"outWindowPic", "outWindow"},
    {"watch", "watch"},                {"trPtAnimator", ""},
};

std::string playerName(const VideoPlayer* p) { return p ? p->owner().name() : std::string("(none)"); }
std::string clipName(const VideoPlayer* p) { return p && p->clip() ? p->clip()->name : std::string("(none)"); }

} // namespace

// --- set-up --------------------------------------------------------------------------

void RoomCtrler::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    clipFolder_ = fields.text("clipFolder", clipFolder_);
    prepareTimeout = fields.number("prepareTimeout", prepareTimeout);
    for (auto& [field, path] : kPartPaths) partPaths_[field] = fields.text(field, path);
}

void RoomCtrler::awake() {
    // Defaults fill only the paths that readFields has not set.
    for (auto& [field, path] : kPartPaths)
        if (!partPaths_.count(field)) partPaths_[field] = path;
    // Must come before the loop and the closing below, since both reach the players through the
    // pointers set here.
    findParts();
    for (int id = 1; id <= PlayerCount; ++id)
        if (VideoPlayer* p = player(id)) p->loopPointReached.add(this, &RoomCtrler::onVideoEnd);
    OpenOrCloseRoom(false, sceneID, 0);
}

void RoomCtrler::findParts() {
    auto part = [this](const char* field) -> SceneObject* {
        const std::string& path = partPaths_[field];
        return owner().find(path);
    };
    // A missing object or component gives null, which the users of these pointers check for.
    auto playerAt = [&](const char* field) {
        SceneObject* o = part(field);
        return o ? o->getComponent<VideoPlayer>() : nullptr;
    };
    videoPlayer1 = playerAt("videoPlayer1");
    videoPlayer2 = playerAt("videoPlayer2");
    videoPlayer3 = playerAt("videoPlayer3");
    mainVideoLayer = part("mainVideoLayer");
    outWindowPic = part("outWindowPic");
    watch = part("watch");
    if (SceneObject* o = part("statePicAnimator")) statePicAnimator = o->getComponent<QuillHost::Animator>();
    if (SceneObject* o = part("trPtAnimator")) trPtAnimator = o->getComponent<QuillHost::Animator>();
    // Every player shows on the one video layer.
    for (int id = 1; id <= PlayerCount; ++id)
        if (VideoPlayer* p = player(id); p && mainVideoLayer) p->setTarget(mainVideoLayer);
    if (SceneObject* camera = host().findWithTag("MainCamera")) MainCamera = camera->getComponent<QuillHost::Camera>();
    me = gameObject();
}

// The wait and the listeners refer to this object, so both are taken back before it goes.
void RoomCtrler::onDestroy() {
    stopWaiting();
    for (int id = 1; id <= PlayerCount; ++id)
        if (VideoPlayer* p = player(id)) p->loopPointReached.remove(this, &RoomCtrler::onVideoEnd);
}

// --- lookups ----------------------------------------------------------------------------

int RoomCtrler::nowStateId() const { return _nowState ? _nowState->thisStateID : 0; }

// Id 0 gives null, which onVideoEnd relies on: playingVideoID is 0 while no clip end is awaited.
VideoPlayer* RoomCtrler::player(int id) const {
    switch (id) {
    case 1: return videoPlayer1;
    case 2: return videoPlayer2;
    case 3: return videoPlayer3;
    default: return nullptr;
    }
}

std::string RoomCtrler::playingClipName() const { return clipName(player(playingVideoID)); }

const SightData* RoomCtrler::sightOf(int stateId) const { return MainData::Instance().findSightData(sceneID, stateId); }

// A failed lookup is cached as null too, so a missing clip is looked up and warned about once per
// name.
std::shared_ptr<const QuillHost::VideoClip> RoomCtrler::clipNamed(const std::string& name) {
    if (auto it = videoClips.find(name); it != videoClips.end()) return it->second;
    auto clip = host().assets().video(clipFolder_ + name);
    if (!clip) Debuger::LogWarning("the room has no clip \"" + name + "\" (" + clipFolder_ + name + ")");
    videoClips[name] = clip;
    return clip;
}

// A pair outside the table gives no step: sight 20 to 40 makes key 2040, which is not listed, and
// buildQueue goes on without a crossing.
std::optional<SightShowCell> RoomCtrler::crossingStep(int oldStateId, int newStateId) {
    int key = newStateId + oldStateId * 100;
    for (const Crossing& c : kCrossings)
        if (c.key == key) return SightShowCell(*this, clipNamed(c.clip), false);
    Debuger::LogWarning("微缩场景切换方式不存在！_oldStateId：" + std::to_string(oldStateId) +
                        "|_newStateId：" + std::to_string(newStateId));
    return std::nullopt;
}

// --- opening and moving -------------------------------------------------------------

void RoomCtrler::OpenOrCloseRoom(bool isActive, int sceneId, int stateId) {
    sceneID = sceneId;
    if (!isActive) {
        // A move cut short by closing is over: reopening shows the sight.
        stopWaiting();
        // The end action is not raised for a move cut short here.
        show_cell_queue_Temp.clear();
        isInTranState = false;
        // With no player awaited, a clip end that still arrives cannot restart the queue.
        playingVideoID = 0;
        for (int id = 1; id <= PlayerCount; ++id)
            if (VideoPlayer* p = player(id)) setActive(&p->owner(), false);
        // Out of view is not enough: nothing of a closed room is drawn.
        setActive(mainVideoLayer, false);
        if (statePicAnimator) setActive(&statePicAnimator->owner(), false);
        owner().setLocalPosition({ClosedOffset, ClosedOffset, ClosedOffset});
        return;
    }
    owner().setLocalPosition({0.f, 0.f, 0.f});
    for (int id = 1; id <= PlayerCount; ++id)
        if (VideoPlayer* p = player(id)) setActive(&p->owner(), true);
    // stateId counts only while no sight has been set. ChangeSight stores the new sight before its
    // steps play, so reopening after an interrupted move shows the destination.
    if (_nowState)
        showLoop();
    else
        ChangeSight(stateId, 0);
}

void RoomCtrler::ChangeSight(int newStateId, int trPt) {
    setActive(outWindowPic, true);
    if (trPtAnimator) trPtAnimator->setInteger("tr_pt", trPt);
    // The first sight has nothing to move from: it goes straight to its loop, without a queue and
    // without raising the end action.
    if (!_nowState) {
        _nowState = sightOf(newStateId);
        showLoop();
        return;
    }
    // No step will play, so the end is reported at once to whoever waits for it.
    if (newStateId == _nowState->thisStateID) {
        onChangeRoomEndAction.invoke();
        return;
    }
    const SightData* next = sightOf(newStateId);
    if (!next) {
        // A data fault of the sight table; the screen waiting for the move
        // must not wait for ever.
        Debuger::LogError("the sight table has no sight " + std::to_string(SightData::rowIdOf(sceneID, newStateId)));
        onChangeRoomEndAction.invoke();
        return;
    }
    // The queue needs the old sight, so it is built before _nowState changes; showLoop later reads
    // the new one.
    buildQueue(*_nowState, *next);
    _nowState = next;
    // Set before runQueue, because an empty queue reports the end of the move only when this flag
    // is on.
    isInTranState = true;
    runQueue();
}

// Steps go in playing order: out of the old sight, the crossing, into the new one. Main to main
// can use all three, a side sight to a main one only go_out_mov, a main sight to a side one only
// go_in_mov. Between two side sights the queue stays empty and the new loop starts directly.
void RoomCtrler::buildQueue(const SightData& oldState, const SightData& newState) {
    show_cell_queue_Temp.clear();
    if (SightShowCell::isStepName(oldState.go_out_mov) && newState.isMainState)
        show_cell_queue_Temp.emplace_back(*this, oldState.go_out_mov, false);
    if (oldState.isMainState && newState.isMainState)
        if (auto step = crossingStep(oldState.thisStateID, newState.thisStateID)) show_cell_queue_Temp.push_back(*step);
    if (SightShowCell::isStepName(newState.go_in_mov) && oldState.isMainState)
        show_cell_queue_Temp.emplace_back(*this, newState.go_in_mov, false);
}

void RoomCtrler::runQueue() {
    while (!show_cell_queue_Temp.empty() && show_cell_queue_Temp.front().isEmpty()) show_cell_queue_Temp.pop_front();
    if (show_cell_queue_Temp.empty()) {
        if (isInTranState) {
            // Cleared before the listeners run: one of them may call ChangeSight, which sets it
            // again, and the check after the call then keeps showLoop from replacing the new
            // move's first step.
            isInTranState = false;
            Debuger::LogWarning("待做：随机插播视频队列");
            onChangeRoomEndAction.invoke();
            // A listener may have started the next move already.
            if (isInTranState) return;
        }
        // Outside a move, the end of the resting clip leads here as well and starts it again on
        // the same player.
        showLoop();
        return;
    }
    // Copied because pop_front destroys the original. The pointer to the following step holds only
    // while the queue is unchanged; the routines started by playStep reach a co_await before they
    // touch the queue.
    SightShowCell step = show_cell_queue_Temp.front();
    show_cell_queue_Temp.pop_front();
    playStep(step, show_cell_queue_Temp.empty() ? nullptr : &show_cell_queue_Temp.front());
}

void RoomCtrler::showLoop() {
    SightShowCell loop;
    if (_nowState && SightShowCell::isStepName(_nowState->loop_mov)) loop = SightShowCell(*this, _nowState->loop_mov, true);
    // A sight without a usable loop shows no video, watch or window picture.
    if (!_nowState || !SightShowCell::isStepName(_nowState->loop_mov) || loop.isEmpty()) {
        setActive(mainVideoLayer, false);
        setActive(watch, false);
        setActive(outWindowPic, false);
        return;
    }
    playStep(loop, nullptr);
}

// --- playing steps ------------------------------------------------------------------

void RoomCtrler::playStep(const SightShowCell& step, const SightShowCell* next) {
    if (step.isMovOrAnima)
        playClipStep(step);
    else
        playTriggerStep(step);
    if (next && next->isMovOrAnima && !next->isEmpty()) prepareNext(*next);
}

void RoomCtrler::playClipStep(const SightShowCell& step) {
    if (tgVideoID < 1 || tgVideoID > PlayerCount) tgVideoID = 1;
    VideoPlayer* p = player(tgVideoID);
    if (!p) {
        Debuger::LogError("the room has no video player " + std::to_string(tgVideoID));
        return;
    }
    // prepareNext may have loaded this clip on this player already; then it is used as it is. A
    // clip of another name, or one not yet prepared, is loaded here and waited for.
    bool holds = p->clip() && step.vc && p->clip()->name == step.vc->name;
    if (!holds || !p->isPrepared()) {
        p->setClip(*step.vc);
        p->prepare();
    }
    p->isLooping = step.isLoop;
    // Names the one player whose end or timeout may move the queue on.
    playingVideoID = tgVideoID;
    // One wait at a time: a leftover routine could otherwise act on a step that has been replaced.
    stopWaiting();
    waiting_ = host().routines().start(gameObject(), waitForPrepared(tgVideoID, step.label()));
}

void RoomCtrler::playTriggerStep(const SightShowCell& step) {
    // The players are stopped and none is awaited, so only waitForTrigger can move the queue on
    // from this step.
    for (int id = 1; id <= PlayerCount; ++id)
        if (VideoPlayer* p = player(id)) p->stop();
    playingVideoID = 0;
    setActive(mainVideoLayer, false);
    if (statePicAnimator) {
        setActive(&statePicAnimator->owner(), true);
        statePicAnimator->setTrigger(step.animaTrigger);
    }
    stopWaiting();
    waiting_ = host().routines().start(gameObject(), waitForTrigger());
}

// Moves tgVideoID round 1, 2, 3, 1 and loads the clip there without playing it. With the current
// clip on player 1, the next loads on player 2, where playClipStep finds it when its turn comes.
void RoomCtrler::prepareNext(const SightShowCell& next) {
    switch (tgVideoID) {
    case 1: tgVideoID = 2; break;
    case 2: tgVideoID = 3; break;
    case 3: tgVideoID = 1; break;
    default:
        Debuger::LogError("错误！不存在的VideoPlayer播放器编号！nowVideoID：" + std::to_string(tgVideoID));
        tgVideoID = 2;
        break;
    }
    VideoPlayer* p = player(tgVideoID);
    if (!p) return;
    p->setClip(*next.vc);
    p->isLooping = next.isLoop;
    p->prepare();
}

// Takes the player id as a parameter because prepareNext may move tgVideoID on while this routine
// waits.
QuillHost::Routine RoomCtrler::waitForPrepared(int playerId, std::string clip) {
    VideoPlayer* p = player(playerId);
    Debuger::Log("播放加载：" + playerName(p) + "|" + clip);
    double started = host().time().realtimeSinceStartup();
    while (true) {
        co_await QuillHost::waitFixedStep();
        // Looked up again after each wait, as the pointer may have changed meanwhile.
        p = player(playerId);
        if (!p) co_return;
        if (p->isPrepared()) break;
        if (host().time().realtimeSinceStartup() - started >= prepareTimeout) {
            Debuger::LogWarning("a room clip did not become ready in time and is skipped: " + clip);
            waiting_ = 0; // this routine ends here; the queue may start the next
            // Skipping the clip counts as its end, but only while this player is still the awaited
            // one. With nothing queued, runQueue leads back to showLoop, so a resting clip is
            // loaded again with a fresh time limit.
            if (playingVideoID == playerId) {
                playingVideoID = 0;
                runQueue();
            }
            co_return;
        }
    }
    Debuger::Log("播放开始：" + playerName(p) + "|" + clip);
    // Shown only now that the clip is ready; the state picture stays one fixed step longer to
    // cover the change.
    setActive(mainVideoLayer, true);
    p->play();
    co_await QuillHost::waitFixedStep();
    if (statePicAnimator) setActive(&statePicAnimator->owner(), false);
    waiting_ = 0;
}

QuillHost::Routine RoomCtrler::waitForTrigger() {
    co_await QuillHost::nextFrame(); // the animator takes the trigger in its frame
    double started = host().time().realtimeSinceStartup();
    // Until the triggered state has played once (or the animator moved on).
    std::string state = statePicAnimator ? statePicAnimator->currentState() : std::string();
    // Ends when the animator leaves the state, when the state has played through once (normalized
    // time 1) or when triggerStepLimit runs out. Without an animator the step is over after the
    // first frame.
    while (statePicAnimator && statePicAnimator->isInState(state) && statePicAnimator->normalizedTime() < 1.f &&
           host().time().realtimeSinceStartup() - started < triggerStepLimit)
        co_await QuillHost::nextFrame();
    // Cleared before runQueue, which may store the id of the next routine here; a non-zero value
    // would also make stopWaiting stop this very routine.
    waiting_ = 0;
    runQueue();
}

void RoomCtrler::stopWaiting() {
    if (waiting_ != 0 && gameObject()) host().routines().stop(waiting_);
    waiting_ = 0;
}

void RoomCtrler::onVideoEnd(VideoPlayer* p) {
    Debuger::Log("播放结束：" + playerName(p) + "|" + clipName(p));
    // Only the awaited player moves the queue on. (An older clip still
    // looping on another player must not swallow the awaited end.)
    if (p && p == player(playingVideoID)) {
        // Cleared first, since runQueue may set it for the next clip; clearing it afterwards would
        // lose that clip's end.
        playingVideoID = 0;
        runQueue();
    }
}

// Accepts null, so callers need not check for parts the room does not have.
void RoomCtrler::setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}
