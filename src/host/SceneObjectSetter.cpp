/*
 * Forwards to scene objects and animation components after a null check, keeping no state of its
 * own. The two playAni overloads fetch assets by name from the host's library: one swaps the
 * animator's whole controller, the other adds a missing clip to the component and then plays it,
 * so a later call finds it there. The radian helpers go through the degree pair, which touches
 * only the local z angle.
 */
#include "host/SceneObjectSetter.h"

#include "host/Animation.h"
#include "host/Animator.h"
#include "host/AssetLibrary.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "core/Debuger.h"

#include <numbers>

namespace QuillFrameWork {

using namespace QuillHost;

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
}

void SceneObjectSetter::setActiveByCheck(SceneObject* object, bool active) {
    // Compares the object's own flag, not the one in the hierarchy: an object switched on under an
    // inactive parent already counts as active here.
    if (object && object->activeSelf() != active) object->setActive(active);
}

void SceneObjectSetter::playAni(Animator* animator, const std::string& name) {
    if (!animator || name.empty() || animator->controllerName() == name) return;
    auto controller = animator->host().assets().controller("Card/card_animator/" + name);
    if (!controller) {
        Debuger::LogWarning("没有找到对应的动画：" + name);
        return;
    }
    animator->setController(controller);
}

float SceneObjectSetter::playAni(Animation* animation, const std::string& name) {
    if (!animation) return 0.f;
    // An empty name starts nothing; it only asks how long the current clip is, 0 when there is
    // none.
    if (name.empty()) {
        const AnimationClip* current = animation->currentClip();
        return current ? current->length : 0.f;
    }
    // A running clip is not restarted, and the result is its full length, not the time left.
    if (animation->isPlaying(name)) return animation->currentClip()->length;
    if (!animation->clip(name)) {
        auto clip = animation->host().assets().clip("Prefabs/UI/Finished/Public_anima/" + name);
        if (!clip) return 0.f;
        // The file name is the clip's name; keep it even if the file says otherwise.
        if (clip->name != name) {
            // Renames a copy, because the loaded clip is shared and other holders would see its
            // name change. The name must match, since play and the length lookup below both search
            // by it.
            auto renamed = std::make_shared<AnimationClip>(*clip);
            renamed->name = name;
            clip = renamed;
        }
        animation->addClip(clip);
    }
    animation->play(name);
    return animation->clip(name)->length;
}

Vector3 SceneObjectSetter::getPosition(const SceneObject* o) { return o ? o->position() : Vector3{}; }
void SceneObjectSetter::setPosition(SceneObject* o, Vector3 v) {
    if (o) o->setPosition(v);
}
Vector3 SceneObjectSetter::getLocalPosition(const SceneObject* o) { return o ? o->localPosition() : Vector3{}; }
void SceneObjectSetter::setLocalPosition(SceneObject* o, Vector3 v) {
    if (o) o->setLocalPosition(v);
}
// A null object reads as scale zero, not one.
Vector3 SceneObjectSetter::getLocalScale(const SceneObject* o) { return o ? o->localScale() : Vector3{}; }
void SceneObjectSetter::setLocalScale(SceneObject* o, Vector3 v) {
    if (o) o->setLocalScale(v);
}
void SceneObjectSetter::setLocalScale(SceneObject* o, float s) { setLocalScale(o, Vector3{s, s, s}); }
float SceneObjectSetter::getRotation(const SceneObject* o) { return o ? o->localEulerAngles().z : 0.f; }
void SceneObjectSetter::setRotation(SceneObject* o, float degrees) {
    if (!o) return;
    // x and y are written back as read, so only the turn about z changes.
    Vector3 e = o->localEulerAngles();
    o->setLocalEulerAngles({e.x, e.y, degrees});
}
float SceneObjectSetter::getRadian(const SceneObject* o) { return getRotation(o) * kDegToRad; }
// Dividing by the degree-to-radian factor turns radians back into degrees: pi / 2 becomes 90.
void SceneObjectSetter::setRadian(SceneObject* o, float radians) { setRotation(o, radians / kDegToRad); }
// Reads world angles, while setLocalEulerAngles writes local ones; under a turned parent the two
// differ.
Vector3 SceneObjectSetter::getEulerAngles(const SceneObject* o) { return o ? o->eulerAngles() : Vector3{}; }
void SceneObjectSetter::setLocalEulerAngles(SceneObject* o, Vector3 d) {
    if (o) o->setLocalEulerAngles(d);
}
// Without a node the point comes back unchanged, as if local and world space were the same.
Vector3 SceneObjectSetter::nodeToWorld(const SceneObject* node, Vector3 local) {
    return node ? node->transformPoint(local) : local;
}
Vector3 SceneObjectSetter::worldToNode(const SceneObject* node, Vector3 world) {
    return node ? node->inverseTransformPoint(world) : world;
}
Quaternion SceneObjectSetter::toQuaternion(Vector3 euler) { return Quaternion::euler(euler); }
Vector3 SceneObjectSetter::toEuler(const Quaternion& q) { return q.eulerAngles(); }

} // namespace QuillFrameWork
