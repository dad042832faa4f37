#pragma once
// How a freshly built tree of objects looked, so that the tree can be used
// again and look exactly as a new one would: every object's active flag,
// place, rectangle and children in order; its components, their enabled
// flags, texts, pictures, colours and buttons' interactable flags.
//
// restore() puts it all back, removes the components added since and makes
// buttons forget their listeners. It fails (and changes nothing) when an
// object or component recorded has gone or a child was added: such a tree
// is not to be used again. Only for trees of pictures, texts and buttons
// (what the question box and the card choice are made of).
#include "host/Color.h"
#include "host/Vector.h"
#include "host/WeakRef.h"

#include <optional>
#include <string>
#include <vector>

namespace QuillHost {

class Component;
class SceneObject;

class TreeSnapshot {
public:
    // leaveOut: a component of the tree that is not part of its look (the
    // window itself, made new for each use).
    static TreeSnapshot of(SceneObject& root, const Component* leaveOut = nullptr);

    bool restore() const;
    bool empty() const { return objects_.empty(); }

private:
    struct Look {
        WeakRef<Component> component;
        bool enabled = true;
        std::optional<Color> color;
        bool raycastTarget = false;
        std::string text, font, sprite, texture;
        float fontSize = 0.f, fillAmount = 1.f;
        int alignment = 0;
        bool interactable = true;
    };
    struct Node {
        WeakRef<SceneObject> object;
        bool active = true;
        Vector3 position, rotation, scale;
        bool hasRect = false;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        std::vector<const SceneObject*> children;
        std::vector<Look> looks;
    };
    static void record(SceneObject& object, const Component* leaveOut, std::vector<Node>& into);
    bool intact() const;

    std::vector<Node> objects_;
};

} // namespace QuillHost
