/*
 * Collects the images of a card's back on awake and picks out the paper and the mark by object
 * name. A clone carries no pointers over, since its own awake() fills them from its own tree.
 */
#include "card_view/CardReverseSideObject.h"

#include "host/FieldReader.h"
#include "host/Image.h"
#include "host/SceneObject.h"

void CardReverseSideObject::readFields(QuillHost::FieldReader& fields) { Component::readFields(fields); }

std::unique_ptr<QuillHost::Component> CardReverseSideObject::clone() const {
    return std::make_unique<CardReverseSideObject>();
}

void CardReverseSideObject::awake() {
    images = owner().getComponentsInChildren<QuillHost::Image>(true);
    if (auto* o = owner().find("backImage")) backImage = o->getComponent<QuillHost::Image>();
    if (auto* o = owner().find("markImage")) markImage = o->getComponent<QuillHost::Image>();
}
