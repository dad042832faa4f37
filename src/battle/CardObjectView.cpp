// CardObject: its view, the touches on it, the previews it shows and the
// subscriptions that keep them current.
#include "battle/CardObject.h"

#include "battle/CardAim.h"
#include "battle/CardParaObject.h"
#include "battle/CardSkill.h"
#include "battle/CardSlotObject.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"
#include "card_view/CardReverseSideObject.h"
#include "battle/BattleScreen.h"
#include "battle/MainCardProto.h"
#include "data/CardData.h"
#include "data/CardEventData.h"
#include "data/CardSkillData.h"
#include "data/MainData.h"
#include "data/TextLib.h"
#include "core/Message.h"
#include "core/TextFormat.h"
#include "core/MessageType.h"
#include "host/SceneParts.h"
#include "host/Animator.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Text.h"

#include <algorithm>

using namespace QuillFrameWork;
using QuillHost::setText;
using QuillHost::setActive;

namespace {
// Text ids of the tooltip.
constexpr int kWaitingTipId = 89;
// Added by getTipText to a skill whose cost type is LoseSkill.
constexpr int kLoseSkillNoteId = 71;
constexpr int kLoseLifeNoteId = 72;

// Values 1 to 5 choose a special back; anything else, 0 included, gets the ordinary one. The
// result refers to a member of the face, so it must not be kept longer than the face.
const std::string& backSpriteOf(const CardProto& face, int roleBoxUIRes) {
    switch (roleBoxUIRes) {
    case 1: return face.card_back_for_mind;
    case 2: return face.card_back_for_emeny;
    case 3: return face.card_back_for_spc;
    case 4: return face.card_back_for_boss;
    case 5: return face.card_back_temporary;
    default: return face.card_back;
    }
}
} // namespace

// --- the view ---------------------------------------------------------------------------

QuillHost::SceneObject* CardObject::viewObject() const { return mainCardProto ? mainCardProto->self : nullptr; }

// Takes a view from fightUI and ties it to this card. When none is handed out, mainCardProto stays
// null and the card runs without a view, which is why the methods below test that pointer before
// drawing.
void CardObject::startView() {
    mainCardProto = fightUI && fightUI->popMainCardProto ? fightUI->popMainCardProto(*this) : nullptr;
    if (!mainCardProto) return;
    mainCardProto->cardObject = this;
    canvasGroup = mainCardProto->canvasGroup;
    if (auto* view = viewObject(); view && pt) {
        view->setParent(pt, false);
        view->setLocalPosition({0.f, 0.f, 0.f});
    }
    if (canvasGroup) canvasGroup->setAlpha(1.f);
    // The number of faces follows the displayed life, or 1 when there is no active data yet.
    mainCardProto->checkCardProtoCount(activeData ? activeData->lifeObj.displayValue : 1, showListByCardStack());
}

// Gives the view back to fightUI. Running tweens are killed first, or they would go on moving a
// view this card no longer owns. Without a view the call does nothing, so it can be repeated.
void CardObject::stopView() {
    if (!mainCardProto) return;
    if (auto* view = viewObject()) view->host().tweens().killTarget(view);
    MainCardProto* view = mainCardProto;
    // Both pointers are cleared before destroyAction and the hand-back, so code that reaches this
    // card during those calls finds no view instead of one on its way out.
    mainCardProto = nullptr;
    canvasGroup = nullptr;
    view->destroyAction();
    if (fightUI && fightUI->pushMainCardProto) fightUI->pushMainCardProto(view);
}

void CardObject::refreshDisplay() {
    refreshWaitDisplay();
    if (!mainCardProto) return;
    // An equipped card uses its in-hand picture. An empty name and the text "0" both mean there is
    // none, and the normal picture is used.
    if (cardData) mainCardProto->playAni(isEquip() && !cardData->picResInHand.empty() && cardData->picResInHand != "0"
                                             ? cardData->picResInHand
                                             : cardData->picRes);
    mainCardProto->refreshDefaultUI();
}

// Entering the wait queue shrinks the view to a quarter at once, while leaving it grows the view
// back with a tween. The size test skips that tween when the view is already at full scale.
void CardObject::refreshWaitDisplay() {
    auto* view = viewObject();
    if (!view) return;
    auto& tweens = view->host().tweens();
    // A growth tween still running from an earlier call would overwrite the small scale set below,
    // so it is stopped by its id first.
    tweens.kill(view, "Waitscalse");
    if (isInWaitQueue) {
        view->setLocalScale({0.25f, 0.25f, 1.f});
    } else if (view->localScale().x != 1.f) {
        tweens.scale(*view, {1.f, 1.f, 1.f}, CardProto::three_step_time).setEase(QuillHost::Ease::InOutSine).setId("Waitscalse");
    }
}

// Starts the entry movement for the birth type and stores in delay how long it takes. Apart from
// BossBirth, whose length comes from the animator, delay is set even without a view, so the timing
// does not depend on one being there.
void CardObject::playEntry() {
    auto* view = viewObject();
    auto* bossSlot = fightUI ? fightUI->getSlotObject(SlotName::boss) : nullptr;
    QuillHost::TweenManager* tweens = view ? &view->host().tweens() : nullptr;
    switch (birthType) {
    case CardBirthType::Normal:
        delay = CardProto::one_step_time;
        if (tweens && bossSlot && bossSlot->tr) {
            // The view jumps to the boss slot in world space and then moves to local zero, its
            // resting place under its own parent. It therefore seems to fly out of the boss slot.
            // If there is no boss slot it stays where it is.
            view->setPosition(bossSlot->tr->position());
            tweens->localMove(*view, {0.f, 0.f, 0.f}, CardProto::one_step_time).setEase(QuillHost::Ease::OutBack);
        }
        break;
    case CardBirthType::Transform:
        delay = CardProto::one_step_time;
        if (tweens) {
            view->setLocalScale({0.f, 1.f, 1.f});
            tweens->scale(*view, {1.f, 1.f, 1.f}, CardProto::one_step_time);
        }
        break;
    case CardBirthType::BossDrop: {
        float d = CardProto::three_step_time + CardProto::one_step_time * 0.5f;
        // Scale and move both last d, and delay is twice that, so the card rests for another d
        // after landing. With d at 0.4 the tweens end at 0.4 and the delay at 0.8 seconds.
        delay = 2.f * d;
        if (tweens) {
            if (bossSlot && bossSlot->tr) view->setPosition(bossSlot->tr->position());
            view->setLocalScale({0.f, 0.f, 1.f});
            tweens->scale(*view, {1.f, 1.f, 1.f}, d).setEase(QuillHost::Ease::OutBack);
            tweens->localMove(*view, {0.f, 0.f, 0.f}, d);
        }
        break;
    }
    case CardBirthType::DropForce:
        // Matches the sequence below: 0.2333 seconds down from triple size to 0.9, then 0.1
        // seconds back up to 1, together about a third of a second. Change these numbers together.
        delay = 1.f / 3.f;
        if (tweens) {
            view->setLocalScale({3.f, 3.f, 1.f});
            auto sequence = tweens->sequence();
            sequence.append(tweens->scale(*view, {0.9f, 0.9f, 1.f}, 0.2333f));
            sequence.append(tweens->scale(*view, {1.f, 1.f, 1.f}, 0.1f));
        }
        break;
    case CardBirthType::BossBirth: delay = playViewAnimation("BossBirthAni"); break;
    }
}

// Returns the length the animator reports right after the start, which playEntry uses as its
// delay. Without a view, a top face or an animator nothing plays and the result is 0, meaning no
// wait.
float CardObject::playViewAnimation(const std::string& name) {
    if (!mainCardProto) return 0.f;
    auto* face = mainCardProto->topProto();
    if (!face || !face->animator) return 0.f;
    face->animator->play(name);
    return face->animator->currentStateLength();
}

// The callback has a route with or without a view: through the face's animation, or after a plain
// wait of two_step_time. Steps that hang on done therefore do not stall when nothing can be drawn.
// A null hitPoint falls back to the face's own hurt object.
void CardObject::playHurtAni(QuillHost::SceneObject* hitPoint, Callback done) {
    CardProto* face = mainCardProto ? mainCardProto->topProto() : nullptr;
    if (face && tableSlots) {
        face->showHurtAni(hitPoint ? hitPoint : face->getHurtObj(), tableSlots->guard(std::move(done)));
        return;
    }
    afterSeconds(CardProto::two_step_time, std::move(done));
}

// Works like playHurtAni, but the fallback waits for cure_show_time and the description is not
// shown.
void CardObject::playCureAni(const std::string& desc, Callback done) {
    CardProto* face = mainCardProto ? mainCardProto->topProto() : nullptr;
    if (face && tableSlots) {
        face->showCureAni(desc, tableSlots->guard(std::move(done)));
        return;
    }
    afterSeconds(CardProto::cure_show_time, std::move(done));
}

// --- subscriptions -----------------------------------------------------------------------

void CardObject::startSubscriptions() {
    // stopSubscriptions mirrors the list below handler by handler. One added here needs its
    // removal there, or an event could still call into a card that has stopped listening.
    subscribed_ = true;
    if (mainCardProto) {
        // Remembers which view was hooked, because mainCardProto may have been cleared or replaced
        // by the time the handlers come off.
        subscribedView_ = mainCardProto;
        mainCardProto->onBeginDragAction.add(this, &CardObject::CardProtoOnBeginDrag);
        mainCardProto->onDragMoveAction.add(this, &CardObject::CardProtoOnDragMove);
        mainCardProto->onEndDragAction.add(this, &CardObject::CardProtoOnEndDrag);
        mainCardProto->onPointerEnter.add(this, &CardObject::CardProtoOnPointerEnter);
        mainCardProto->onPointerLeave.add(this, &CardObject::CardProtoOnPointerLeave);
    }
    if (tableSlots) {
        // Cards already on the table are followed now, and later ones through
        // TableOnAddCardObject. Cards sharing this slot at this moment are left out.
        for (CardObject* other : tableSlots->cardObjectList)
            if (other != this && other->slotName() != _slotName) followCard(other);
        tableSlots->onAddCardObject.add(this, &CardObject::TableOnAddCardObject);
        tableSlots->onRemoveCardObject.add(this, &CardObject::TableOnRemoveCardObject);
        tableSlots->onCardObjectPrepareAutoAction.add(this, &CardObject::TableOnPrepareAutoAction);
        tableSlots->onCardBeginDrag.add(this, &CardObject::OtherCardOnBeginDrag);
        tableSlots->onCardEndDrag.add(this, &CardObject::OtherCardOnEndDrag);
    }
    if (activeData) {
        activeData->onDefenceChangeAction().add(this, &CardObject::ActiveDataOnDefenceChange);
        activeData->onLifeChangeAction().add(this, &CardObject::ActiveDataOnLifeChange);
        activeData->onPointChangeAction().add(this, &CardObject::ActiveDataOnPointChangeAction);
        activeData->onRoundCountChangeAction.add(this, &CardObject::ActiveDataOnRoundChange);
        // Displayed values have events of their own, apart from the change events above. Points
        // and life share one handler, since both redraw the same numbers.
        activeData->pointObj.onDisplayChangeAction.add(this, &CardObject::ActiveDataOnDisplayChange);
        activeData->lifeObj.onDisplayChangeAction.add(this, &CardObject::ActiveDataOnDisplayChange);
    }
    onSlotNameChangeAction.add(this, &CardObject::OnSlotNameChange);
    if (CardAim* aim = fightUI ? fightUI->aimProto() : nullptr) {
        aim->onPointerEnterAction.add(this, &CardObject::AimOnPointerChange);
        aim->onPointerLeaveAction.add(this, &CardObject::AimOnPointerChange);
    }
}

// The flag makes a second call, or one without a start before it, return at once.
void CardObject::stopSubscriptions() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (subscribedView_) {
        subscribedView_->onBeginDragAction.remove(this, &CardObject::CardProtoOnBeginDrag);
        subscribedView_->onDragMoveAction.remove(this, &CardObject::CardProtoOnDragMove);
        subscribedView_->onEndDragAction.remove(this, &CardObject::CardProtoOnEndDrag);
        subscribedView_->onPointerEnter.remove(this, &CardObject::CardProtoOnPointerEnter);
        subscribedView_->onPointerLeave.remove(this, &CardObject::CardProtoOnPointerLeave);
        subscribedView_ = nullptr;
    }
    // These are plain pointers that TableOnRemoveCardObject keeps current. With that handler about
    // to go, they must not stay behind.
    followed_.clear();
    if (tableSlots) {
        tableSlots->onAddCardObject.remove(this, &CardObject::TableOnAddCardObject);
        tableSlots->onRemoveCardObject.remove(this, &CardObject::TableOnRemoveCardObject);
        tableSlots->onCardObjectPrepareAutoAction.remove(this, &CardObject::TableOnPrepareAutoAction);
        tableSlots->onCardBeginDrag.remove(this, &CardObject::OtherCardOnBeginDrag);
        tableSlots->onCardEndDrag.remove(this, &CardObject::OtherCardOnEndDrag);
    }
    if (activeData) {
        activeData->onDefenceChangeAction().remove(this, &CardObject::ActiveDataOnDefenceChange);
        activeData->onLifeChangeAction().remove(this, &CardObject::ActiveDataOnLifeChange);
        activeData->onPointChangeAction().remove(this, &CardObject::ActiveDataOnPointChangeAction);
        activeData->onRoundCountChangeAction.remove(this, &CardObject::ActiveDataOnRoundChange);
        activeData->pointObj.onDisplayChangeAction.remove(this, &CardObject::ActiveDataOnDisplayChange);
        activeData->lifeObj.onDisplayChangeAction.remove(this, &CardObject::ActiveDataOnDisplayChange);
    }
    onSlotNameChangeAction.remove(this, &CardObject::OnSlotNameChange);
    if (CardAim* aim = fightUI ? fightUI->aimProto() : nullptr) {
        aim->onPointerEnterAction.remove(this, &CardObject::AimOnPointerChange);
        aim->onPointerLeaveAction.remove(this, &CardObject::AimOnPointerChange);
    }
}

// Keeps the list free of null and of duplicates. Because a card stands in it at most once,
// unfollowCard can stop after erasing the first match.
void CardObject::followCard(CardObject* other) {
    if (!other || follows(other)) return;
    followed_.push_back(other);
}

void CardObject::unfollowCard(CardObject* other) {
    auto it = std::find(followed_.begin(), followed_.end(), other);
    if (it != followed_.end()) followed_.erase(it);
}

bool CardObject::follows(const CardObject* other) const {
    return std::find(followed_.begin(), followed_.end(), other) != followed_.end();
}

void CardObject::TableOnAddCardObject(CardObject* card) {
    if (card != this) followCard(card);
}

// Must happen on removal, since followed_ would otherwise keep a pointer to a card that has left
// the table.
void CardObject::TableOnRemoveCardObject(CardObject* card) { unfollowCard(card); }

void CardObject::TableOnPrepareAutoAction() {
    // A card still in the wait queue has not taken part, so its flag is left as it was.
    if (!isInWaitQueue) playerHasAct = true;
}

void CardObject::OtherCardOnBeginDrag(PointerEventData*, CardObject* dragged) {
    // The dragged card hears its own broadcast too, but it does not follow itself and so stops
    // here.
    if (!dragged || !follows(dragged) || !mainCardProto) return;
    // Asks the dragged card what it would do to this one. None leaves this card unlit, and another
    // value chooses the light and the label in refreshDragUI.
    CardEventType eventType = dragged->getCardEventType(this);
    if (eventType != CardEventType::None) mainCardProto->refreshDragUI(eventType, dragged);
}

void CardObject::OtherCardOnEndDrag(PointerEventData*, CardObject* dragged) {
    // None switches light and label off, whether or not this card was lit by the drag.
    if (follows(dragged) && mainCardProto) mainCardProto->refreshDragUI(CardEventType::None, nullptr);
}

// Both the enter and the leave event of the aim end here, since either one makes the preview on
// show out of date.
void CardObject::AimOnPointerChange() { hidePreview(); }

void CardObject::ActiveDataOnPointChangeAction(int) {
    if (mainCardProto) mainCardProto->refreshPointUI();
}

void CardObject::ActiveDataOnLifeChange(int) {
    // Listeners are told even when the card has no view; only the redraw depends on one.
    onLifeChangeAction.invoke(this);
    if (mainCardProto) mainCardProto->refreshLifeUI();
}

void CardObject::ActiveDataOnDefenceChange(int) {
    if (mainCardProto) mainCardProto->refreshDefenceUI();
}

void CardObject::ActiveDataOnRoundChange() {
    if (mainCardProto) mainCardProto->refreshRoundUI();
}

void CardObject::ActiveDataOnDisplayChange(int) {
    if (!mainCardProto || !activeData) return;
    // The number of faces is adjusted to the displayed life first, so the two redraws after it
    // work on the faces that remain.
    mainCardProto->checkCardProtoCount(activeData->lifeObj.displayValue, showListByCardStack());
    mainCardProto->refreshPointUI();
    mainCardProto->refreshLifeUI();
}

void CardObject::OnSlotNameChange() {
    refreshDisplay();
    // Slot names given before started_ is set do not trigger this call; the redraws around it run
    // regardless.
    if (fightUI && started_) fightUI->RandomTurnAngle(_slotName);
    if (mainCardProto) mainCardProto->refreshRoundUI();
}

// --- touches --------------------------------------------------------------------------------

void CardObject::CardProtoOnBeginDrag(PointerEventData& data) {
    if (!checkCanDrag()) return;
    // One card in hand at a time: a card lifted by a click or a key stays
    // the only one until it is dropped.
    if (CardAim* aim = fightUI ? fightUI->aimProto() : nullptr; aim && aim->getDragObj() && aim->getDragObj() != this)
        return;
    // The state is set before the events go out, so listeners already see a dragged card. Move and
    // end handlers test this state, which means a drag refused above has its later moves and its
    // drop ignored.
    setBaseState(CardObjectStatus::Drag);
    onBeginDragAction.invoke(&data, this);
    // This broadcast is what lets the other cards light up, through OtherCardOnBeginDrag.
    if (tableSlots) tableSlots->onCardBeginDrag.invoke(&data, this);
}

void CardObject::CardProtoOnDragMove(PointerEventData& data) {
    if (state() != CardObjectStatus::Drag) return;
    // Permission can be lost in the middle of a drag. The drag then ends without an action, and as
    // endDrag sets the state to Stay, the later release is ignored.
    if (!checkCanDrag()) {
        endDrag(data, false);
        return;
    }
    onDragMoveAction.invoke(&data, this);
}

void CardObject::CardProtoOnEndDrag(PointerEventData& data) {
    if (state() != CardObjectStatus::Drag) return;
    // Permission is asked once more at the drop. If it has gone, the drag still ends properly but
    // queues nothing.
    endDrag(data, checkCanDrag());
}

// Every end of a drag, a drop or a drag the table lock cancelled, tells the
// other cards, so no target keeps its light.
void CardObject::endDrag(PointerEventData& data, bool mayAct) {
    CardAim* aim = fightUI ? fightUI->aimProto() : nullptr;
    if (aim) aim->pointerLeaveAction();
    setBaseState(CardObjectStatus::Stay);
    // Read before the end events go out, as their listeners could change what the aim points at.
    CardObject* target = aim ? aim->getTargetCardObject() : nullptr;
    // A drop on nothing, on the card itself or on a target that refuses it only ends the drag. The
    // action is put in the table's queue, not carried out here.
    if (mayAct && target && target != this && checkCanEnterAction(target) && tableSlots)
        tableSlots->addCardActQueue(this, target);
    onEndDragAction.invoke(&data, this);
    if (tableSlots) tableSlots->onCardEndDrag.invoke(&data, this);
}

void CardObject::CardProtoOnPointerEnter(PointerEventData&) {
    CardAim* aim = fightUI ? fightUI->aimProto() : nullptr;
    // The card must be known to the aim first, because triggerPreviewBySource below asks the aim
    // for its target.
    if (aim) aim->addPointerCardObj(this);
    Message message(MessageType::ShowTipText, Value::object(this));
    message.Add("isShow", true);
    message.Add("text", getTipText());
    message.Send();
    // A waiting card shows its tooltip but takes no part in previews.
    if (isInWaitQueue || !aim) return;
    CardObject* dragged = aim->getDragObj();
    if (dragged && dragged != this) {
        // The target's preview values are reset here and the dragged card's in
        // triggerPreviewBySource, so both sides start from the real state.
        refreshPreViewData();
        dragged->triggerPreviewBySource();
    }
}

// Undoes the enter: the preview goes, the card is taken off the aim, and the same message type is
// sent with isShow false and an empty text.
void CardObject::CardProtoOnPointerLeave(PointerEventData&) {
    CardAim* aim = fightUI ? fightUI->aimProto() : nullptr;
    if (aim) aim->pointerLeaveAction();
    hidePreview();
    if (aim) aim->removeCardObj(this);
    Message message(MessageType::ShowTipText, Value::object(this));
    message.Add("isShow", false);
    message.Add("text", std::string());
    message.Send();
}

void CardObject::SendMsg_DragState(bool isDragging) {
    Message message(MessageType::CardActStateCheck, Value::object(this));
    // Despite its key, this value is the CardObject itself and not a CardProto, so receivers must
    // read it as such.
    message.Add("MessageSource_CardProto", Value::object(this));
    message.Add("MessageSource_IsDraging", isDragging);
    message.Send();
}

std::string CardObject::getTipText() {
    if (!cardData) return {};
    auto& texts = TextLib::Instance();
    // A waiting card lies face down, so its tooltip names the card type and nothing else about it.
    // Without a type name there is no tooltip text.
    if (isInWaitQueue) {
        std::string kind = cardData->cardTypeNamePreview();
        if (kind.empty()) return {};
        std::string text = texts.GetString(kWaitingTipId);
        text = replaceAll(text, "{cardType}", kind);
        return text;
    }
    // A string id of 0 means the card has no text of its own.
    std::string text = cardData->cardContentStrId != 0 ? cardData->cardContentStr() : std::string();
    if (cardType() == CardType::Eye) return text;
    bool eyeOrMouth = cardType() == CardType::Eye || cardType() == CardType::Mouth;
    for (CardSkill* skill : skillObjectList) {
        // Default skills are already printed on the face by refreshDefaultUI, so the tooltip
        // leaves them out.
        if (skill->cardSkillIsDefault) continue;
        std::string note;
        if (skill->skillData && skill->skillData->costType == CostType::LoseLife && eyeOrMouth)
            note = texts.GetString(kLoseLifeNoteId);
        else if (skill->skillData && skill->skillData->costType == CostType::LoseSkill)
            note = texts.GetString(kLoseSkillNoteId);
        // Wrapped only when there is a note; otherwise the text would end in a pair of empty size
        // tags.
        if (!note.empty()) note = "<size=30>" + note + "</size>";
        text += "\n【" + skill->skillNameStr() + "】" + skill->skillContentStr() + note;
    }
    return text;
}

// --- previews ---------------------------------------------------------------------------------

void CardObject::startPreview() {
    // A second data object of the same kind as the real one. Previewed effects can change it and
    // raise its events without touching activeData.
    previewActiveData = CardParaObject::createActiveData(cardType());
    if (cardData) {
        // The record's values at the current level are the starting point; when the card has
        // active data, copyFrom below puts the live values in their place.
        previewActiveData->init(cardData->getCurrentPoint(currentLevel), cardData->getCurrentMaxPoint(currentLevel),
                                cardData->getCurrentLife(currentLevel), cardData->getCurrentDef(currentLevel));
    } else {
        previewActiveData->init(0, 0, 0, 0);
    }
    previewActiveData->onLifeChangeAction().add(this, &CardObject::PreviewActiveDataOnLifeChangeAction);
    previewActiveData->onDefenceChangeAction().add(this, &CardObject::PreviewActiveDataOnDefenceChange);
    previewActiveData->onRoundCountChangeAction.add(this, &CardObject::PreviewActiveDataOnRoundChange);
    if (activeData) previewActiveData->copyFrom(*activeData);
}

// Only the handlers come off. The preview data itself stays in place, so refreshPreViewData can
// still copy into it.
void CardObject::stopPreview() {
    if (!previewActiveData) return;
    previewActiveData->onLifeChangeAction().remove(this, &CardObject::PreviewActiveDataOnLifeChangeAction);
    previewActiveData->onDefenceChangeAction().remove(this, &CardObject::PreviewActiveDataOnDefenceChange);
    previewActiveData->onRoundCountChangeAction.remove(this, &CardObject::PreviewActiveDataOnRoundChange);
}

// Copies the real values over the preview, so that repeated previews do not add up. The skills
// reset their own preview data even when the card has none.
void CardObject::refreshPreViewData() {
    if (previewActiveData && activeData) previewActiveData->copyFrom(*activeData);
    for (CardSkill* skill : skillObjectList) skill->refreshPreviewData();
}

// Runs on the dragged card, called by the card under the pointer. The target comes from the aim
// and must pass the same checkCanEnterAction test as a real drop, so no preview appears for a drop
// that would be refused.
void CardObject::triggerPreviewBySource() {
    CardAim* aim = fightUI ? fightUI->aimProto() : nullptr;
    if (!aim || !checkCanDrag()) return;
    CardObject* touched = aim->getTargetCardObject();
    if (!touched || touched == this || !checkCanEnterAction(touched)) return;
    // Target and fresh values have to be in place before tryShowPreview runs.
    previewTargetObject = touched;
    refreshPreViewData();
    tryShowPreview();
}

void CardObject::hidePreview() {
    // Comes before the marks are taken down: should the copy raise the preview events, their
    // handlers may switch marks on, and the calls below then clear them.
    refreshPreViewData();
    // Every card hides on each aim change: most have nothing up.
    if (!mainCardProto || !mainCardProto->previewMarksMayShow()) return;
    setPreHurtActive(false, 0);
    setPreViewCureActive(false, 0);
    setPreViewDeathActive(false);
    setPreViewRoundActive(false, 0);
    setPreViewDefenceActive(false, 0);
    setProHurtShow(false, std::string());
    // Last, when the marks are off, so that the early return above can skip the work next time.
    mainCardProto->previewMarksTakenDown();
}

void CardObject::PreviewActiveDataOnLifeChangeAction(int value) {
    // The death mark needs a card that has life in its record. With a recorded life of 3, a
    // previewed 0 shows the mark; with a recorded life of 0 it stays off.
    bool recordHasLife = cardData && cardData->getCurrentLife(currentLevel) > 0;
    setPreViewDeathActive(value <= 0 && recordHasLife);
    onLifeChangeActionByPreview.invoke(this);
}

void CardObject::PreviewActiveDataOnDefenceChange(int value) {
    // Passes the difference from the real defence: 2 now and 5 in the preview gives 3, shown as
    // +3. Equal values give 0, which the setter treats as hidden.
    setPreViewDefenceActive(true, value - (activeData ? activeData->cardDef() : 0));
}

void CardObject::PreviewActiveDataOnRoundChange() {
    if (!previewActiveData) return;
    // Also a difference: one round now and two in the preview gives 1. Missing active data counts
    // as round 0.
    setPreViewRoundActive(true, previewActiveData->round - (activeData ? activeData->round : 0));
}

void CardObject::setPreHurtActive(bool isActive, int value) {
    if (mainCardProto) mainCardProto->setPreHurtActive(isActive, value);
}

void CardObject::setPreViewCureActive(bool isActive, int value) {
    if (mainCardProto) mainCardProto->setPreViewCureActive(isActive, value);
}

void CardObject::setPreViewDeathActive(bool isActive) {
    if (mainCardProto) mainCardProto->setProViewDeathActive(isActive);
}

void CardObject::setPreViewRoundActive(bool isActive, int change) {
    if (!mainCardProto) return;
    // No change looks the same as no preview, so a 0 hides the mark even when isActive is true.
    if (!isActive || change == 0) {
        mainCardProto->setPreViewRoundActive(false, std::string(), CardProto::nameColor_Green);
        return;
    }
    if (change > 0)
        mainCardProto->setPreViewRoundActive(true, "+" + std::to_string(change), CardProto::nameColor_Green);
    else
        mainCardProto->setPreViewRoundActive(true, "-" + std::to_string(-change), CardProto::nameColor_Red1);
}

void CardObject::setPreViewDefenceActive(bool isActive, int change) {
    if (!mainCardProto) return;
    if (!isActive || change == 0) {
        // Here the colour comes before the text, the reverse of setPreViewRoundActive, and a loss
        // uses Red2 instead of Red1.
        mainCardProto->setPreViewDefenceActive(false, CardProto::nameColor_Green, std::string());
        return;
    }
    if (change < 0)
        mainCardProto->setPreViewDefenceActive(true, CardProto::nameColor_Red2, "-" + std::to_string(-change));
    else
        mainCardProto->setPreViewDefenceActive(true, CardProto::nameColor_Green, "+" + std::to_string(change));
}

void CardObject::setProHurtShow(bool isActive, const std::string& desc) {
    if (mainCardProto) mainCardProto->setProHurtShow(isActive, desc);
}

// --- the face ------------------------------------------------------------------------------------

void CardObject::refreshDefaultUI(CardProto& face) {
    if (!cardData) return;
    // Front and reverse side exclude each other: a card in the wait queue shows its back, any
    // other its front.
    setActive(face.mainObject, !isInWaitQueue);
    if (face.reverseSideObject) face.reverseSideObject->owner().setActive(isInWaitQueue);
    if (face.backPic) face.backPic->setSprite(backSpriteOf(face, cardData->roleBoxUIRes));
    if (face.reverseSideObject && face.reverseSideObject->backImage)
        face.reverseSideObject->backImage->setSprite(backSpriteOf(face, cardData->roleBoxUIRes));
    setText(face.cardName, cardData->cardNameId != 0 ? cardData->cardName() : std::string());
    if (face.cardName) face.cardName->setColor(CardProto::nameColorOf(cardType()));
    std::string body;
    // Only default skills are printed on the face; the others appear in the tooltip built by
    // getTipText.
    for (CardSkill* skill : skillObjectList)
        if (skill->cardSkillIsDefault) body += skill->skillContentStr();
    setText(face.cardContent, body);
    // An empty text hides its whole object, not just the letters.
    if (face.cardContent) face.cardContent->owner().setActive(!body.empty());
    refreshCardTypeDisplay(face);
    refreshPointUI(face);
    refreshLifeUI(face);
    refreshDefenceUI(face);
    refreshRoundUI(face);
}

void CardObject::refreshCardTypeDisplay(CardProto& face) {
    if (!cardData) return;
    setText(face.cardTypeName, cardData->cardTypeName());
    // The corner objects are found by name, which must be the decimal number of the CardType
    // value: type 3 lights the corner named "3". Renumbering the enum or renaming these objects
    // breaks the match.
    std::string kindName = std::to_string(static_cast<int>(cardType()));
    for (auto* corner : face.typeCorners) corner->setActive(corner->name() == kindName);
}

void CardObject::refreshPointUI(CardProto& face) {
    if (!cardData || !activeData) return;
    std::string shown = std::to_string(activeData->displayPoint());
    switch (cardType()) {
    case CardType::Player:
    // Player and Boss show their maximum in smaller type: 12 points of 20 become
    // 12<size=24>/20</size>. The types below them show no points, and the rest show the bare
    // number.
    case CardType::Boss: face.setPointText(shown + "<size=24>/" + cardData->cardPointMax + "</size>", true); break;
    case CardType::Eye:
    case CardType::Mouth:
    case CardType::NPC:
    case CardType::EmptyHand: face.setPointText(std::string(), false); break;
    default: face.setPointText(shown, false); break;
    }
}

void CardObject::refreshLifeUI(CardProto& face) {
    if (!cardData || !activeData) return;
    int life = activeData->lifeObj.displayValue;
    // The shorter of the two icon lists sets the limit, so one index is valid in both.
    int icons = static_cast<int>(std::min(face.lifeIconList.size(), face.disLifeIconList.size()));
    // Room for the recorded life, or for more if the displayed life exceeds it, capped by the
    // icons available. With a recorded life of 3, a displayed 2 and five icons, the first two are
    // full, the third is lost and the last two are off.
    int shownIcons = std::min(std::max(cardData->getCurrentLife(currentLevel), life), icons);
    for (int i = 0; i < icons; ++i) {
        setActive(face.lifeIconList[i], i < life && i < shownIcons);
        setActive(face.disLifeIconList[i], i >= life && i < shownIcons);
    }
}

void CardObject::refreshDefenceUI(CardProto& face) {
    if (!activeData) return;
    // Uses the displayed defence, not the real one; at 0 the badge is hidden.
    setActive(face.defGo, activeData->defenceObj.displayValue != 0);
    setText(face.defNum, std::to_string(activeData->defenceObj.displayValue));
}

void CardObject::refreshRoundUI(CardProto& face) {
    if (!cardData || !activeData) return;
    int rounds = cardData->actionCount;
    // In a stack of faces only the top one carries the clock. Equipped cards and cards with no
    // action count have none.
    bool isTop = mainCardProto && mainCardProto->topProto() == &face;
    bool shown = rounds > 0 && !isEquip() && isTop;
    setActive(face.clockObj, shown);
    if (!shown) return;
    setText(face.roundText, std::to_string(rounds - activeData->round));
    // The hand stands 30 degrees off for each round left. With a count of 3 and round 1, the text
    // says 2 and the hand is at -60; it reaches 0 when the round equals the count.
    if (face.roundPoint) face.roundPoint->setLocalEulerAngles({0.f, 0.f, (activeData->round - rounds) * 30.f});
}

void CardObject::refreshDragUI(CardProto& face, CardEventType eventType, CardObject* otherObject) {
    // No event, or an event type without a record, gives null, and then both light and label are
    // switched off.
    const CardEventData* look = eventType == CardEventType::None ? nullptr : MainData::Instance().findCardEventData(eventType);
    setActive(face.lightStatePic ? &face.lightStatePic->owner() : nullptr, look != nullptr);
    setActive(face.text_action, look != nullptr);
    if (!look) return;
    if (face.lightStatePic) face.lightStatePic->setColor(look->lightColor);
    std::string text = look->textString();
    if (eventType == CardEventType::SkillEvent) {
        std::string skillName;
        // The name is that of the first skill in the other card's list. Without one, {0} is
        // replaced by an empty coloured line, so the placeholder does not show.
        if (otherObject && !otherObject->skillObjectList.empty()) skillName = otherObject->skillObjectList.front()->skillNameStr();
        text = replaceAll(text, "{0}", "\n<color=#8EEFFF>" + skillName + "</color>");
    }
    // Each colour of the light also has its shape, for eyes that do not
    // tell red from green.
    if (std::string_view mark = actionShapeMark(eventType); !mark.empty()) text = std::string(mark) + " " + text;
    if (face.text_action)
        if (auto* label = face.text_action->getComponentInChildren<QuillHost::Text>(true)) label->setText(text);
}

// Several event types share a shape, such as attacking and being attacked. The views point at
// string literals and stay valid for the whole run. Types not listed give an empty view, and
// refreshDragUI then leaves the label without a mark.
std::string_view CardObject::actionShapeMark(CardEventType eventType) {
    switch (eventType) {
    case CardEventType::Atk:
    case CardEventType::BeAtked: return "✕";
    case CardEventType::Heal: return "✚";
    case CardEventType::Catch:
    case CardEventType::ChangeWeapon: return "▲";
    case CardEventType::Destory: return "●";
    case CardEventType::NPC: return "◆";
    case CardEventType::SkillEvent: return "★";
    case CardEventType::EquipMouth:
    case CardEventType::EquipEyes: return "■";
    default: return {};
    }
}
