#include "host/Camera.h"

#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillHost {

float Camera::pixelsPerUnit() const {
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

Camera* Camera::main(Host& host) {
    for (SceneObject* o : host.findAllWithTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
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
