/*
 * Turns the three drag events into a card that is lifted, follows the pointer and lands. BeginDrag
 * records the card's resting pose, Drag moves it by the pointer's steps, and EndDrag tweens it to
 * a free slot or back to the recorded pose. putDown therefore relies on pickUp having run first.
 */
#include "app/DemoDrag.h"

#include "host/AudioRequest.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Tween.h"

#include <cmath>

namespace QuillApp {

using namespace QuillHost;

namespace {
void playSound(Host& host, const char* file) {
    AudioRequest r;
    r.file = file;
    r.volume = 0.8f;
    host.audio(r);
}
} // namespace

bool DemoDrag::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void DemoDrag::onPointerEvent(PointerEventKind kind, PointerEventData& data) {
    switch (kind) {
    case PointerEventKind::BeginDrag: pickUp(); break;
    case PointerEventKind::Drag: carry(data); break;
    case PointerEventKind::EndDrag: putDown(data); break;
    default: break;
    }
}

void DemoDrag::pickUp() {
    SceneObject& card = owner();
    // Tweens from the last drop are ended before the pose is read below. Otherwise home_ and the
    // rest values could be taken in mid-slide, and the old tweens would pull against the drag.
    host().tweens().killTarget(&card, true);
    carried_ = true;
    home_ = card.position();
    restScale_ = card.localScale();
    restAngles_ = card.localEulerAngles();
    card.setAsLastSibling();
    host().tweens().scale(card, restScale_ * 1.08f, 0.12f).setEase(Ease::OutQuad);
    // The tilt is taken from the resting angle: a card lying at 5 degrees is carried at 2.
    host().tweens().rotate(card, {0.f, 0.f, restAngles_.z - 3.f}, 0.12f);
    playSound(host(), "Audio/Sound/new_sounds/get_drag");
}

void DemoDrag::carry(const PointerEventData& data) {
    SceneObject& card = owner();
    // Adding the step, not jumping to the pointer, keeps the card held at the point where it was
    // gripped.
    card.setPosition(card.position() + Vector3(data.delta.x, data.delta.y, 0.f));
}

SceneObject* DemoDrag::freeSlotAt(Vector2 point) const {
    for (SceneObject* slot : host().findAllWithTag("DemoSlot")) {
        RectTransform* r = slot->rectTransform();
        if (!r || !r->containsWorldPoint(point)) continue;
        // Taken when another card already lies on it.
        bool taken = false;
        // A card within 8 units of the slot's centre takes it. The carried card is left out, so it
        // can go back to the slot it came from.
        for (SceneObject* other : host().findAllWithTag("DemoCard"))
            if (other != &owner() && Vector2::distance(other->position().xy(), slot->position().xy()) < 8.f) taken = true;
        if (!taken) return slot;
    }
    return nullptr;
}

void DemoDrag::putDown(const PointerEventData& data) {
    SceneObject& card = owner();
    carried_ = false;
    // The pointer's position picks the slot, not the card's centre.
    SceneObject* slot = freeSlotAt(data.position);
    Vector3 target = slot ? slot->position() : home_;
    Vector3 scale = slot ? slot->localScale() : restScale_;
    // A place squares the card up; back home it lies as it lay.
    Vector3 angles = slot ? slot->localEulerAngles() : restAngles_;
    host().tweens().move(card, target, 0.22f).setEase(Ease::OutBack);
    host().tweens().scale(card, scale, 0.18f).setEase(Ease::OutQuad);
    host().tweens().rotate(card, angles, 0.18f);
    playSound(host(), slot ? "Audio/Sound/new_sounds/card_move_in" : "Audio/Sound/new_sounds/deal_card");
}

} // namespace QuillApp
