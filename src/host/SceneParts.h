#pragma once
// Null-safe one-liners the views use on their template parts: a part a
// template lacks is skipped, never dereferenced.
#include "host/SceneObject.h"
#include "host/Text.h"

#include <string>

namespace QuillHost {

inline void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

inline void setText(Text* text, const std::string& value) {
    if (text) text->setText(value);
}

// The component T of the part at a child path below root, or none.
template <class T>
T* partAt(const SceneObject& root, const std::string& path) {
    SceneObject* object = root.find(path);
    return object ? object->getComponent<T>() : nullptr;
}

} // namespace QuillHost
