/*
 * Moves a camera behind a target and varies its orthographic size, driven by three messages. start
 * finds the camera, applies the base size and registers the listeners; Release takes them off
 * again. Following and shaking each run as a routine on the fixed step, and a new request stops
 * the earlier routine of its kind. Both routines look the component up through a weak reference
 * after each wait, and end when it is gone.
 */
#include "presentation/FollowCamera.h"

#include "core/MessageCenter.h"
#include "host/Camera.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/Quaternion.h"
#include "host/SceneObject.h"
#include "host/Time.h"

#include <algorithm>

using namespace QuillFrameWork;
using QuillHost::Vector3;

namespace {
// These strings must match what the senders post, letter for letter; start and Release both use
// them, so that each listener added is also removed.
constexpr const char* kMove = "MoveCamara";
constexpr const char* kShake = "CamaraShake";
constexpr const char* kSize = "CamaraSizeChange";
} // namespace

void FollowCamera::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    orthographicSize = fields.number("orthographicSize", orthographicSize);
    distanceAway = fields.number("distanceAway", distanceAway);
    distanceUp = fields.number("distanceUp", distanceUp);
    smooth = fields.number("smooth", smooth);
    isStartFollowWhenInit = fields.flag("isStartFollowWhenInit", isStartFollowWhenInit);
}

std::unique_ptr<QuillHost::Component> FollowCamera::clone() const {
    // follow and the listener state are not copied: a clone has no target until it is given one,
    // and registers its own listeners in start.
    auto c = std::make_unique<FollowCamera>();
    c->orthographicSize = orthographicSize;
    c->distanceAway = distanceAway;
    c->distanceUp = distanceUp;
    c->smooth = smooth;
    c->isStartFollowWhenInit = isStartFollowWhenInit;
    return c;
}

void FollowCamera::start() {
    me = owner().getComponent<QuillHost::Camera>();
    if (me) me->orthographicSize = orthographicSize;
    if (isStartFollowWhenInit && follow) startFollowing(follow.get());
    auto& center = MessageCenter::Instance();
    center.AddListener(kMove, {this, &FollowCamera::MoveCamara});
    center.AddListener(kShake, {this, &FollowCamera::CamaraShake});
    center.AddListener(kSize, {this, &FollowCamera::CamaraSizeChange});
    listening_ = true;
}

void FollowCamera::onDestroy() { Release(); }

void FollowCamera::Release() {
    // The flag makes a second call harmless, and HasInstance is asked first so that teardown does
    // not call on a message centre that no longer exists.
    if (!listening_ || !MessageCenter::HasInstance()) return;
    listening_ = false;
    auto& center = MessageCenter::Instance();
    center.RemoveListener(kMove, {this, &FollowCamera::MoveCamara});
    center.RemoveListener(kShake, {this, &FollowCamera::CamaraShake});
    center.RemoveListener(kSize, {this, &FollowCamera::CamaraSizeChange});
}

void FollowCamera::MoveCamara(Message& message) { startFollowing(message["trs"].toObject<QuillHost::SceneObject>()); }

void FollowCamera::startFollowing(QuillHost::SceneObject* target) {
    // A message without a target changes nothing; the camera keeps following the one it has.
    if (!target) return;
    follow = target->weak();
    host().routines().stop(followRoutine_);
    QuillHost::WeakRef<FollowCamera> self = weakAs(this);
    followRoutine_ = host().routines().start(gameObject(), [self]() -> QuillHost::Routine {
        for (;;) {
            co_await QuillHost::waitFixedStep();
            FollowCamera* c = self.get();
            if (!c) co_return;
            QuillHost::SceneObject* t = c->follow.get();
            if (!t) co_return;
            Vector3 forward = t->rotation().rotate({0.f, 0.f, 1.f});
            Vector3 at = t->position();
            // The place lies distanceAway behind the target along its forward direction, raised by
            // distanceUp: a target at (2, 1, 0) facing +z, with 10 and 0, gives (2, 1, -10).
            c->targetPosition = {at.x - forward.x * c->distanceAway, at.y + c->distanceUp - forward.y * c->distanceAway,
                                 at.z - forward.z * c->distanceAway};
            // The share of the remaining gap closed in this step: a delta of 0.02 with smooth 40
            // gives 0.8. The limit of 1 keeps a long step from overshooting the target position.
            float k = std::clamp(c->host().time().deltaTime() * c->smooth, 0.f, 1.f);
            Vector3 p = c->owner().position();
            c->owner().setPosition({p.x + (c->targetPosition.x - p.x) * k, p.y + (c->targetPosition.y - p.y) * k,
                                    p.z + (c->targetPosition.z - p.z) * k});
        }
    });
}

std::vector<float> FollowCamera::punchSizes(float base, float current, float rate) {
    // The floor of 0.6 times the base limits how far a small rate can zoom in.
    float punch = std::max(current * rate, 0.6f * base);
    float d = punch - base;
    // For base 5, current 5 and rate 0.8, d is -1: the sizes go 4.5, 4, 4.25, 4.5, then ease back
    // to 5 over thirty steps, 35 entries in all.
    std::vector<float> sizes = {base + d * 0.5f, base + d, base + d * 0.75f, base + d * 0.5f};
    for (int k = 29; k >= 0; --k) sizes.push_back(base + d * 0.5f * float(k) / 30.f);
    sizes.push_back(base);
    return sizes;
}

void FollowCamera::CamaraShake(Message& message) {
    if (!me) return;
    // Two shakes running together would both write the camera's size in the same step.
    host().routines().stop(punchRoutine_);
    orthographicSize_temp = std::max(me->orthographicSize * message["rate"].toFloat(1.f), 0.6f * orthographicSize);
    // The rate applies to the camera's present size, so a shake that interrupts another starts
    // from wherever that one had got to. Without a rate, a camera at its base size stays there.
    std::vector<float> sizes = punchSizes(orthographicSize, me->orthographicSize, message["rate"].toFloat(1.f));
    QuillHost::WeakRef<FollowCamera> self = weakAs(this);
    punchRoutine_ = host().routines().start(gameObject(), [self, sizes]() -> QuillHost::Routine {
        for (float size : sizes) {
            co_await QuillHost::waitFixedStep();
            FollowCamera* c = self.get();
            if (!c || !c->me) co_return;
            c->me->orthographicSize = size;
        }
    });
}

void FollowCamera::CamaraSizeChange(Message& message) {
    orthographicSize = message["camaraSize"].toFloat(orthographicSize);
    if (me) me->orthographicSize = orthographicSize;
}
