/*
 * Turns a drop of the hand onto another card into one event and carries out the action that
 * belongs to it, for real or as a preview. getCardEventType asks the hand's skills first, then
 * looks at the held card or the bare hand; BodyCardRules gets the resulting event, and names lead
 * to methods through CardActionNames and invokeMethod. The held card is kept in equipCardObject,
 * which follows the table: a card added to the paired slot is taken hold of, and its death or the
 * hand's own stop lets go of it. Real actions that need a target read targetObject, previews read
 * previewTargetObject.
 */
#include "battle/EmptyHandCardObject.h"

#include "battle/BodyCardRules.h"
#include "battle/NPCCardObject.h"
#include "battle/TableSlots.h"
#include "data/CardData.h"
#include "core/Debuger.h"
#include "core/Message.h"
#include "core/MessageType.h"
#include "core/MethodTable.h"
#include "host/FadeGroup.h"
#include "host/SceneObject.h"

using namespace QuillFrameWork;

namespace {
// A hand that holds a card and has skills of its own peeks out below it.
constexpr float kPeekOpacity = 0.5f;
constexpr float kPeekOffset = -50.f;

bool isFaceSlot(SlotName slot) { return slot == SlotName::eyeL || slot == SlotName::eyeR || slot == SlotName::mouth; }
bool isEyeSlot(SlotName slot) { return slot == SlotName::eyeL || slot == SlotName::eyeR; }

void setTakesTouches(CardObject* card, bool takes) {
    if (card && card->canvasGroup) card->canvasGroup->setBlocksRaycasts(takes);
}
} // namespace

// Events without an entry here, such as None, have no action name of their own. The names must
// match the rows in invokeMethod, where the preview twin has the same name with ByPreview at the
// end.
const std::map<CardEventType, std::string>& EmptyHandCardObject::CardActionNames() {
    static const std::map<CardEventType, std::string> names{
        {CardEventType::Catch, "catchAction"},
        {CardEventType::BeAtked, "beAttackAction"},
        {CardEventType::NPC, "npcAction"},
        {CardEventType::EquipEyes, "equipEyesAction"},
        {CardEventType::EquipMouth, "equipMouthAction"},
        {CardEventType::Atk, "atkAction"},
        {CardEventType::SkillEvent, "skillAction"},
        {CardEventType::Heal, "healAction"},
        {CardEventType::ChangeWeapon, "changeWeaponAction"},
    };
    return names;
}

bool EmptyHandCardObject::invokeMethod(std::string_view name, const ValueList& args) {
    using H = EmptyHandCardObject;
    // Built on the first call and then shared by all hands, so it can hold only method pointers
    // and no state of a single hand.
    static const auto table = MethodTable<H>()
                                  .add("catchAction", &H::catchAction)
                                  .add("catchActionByPreview", &H::catchActionByPreview)
                                  .add("changeWeaponAction", &H::changeWeaponAction)
                                  .add("changeWeaponActionByPreview", &H::changeWeaponActionByPreview)
                                  .add("beAttackAction", &H::beAttackAction)
                                  .add("beAttackActionByPreview", &H::beAttackActionByPreview)
                                  .add("npcAction", &H::npcAction)
                                  .add("npcActionByPreview", &H::npcActionByPreview)
                                  .add("equipEyesAction", &H::equipEyesAction)
                                  .add("equipEyesActionByPreview", &H::equipEyesActionByPreview)
                                  .add("equipMouthAction", &H::equipMouthAction)
                                  .add("equipMouthActionByPreview", &H::equipMouthActionByPreview)
                                  .add("atkAction", &H::atkAction)
                                  .add("atkActionByPreview", &H::atkActionByPreview)
                                  .add("skillAction", &H::skillAction)
                                  .add("skillActionByPreview", &H::skillActionByPreview)
                                  .add("healAction", &H::healAction)
                                  .add("healActionByPreview", &H::healActionByPreview)
                                  .add("noneAction", &H::noneAction)
                                  .add("noneActionByPreview", &H::noneActionByPreview);
    return table.invoke(*this, name, args);
}

// Every slot other than handL_empty is paired with handR, not just handR_empty.
SlotName EmptyHandCardObject::heldSlotName() const {
    return slotName() == SlotName::handL_empty ? SlotName::handL : SlotName::handR;
}

CardObject* EmptyHandCardObject::heart() const {
    return tableSlots ? tableSlots->getCardObject(SlotName::heart) : nullptr;
}

// --- lifecycle -------------------------------------------------------------------------

void EmptyHandCardObject::start() {
    CardObject::start();
    if (!tableSlots) return;
    // Records that the listener was added, so that stop removes it once and leaves the table alone
    // if start returned early.
    following_ = true;
    tableSlots->onAddCardObject.add(this, &EmptyHandCardObject::TableOnAddHeldCard);
    // A card may already lie in the slot when the hand starts, and the listener only hears of
    // later ones. A card that is already over is not taken up.
    if (CardObject* held = tableSlots->getCardObject(heldSlotName()); held && !held->isOver) setEquipment(held);
}

void EmptyHandCardObject::stop() {
    if (following_) {
        following_ = false;
        if (tableSlots) tableSlots->onAddCardObject.remove(this, &EmptyHandCardObject::TableOnAddHeldCard);
    }
    // Done even if start never began following, since setEquipment can be called from outside. It
    // comes before the base stop so that the held card no longer listens to or points at this
    // hand.
    release();
    CardObject::stop();
}

// Only a card that now lies in the paired slot counts: for handL_empty a card in handL is taken
// hold of, one in handR is ignored.
void EmptyHandCardObject::TableOnAddHeldCard(CardObject* card) {
    if (card && card != this && card->slotName() == heldSlotName()) setEquipment(card);
}

// Listens to both the prepare-death and the death of the held card. Whichever comes first empties
// the hand; the comparison keeps a call about a former card from dropping the one held now.
void EmptyHandCardObject::EquipOnLeave(CardObject* card) {
    if (card && card == equipCardObject) setEquipment(nullptr);
}

// --- holding -------------------------------------------------------------------------------

void EmptyHandCardObject::setEquipment(CardObject* card) {
    // The old card is let go before the checks, so passing null is how the hand is emptied.
    // Setting the same card again first removes its listeners and thus does not double them.
    release();
    if (!card || card == this) return;
    equipCardObject = card;
    card->equipState = CardEquipState::HasEquip;
    card->onPrepareDeathAction.add(this, &EmptyHandCardObject::EquipOnLeave);
    card->onDeathAction.add(this, &EmptyHandCardObject::EquipOnLeave);
    // Touches on the held card reach the hand beneath.
    setTakesTouches(card, false);
    card->parentObject = this;
    showHand(true);
    card->refreshDisplay();
}

void EmptyHandCardObject::release() {
    CardObject* held = equipCardObject;
    if (!held) return;
    // Cleared before the calls below, so that a redraw which asks this hand what it holds already
    // finds it empty.
    equipCardObject = nullptr;
    held->onPrepareDeathAction.remove(this, &EmptyHandCardObject::EquipOnLeave);
    held->onDeathAction.remove(this, &EmptyHandCardObject::EquipOnLeave);
    held->equipState = CardEquipState::None;
    setTakesTouches(held, true);
    // A parent that someone else has set in the meantime is kept.
    if (held->parentObject == this) held->parentObject = nullptr;
    showHand(false);
    if (!held->isOver) held->refreshDisplay();
}

// Gives three looks: an empty hand has opacity 1 at y 0, a holding hand with skills has 0.5 at y
// -50, and a holding hand without skills has 0 at y 0 and so disappears behind its card.
void EmptyHandCardObject::showHand(bool holding) {
    bool peek = holding && !skillObjectList.empty();
    if (canvasGroup) canvasGroup->setAlpha(!holding ? 1.f : (peek ? kPeekOpacity : 0.f));
    if (auto* view = viewObject()) view->setLocalPosition({0.f, peek ? kPeekOffset : 0.f, 0.f});
}

// Falls back to the hand itself when nothing is held or the held card is already in its over
// state.
CardObject* EmptyHandCardObject::getAimPicCardObj() {
    if (equipCardObject && !equipCardObject->isInOverState()) return equipCardObject;
    return this;
}

void EmptyHandCardObject::CardProtoOnPointerEnter(PointerEventData& data) {
    CardObject::CardProtoOnPointerEnter(data);
    if (!equipCardObject) return;
    // The tip speaks of what the hand holds.
    Message message(MessageType::ShowTipText, Value::object(static_cast<CardObject*>(this)));
    // Sent after the base handling, with the hand as the object but the text taken from the held
    // card.
    message.Add("isShow", true);
    message.Add("text", equipCardObject->getTipText());
    message.Send();
}

// --- drag and drop -------------------------------------------------------------------

bool EmptyHandCardObject::checkCanDrag() { return BodyCardRules::checkCanDrag(*this); }

bool EmptyHandCardObject::checkCanEnterAction(CardObject* target) {
    return BodyCardRules::checkCanEnterAction(*this, target);
}

// The skills have the first say. While rests stays false their answer is final, even if it is
// None; when rests is true a skill event still wins, and only None goes on to the held card or the
// bare hand.
CardEventType EmptyHandCardObject::getCardEventType(CardObject* target) {
    bool rests = false;
    CardEventType bySkill = BodyCardRules::eventBySkills(*this, target, rests);
    if (!rests || bySkill != CardEventType::None) return bySkill;
    return equipCardObject ? eventWhenHolding(equipCardObject, target) : eventWhenEmpty(target);
}

// The order of the tests decides. A different Weapon_F as target comes first, so any held card
// dropped on it gives ChangeWeapon. After that the held kind must fit the target: a Drug on the
// heart gives Heal, while a Drug on a Monster matches nothing and gives None. Neither pointer may
// be null.
CardEventType EmptyHandCardObject::eventWhenHolding(CardObject* held, CardObject* target) const {
    if (held->isInActionState()) return CardEventType::None;
    CardType heldKind = held->cardType();
    CardType kind = target->cardType();
    if (target != held && kind == CardType::Weapon_F) return CardEventType::ChangeWeapon;
    if (heldKind == CardType::Eye && isEyeSlot(target->slotName())) return CardEventType::EquipEyes;
    if (heldKind == CardType::Mouth && target->slotName() == SlotName::mouth) return CardEventType::EquipMouth;
    if (heldKind == CardType::Drug && target->slotName() == SlotName::heart) return CardEventType::Heal;
    if (heldKind == CardType::Weapon_F &&
        (kind == CardType::Monster || kind == CardType::Chest || kind == CardType::Boss))
        return CardEventType::Atk;
    return CardEventType::None;
}

// An eye or mouth that lies in a face slot is not picked up: an Eye in eyeL gives None, the same
// card outside the face slots gives Catch. The target must not be null.
CardEventType EmptyHandCardObject::eventWhenEmpty(CardObject* target) const {
    switch (target->cardType()) {
    case CardType::Weapon_F: return CardEventType::Catch;
    case CardType::Drug: return CardEventType::Heal;
    case CardType::Eye:
    case CardType::Mouth: return isFaceSlot(target->slotName()) ? CardEventType::None : CardEventType::Catch;
    case CardType::Monster:
    case CardType::Chest: return CardEventType::BeAtked;
    case CardType::NPC: return CardEventType::NPC;
    default: return CardEventType::None;
    }
}

// The event is worked out again from targetObject at this moment, not carried over from the
// preview, so it reflects what the hand holds now.
void EmptyHandCardObject::runCardAction() {
    CardObject::runCardAction();
    BodyCardRules::runAction(*this, getCardEventType(targetObject));
}

void EmptyHandCardObject::tryShowPreview() {
    if (previewTargetObject) BodyCardRules::runActionByPreview(*this, getCardEventType(previewTargetObject));
}

// --- actions ---------------------------------------------------------------------------

void EmptyHandCardObject::pickUp(CardObject* target) {
    playSound(EnumSoundType::B_get_item);
    // equipCardObject is not set here. TableOnAddHeldCard does that through setEquipment once the
    // table reports the card in the paired slot.
    if (target && tableSlots) tableSlots->equipCardObject(this, target, nullptr);
    tryCardActionOver(true);
}

void EmptyHandCardObject::catchAction(const ValueList&) { pickUp(targetObject); }

void EmptyHandCardObject::changeWeaponAction(const ValueList&) { pickUp(targetObject); }

void EmptyHandCardObject::beAttackAction(const ValueList&) {
    // The roles are turned round: the target is the one that strikes, and the heart, not the hand,
    // is what it strikes.
    if (targetObject) targetObject->triggerAtkAction(heart(), nullptr, true);
    tryCardActionOver(true);
}

void EmptyHandCardObject::beAttackActionByPreview(const ValueList&) {
    if (previewTargetObject) previewTargetObject->triggerAtkActionByPreview(heart(), nullptr, true);
}

void EmptyHandCardObject::npcAction(const ValueList&) {
    // The cast gives null both for a missing target and for a card of another class; the log text
    // tells the two apart, with None for the missing one.
    if (auto* npc = dynamic_cast<NPCCardObject*>(targetObject)) {
        npc->tryEnterCardAction();
    } else {
        Debuger::LogError("npcAction = null, TargetObjType:" +
                          (targetObject ? enumText(targetObject->cardType()) : std::string("None")));
    }
    // The NPC counts the player action when its talk ends.
    tryCardActionOver(false);
}

void EmptyHandCardObject::equipEyesAction(const ValueList&) {
    // Kept in a local because EquipOnLeave can clear equipCardObject while the held card is
    // leaving.
    CardObject* held = equipCardObject;
    if (held && held->cardData && tableSlots) {
        int level = held->currentLevel;
        // The left eye first: when it leaves it takes the right one along,
        // which is then replaced as well.
        tableSlots->changeCardObject(SlotName::eyeL, tableSlots->copyCardData(*held->cardData), level);
        tableSlots->changeCardObject(SlotName::eyeR, tableSlots->copyCardData(*held->cardData), level);
        // The face got copies of the card's data at the same level, so the held card itself is
        // used up.
        held->tryEnterPrepareOver(CardDeathType::Normal);
    }
    // The target is normally an eye card that has just been replaced, so the pointer is dropped
    // before the action ends.
    targetObject = nullptr;
    tryCardActionOver(true);
}

// Works on copied data like the eyes, but for one slot. Without a held card, its data or a table
// nothing is changed, and the action still ends.
void EmptyHandCardObject::equipMouthAction(const ValueList&) {
    CardObject* held = equipCardObject;
    if (held && held->cardData && tableSlots) {
        tableSlots->changeCardObject(SlotName::mouth, tableSlots->copyCardData(*held->cardData), held->currentLevel);
        held->tryEnterPrepareOver(CardDeathType::Normal);
    }
    tryCardActionOver(true);
}

void EmptyHandCardObject::atkAction(const ValueList&) {
    if (CardObject* held = equipCardObject; held && targetObject) {
        // The hand only passes its target on; the strike runs as the held card's own card action.
        held->targetObject = targetObject;
        held->tryEnterCardAction();
    }
    // Counted once the weapon has let go of the table.
    tryCardActionOver(true);
}

// Passes the target as an argument, so the held card's targetObject stays untouched and no card
// action is entered.
void EmptyHandCardObject::atkActionByPreview(const ValueList&) {
    if (equipCardObject && previewTargetObject)
        equipCardObject->triggerAtkActionByPreview(previewTargetObject, nullptr, true);
}

void EmptyHandCardObject::skillAction(const ValueList&) { BodyCardRules::skillAction(*this, targetObject); }

void EmptyHandCardObject::skillActionByPreview(const ValueList&) {
    BodyCardRules::skillActionByPreview(*this, previewTargetObject);
}

// Serves both ways to a Heal: a held Drug dropped on the heart heals by itself, and a free hand
// dropped on a Drug makes that target the healer. A null target comes back as null, which both
// callers test.
CardObject* EmptyHandCardObject::healerFor(CardObject* target) const {
    if (target && target->slotName() == SlotName::heart && equipCardObject &&
        equipCardObject->cardType() == CardType::Drug)
        return equipCardObject;
    return target;
}

void EmptyHandCardObject::healAction(const ValueList&) {
    // If the table has no heart, a drug gets a null target; it then heals nothing and pays no
    // layer.
    if (CardObject* healer = healerFor(targetObject)) healer->triggerCureAction(heart(), nullptr);
    tryCardActionOver(true);
}

void EmptyHandCardObject::healActionByPreview(const ValueList&) {
    if (CardObject* healer = healerFor(previewTargetObject)) healer->triggerCureActionByPreview(heart(), nullptr);
}

// The event that led here is read back from the arguments, so it is not worked out a second time.
void EmptyHandCardObject::noneAction(const ValueList& args) {
    BodyCardRules::noneAction(*this, BodyCardRules::eventOf(args), targetObject);
}

void EmptyHandCardObject::noneActionByPreview(const ValueList& args) {
    BodyCardRules::logNoneActionByPreview(*this, BodyCardRules::eventOf(args), previewTargetObject);
}
