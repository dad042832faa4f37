/*
 * Draws the aiming arrow and keeps track of the cards being touched and dragged. TurnOn places and
 * colours the arrow, update lays it out each frame, and TurnOff stops and hides it. Each frame
 * picks the target's view or the pointer, converts it to the owner's frame and passes it to
 * follow, which stops the head at the target's edge, places the mark and turns and stretches the
 * shaft. Child parts that are not found are skipped. The card methods only store pointers and
 * raise events; they do not move the arrow.
 */
#include "presentation/AimProto.h"

#include "host/Animator.h"
#include "host/Camera.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QuillFrameWork {

using QuillHost::SceneObject;
using QuillHost::Vector2;
using QuillHost::Vector3;

namespace {

void setShown(SceneObject* part, bool shown) {
    if (part) part->setActive(shown);
}

// Uses the anchored position for a part with a RectTransform, else the local one. anchoredOf makes
// the same choice, so a position reads back as it was set.
void placeAt(SceneObject* part, Vector2 anchored) {
    if (!part) return;
    if (auto* rect = part->rectTransform()) rect->setAnchoredPosition(anchored);
    else part->setLocalPosition(anchored);
}

Vector2 anchoredOf(const SceneObject* part) {
    if (!part) return {};
    if (auto* rect = part->rectTransform()) return rect->anchoredPosition();
    return part->localPosition().xy();
}

// Degrees about z that turn an up-pointing picture along a direction.
float upTowards(Vector2 direction) {
    // atan2 measures from +x while the pictures point along +y, hence the 90 degrees: up (0, 1)
    // gives 90 - 90 = 0 and right (1, 0) gives -90.
    return std::atan2(direction.y, direction.x) * 180.f / std::numbers::pi_v<float> - 90.f;
}

} // namespace

void AimProto::awake() { findParts(); }

void AimProto::start() {
    // Looked up again so that children added since awake are found too.
    findParts();
    MainCamera = QuillHost::Camera::main(host());
    TurnOff();
}

void AimProto::findParts() {
    me = owner().rectTransform();
    aimPic = owner().find("aimPic");
    aimLine = owner().find("aimLine");
    aimStartPt = owner().find("aimStartPt");
    aimMark = owner().find("aimMark");
    aimPicAnimator = aimPic ? aimPic->getComponent<QuillHost::Animator>() : nullptr;
    aimPicImage = aimPic ? aimPic->getComponent<QuillHost::Image>() : nullptr;
    aimLineImage = aimLine ? aimLine->getComponent<QuillHost::Image>() : nullptr;
    aimStartPtImage = aimStartPt ? aimStartPt->getComponent<QuillHost::Image>() : nullptr;
}

AimProto::AimLook AimProto::lookFor(SlotName slot, CardType cardType) const {
    bool weapon = cardType == CardType::Weapon_F;
    switch (slot) {
    // A hand takes up, a weapon strikes, the mouth eats.
    case SlotName::handL_empty: return {"handL", true, color_hand, "▲"};
    case SlotName::handR_empty: return {"handR", true, color_hand, "▲"};
    case SlotName::handL:
        return {weapon ? "weapon_f_l" : "handL", true, weapon ? color_weapon_f : color_hand, weapon ? "✕" : "▲"};
    case SlotName::handR:
        return {weapon ? "weapon_f_r" : "handR", true, weapon ? color_weapon_f : color_hand, weapon ? "✕" : "▲"};
    case SlotName::heart: return {"heart", true, color_hand, "▲"};
    case SlotName::mouth: return {"eat", true, color_eat, "●"};
    // Other slots get an empty look: TurnOn then fires no trigger and leaves the head's colour
    // alone.
    default: return {};
    }
}

void AimProto::TurnOn(SceneObject* target, CardObject* card, SlotName slot, CardType cardType) {
    (void)card;
    if (target) {
        // The world position is set first, then the lift is added in the parent's units. Without a
        // target the frame stays where it was.
        owner().setPosition(target->position());
        Vector3 local = owner().localPosition();
        local.y += LiftAboveTarget;
        owner().setLocalPosition(local);
    }
    // The shaft is left out here, since follow decides each frame whether the head is far enough
    // away to show it.
    setShown(aimPic, true);
    setShown(aimStartPt, true);
    AimLook look = lookFor(slot, cardType);
    if (!look.trigger.empty() && aimPicAnimator) aimPicAnimator->setTrigger(look.trigger);
    if (look.hasColor && aimPicImage) aimPicImage->setColor(look.color);
    // Shaft and start mark copy the head's present colour, even if this look set none. The other
    // choices serve only a head without an Image.
    QuillHost::Color arrow = aimPicImage ? aimPicImage->color() : (look.hasColor ? look.color : color_hand);
    if (aimLineImage) aimLineImage->setColor(arrow.withAlpha(ShaftAlpha));
    if (aimStartPtImage) aimStartPtImage->setColor(arrow);
    lookMark_ = look.mark;
    isRunning = true;
}

void AimProto::TurnOff() {
    isRunning = false;
    aimsAtTarget = false;
    setShown(aimPic, false);
    setShown(aimLine, false);
    setShown(aimStartPt, false);
    setShown(aimMark, false);
    placeAt(aimPic, {});
    // The shaft's position is the foot that follow measures from, so this puts it back at the
    // frame's origin.
    placeAt(aimLine, {});
}

Vector2 AimProto::pointerInFrame(Vector2 screen) const {
    // Without a camera the screen point itself is taken as the world point.
    Vector3 world = MainCamera ? MainCamera->screenToWorldPoint({screen.x, screen.y, 0.f}) : Vector3(screen);
    return owner().inverseTransformPoint(world).xy();
}

Vector2 AimProto::tipAtTargetEdge(Vector2 from, Vector2 to) const {
    SceneObject* view = targetView ? targetView() : nullptr;
    const QuillHost::RectTransform* rect = view ? view->rectTransform() : nullptr;
    if (!rect) return to;
    // The card's rectangle in the arrow's frame, as seen from above.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Builds the upright box around the corners, so for a card turned within this frame the box is
    // larger than the card.
    for (const Vector3& corner : rect->worldCorners()) {
        Vector2 p = owner().inverseTransformPoint(corner).xy();
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    auto inside = [&](Vector2 p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
    // Nothing to cut if the foot is already on the card or the point lies off it.
    if (inside(from) || !inside(to)) return to;
    // The first crossing of the card's edge along the way (Liang-Barsky).
    Vector2 d = to - from;
    // Each pair is p, the movement towards an edge, and q, the room left before it. Only p < 0
    // enters the box, and the largest q / p is the last edge passed on the way in. From (0, 0) to
    // (0, 200) with a box of x -50 to 50 and y 150 to 250, the lower edge gives -150 / -200 =
    // 0.75, so the tip is (0, 150).
    float enter = 0.f;
    const float edges[4][2] = {{-d.x, from.x - x0}, {d.x, x1 - from.x}, {-d.y, from.y - y0}, {d.y, y1 - from.y}};
    for (const auto& [p, q] : edges)
        if (p < 0.f) enter = std::max(enter, q / p);
    return from + d * enter;
}

void AimProto::follow(Vector2 point) {
    Vector2 foot = anchoredOf(aimLine);
    Vector2 head = tipAtTargetEdge(foot, point);
    placeAt(aimPic, head);
    showMark(head);
    // Measured from the frame's origin, not from the foot; the two agree while the shaft sits
    // where TurnOff puts it.
    setShown(aimLine, head.length() >= MinShaftDistance);
    Vector2 along = head - foot;
    // With head and foot on one point there is no direction, so the last angle and length stay.
    if (along.length() <= 0.f) return;
    float angle = upTowards(along);
    if (aimPic) aimPic->setLocalEulerAngles({0.f, 0.f, angle});
    if (aimLine) {
        aimLine->setLocalEulerAngles({0.f, 0.f, angle});
        if (auto* rect = aimLine->rectTransform()) {
            // The shaft ends short of the head: a head 200 away gives a length of 120, and
            // anything under 80 gives 0.
            float length = std::max(0.f, along.length() - ShaftShortening);
            rect->setSizeDelta({rect->sizeDelta().x, length});
        }
    }
}

// The target's own mark wins over the look's; if both are empty the tag is hidden.
void AimProto::showMark(Vector2 head) {
    if (!aimMark) return;
    std::string mark = targetMark ? targetMark() : std::string();
    if (mark.empty()) mark = lookMark_;
    setShown(aimMark, !mark.empty());
    if (mark.empty()) return;
    // Beside the head, upright whatever way the arrow points.
    placeAt(aimMark, head + Vector2{MarkOffsetX, 0.f});
    if (auto* text = aimMark->getComponentInChildren<QuillHost::Text>(true)) text->setText(mark);
}

void AimProto::update(float) {
    if (!isRunning) return;
    // targetView may return null even while aiming at a target; the pointer then leads the arrow
    // for that frame.
    SceneObject* view = aimsAtTarget && targetView ? targetView() : nullptr;
    if (view) follow(owner().inverseTransformPoint(view->position()).xy());
    else follow(pointerInFrame(host().input().mousePosition()));
}

void AimProto::addPointerCardObj(CardObject* card) {
    touchCardObj = card;
    onPointerEnterAction.invoke(card);
}

void AimProto::removeCardObj(CardObject* card) {
    // Ignores a late leave: if B is entered before A is left, removing A keeps B as the target and
    // raises no event.
    if (touchCardObj != card) return;
    // Cleared before the event, so listeners that ask for the target card already get null.
    touchCardObj = nullptr;
    onPointerLeaveAction.invoke(card);
}

// Leaves touchCardObj as it is; only the listeners are told.
void AimProto::pointerLeaveAction() { onPointerLeaveAction.invoke(nullptr); }

// A colour added here must be copied in clone as well, or copies fall back to the default.
void AimProto::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    color_hand = fields.color("color_hand", color_hand);
    color_eat = fields.color("color_eat", color_eat);
    color_weapon_f = fields.color("color_weapon_f", color_weapon_f);
}

// Part pointers, the camera, listeners and the target callbacks are not copied. The copy finds its
// own parts in awake and start, but targetView and targetMark have to be set on it again.
std::unique_ptr<QuillHost::Component> AimProto::clone() const {
    auto copy = std::make_unique<AimProto>();
    copy->color_hand = color_hand;
    copy->color_eat = color_eat;
    copy->color_weapon_f = color_weapon_f;
    return copy;
}

} // namespace QuillFrameWork
