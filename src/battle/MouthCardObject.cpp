/*
 * Decides what the mouth does with the card it is dropped on, and does it. getCardEventType turns
 * the target into an event and BodyCardRules runs that event, for a real drop and for its preview
 * alike. CardActionNames gives the method name for an event, and invokeMethod calls a method by
 * such a name. Strikes asked for by skills bypass this path and go to the shared launch methods.
 */
#include "battle/MouthCardObject.h"

#include "battle/BodyCardRules.h"
#include "battle/EmptyHandCardObject.h"
#include "battle/KindView.h"
#include "battle/TableSlots.h"
#include "core/MethodTable.h"

using namespace QuillFrameWork;

namespace {
bool isFaceSlot(SlotName slot) { return slot == SlotName::eyeL || slot == SlotName::eyeR || slot == SlotName::mouth; }
} // namespace

const std::map<CardEventType, std::string>& MouthCardObject::CardActionNames() {
    static const std::map<CardEventType, std::string> names{
        {CardEventType::Destory, "destroyAction"},
        {CardEventType::SkillEvent, "skillAction"},
    };
    return names;
}

bool MouthCardObject::invokeMethod(std::string_view name, const ValueList& args) {
    using M = MouthCardObject;
    // The strings must match those in CardActionNames, or an event would name a method this table
    // doesn't hold.
    static const auto table = MethodTable<M>()
                                  .add("destroyAction", &M::destroyAction)
                                  .add("destroyActionByPreview", &M::destroyActionByPreview)
                                  .add("skillAction", &M::skillAction)
                                  .add("skillActionByPreview", &M::skillActionByPreview)
                                  .add("noneAction", &M::noneAction);
    return table.invoke(*this, name, args);
}

CardObject* MouthCardObject::eatenCardOf(CardObject* target) {
    // A null target fails the cast and comes back as null, so callers test the result. A hand that
    // holds nothing is returned itself.
    if (auto* hand = dynamic_cast<EmptyHandCardObject*>(target); hand && hand->equipCardObject)
        return hand->equipCardObject;
    return target;
}

bool MouthCardObject::checkCanDrag() { return BodyCardRules::checkCanDrag(*this); }

bool MouthCardObject::checkCanEnterAction(CardObject* target) { return BodyCardRules::checkCanEnterAction(*this, target); }

CardEventType MouthCardObject::getCardEventType(CardObject* target) {
    bool rests = false;
    CardEventType bySkill = BodyCardRules::eventBySkills(*this, target, rests);
    // The skills' answer stands unless it is None and they have set rests; only then do the
    // mouth's own eating rules apply.
    if (!rests || bySkill != CardEventType::None) return bySkill;
    CardObject* eaten = eatenCardOf(target);
    if (!eaten || eaten == this || eaten->isOver) return CardEventType::None;
    switch (eaten->cardType()) {
    case CardType::Weapon_F:
    case CardType::Drug: return CardEventType::Destory;
    case CardType::Eye:
    // An eye in eyeL gives None, so it can't be eaten there, while the same eye in a slot outside
    // the face gives Destory.
    case CardType::Mouth: return isFaceSlot(eaten->slotName()) ? CardEventType::None : CardEventType::Destory;
    default: return CardEventType::None;
    }
}

void MouthCardObject::runCardAction() {
    CardObject::runCardAction();
    BodyCardRules::runAction(*this, getCardEventType(targetObject));
}

void MouthCardObject::tryShowPreview() {
    if (previewTargetObject) BodyCardRules::runActionByPreview(*this, getCardEventType(previewTargetObject));
}

void MouthCardObject::destroyAction(const ValueList&) {
    // The eaten card is worked out again here because targetObject may be the hand and not the
    // card it holds.
    if (CardObject* eaten = eatenCardOf(targetObject); eaten && !eaten->isOver) {
        eaten->tryEnterPrepareOver(CardDeathType::Normal);
        if (tableSlots) tableSlots->destroyAction(eaten);
        playSound(EnumSoundType::B_Eat);
    }
    // The action ends even when nothing was eaten, so the mouth doesn't stay in it.
    tryCardActionOver(true);
}

void MouthCardObject::destroyActionByPreview(const ValueList&) {
    // Puts up the death marker and leaves the card itself alone. For a hand with a card, the held
    // card is asked for its picture, not the hand.
    if (CardObject* eaten = eatenCardOf(previewTargetObject))
        if (CardObject* picture = eaten->getAimPicCardObj()) picture->setPreViewDeathActive(true);
}

void MouthCardObject::skillAction(const ValueList&) { BodyCardRules::skillAction(*this, targetObject); }

void MouthCardObject::skillActionByPreview(const ValueList&) {
    BodyCardRules::skillActionByPreview(*this, previewTargetObject);
}

void MouthCardObject::noneAction(const ValueList& args) {
    BodyCardRules::noneAction(*this, BodyCardRules::eventOf(args), targetObject);
}

void MouthCardObject::triggerAtkActionBySkill(CardObject* target, int point, Callback callBack,
                                              bool canCostLifeByAtkOver) {
    // Without a target there is no strike, but the callback still runs so that a waiting caller
    // can go on.
    if (!target) {
        if (callBack) callBack();
        return;
    }
    launchAttack(AtkLauncher::Mouth, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void MouthCardObject::triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                                       bool canCostLifeByAtkOver) {
    if (!target) {
        if (callBack) callBack();
        return;
    }
    launchAttackByPreview(AtkLauncher::Mouth, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void MouthCardObject::refreshLifeUI(CardProto& face) {
    // The base class draws first, so that its drawing can't undo the hiding.
    CardObject::refreshLifeUI(face);
    KindView::hideLifeIconsForFreeSkills(*this, face);
}
