#pragma once
// What a pointer event tells its receiver. Positions are in screen pixels
// with the origin at the lower-left corner and y growing upwards.
#include "host/Vector.h"

namespace QuillHost {

class SceneObject;

enum class PointerEventKind {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    Vector2 position;        // where the pointer is now
    Vector2 delta;           // movement since the previous pointer event
    Vector2 pressPosition;   // where the button went down
    Vector2 scrollDelta;     // wheel movement, for Scroll
    PointerButton button = PointerButton::Left;
    SceneObject* pointerEnter = nullptr;          // object under the pointer (deepest hit)
    SceneObject* pointerPress = nullptr;          // object that took the Down
    SceneObject* pointerDrag = nullptr;           // object being dragged
    SceneObject* pointerCurrentRaycast = nullptr; // deepest hit object right now
    bool dragging = false;
};

const char* pointerEventKindName(PointerEventKind kind);

} // namespace QuillHost
