/*
 * Runs the heart card: what a drop on another card starts, how hits and cures show, and when the
 * battle is lost. getCardEventType picks an event for the target and BodyCardRules runs it, for
 * real drops and previews alike, while the strike, talk or cure itself is carried out by the
 * target card. Between start and stop the heart listens to its own point and to cards coming to
 * and leaving the table, which keeps the health effect and the NPC glow up to date.
 */
#include "battle/PlayerCardObject.h"

#include "battle/BodyCardRules.h"
#include "battle/CardAtkPara.h"
#include "battle/CardCurePara.h"
#include "battle/NPCCardObject.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"
#include "battle/BattleScreen.h"
#include "battle/MainCardProto.h"
#include "core/Debuger.h"
#include "core/Message.h"
#include "core/MessageType.h"
#include "core/MethodTable.h"
#include "host/Animator.h"

using namespace QuillFrameWork;

namespace {
// A hit that takes the heart to this or below sounds like real harm.
constexpr int kBadlyHurtPoint = 3;
// Row of the screen-effect table played when the heart is hit.
constexpr int kHurtPostObject = 3;
} // namespace

const std::map<CardEventType, std::string>& PlayerCardObject::CardActionNames() {
    static const std::map<CardEventType, std::string> names{
        {CardEventType::BeAtked, "beAtkAction"},
        {CardEventType::NPC, "npcAction"},
        {CardEventType::Heal, "healAction"},
        {CardEventType::SkillEvent, "skillAction"},
    };
    return names;
}

bool PlayerCardObject::invokeMethod(std::string_view name, const ValueList& args) {
    // npcActionByPreview does nothing but is still listed, so its name is found like those of the
    // other previews.
    static const auto table = MethodTable<PlayerCardObject>()
                                  .add("beAtkAction", &PlayerCardObject::beAtkAction)
                                  .add("beAtkActionByPreview", &PlayerCardObject::beAtkActionByPreview)
                                  .add("npcAction", &PlayerCardObject::npcAction)
                                  .add("npcActionByPreview", &PlayerCardObject::npcActionByPreview)
                                  .add("healAction", &PlayerCardObject::healAction)
                                  .add("healActionByPreview", &PlayerCardObject::healActionByPreview)
                                  .add("skillAction", &PlayerCardObject::skillAction)
                                  .add("skillActionByPreview", &PlayerCardObject::skillActionByPreview)
                                  .add("noneAction", &PlayerCardObject::noneAction);
    return table.invoke(*this, name, args);
}

// --- lifecycle ---------------------------------------------------------------------

void PlayerCardObject::start() {
    CardObject::start();
    // Marks the listeners as attached. stop checks it and clears it, so a repeated stop, or one
    // without a start, neither detaches them nor reports a loss again.
    following_ = true;
    // activeData must be set by the time the base start returns, as it is used here directly.
    activeData->onPointChangeAction().add(this, &PlayerCardObject::HeartOnPointChange);
    if (tableSlots) {
        tableSlots->onAddCardObject.add(this, &PlayerCardObject::TableOnCardChange);
        tableSlots->onRemoveCardObject.add(this, &PlayerCardObject::TableOnCardChange);
    }
    // The listeners report only later changes, so the present point and table are shown once by
    // hand.
    sendHealthEffect();
    refreshRecommend();
}

void PlayerCardObject::stop() {
    if (following_) {
        following_ = false;
        if (activeData) activeData->onPointChangeAction().remove(this, &PlayerCardObject::HeartOnPointChange);
        if (tableSlots) {
            tableSlots->onAddCardObject.remove(this, &PlayerCardObject::TableOnCardChange);
            tableSlots->onRemoveCardObject.remove(this, &PlayerCardObject::TableOnCardChange);
        }
        // A heart that leaves by turning into another heart is not a loss.
        if (deathType() != CardDeathType::Transform && fightUI) fightUI->setBattleResult(BattleResult::Fail);
    }
    CardObject::stop();
}

// The passed value is ignored: sendHealthEffect reads the point itself, so the first message from
// start and the later ones are built the same way.
void PlayerCardObject::HeartOnPointChange(int) { sendHealthEffect(); }

void PlayerCardObject::sendHealthEffect() {
    Message message(MessageType::PostProcessEvent, Value::object(this));
    message.Add("PostProcessType", static_cast<int>(PostProcessType::HP));
    message.Add("Value", activeData ? activeData->cardPoint() : 0);
    message.Send();
}

void PlayerCardObject::TableOnCardChange(CardObject*) { refreshRecommend(); }

// Looks through the deal slots afresh on each table change instead of keeping a count, so the
// order in which cards come and go doesn't matter. An NPC that is already over doesn't keep the
// glow on.
void PlayerCardObject::refreshRecommend() {
    bool npcWaits = false;
    if (tableSlots)
        for (SlotName slot : DealSlotNameList)
            if (CardObject* card = tableSlots->getCardObject(slot); card && !card->isOver && card->cardType() == CardType::NPC)
                npcWaits = true;
    // Stored before the face is looked up, so isRecommendActive answers correctly even when there
    // is no face to animate.
    recommendActive_ = npcWaits;
    CardProto* face = mainCardProto ? mainCardProto->topProto() : nullptr;
    if (face && face->recommendEft_animator) face->recommendEft_animator->setBool("isActive", npcWaits);
}

// --- drag and drop -------------------------------------------------------------------

bool PlayerCardObject::checkCanDrag() { return BodyCardRules::checkCanDrag(*this); }

bool PlayerCardObject::checkCanEnterAction(CardObject* target) { return BodyCardRules::checkCanEnterAction(*this, target); }

CardEventType PlayerCardObject::getCardEventType(CardObject* target) {
    bool rests = false;
    CardEventType bySkill = BodyCardRules::eventBySkills(*this, target, rests);
    // The card type decides only when the skills set rests and answer None. The switch reads
    // target directly, so it must not be null by then.
    if (!rests || bySkill != CardEventType::None) return bySkill;
    switch (target->cardType()) {
    case CardType::Monster:
    case CardType::Chest: return CardEventType::BeAtked;
    case CardType::NPC: return CardEventType::NPC;
    case CardType::Drug: return CardEventType::Heal;
    default: return CardEventType::None;
    }
}

void PlayerCardObject::runCardAction() {
    CardObject::runCardAction();
    BodyCardRules::runAction(*this, getCardEventType(targetObject));
}

void PlayerCardObject::tryShowPreview() {
    if (previewTargetObject) BodyCardRules::runActionByPreview(*this, getCardEventType(previewTargetObject));
}

// --- actions ---------------------------------------------------------------------------

void PlayerCardObject::beAtkAction(const ValueList&) {
    CardObject* target = targetObject;
    if (target) {
        // The target strikes, not the heart: it gets the heart as its own target first, then
        // enters its action state, where a monster starts its strike.
        target->targetObject = this;
        target->tryEnterCardAction();
    }
    // The heart's own action ends at once, without waiting for the strike to finish.
    tryCardActionOver(true);
}

void PlayerCardObject::beAtkActionByPreview(const ValueList&) {
    // Asks the target for a preview of its strike on the heart, without setting its targetObject
    // or entering its action state.
    if (previewTargetObject) previewTargetObject->triggerAtkActionByPreview(this, nullptr, true);
}

void PlayerCardObject::npcAction(const ValueList&) {
    // The talk runs in the NPC's own action state. A target of another class is logged, and the
    // heart's action still ends below.
    if (auto* npc = dynamic_cast<NPCCardObject*>(targetObject)) {
        npc->tryEnterCardAction();
    } else {
        Debuger::LogError("npcAction = null, TargetObjType:" +
                          (targetObject ? enumText(targetObject->cardType()) : std::string("None")));
    }
    // The NPC counts the player action when its talk ends.
    tryCardActionOver(false);
}

void PlayerCardObject::healAction(const ValueList&) {
    // The target does the curing and the heart is the one cured. No callback is passed, since the
    // heart's action ends right after.
    if (targetObject) targetObject->triggerCureAction(this, nullptr);
    tryCardActionOver(true);
}

void PlayerCardObject::healActionByPreview(const ValueList&) {
    if (previewTargetObject) previewTargetObject->triggerCureActionByPreview(this, nullptr);
}

void PlayerCardObject::skillAction(const ValueList&) { BodyCardRules::skillAction(*this, targetObject); }

void PlayerCardObject::skillActionByPreview(const ValueList&) {
    BodyCardRules::skillActionByPreview(*this, previewTargetObject);
}

void PlayerCardObject::noneAction(const ValueList& args) {
    BodyCardRules::noneAction(*this, BodyCardRules::eventOf(args), targetObject);
}

// --- numbers ---------------------------------------------------------------------------

void PlayerCardObject::hurt(CardAtkPara* para) {
    if (!para) return;
    // A heart already at 0 takes the hit's callback only; nothing to show.
    bool lands = !isOver && activeData && activeData->cardPoint() > 0;
    // lands has to be worked out before this call: after a deadly hit the point would be 0, and
    // the hit would show and sound like nothing.
    CardObject::hurt(para);
    if (!lands || para->point <= 0) return;
    showHurtEffect();
    // The point is read after the hit, so the sound follows what is left: a heart left at 4 plays
    // F_kill, one left at 3 plays B_Hurt.
    playSound(activeData->cardPoint() > kBadlyHurtPoint ? EnumSoundType::F_kill : EnumSoundType::B_Hurt);
}

void PlayerCardObject::showHurtEffect() {
    // addPostObject may be unset, and then the hit has no screen effect but still plays its sound.
    if (fightUI && fightUI->addPostObject) fightUI->addPostObject(kHurtPostObject);
}

void PlayerCardObject::cureByPreview(CardCurePara* para) {
    if (!para || !previewActiveData) return;
    // The cure is added to the preview data, not to activeData, so the heart's real point isn't
    // changed here. The marker shows the cure's own amount, not the resulting point.
    previewActiveData->addPoint(para->point);
    setPreViewCureActive(true, para->point);
}
