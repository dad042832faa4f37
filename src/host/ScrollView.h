#pragma once
// A scrolling view: its content (a child rectangle) moves under the view's
// rectangle by dragging and by the wheel, held inside the view's bounds.
// normalizedPosition is 0..1 on each axis (0 = left / bottom).
#include "host/Component.h"
#include "host/Vector.h"
#include "core/Event.h"

#include <string>

namespace QuillHost {

class SceneObject;

class ScrollView : public Component {
public:
    QuillFrameWork::Event<Vector2> onValueChanged;

    bool horizontal = true;
    bool vertical = true;
    // Keep the content inside the view (false: move freely).
    bool clamped = true;
    float scrollSensitivity = 20.f;

    SceneObject* content() const;
    void setContent(SceneObject* content);
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    bool isDragging() const { return dragging_; }

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override;
    // Moves the content by a delta in the view's space and clamps.
    void moveContent(Vector2 delta);
    void clampContent();

private:
    WeakRef<SceneObject> content_;
    std::string contentPath_ = "content";
    bool dragging_ = false;
};

} // namespace QuillHost
