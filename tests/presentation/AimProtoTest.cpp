/*
 * Checks the aiming arrow from the choice of look to what ends up on screen. The fixture builds a
 * canvas, puts the arrow template under it and runs one frame; the tests then call the arrow
 * directly or move the backend's pointer. A pointer move shows in the arrow's parts only after the
 * next step(), so each check on the head, shaft or mark follows a frame. Looks and pointer
 * tracking are tested without turning the arrow on.
 */
#include "TestWorld.h"

#include "host/Canvas.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/Text.h"
#include "presentation/AimProto.h"

#include <cmath>

using namespace QuillFrameWork;
using QuillHost::Color;
using QuillHost::SceneObject;
using QuillHost::Vector2;

namespace {

class AimProtoTest : public QuillTest::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        canvas = host().createObject("UICanvas");
        canvas->addComponent<QuillHost::Canvas>();
        SceneObject* arrow = host().instantiate("Prefabs/UI/Parts/AimProto", canvas);
        // A fatal failure here ends SetUp and gtest then skips the test body, so the tests can use
        // aim without a null check. The message carries the template loader's own reason.
        ASSERT_NE(arrow, nullptr) << host().templates().lastError();
        aim = arrow->getComponent<AimProto>();
        ASSERT_NE(aim, nullptr);
        step();
    }
    SceneObject* canvas = nullptr;
    AimProto* aim = nullptr;
};

TEST_F(AimProtoTest, TheLookFollowsTheSlotAndTheCardKind) {
    struct Case {
        SlotName slot;
        CardType type;
        const char* trigger;
        // A pointer to member, so that each row is compared with the colour the loaded template
        // gave this arrow and not with a constant copied into the test.
        Color AimProto::*color;
        const char* mark; // each colour has its own shape
    };
    const Case cases[] = {
        {SlotName::handL_empty, CardType::EmptyHand, "handL", &AimProto::color_hand, "▲"},
        {SlotName::handR_empty, CardType::EmptyHand, "handR", &AimProto::color_hand, "▲"},
        {SlotName::handL, CardType::Weapon_F, "weapon_f_l", &AimProto::color_weapon_f, "✕"},
        {SlotName::handR, CardType::Weapon_F, "weapon_f_r", &AimProto::color_weapon_f, "✕"},
        {SlotName::handL, CardType::Drug, "handL", &AimProto::color_hand, "▲"},
        {SlotName::heart, CardType::Player, "heart", &AimProto::color_hand, "▲"},
        {SlotName::mouth, CardType::Mouth, "eat", &AimProto::color_eat, "●"},
    };
    for (auto& c : cases) {
        AimProto::AimLook look = aim->lookFor(c.slot, c.type);
        EXPECT_EQ(look.trigger, c.trigger) << enumText(c.slot);
        EXPECT_TRUE(look.hasColor);
        EXPECT_EQ(look.color, aim->*c.color) << enumText(c.slot);
        EXPECT_EQ(look.mark, c.mark) << enumText(c.slot);
    }
    // A slot and card kind without a look must leave both the trigger empty and hasColor false, so
    // a caller can tell "no look" from a look with a default colour.
    AimProto::AimLook none = aim->lookFor(SlotName::room1, CardType::Monster);
    EXPECT_TRUE(none.trigger.empty());
    EXPECT_FALSE(none.hasColor);
    // The template's own colours.
    EXPECT_EQ(aim->color_weapon_f, Color::fromBytes(0xc4, 0x3a, 0x30));
}

TEST_F(AimProtoTest, StartsHiddenThenFollowsThePointerFromAboveTheCard) {
    EXPECT_FALSE(aim->isRunning);
    EXPECT_FALSE(aim->aimPic->activeSelf());
    EXPECT_FALSE(aim->aimLine->activeSelf());
    EXPECT_FALSE(aim->aimStartPt->activeSelf());

    SceneObject* hand = host().createObject("handL", canvas);
    hand->setPosition({500.f, 400.f, 0.f});
    aim->TurnOn(hand, nullptr, SlotName::handL, CardType::Weapon_F);
    // The arrow starts 57.5 units above the card: 400 + 57.5 = 457.5. The pointer moves below use
    // the same y, which makes them purely horizontal.
    EXPECT_NEAR(aim->owner().position().y, 457.5f, 1e-3f);
    EXPECT_TRUE(aim->aimPic->activeSelf());
    EXPECT_TRUE(aim->aimStartPt->activeSelf());
    EXPECT_EQ(aim->aimPicImage->color(), aim->color_weapon_f);
    // The shaft takes the weapon colour at alpha 0.8, while the head and the start point keep the
    // template's own alpha.
    EXPECT_EQ(aim->aimLineImage->color(), aim->color_weapon_f.withAlpha(0.8f));
    EXPECT_EQ(aim->aimStartPtImage->color(), aim->color_weapon_f);

    backend.movePointer({530.f, 457.5f}); // 30 units away: too near for a shaft
    step();
    EXPECT_FALSE(aim->aimLine->activeSelf());
    Vector2 head = aim->aimPic->rectTransform()->anchoredPosition();
    EXPECT_NEAR(head.x, 30.f, 1e-3f);

    backend.movePointer({800.f, 457.5f}); // 300 units to the right
    step();
    EXPECT_TRUE(aim->aimLine->activeSelf());
    // The shaft is 80 units shorter than the distance to the pointer: 300 - 80 = 220. At 30 units
    // that would be negative, which fits the hidden shaft above.
    EXPECT_NEAR(aim->aimLine->rectTransform()->sizeDelta().y, 220.f, 1e-3f);
    // Pointing right is a z angle of -90, which may also read as 270. Adding 90 and taking the
    // remainder by 360 brings both to 0.
    EXPECT_NEAR(std::remainder(aim->aimPic->localEulerAngles().z + 90.f, 360.f), 0.f, 1e-3f);
    EXPECT_NEAR(std::remainder(aim->aimLine->localEulerAngles().z + 90.f, 360.f), 0.f, 1e-3f);

    aim->TurnOff();
    EXPECT_FALSE(aim->isRunning);
    EXPECT_FALSE(aim->aimPic->activeSelf());
    // Turning off also puts the head back at the origin, so the next TurnOn does not begin with
    // the head at the old pointer place.
    EXPECT_EQ(aim->aimPic->rectTransform()->anchoredPosition(), Vector2{});
}

TEST_F(AimProtoTest, TheShapeMarkRidesBesideTheHeadAndNamesTheActionOnTheTarget) {
    ASSERT_NE(aim->aimMark, nullptr);
    EXPECT_FALSE(aim->aimMark->activeSelf());
    auto markText = [&] { return aim->aimMark->getComponentInChildren<QuillHost::Text>(true)->text(); };
    std::string onTarget;
    // The callback captures onTarget by reference, so assigning the string later changes what the
    // next frame reads without setting the callback again.
    aim->targetMark = [&] { return onTarget; };
    SceneObject* hand = host().createObject("handL", canvas);
    hand->setPosition({500.f, 400.f, 0.f});
    aim->TurnOn(hand, nullptr, SlotName::handL, CardType::Weapon_F);
    backend.movePointer({800.f, 457.5f});
    step();
    EXPECT_TRUE(aim->aimMark->activeSelf());
    EXPECT_EQ(markText(), "✕"); // the weapon's own mark while it aims at nothing
    Vector2 head = aim->aimPic->rectTransform()->anchoredPosition();
    // The mark sits at a fixed sideways offset from the head in the canvas's own axes. It does not
    // turn with the head, which is at -90 degrees here.
    EXPECT_EQ(aim->aimMark->rectTransform()->anchoredPosition(), (head + Vector2{AimProto::MarkOffsetX, 0.f}));
    EXPECT_NEAR(aim->aimMark->localEulerAngles().z, 0.f, 1e-3f); // upright, unlike the head
    onTarget = "★";
    step();
    EXPECT_EQ(markText(), "★");
    aim->TurnOff();
    EXPECT_FALSE(aim->aimMark->activeSelf());
}

TEST_F(AimProtoTest, PointerTrackingRunsTheCallbacksOnlyForTheCardItHolds) {
    // Addresses with no object behind them. They serve only as identities to store and compare, so
    // nothing reached from this test may dereference a card pointer.
    auto* cardA = reinterpret_cast<CardObject*>(0x10);
    auto* cardB = reinterpret_cast<CardObject*>(0x20);
    int entered = 0, left = 0;
    aim->onPointerEnterAction.add(this, [&](CardObject*) { ++entered; });
    aim->onPointerLeaveAction.add(this, [&](CardObject*) { ++left; });
    aim->addPointerCardObj(cardA);
    EXPECT_EQ(aim->getTargetCardObject(), cardA);
    // Removing a card that is not the current target must change nothing, not even run the leave
    // callback; otherwise a late leave from one card would clear the target set by another.
    aim->removeCardObj(cardB);
    EXPECT_EQ(aim->getTargetCardObject(), cardA);
    EXPECT_EQ(left, 0);
    aim->removeCardObj(cardA);
    EXPECT_EQ(aim->getTargetCardObject(), nullptr);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);

    aim->addDragCardObj(cardB);
    aim->removeDragCardObj(cardA);
    EXPECT_EQ(aim->getDragObj(), cardB);
    aim->removeDragCardObj(cardB);
    EXPECT_EQ(aim->getDragObj(), nullptr);
    // The dragged card is kept apart from the pointer target: adding and removing it has not run
    // the enter callback again.
    EXPECT_EQ(entered, 1);
}

} // namespace
