#pragma once
// The aiming arrow drawn while the player drags a card: a start mark where
// the drag began, a shaft, and an arrow head that follows the pointer. Its
// look (trigger and colour) follows the slot the dragged card sits in.
//
// Children of its object: "aimPic" (the head, with an Animator), "aimLine"
// (the shaft) and "aimStartPt" (the start mark), each with an Image. The
// head and shaft are drawn pointing up (+y); the shaft's pivot is its foot.
// "aimMark" (a paper tag with a Text child) rides beside the head with the
// shape of the arrow's action, so that its colour is never the only sign.
//
// The battle sits above this layer, so the battle screen passes the card's
// slot and kind along with the card itself.
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "host/Color.h"
#include "host/Component.h"
#include "host/Vector.h"
#include "host/WeakRef.h"

#include <functional>
#include <string>

class CardObject;

namespace QuillHost {
class Animator;
class Camera;
class Image;
class RectTransform;
class SceneObject;
} // namespace QuillHost

namespace QuillFrameWork {

class AimProto : public QuillHost::Component {
public:
    static constexpr float LiftAboveTarget = 57.5f;
    static constexpr float MinShaftDistance = 100.f;
    static constexpr float ShaftShortening = 80.f;
    static constexpr float ShaftAlpha = 0.8f;

    // The arrow's trigger and colour for a card of a kind in a slot; an
    // empty trigger for slots that aim nowhere.
    struct AimLook {
        std::string trigger;
        bool hasColor = false;
        QuillHost::Color color;
        // The shape that goes with the colour (the target light's marks).
        std::string mark;
    };
    AimLook lookFor(SlotName slot, CardType cardType) const;

    void TurnOn(QuillHost::SceneObject* target, CardObject* card, SlotName slot, CardType cardType);
    void TurnOff();

    void addPointerCardObj(CardObject* card);
    void removeCardObj(CardObject* card);
    void pointerLeaveAction();
    CardObject* getTargetCardObject() const { return touchCardObj; }
    void addDragCardObj(CardObject* card) { dragCardObj = card; }
    void removeDragCardObj(CardObject* card) {
        if (dragCardObj == card) dragCardObj = nullptr;
    }
    CardObject* getDragObj() const { return dragCardObj; }

    // The card entered, or the card left (none when only the pointer left).
    Event<CardObject*> onPointerEnterAction;
    Event<CardObject*> onPointerLeaveAction;

    QuillHost::SceneObject* aimPic = nullptr;
    QuillHost::SceneObject* aimLine = nullptr;
    QuillHost::SceneObject* aimStartPt = nullptr;
    QuillHost::Animator* aimPicAnimator = nullptr;
    QuillHost::Image* aimPicImage = nullptr;
    QuillHost::Image* aimLineImage = nullptr;
    QuillHost::Image* aimStartPtImage = nullptr;
    QuillHost::Camera* MainCamera = nullptr;
    QuillHost::RectTransform* me = nullptr;
    bool isRunning = false;

    QuillHost::Color color_hand = QuillHost::Color::fromBytes(246, 238, 220);
    QuillHost::Color color_eat = QuillHost::Color::fromBytes(214, 150, 72);
    QuillHost::Color color_weapon_f = QuillHost::Color::fromBytes(196, 58, 48);

    CardObject* touchCardObj = nullptr;
    CardObject* dragCardObj = nullptr;
    // The view of the card being aimed at, if any: the arrow's tip stops at
    // its edge instead of lying over the card's label.
    std::function<QuillHost::SceneObject*()> targetView;
    // The shape mark of the action on the card aimed at (empty: none; the
    // arrow then shows its own look's mark).
    std::function<std::string()> targetMark;
    QuillHost::SceneObject* aimMark = nullptr;
    // Where the mark sits from the head, in the arrow's frame.
    static constexpr float MarkOffsetX = 46.f;
    // Keys and clicks aim without a pointer: the head goes to the target's
    // view instead of the pointer (until TurnOff).
    bool aimsAtTarget = false;

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void awake() override;
    void start() override;
    void update(float dt) override;

private:
    void findParts();
    // Lays the arrow from its foot to a point in its own frame.
    void follow(QuillHost::Vector2 point);
    void showMark(QuillHost::Vector2 head);
    std::string lookMark_;
    QuillHost::Vector2 pointerInFrame(QuillHost::Vector2 screen) const;
    // Where the way from `from` to `to` enters the target's card, else `to`.
    QuillHost::Vector2 tipAtTargetEdge(QuillHost::Vector2 from, QuillHost::Vector2 to) const;
};

} // namespace QuillFrameWork
