#include "battle/WeaponFCardObject.h"

#include "battle/CardAtkObject.h"
#include "battle/KindView.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"

void WeaponFCardObject::runCardAction() {
    CardObject::runCardAction();
    if (!tableSlots) {
        tryCardActionOver(false);
        return;
    }
    atkObject = tableSlots->arena().make<CardAtkObject>(this, targetObject);
    atkObject->init();
    atkObject->start();
}

void WeaponFCardObject::updateCardAction(float dt) {
    if (!atkObject) return;
    atkObject->update(dt);
    if (atkObject->isOver()) tryCardActionOver(false);
}

void WeaponFCardObject::leaveCardAction() {
    if (atkObject) {
        CardAtkObject* running = atkObject;
        atkObject = nullptr;
        running->stop();
    }
    CardObject::leaveCardAction();
}

void WeaponFCardObject::triggerAtkAction(CardObject* target, Callback callBack, bool canCostLifeByAtkOver) {
    triggerAtkActionBySkill(target, activeData ? activeData->cardPoint() : 0, std::move(callBack),
                            canCostLifeByAtkOver);
}

void WeaponFCardObject::triggerAtkActionBySkill(CardObject* target, int point, Callback callBack,
                                                bool canCostLifeByAtkOver) {
    // A strike at nobody costs nothing.
    if (!target) {
        if (callBack) callBack();
        return;
    }
    launchAttack(AtkLauncher::Weapon, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void WeaponFCardObject::hurt(CardAtkPara* para) { hurtBy(para, true); }

void WeaponFCardObject::triggerAtkActionByPreview(CardObject* target, Callback callBack, bool canCostLifeByAtkOver) {
    triggerAtkActionBySkillByPreview(target, previewActiveData ? previewActiveData->cardPoint() : 0,
                                     std::move(callBack), canCostLifeByAtkOver);
}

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
    KindView::mirrorPicture(face, isEquip() && slotName() != SlotName::handL);
}
