#pragma once
// A monster in a room. The heart dropped on it makes it strike the heart in
// its action state (wind-up, blow, way back); an empty hand dropped on it
// makes it strike the heart at once; a held weapon strikes it. Each strike
// uses up one of its own layers and runs its loot check. A round-limited
// monster in a front place strikes the heart each time its rounds run out.
//
// The boss derives from it; the dealer asks the boss for its phase and its
// card-drop animation through the two hooks at the end.
#include "battle/CardObject.h"

namespace QuillFrameWork {
class BossData;
}
class CardAtkObject;

class MonsterCardObject : public CardObject {
public:
    // The running strike, alive during the action state.
    CardAtkObject* atkObject = nullptr;

    bool isStriking() override;
    void runCardAction() override;
    void updateCardAction(float dt) override;
    void leaveCardAction() override;
    void triggerActionByPlayerActionOver(Callback callBack) override;
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCostLifeByAtkOver) override;
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                          bool canCostLifeByAtkOver) override;

    // The boss's current phase, whose pool the dealer uses (none for a
    // plain monster, and for a boss between its last phase and its death).
    virtual const QuillFrameWork::BossData* currentBossData() const { return nullptr; }
    // Plays the boss's card-drop animation; its seconds (0 for a monster).
    virtual float playDropCardAni() { return 0.f; }
};
