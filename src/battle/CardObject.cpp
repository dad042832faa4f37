/*
 * Carries a card from its start on the table to its removal. The state machine bound in bindStates
 * drives entry, dragging, action and death, and update starts the death once the numbers are over
 * and the over gate is open. Death runs through PrepareOver, whose timers end in Over, where
 * isOver is set. Locks taken on entering a state are released by its leave action, so a state must
 * be left through setBaseState. The code also moves cards between slots, passes the round count
 * from card to card, runs skills and buffs, and saves and restores the card's numbers.
 */
#include "battle/CardObject.h"

#include "battle/CardActQueueObject.h"
#include "battle/CardAim.h"
#include "battle/CardBuff.h"
#include "battle/CardParaObject.h"
#include "battle/CardSkill.h"
#include "battle/CardSlotObject.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"
#include "battle/BattleScreen.h"
#include "battle/MainCardProto.h"
#include "data/CardData.h"
#include "data/CardSkillData.h"
#include "data/DataUtils.h"
#include "data/MainData.h"
#include "core/Debuger.h"
#include "core/Message.h"
#include "core/MessageType.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/SceneObject.h"

#include <algorithm>

using namespace QuillFrameWork;
using S = CardObjectStatus;

namespace {
template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool isWaitSlot(SlotName slot) {
    return std::find(WaitSlotNameList.begin(), WaitSlotNameList.end(), slot) != WaitSlotNameList.end();
}
} // namespace

CardObject::CardObject() = default;
CardObject::~CardObject() = default;

const std::vector<CardType>& CardObject::CanBeAtkBySpecialCardType() {
    // Converted once on first use. The leading :: picks the global constant, which this function
    // of the same name would otherwise hide.
    static const std::vector<CardType> kinds(::CanBeAtkBySpecialCardType.begin(), ::CanBeAtkBySpecialCardType.end());
    return kinds;
}

void CardObject::init() {
    BaseObject::init();
    if (auto* machine = statusObject()) machine->ignoreSameState = true;
}

// --- lifecycle ---------------------------------------------------------------------

void CardObject::start() {
    parentObject = nullptr;
    isOver = false;
    stopped_ = false;
    canEnterOverStateByUpdate = MultiplyObjectByBool(true, UnitCalculate::And);
    if (auto* slot = slotObject()) pt = slot->tr;
    // The key prefixes the lock names this card uses, so it is set before a state can take a lock.
    // Without a table the suffix is 0, and two such cards of one type share a key.
    key = enumText(cardType()) + "CardObject" + std::to_string(tableSlots ? tableSlots->getKeyCount() : 0);
    // The numbers come first because the preview, the view, the subscriptions and the skills that
    // follow work on them. The state is set last, when everything its enter action may touch
    // exists.
    startActiveData();
    resetActiveDataByInit();
    initState();
    startPreview();
    startView();
    startSubscriptions();
    startSkill();
    refreshDisplay();
    buffObjectList.clear();
    if (cardData && cardData->actionCount > 0 && tableSlots) tableSlots->cardObjectListByAction.push_back(this);
    started_ = true;
    setBaseState(S::Prepare);
}

void CardObject::startActiveData() {
    activeData = CardParaObject::createActiveData(cardType());
    if (!cardData) {
        activeData->init(0, 0, 0, 0);
        return;
    }
    // One branch is a temporary, so the whole expression yields a temporary copy, and binding it
    // to a const reference keeps it alive to the end of the function.
    const Value& cache = otherParameters.count("cacheData") ? otherParameters.at("cacheData") : Value();
    if (const ValueMap* map = cache.asMap()) {
        initDataByCacheData(*map);
        return;
    }
    activeData->init(cardData->getCurrentPoint(currentLevel), cardData->getCurrentMaxPoint(currentLevel),
                     cardData->getCurrentLife(currentLevel), cardData->getCurrentDef(currentLevel));
}

void CardObject::initDataByCacheData(const ValueMap& cacheData) {
    if (!activeData) activeData = CardParaObject::createActiveData(cardType());
    activeData->init(getInt(cacheData, "point", 0), getInt(cacheData, "maxPoint", 0), getInt(cacheData, "life", 0),
                     getInt(cacheData, "defence", 0));
    tempLootLevel = getInt(cacheData, "tempLootLevel", 0);
    tempLootMark = getText(cacheData, "tempLootMark", "");
}

void CardObject::update(float dt) {
    BaseObject::update(dt);
    // Checked after the base update, since a state's update may just have ended the card.
    if (isOver || !activeData) return;
    if (canEnterOverStateByUpdate.result() && activeData->isOver() && !isInOverState()) {
        Debuger::Log("CardObject.Update中State = Over---" + key);
        tryEnterPrepareOver(CardDeathType::Normal);
    }
    updateSkills(dt);
    updateBuffs();
}

void CardObject::stop() {
    if (stopped_) return;
    // Set before anything else, so a handler that calls stop again returns at once and a late exit
    // timer is ignored by finishPrepareOver.
    stopped_ = true;
    // Leaving the current state releases the locks that state holds.
    if (statusObject()) setBaseState(S::None);
    isOver = true;
    // Death is announced while the skills and subscriptions still stand, so they can react to it.
    onDeathAction.invoke(this);
    stopSkills();
    stopSubscriptions();
    stopView();
    stopPreview();
    if (activeData) activeData->forceOver = true;
    BaseObject::stop();
}

void CardObject::detachFromTable() {
    if (stopped_) return;
    stopped_ = true;
    isOver = true;
    stopSkills();
    // The list is taken out first, so a buff that removes itself while stopping cannot disturb the
    // loop.
    auto buffs = std::move(buffObjectList);
    buffObjectList.clear();
    for (CardBuff* buff : buffs) buff->stop();
    stopSubscriptions();
    stopView();
    stopPreview();
    // No leave actions: they would release locks of a table that is going.
    if (auto* machine = statusObject()) machine->clearAction();
    BaseObject::stop();
}

// --- slot and predicates -----------------------------------------------------------------

void CardObject::setSlotName(SlotName value) {
    if (_slotName == value) return;
    _slotName = value;
    isInWaitQueue = isWaitSlot(value);
    onSlotNameChangeAction.invoke();
}

bool CardObject::isInStayState() { return state() == S::Stay; }

bool CardObject::isInOverState() {
    if (!statusObject()) return true;
    // Depends on the order of the status values: PrepareOver and whatever follows it count as
    // dying or dead.
    return state() >= S::PrepareOver;
}

bool CardObject::isInActionState() {
    if (isInOverState()) return true;
    if (activeData && activeData->isOver()) return true;
    return state() == S::CardAction;
}

bool CardObject::canReplaceByDeal() {
    // runPrepareOver holds this gate for the whole exit, so a dying card's place stays taken until
    // the exit has been left.
    if (!canEnterOverStateByUpdate.result()) return false;
    if (statusObject() && state() < S::PrepareOver) return false;
    // A card that died by Transform keeps its place from the dealer.
    return _deathType == CardDeathType::Normal || _deathType == CardDeathType::Clear;
}

CardType CardObject::cardType() const { return cardData ? cardData->cardType : CardType::Enyone; }

CardSlotObject* CardObject::slotObject() const { return fightUI ? fightUI->getSlotObject(_slotName) : nullptr; }

// --- states --------------------------------------------------------------------------

void CardObject::initState() { bindStates(); }

void CardObject::bindStates() {
    // Stay has no handlers: the card just waits there. The lambdas call virtual functions such as
    // runCardAction, so a kind's override takes effect without binding the state again.
    auto& enter = statusActions();
    auto& each = updateActions();
    auto& leave = leaveActions();
    enter[S::Prepare] = [this] { enterPrepare(); };
    each[S::Prepare] = [this](float dt) { updatePrepare(dt); };
    leave[S::Prepare] = [this] {
        if (canvasGroup) canvasGroup->setAlpha(1.f);
    };
    enter[S::Enter] = [this] { enterEnter(); };
    each[S::Enter] = [this](float dt) { updateEnter(dt); };
    enter[S::Drag] = [this] { enterDrag(); };
    leave[S::Drag] = [this] { leaveDrag(); };
    enter[S::CardAction] = [this] { runCardAction(); };
    each[S::CardAction] = [this](float dt) { updateCardAction(dt); };
    leave[S::CardAction] = [this] { leaveCardAction(); };
    enter[S::PrepareOver] = [this] { runPrepareOver(); };
    leave[S::PrepareOver] = [this] { leavePrepareOver(); };
    enter[S::Over] = [this] { enterOver(); };
}

void CardObject::enterPrepare() {
    // Hidden until Prepare is left, so the card does not show at its slot before its entry begins.
    if (canvasGroup) canvasGroup->setAlpha(0.f);
    currentDelay = 0.f;
    delay = 1.f / 60.f;
}

void CardObject::updatePrepare(float dt) {
    // Reaching the delay is enough here, so a first step of 1/60 second already ends Prepare;
    // updateEnter needs the delay to be exceeded.
    if (currentDelay + dt < delay) {
        currentDelay += dt;
        return;
    }
    currentDelay = 0.f;
    // Eyes, mouth and boss simply stand in place when born normally; with another birth type they
    // play the entry like the rest.
    bool fixedPlace = _slotName == SlotName::eyeL || _slotName == SlotName::eyeR || _slotName == SlotName::mouth ||
                      _slotName == SlotName::boss;
    setBaseState(fixedPlace && birthType == CardBirthType::Normal ? S::Stay : S::Enter);
}

void CardObject::enterEnter() {
    currentDelay = 0.f;
    // updateEnter waits for delay, which still holds the 1/60 second of Prepare unless the entry
    // sets a longer one.
    playEntry();
}

void CardObject::updateEnter(float dt) {
    if (currentDelay + dt > delay) {
        currentDelay = 0.f;
        setBaseState(S::Stay);
        return;
    }
    currentDelay += dt;
}

void CardObject::enterDrag() {
    if (CardAim* aim = fightUI ? fightUI->aimProto() : nullptr) {
        // The arrow starts at the card the player sees (a hand's held card).
        CardObject* pictureCard = getAimPicCardObj();
        if (!pictureCard) pictureCard = this;
        aim->TurnOn(pictureCard->viewObject() ? pictureCard->viewObject() : viewObject(), pictureCard);
        aim->addDragCardObj(this);
    }
    SendMsg_DragState(true);
    // The entry is keyed by the slot name, and leaveDrag removes it by the slot name it finds
    // then, so the slot must not change during a drag.
    if (fightUI) fightUI->setIsRotatePanelObj(std::string(enumName(_slotName)), false);
}

void CardObject::leaveDrag() {
    CardAim* aim = fightUI ? fightUI->aimProto() : nullptr;
    if (aim) aim->removeDragCardObj(this);
    if (fightUI) fightUI->removeIsRotatePanelObjKey(std::string(enumName(_slotName)));
    if (aim) aim->TurnOff();
    SendMsg_DragState(false);
}

void CardObject::enterOver() { isOver = true; }

void CardObject::runCardAction() {
    onEnterActionStateAction.invoke(this);
    // This entry stands until leaveCardAction removes it under the same key, so the two strings
    // must stay identical.
    if (tableSlots) tableSlots->setAddPlayerObject("CardAction" + key, false);
    if (auto* slot = slotObject(); slot && viewObject()) {
        // The view hangs on the overlay for the length of the action; leaveCardAction returns it
        // to pt.
        if (auto* overlay = slot->cardOverlayTr()) viewObject()->setParent(overlay, true);
    }
}

void CardObject::leaveCardAction() {
    if (viewObject() && pt) viewObject()->setParent(pt, true);
    if (tableSlots) tableSlots->removeAddPlayerObjectKey("CardAction" + key);
    onLeaveActionStateAction.invoke(this);
    onLeaveActionStateActionByOnce.invoke();
    onLeaveActionStateActionByOnce.clear();
    // Cleared last, because the leave handlers above may still ask whom the action was aimed at.
    targetObject = nullptr;
}

void CardObject::tryEnterCardAction() {
    if (tableSlots) tableSlots->triggerPlayerAction();
    setBaseState(S::CardAction);
}

void CardObject::tryCardActionOver(bool addActionCount) {
    // Goes straight to the exit without tryEnterPrepareOver, so the death type stays as it was and
    // no related card is set.
    setBaseState(activeData && activeData->isOver() ? S::PrepareOver : S::Stay);
    if (addActionCount && tableSlots) tableSlots->prepareAddPlayerAction();
}

// --- dying -----------------------------------------------------------------------------

void CardObject::tryEnterPrepareOver(CardDeathType type, Callback callBack, CardObject* relatedCardObj) {
    // A card that is already over drops the request, and callBack does not run.
    if (isOver) return;
    if (activeData) activeData->forceOver = true;
    // The first special type wins: after Transform, a later Clear changes nothing.
    if (_deathType == CardDeathType::Normal) _deathType = type;
    targetObject = relatedCardObj;
    if (callBack) onLeavePrepareOverAction.add(this, std::move(callBack));
    setBaseState(S::PrepareOver);
}

void CardObject::runPrepareOver() {
    // Holds the gate and the table's entry of the same key until leavePrepareOver releases both.
    setCanEnterOverStateObject("runPrepareOver" + key, false);
    onPrepareDeathAction.invoke(this);
    auto* group = canvasGroup;
    // The timers fire after this function has returned, so the lambda and the group pointer are
    // captured by copy. The wait runs even without a group, and the exit ends on time either way.
    auto fadeOut = [this, group](float seconds) {
        if (group && viewObject()) viewObject()->host().tweens().fade(*group, 0.f, seconds);
        afterSeconds(seconds, [this] { finishPrepareOver(); });
    };
    switch (_deathType) {
    case CardDeathType::Normal:
        // A normal death waits one two_step_time and then fades for another, so the exit lasts
        // twice that time.
        afterSeconds(CardProto::two_step_time, [fadeOut] { fadeOut(CardProto::two_step_time); });
        break;
    case CardDeathType::Transform: {
        std::string transformKey = key + "Transform";
        // A second lock beside the gate's, released just before the exit finishes so that the
        // callbacks run without it.
        if (tableSlots) tableSlots->setAddPlayerObject(transformKey, false);
        if (auto* view = viewObject()) {
            auto scale = view->localScale();
            view->host().tweens().scale(*view, {0.f, scale.y, scale.z}, CardProto::three_step_time);
        }
        afterSeconds(CardProto::three_step_time, [this, transformKey] {
            if (tableSlots) tableSlots->removeAddPlayerObjectKey(transformKey);
            finishPrepareOver();
        });
        break;
    }
    case CardDeathType::Clear: {
        // With other cards still in the deal slots, the fade starts after four steps and the exit
        // lasts five three_step_time; a card alone there fades at once and takes one.
        bool othersInRooms = false;
        if (tableSlots)
            for (SlotName slot : DealSlotNameList)
                if (CardObject* card = tableSlots->getCardObject(slot); card && card != this) othersInRooms = true;
        if (othersInRooms) {
            afterSeconds(CardProto::three_step_time * 4.f, [fadeOut] { fadeOut(CardProto::three_step_time); });
        } else {
            fadeOut(CardProto::three_step_time);
        }
        break;
    }
    }
}

void CardObject::finishPrepareOver() {
    // The card may have been taken off the table meanwhile; its exit ends
    // with it.
    if (stopped_ || state() != S::PrepareOver) return;
    // The callbacks run before the state changes, because leavePrepareOver clears them. One of
    // them may stop the card, hence the check of isOver afterwards.
    onLeavePrepareOverAction.invoke();
    if (!isOver) setBaseState(S::Over);
}

void CardObject::leavePrepareOver() {
    setCanEnterOverStateObject("runPrepareOver" + key, true);
    // Makes the callbacks one-shot. If stop cuts the exit short, they are dropped here without
    // having run.
    onLeavePrepareOverAction.clear();
}

void CardObject::setCanEnterOverStateObject(const std::string& gateKey, bool value) {
    if (value) {
        // Removing the key withdraws this one objection only: if two keys hold the gate, it stays
        // shut until both are gone.
        canEnterOverStateByUpdate.remove(gateKey);
    } else {
        canEnterOverStateByUpdate.set(gateKey, false);
    }
    if (tableSlots) tableSlots->setAddPlayerObject(gateKey, value);
}

// --- moving ------------------------------------------------------------------------------

void CardObject::changeSlotName(SlotName name, Callback callBack) {
    if (tableSlots) {
        // Removes the old entry only if it is still this card's own; another card may have been
        // entered under that slot since.
        if (auto it = tableSlots->cardObjects.find(_slotName); it != tableSlots->cardObjects.end() && it->second == this)
            tableSlots->cardObjects.erase(it);
        // The occupant has to go before this card is entered under the same slot name.
        if (CardObject* other = tableSlots->getCardObject(name); other && other != this)
            tableSlots->removeCardObject(other, true, CardDeathType::Normal);
    }
    setSlotName(name);
    if (tableSlots) tableSlots->addCardObject(this);
    if (auto* slot = slotObject()) pt = slot->tr;
    if (auto* view = viewObject(); view && pt) {
        view->setParent(pt, true);
        view->host().tweens().localMove(*view, {0.f, 0.f, 0.f}, CardProto::one_step_time).setEase(QuillHost::Ease::OutSine);
    }
    // The wait equals the length of the move, with or without a view; without a table callBack
    // runs at once.
    if (callBack) afterSeconds(CardProto::one_step_time, std::move(callBack));
}

bool CardObject::tryMoveToNextSlotObject() {
    CardSlotObject* slot = slotObject();
    if (!slot || !slot->nextSlotObject || !tableSlots) return false;
    SlotName next = slot->nextSlotObject->slotName;
    CardObject* there = tableSlots->getCardObject(next);
    if (there && !there->canReplaceByDeal()) return false;
    // The move counts as done at once; the view is still sliding when true is returned.
    changeSlotName(next);
    return true;
}

// --- rounds ------------------------------------------------------------------------------

void CardObject::tryActionByPlayerActionOver(std::vector<CardObject*>* list, Callback callBack) {
    // Taking itself off first makes the next card the front one and lets the chain end when the
    // list is empty. Later callbacks keep the pointer, so the list must outlive the whole chain.
    if (list) eraseValue(*list, this);
    int rounds = cardData ? cardData->actionCount : 0;
    if (playerHasAct && !isInOverState() && activeData) {
        playerHasAct = false;
        // Cards still preparing, equipped or waiting do not age, though their mark is used up.
        // With an actionCount of 3, a card at round 2 goes to 3 and acts now.
        if (state() != S::Prepare && !isEquip() && !isInWaitQueue) activeData->setRound(activeData->round + 1);
        // Asked again because setRound can set off handlers that start this card's death.
        if (!isInOverState() && activeData->round >= rounds) {
            onRoundOverAction.invoke();
            triggerActionByPlayerActionOver([this, list, callBack] { triggerNextAction(list, callBack); });
            return;
        }
    }
    triggerNextAction(list, std::move(callBack));
}

void CardObject::triggerNextAction(std::vector<CardObject*>* list, Callback callBack) {
    if (list && !list->empty()) {
        list->front()->tryActionByPlayerActionOver(list, std::move(callBack));
        return;
    }
    if (callBack) callBack();
}

void CardObject::triggerActionByPlayerActionOver(Callback callBack) {
    // The base card's act is to die once its rounds are used up. The chain goes on at once and
    // does not wait for the exit to play.
    if (!isInWaitQueue && canEnterOverStateByUpdate.result()) tryEnterPrepareOver(CardDeathType::Normal);
    if (callBack) callBack();
}

// --- skills and buffs ------------------------------------------------------------------------

void CardObject::startSkill() {
    skillObjectList.clear();
    if (!cardData) return;
    addSkill(cardData->cardSkillID_1_init, cardData->getCurrentSkill1Value(0), cardData->cardSkill1_isDefault);
    addSkill(cardData->cardSkillID_2_init, cardData->getCurrentSkill2Value(0), cardData->cardSkill2_isDefault);
}

CardSkill* CardObject::addSkill(int skillId, int value, bool cardSkillIsDefault) {
    if (skillId == 0) return nullptr;
    return addSkill(MainData::Instance().findCardSkillData(skillId), value, cardSkillIsDefault);
}

CardSkill* CardObject::addSkill(const CardSkillData* data, int value, bool cardSkillIsDefault) {
    if (!data) return nullptr;
    for (CardSkill* skill : skillObjectList) {
        if (skill->skillData && skill->skillData->id == data->id) {
            // Only the record is renewed; the skill keeps its running state and does not go
            // through start again.
            skill->reloadData(*data);
            return skill;
        }
    }
    // An eftType of 12 asks for "CardSkillObject12"; the table's factory, where set, takes the
    // place of the registry.
    std::string className = "CardSkillObject" + std::to_string(data->eftType);
    std::unique_ptr<CardSkill> made;
    if (tableSlots && tableSlots->skillFactory) {
        made = tableSlots->skillFactory(className);
    } else {
        made = DataUtils::Instance().getActivator<CardSkill>(className);
    }
    if (!made || !tableSlots) return nullptr;
    // The table's arena takes ownership, so skillObjectList holds plain pointers and taking a
    // skill off the list does not delete it.
    CardSkill* skill = tableSlots->arena().adopt(std::move(made));
    skill->init();
    skill->cardObject = this;
    skill->skillData = data;
    skill->setValue(value);
    skill->cardSkillIsDefault = cardSkillIsDefault;
    // Listed before start, so a skill that ends or removes itself while starting is found in the
    // list.
    skillObjectList.push_back(skill);
    skill->start();
    return skill;
}

void CardObject::removeSkill(CardSkill* skill) {
    if (!skill) return;
    auto it = std::find(skillObjectList.begin(), skillObjectList.end(), skill);
    if (it == skillObjectList.end()) return;
    // Off the list before stop, so a nested removal of the same skill finds nothing and returns.
    skillObjectList.erase(it);
    skill->stop();
}

void CardObject::updateSkills(float dt) {
    // Works on a copy because a skill's update may add or remove skills; one added now gets its
    // first update in the next round.
    _tempSkillObjectList = skillObjectList;
    for (CardSkill* skill : _tempSkillObjectList)
        if (!skill->isOver) skill->update(dt);
    // Most frames no skill ends: copy the list only when one did.
    if (std::none_of(skillObjectList.begin(), skillObjectList.end(), [](CardSkill* s) { return s->isOver; })) return;
    _tempSkillObjectList = skillObjectList;
    for (CardSkill* skill : _tempSkillObjectList)
        if (skill->isOver) removeSkill(skill);
}

void CardObject::stopSkills() {
    auto skills = std::move(skillObjectList);
    skillObjectList.clear();
    for (CardSkill* skill : skills) skill->stop();
}

void CardObject::addBuff(CardBuff* buff) {
    if (!buff) return;
    buff->cardObject = this;
    // Unlike a skill, a buff starts before it is listed, so removeBuff has no effect on it from
    // within its own start.
    buff->start();
    buffObjectList.push_back(buff);
}

void CardObject::removeBuff(CardBuff* buff) {
    auto it = std::find(buffObjectList.begin(), buffObjectList.end(), buff);
    if (it == buffObjectList.end()) return;
    buffObjectList.erase(it);
    buff->stop();
}

void CardObject::updateBuffs() {
    // Buffs get no time step here; the finished ones are only dropped, and the copy keeps
    // removeBuff from upsetting the loop.
    auto buffs = buffObjectList;
    for (CardBuff* buff : buffs)
        if (buff->isOver) removeBuff(buff);
}

// --- card actions by name ----------------------------------------------------------------------

const std::map<CardEventType, std::string>& CardObject::cardActionNames() const {
    static const std::map<CardEventType, std::string> none;
    return none;
}

std::string CardObject::getCardActionName(CardEventType eventType) const {
    const auto& names = cardActionNames();
    auto it = names.find(eventType);
    return it == names.end() ? std::string("noneAction") : it->second;
}

bool CardObject::invokeCardAction(CardEventType eventType, bool byPreview) {
    std::string name = getCardActionName(eventType);
    // An event missing from the table becomes "noneActionByPreview" here, for which the base
    // invokeMethod returns false.
    if (byPreview) name += "ByPreview";
    return invokeMethod(name, ValueList{Value(static_cast<int>(eventType))});
}

// --- snapshot and record --------------------------------------------------------------------------

ValueMap CardObject::getCacheData() {
    ValueMap map = DataUtils::Instance().popDict();
    // The numbers and loot marks are read back by initDataByCacheData, so the key texts must match
    // there. The id, slotName and level are not read there, and the round is not saved.
    map["id"] = cardData ? cardData->id : 0;
    map["life"] = activeData ? activeData->cardLife() : 0;
    map["point"] = activeData ? activeData->cardPoint() : 0;
    map["defence"] = activeData ? activeData->cardDef() : 0;
    map["slotName"] = static_cast<int>(_slotName);
    map["level"] = currentLevel;
    map["maxPoint"] = activeData ? activeData->maxPoint : 0;
    map["tempLootLevel"] = tempLootLevel;
    map["tempLootMark"] = tempLootMark;
    return map;
}

void CardObject::reloadCardData(CardData* record) {
    if (!record || (cardData && cardData->id == record->id)) return;
    // The preview is taken down before the record and numbers change and built anew from them
    // afterwards.
    stopPreview();
    cardData = record;
    // Point, maximum and defence come from the new record, while the layers left are kept. The
    // live numbers must exist by now, so call this only after start.
    activeData->reset(record->getCurrentPoint(currentLevel), record->getCurrentMaxPoint(currentLevel),
                      activeData->cardLife(), record->getCurrentDef(currentLevel));
    startPreview();
    refreshDisplay();
}

void CardObject::setTempLootLevel(const std::string& mark, int level) {
    tempLootMark = mark;
    tempLootLevel = level;
    // The left eye hands its mark on to the right one. The fields are written directly, and a mark
    // set on the right eye does not travel back.
    if (_slotName == SlotName::eyeL && tableSlots)
        if (CardObject* right = tableSlots->getCardObject(SlotName::eyeR); right && right != this) {
            right->tempLootMark = mark;
            right->tempLootLevel = level;
        }
}

// --- waits -------------------------------------------------------------------------------------

void CardObject::afterSeconds(float seconds, Callback callBack) {
    // Without a table the callback runs before this function returns, so callers must have their
    // own state ready before they ask for a wait.
    if (!tableSlots) {
        if (callBack) callBack();
        return;
    }
    tableSlots->timers().after(seconds, std::move(callBack), this);
}

void CardObject::playSound(EnumSoundType sound) {
    if (fightUI) fightUI->playSound(sound);
}
