/*
 * Converts points between world space and screen pixels for an orthographic view, and finds the
 * main camera. Both conversions go through the owner's local space and share one scale and the
 * screen centre. A camera registers with the host as it awakes; the main look-up then runs over
 * the host's weak references and ranks candidates by drawing order if several qualify.
 */
#include "host/Camera.h"

#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

#include <algorithm>
#include <vector>

namespace QuillHost {

namespace {

// Where an object comes in a depth-first walk of the drawing order: its
// top object's place, then the sibling index at each level down.
std::vector<int> walkOrder(const Host& host, const SceneObject& object) {
    std::vector<int> key;
    const SceneObject* at = &object;
    for (; at->parent(); at = at->parent()) key.push_back(at->siblingIndex());
    std::vector<SceneObject*> roots = host.rootsInDrawOrder();
    // The climb collects indices from the object upwards, so the root's place goes in last and the
    // reversal puts it first: child 2 of child 0 of root 1 gives {1, 0, 2}.
    key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// The object's first camera speaks for it, as a look-up by tag finds.
bool speaksForMainCamera(const Camera& camera) {
    const SceneObject& o = camera.owner();
    return !camera.isDestroyed() && o.activeInHierarchy() && o.tag() == "MainCamera" &&
           o.getComponent<Camera>() == &camera && camera.isActiveAndEnabled();
}

} // namespace

void Camera::awake() { host().addCamera(this); }

float Camera::pixelsPerUnit() const {
    // Keeps the division below away from zero. Otherwise a screen 720 high with size 5 gives 720 /
    // 10 = 72 pixels per unit.
    if (orthographicSize <= 0.f) return 1.f;
    return host().screenSize().y / (2.f * orthographicSize);
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    if (orthographicSize <= 0.f) return world;
    Vector2 centre = host().screenSize() * 0.5f;
    Vector3 local = owner().inverseTransformPoint(world);
    float k = pixelsPerUnit();
    return {centre.x + local.x * k, centre.y + local.y * k, local.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    if (orthographicSize <= 0.f) return screen;
    Vector2 centre = host().screenSize() * 0.5f;
    float k = pixelsPerUnit();
    return owner().transformPoint({(screen.x - centre.x) / k, (screen.y - centre.y) / k, screen.z});
}

Camera* Camera::main(const Host& host) {
    Camera* found = nullptr;
    // Empty means not worked out yet: a finished key holds at least the root's place.
    std::vector<int> foundAt;
    for (const WeakRef<Component>& ref : host.cameras()) {
        auto* camera = static_cast<Camera*>(ref.get());
        if (!camera || !speaksForMainCamera(*camera)) continue;
        if (!found) {
            found = camera;
            continue;
        }
        // Seldom more than one: only then is the order worked out.
        if (foundAt.empty()) foundAt = walkOrder(host, found->owner());
        std::vector<int> at = walkOrder(host, camera->owner());
        // Vectors compare entry by entry and a prefix counts as smaller, so a parent comes before
        // its children: {1} beats {1, 0}.
        if (at < foundAt) {
            found = camera;
            foundAt = std::move(at);
        }
    }
    return found;
}

void Camera::readFields(FieldReader& fields) {
    Component::readFields(fields);
    orthographicSize = fields.number("orthographicSize", orthographicSize);
    depth = fields.number("depth", depth);
    backgroundColor = fields.color("backgroundColor", backgroundColor);
    targetTexture = fields.text("targetTexture", targetTexture);
}

std::unique_ptr<Component> Camera::clone() const {
    auto c = std::make_unique<Camera>();
    c->orthographicSize = orthographicSize;
    c->depth = depth;
    c->backgroundColor = backgroundColor;
    c->targetTexture = targetTexture;
    return c;
}

} // namespace QuillHost
