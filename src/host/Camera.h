#pragma once
// An orthographic camera. World units map to screen pixels by
// screenHeight / (2 * orthographicSize); the camera's position is the
// centre of the screen. With orthographicSize 0 it follows the screen:
// one unit is one pixel, the world origin at the lower-left corner, which
// is how interface canvases are laid out.
#include "host/Color.h"
#include "host/Component.h"
#include "host/Vector.h"

#include <string>

namespace QuillHost {

class Camera : public Component {
public:
    float orthographicSize = 0.f;
    float depth = 0.f;
    Color backgroundColor = Color::black();
    // Name of a render texture to draw into instead of the screen.
    std::string targetTexture;

    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    // Pixels per world unit.
    float pixelsPerUnit() const;

    // The camera of the first active object tagged "MainCamera" (in drawing
    // order, depth first), or none. Looked at among the host's cameras, not
    // by walking the whole scene: it is asked several times a frame.
    static Camera* main(const Host& host);

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override;
};

} // namespace QuillHost
