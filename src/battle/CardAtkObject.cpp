/*
 * Plays one strike as three timed phases: wind-up, blow and return. Each phase's enter function
 * sets its length and starts its tweens, while count measures the time and moves on to the next
 * phase. The blow itself is triggered on entering Stay and not by a tween, so a card without a
 * view strikes with the same timing. The tween sequences share one target and id, by which stop
 * kills them.
 */
#include "battle/CardAtkObject.h"

#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "battle/MainCardProto.h"
#include "host/Host.h"
#include "host/SceneObject.h"

#include <cmath>

namespace {
QuillHost::SceneObject* viewOf(CardObject* card) {
    return card && card->mainCardProto ? card->mainCardProto->self : nullptr;
}

// A unit vector from the source's view towards the target's (up if either
// has no view).
QuillHost::Vector3 towards(CardObject* source, CardObject* target) {
    auto* from = viewOf(source);
    auto* to = viewOf(target);
    if (!from || !to) return {0.f, 1.f, 0.f};
    QuillHost::Vector3 d = to->position() - from->position();
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Views at nearly the same spot give no direction, and dividing by their distance would blow
    // up. Otherwise an offset of (3, 4) becomes (0.6, 0.8).
    if (length < 1e-4f) return {0.f, 1.f, 0.f};
    return {d.x / length, d.y / length, 0.f};
}
} // namespace

void CardAtkObject::start() {
    statusActions()[Status::Prepare] = [this] { enterPrepare(); };
    updateActions()[Status::Prepare] = [this](float dt) { count(dt, Status::Stay); };
    statusActions()[Status::Stay] = [this] { enterStay(); };
    updateActions()[Status::Stay] = [this](float dt) { count(dt, Status::PrepareOver); };
    statusActions()[Status::PrepareOver] = [this] { enterPrepareOver(); };
    updateActions()[Status::PrepareOver] = [this](float dt) { count(dt, Status::Over); };
    setBaseState(Status::Prepare);
}

void CardAtkObject::stop() {
    if (auto* view = viewOf(sourceObject)) view->host().tweens().kill(view, "CardAtkObject");
    BaseObject::stop();
}

void CardAtkObject::count(float dt, int next) {
    // Time beyond the phase is dropped, not carried over: with a delay of 0.2, two steps of 0.15
    // move on and lose 0.1.
    if (currentDelay + dt > delay) {
        currentDelay = 0.f;
        setBaseState(next);
        return;
    }
    currentDelay += dt;
}

void CardAtkObject::enterPrepare() {
    currentDelay = 0.f;
    delay = prepareTime;
    auto* view = viewOf(sourceObject);
    if (!view) return;
    auto& tweens = view->host().tweens();
    QuillHost::Vector3 home = view->localPosition();
    QuillHost::Vector3 dir = towards(sourceObject, targetObject);
    QuillHost::Vector3 back{home.x - dir.x * 100.f, home.y - dir.y * 100.f, home.z};
    QuillHost::Vector3 forward{home.x + dir.x * 50.f, home.y + dir.y * 50.f, home.z};
    // Back, pause and forward take 0.1 + 0.1333 + 0.1 = 0.3333 seconds, the length of Prepare, so
    // the blow falls as the card reaches its foremost point. The move home then plays during Stay.
    auto sequence = tweens.sequence();
    sequence.append(tweens.localMove(*view, back, 0.1f));
    sequence.join(tweens.scale(*view, {1.2f, 1.2f, 1.f}, 0.1f));
    sequence.appendInterval(0.1333f);
    sequence.append(tweens.localMove(*view, forward, 0.1f));
    sequence.append(tweens.localMove(*view, home, 0.1333f));
    sequence.setTarget(view).setId("CardAtkObject");
}

void CardAtkObject::enterStay() {
    currentDelay = 0.f;
    delay = stayTime;
    if (sourceObject) sourceObject->triggerAtkAction(targetObject, nullptr, true);
}

void CardAtkObject::enterPrepareOver() {
    currentDelay = 0.f;
    delay = prepareOverTime;
    auto* view = viewOf(sourceObject);
    if (!view) return;
    auto& tweens = view->host().tweens();
    auto sequence = tweens.sequence();
    sequence.append(tweens.scale(*view, {1.f, 1.f, 1.f}, 0.1333f));
    sequence.join(tweens.localMove(*view, {0.f, 0.f, 0.f}, 0.1333f));
    sequence.setTarget(view).setId("CardAtkObject");
}
