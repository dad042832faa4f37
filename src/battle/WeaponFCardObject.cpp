/*
 * Ties a weapon card's action state to its strike: entering the state starts atkObject, each
 * update advances it and leaving stops it. The skill-triggered attacks, real and preview, are
 * launched as weapon attacks.
 */
#include "battle/WeaponFCardObject.h"

#include "battle/CardAtkObject.h"
#include "battle/KindView.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"

bool WeaponFCardObject::isStriking() { return atkObject && !atkObject->isOver(); }

void WeaponFCardObject::runCardAction() {
    CardObject::runCardAction();
    startStrikeAction(atkObject);
}

void WeaponFCardObject::updateCardAction(float dt) { updateStrikeAction(atkObject, dt); }

void WeaponFCardObject::leaveCardAction() {
    // The strike stops before the base class leaves the state, the reverse of runCardAction.
    stopStrikeAction(atkObject);
    CardObject::leaveCardAction();
}

void WeaponFCardObject::triggerAtkActionBySkill(CardObject* target, int point, Callback callBack,
                                                bool canCostLifeByAtkOver) {
    // A strike at nobody costs nothing.
    if (!target) {
        // The callback still runs, at once, so a caller that continues from it is not left
        // waiting.
        if (callBack) callBack();
        return;
    }
    launchAttack(AtkLauncher::Weapon, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void WeaponFCardObject::hurt(CardAtkPara* para) { hurtBy(para, true); }

void WeaponFCardObject::triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                                         bool canCostLifeByAtkOver) {
    if (!target) {
        if (callBack) callBack();
        return;
    }
    launchAttackByPreview(AtkLauncher::Weapon, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void WeaponFCardObject::hurtByPreview(CardAtkPara* para) { hurtByPreviewBy(para, true); }

void WeaponFCardObject::refreshDefaultUI(CardProto& face) {
    CardObject::refreshDefaultUI(face);
    // Mirrored in an equipped slot other than handL; in handL, or when not equipped, the picture
    // is passed as not mirrored.
    KindView::mirrorPicture(face, isEquip() && slotName() != SlotName::handL);
}
