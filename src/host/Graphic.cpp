/*
 * Gives drawn components their common colour and hit flag, read from templates or copied to a
 * clone, and tells the host when the flag changes.
 */
#include "host/Graphic.h"

#include "host/FadeGroup.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillHost {

float Graphic::effectiveAlpha() const { return color_.a * FadeGroup::alphaAt(owner()); }

void Graphic::awake() {
    // Something drawn lives in a rectangle.
    owner().addRectTransform();
}

void Graphic::readFields(FieldReader& fields) {
    Component::readFields(fields);
    color_ = fields.color("color", color_);
    setRaycastTarget(fields.flag("raycastTarget", raycastTarget_));
}

void Graphic::setRaycastTarget(bool on) {
    if (on == raycastTarget_) return;
    raycastTarget_ = on;
    // Only a graphic on an object can change what the pointer hits.
    if (gameObject()) host().structureChanged();
}

// Sets the fields directly.
void Graphic::copyGraphicTo(Graphic& other) const {
    other.color_ = color_;
    other.raycastTarget_ = raycastTarget_;
}

} // namespace QuillHost
