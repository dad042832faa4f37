/*
 * Carries out a drug's heal for real or as a preview, taking the amount from the matching active
 * data, and leaves hits and picture mirroring to shared helpers. Only the real heal pays a layer.
 */
#include "battle/DrugCardObject.h"

#include "battle/CardCurePara.h"
#include "battle/KindView.h"

void DrugCardObject::triggerCureAction(CardObject* target, Callback callBack) {
    if (target && activeData) {
        if (CardCurePara* para = newCurePara()) {
            para->sourceObject = this;
            para->targetObject = target;
            para->point = activeData->cardPoint();
            target->cure(para);
        }
        // Paid even when newCurePara gives null, but not without a target or active data; the
        // callback below runs in all these cases.
        payLayerCost(*activeData);
    }
    if (callBack) callBack();
}

void DrugCardObject::triggerCureActionByPreview(CardObject* target, Callback callBack) {
    if (target && previewActiveData) {
        if (CardCurePara* para = newCurePara()) {
            para->sourceObject = this;
            para->targetObject = target;
            para->point = previewActiveData->cardPoint();
            target->cureByPreview(para);
        }
    }
    if (callBack) callBack();
}

void DrugCardObject::hurt(CardAtkPara* para) { hurtBy(para, true); }

void DrugCardObject::hurtByPreview(CardAtkPara* para) { hurtByPreviewBy(para, true); }

void DrugCardObject::refreshDefaultUI(CardProto& face) {
    CardObject::refreshDefaultUI(face);
    KindView::mirrorPicture(face, isEquip() && slotName() == SlotName::handR);
}
