/*
 * Heals through one private method, cureCard, which the four triggers reach with a card and a
 * preview flag. The skill's own card creates the heal order, so it is the source even when the
 * healed card is the event's source.
 */
#include "skills/CardSkillObject12.h"

#include "battle/CardCurePara.h"
#include "battle/CardObject.h"

void CardSkillObject12::cureCard(CardObject* card, Callback callBack, bool preview) {
    CardCurePara* para = card && cardObject ? cardObject->newCurePara() : nullptr;
    // With no card, no own card or no order there is no heal, yet the callback still runs so that
    // the caller can go on.
    if (!para) {
        if (callBack) callBack();
        return;
    }
    para->sourceObject = cardObject;
    para->targetObject = card;
    para->point = value();
    // The preview runs the callback itself before returning, while the real heal hands it over in
    // aniCallBack and must not call it here too.
    if (preview) {
        card->cureByPreview(para);
        card->setPreViewCureActive(true, value());
        if (callBack) callBack();
        return;
    }
    para->aniCallBack = std::move(callBack);
    card->cure(para);
}

void CardSkillObject12::triggerSkillByNone(CardObject* sourceObject, CardObject*, Callback callBack, SkillPara) {
    cureCard(sourceObject, std::move(callBack), false);
}

void CardSkillObject12::triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara) {
    cureCard(obj, std::move(callBack), false);
}

void CardSkillObject12::triggerPreViewSkillByNone(CardObject* sourceObject, CardObject*, Callback callBack, SkillPara) {
    cureCard(sourceObject, std::move(callBack), true);
}

void CardSkillObject12::triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara) {
    cureCard(obj, std::move(callBack), true);
}
