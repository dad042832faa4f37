#pragma once
// A weapon: picked up from a room by an empty hand, it strikes when the
// hand is dropped on an enemy (wind-up, blow, way back) and uses up a layer
// per strike; its last layer gone, it breaks and the hand is empty again.
// A hit of at least its point breaks all its layers at once.
#include "battle/CardObject.h"

class CardAtkObject;

class WeaponFCardObject : public CardObject {
public:
    // The running strike, alive during the action state.
    CardAtkObject* atkObject = nullptr;

    bool isStriking() override;
    void runCardAction() override;
    void updateCardAction(float dt) override;
    void leaveCardAction() override;
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCostLifeByAtkOver) override;
    void hurt(CardAtkPara* para) override;
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                          bool canCostLifeByAtkOver) override;
    void hurtByPreview(CardAtkPara* para) override;
    void refreshDefaultUI(CardProto& face) override;
};
