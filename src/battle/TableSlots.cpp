/*
 * Runs one battle's table: it keeps the slot map and the creation-ordered card list in step,
 * removes cards that have ended, deals default body cards into emptied places and moves the two
 * queues on by their heads. Player actions advance only while the keyed lock is open. A requested
 * round count also waits for that lock, starts when the last key is released, and holds a key of
 * its own until its callback arrives. start() has to run before cards are added, and addCardObject
 * also needs fightUI set and started. Objects made here belong to arena_, so taking a pointer out
 * of a list frees nothing.
 */
#include "battle/TableSlots.h"

#include "battle/CardActQueueObject.h"
#include "battle/CardObject.h"
#include "battle/CardParaObject.h"
#include "battle/QueueActionObject.h"
#include "battle/UnitManager.h"
#include "battle/BattleScreen.h"
#include "battle/SlotTopology.h"
#include "data/CardData.h"
#include "data/DataUtils.h"
#include "data/DeskData.h"
#include "data/MainData.h"
#include "core/Debuger.h"
#include "host/Host.h"

#include <algorithm>
#include <limits>

using namespace QuillFrameWork;

TableSlots* TableSlots::Ins = nullptr;

namespace {
constexpr const char* kCountKey = "triggerAddPlayerActionCount";

// Drops every occurrence of the pointer from the list; the object itself stays alive in its owner.
template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
} // namespace

TableSlots::TableSlots() = default;

TableSlots::~TableSlots() {
    // Nothing may call into the cards once they are freed.
    timers_.clear();
    // Guarded callbacks hold a weak pointer to this, so from here on they do nothing, even if one
    // fires while the cards are being detached below.
    alive_.reset();
    // Cards still on the table hold views and subscriptions that outlive
    // the battle (pooled views, the screen's aim).
    auto cards = cardObjectList;
    // Walks a copy, so a detach that changes cardObjectList cannot upset the loop.
    for (CardObject* card : cards) card->detachFromTable();
    unitManager.reset();
    actQueueObjectList.clear();
    queueActionObjectList.clear();
    // The arena goes after both queues, which hold plain pointers that would otherwise dangle.
    arena_.clear();
    if (Ins == this) Ins = nullptr;
}

// Only these five places refill themselves. The heart, the rooms and the boss are absent, so
// dealDefaultCard leaves them empty.
const std::map<SlotName, int>& TableSlots::DefaultDatasBySlotName() {
    static const std::map<SlotName, int> ids{
        {SlotName::handL_empty, SlotTopology::default_handL_cardID},
        {SlotName::handR_empty, SlotTopology::default_handR_cardID},
        {SlotName::eyeL, SlotTopology::default_eyeL_cardID},
        {SlotName::eyeR, SlotTopology::default_eyeR_cardID},
        {SlotName::mouth, SlotTopology::default_mouth_cardID},
    };
    return ids;
}

bool TableSlots::anyRoomHoldsCard() const {
    for (SlotName slot : DealSlotNameList)
        if (getCardObject(slot)) return true;
    return false;
}

// --- lifecycle ---------------------------------------------------------------------

void TableSlots::start() {
    Ins = this;
    tweenTimeScale = MultiplyObjectByFloat(1.f, UnitCalculate::Mul);
    // Goes through the setter so that the cached tweenTimeScale_ and the host's tweens return to 1
    // as well, not just the keyed object.
    setTweenTimeScale("base", 1.f);
    unitManager = std::make_unique<UnitManager>(this);
    unitManager->start();
    canAddPlayerObject = MultiplyObjectByBool(true, UnitCalculate::And);
    cardObjects.clear();
    cardObjectList.clear();
    tempCardObjectList.clear();
    cardObjectListByAction.clear();
    tempCardObjectListByAction.clear();
    keyCount = std::numeric_limits<int>::max();
    actQueueObjectList.clear();
    queueActionObjectList.clear();
    waitToAddPlayerAction = false;
    started_ = true;
}

// Only the timers get scaled time: a dt of 0.02 at scale 0.5 moves them by 0.01, and scale 0
// freezes them. Cards, queues and units receive the plain dt.
void TableSlots::update(float dt) {
    updateExclusiveWork(dt);
    if (unitManager) unitManager->update(dt);
    timers_.update(dt * tweenTimeScale_);
    updateCards(dt);
    updatePlayerActions(dt);
}

// Forgets the queued pointers without calling stop() on the work; cards, slots and timers are left
// as they are.
void TableSlots::stop() {
    actQueueObjectList.clear();
    queueActionObjectList.clear();
    started_ = false;
}

// Takes one step per frame for the head alone. Starting, updating and removing fall in separate
// frames, so the next piece of work starts no earlier than the frame after its predecessor was
// removed.
void TableSlots::updateExclusiveWork(float dt) {
    if (queueActionObjectList.empty()) return;
    QueueActionObject* head = queueActionObjectList.front();
    if (head->inWaitState()) {
        head->start();
    } else if (head->inStayState()) {
        head->update(dt);
    } else if (head->inOverState()) {
        eraseValue(queueActionObjectList, head);
    }
}

void TableSlots::updateCards(float dt) {
    // Cards may add or remove others while they update. The copy keeps the iteration valid, and a
    // card added during the loop gets its first update next frame.
    tempCardObjectList = cardObjectList;
    for (CardObject* card : tempCardObjectList)
        if (!card->isOver) card->update(dt);
    // The ended cards are collected first, because each removal edits cardObjectList and may deal
    // a default card into it.
    for (CardObject* card : getEndCardObjects()) removeCardObject(card, true, CardDeathType::Normal);
    // removeCardObject returns early for a card whose slot already holds another one, so such
    // ended cards are still listed here and are dropped now.
    std::erase_if(cardObjectList, [](CardObject* card) { return card->isOver; });
}

void TableSlots::updatePlayerActions(float dt) {
    if (actQueueObjectList.empty() || !canAddPlayerObjectResult()) return;
    CardActQueueObject* head = actQueueObjectList.front();
    switch (head->state) {
    case CardActQueueObject::State::Prepare: {
        // The slots are read before the action enters, since entering may move or remove the cards
        // that the event has to describe.
        SlotName from = head->sourceObject ? head->sourceObject->slotName() : SlotName::none;
        SlotName onto = head->targetObject ? head->targetObject->slotName() : SlotName::none;
        head->tryEnterAction();
        // An action that does not reach Stay is not announced.
        if (head->state == CardActQueueObject::State::Stay) onPlayerActionBegins.invoke(from, onto);
        break;
    }
    case CardActQueueObject::State::Stay: head->update(dt); break;
    // A head in None is discarded like a finished one; otherwise it would block the actions behind
    // it.
    case CardActQueueObject::State::Over:
    case CardActQueueObject::State::None: eraseValue(actQueueObjectList, head); break;
    }
}

// --- cards ---------------------------------------------------------------------------

CardObject* TableSlots::addCardObject(SlotName slotName, CardData* cardData, bool force, CardBirthType birthType,
                                      int currentLevel, const ValueMap* others) {
    if (!fightUI || !fightUI->isStart || !cardData) return nullptr;
    if (CardObject* old = getCardObject(slotName)) {
        if (!force) return nullptr;
        // A card made in another's place by a transformation replaces it: the old
        // card leaves by transformation too (a heart replaced so is no defeat).
        bool replaces = birthType == CardBirthType::Transform;
        // No default card may be dealt here, as it would take the slot that the new card is about
        // to fill.
        removeCardObject(old, false, replaces ? CardDeathType::Transform : CardDeathType::Normal);
    }
    std::string className = CardParaObject::getCardClassName(cardData->cardType);
    if (className.empty()) {
        Debuger::LogError("没有取到对应的cardClassName：cardType = " + enumText(cardData->cardType));
        return nullptr;
    }
    // A set factory replaces the class registry entirely; if it returns nothing, the registry is
    // not tried as a second choice.
    std::unique_ptr<CardObject> made =
        cardFactory ? cardFactory(className) : DataUtils::Instance().getActivator<CardObject>(className);
    CardObject* card = arena_.adopt(std::move(made));
    if (!card) return nullptr;
    card->init();
    card->setSlotName(slotName);
    card->tableSlots = this;
    card->cardData = cardData;
    card->birthType = birthType;
    card->fightUI = fightUI;
    card->currentLevel = currentLevel;
    card->deskData = fightUI->deskData_now;
    card->otherParameters = others ? *others : ValueMap{};

    // The card is registered before start(), so anything that start() or the events trigger can
    // already find it in its slot and in the list.
    cardObjects[slotName] = card;
    cardObjectList.push_back(card);
    card->start();
    onAddCardObject.invoke(card);
    if (birthType == CardBirthType::Normal) onAddCardObjectByNormal.invoke(card);
    fightUI->RandomTurnAngle(slotName);
    return card;
}

// Writes only the slot the card now names; an entry for the place it came from is not touched
// here. A different card in the new slot is removed without a refill, and a card already listed
// keeps its place in the update order.
void TableSlots::addCardObject(CardObject* card) {
    if (!card) return;
    if (CardObject* old = getCardObject(card->slotName()); old && old != card)
        removeCardObject(old, false, CardDeathType::Normal);
    cardObjects[card->slotName()] = card;
    if (std::find(cardObjectList.begin(), cardObjectList.end(), card) == cardObjectList.end())
        cardObjectList.push_back(card);
}

void TableSlots::removeCardObject(CardObject* card, bool tryCreate, CardDeathType deathType) {
    if (!card) return;
    SlotName slot = card->slotName();
    auto it = cardObjects.find(slot);
    // A slot that meanwhile holds another card is not this card's to clear.
    if (it == cardObjects.end() || it->second != card) return;
    // The slot is freed before stop() and the event run, so listeners see it empty and may fill it
    // themselves.
    cardObjects.erase(it);
    if (cardObjects.count(slot)) Debuger::LogError("移除不成功");
    // A card already leaving by transformation is replaced, not killed: it keeps
    // that death type (a transformed heart is no defeat).
    if (card->deathType() != CardDeathType::Transform) card->setDeathType(deathType);
    card->stop();
    eraseValue(cardObjectList, card);
    onRemoveCardObject.invoke(card);
    if (!tryCreate) return;
    // The screen's check is skipped while a count is pending or the lock is closed;
    // finishAddPlayerActionCount makes the same call once the count is done.
    if (!waitToAddPlayerAction && canAddPlayerObjectResult() && fightUI) fightUI->Check_AfterCardMoveOrDestory();
    // Comes last, and does nothing if a listener or the check above has already put a card in the
    // slot.
    dealDefaultCard(slot);
}

// The old card is removed first and without a refill, so the add finds an empty slot and needs no
// force. If the add fails, the slot stays empty and only the log tells of it.
void TableSlots::changeCardObject(SlotName slotName, CardData* cardData, int level) {
    if (CardObject* old = getCardObject(slotName)) removeCardObject(old, false, CardDeathType::Transform);
    if (!addCardObject(slotName, cardData, false, CardBirthType::Transform, level, nullptr))
        Debuger::LogError("没有添加成功");
}

// When root is not an empty hand the call returns at once and callBack is never run.
void TableSlots::equipCardObject(CardObject* root, CardObject* child, Callback callBack) {
    if (!root || !child || root->cardType() != CardType::EmptyHand) return;
    // A child moving from one hand to the other is first released by its old holder, so two hands
    // never name the same equipment.
    if (CardObject* holder = child->parentObject; holder && holder->cardType() == CardType::EmptyHand)
        holder->setEquipment(nullptr);
    child->parentObject = nullptr;
    // Any root that is not in handL_empty is taken for the right hand.
    SlotName target = root->slotName() == SlotName::handL_empty ? SlotName::handL : SlotName::handR;
    child->changeSlotName(target, std::move(callBack));
    root->setEquipment(child);
}

// The event is raised even when the removal returned early because the slot no longer held this
// card.
void TableSlots::destroyAction(CardObject* card) {
    removeCardObject(card, true, CardDeathType::Normal);
    onDestroyCardObjectAction.invoke(card);
}

void TableSlots::dealDefaultCard(SlotName slotName) {
    if (getCardObject(slotName)) return;
    auto it = DefaultDatasBySlotName().find(slotName);
    int id = it == DefaultDatasBySlotName().end() ? 0 : it->second;
    if (id == 0) return;
    const CardData* record = MainData::Instance().findCardData(id);
    if (!record) return;
    // The master record is const and shared, so the card gets a copy in the arena, which lives as
    // long as the battle.
    addCardObject(slotName, copyCardData(*record), false, CardBirthType::Normal, 0, nullptr);
}

CardObject* TableSlots::getCardObject(SlotName slotName) const {
    auto it = cardObjects.find(slotName);
    return it == cardObjects.end() ? nullptr : it->second;
}

MainCardProto* TableSlots::GetCardProto(SlotName slotName) const {
    CardObject* card = getCardObject(slotName);
    return card ? card->mainCardProto : nullptr;
}

std::vector<CardObject*> TableSlots::getEndCardObjects() const {
    std::vector<CardObject*> out;
    for (CardObject* card : cardObjectList)
        if (card->isOver) out.push_back(card);
    return out;
}

// Follows the slot map, so snapshots come in slot order rather than in order of creation.
ValueList TableSlots::getCacheData() {
    ValueList out;
    for (auto& [slot, card] : cardObjects) out.emplace_back(card->getCacheData());
    return out;
}

// --- the table lock ---------------------------------------------------------------------

void TableSlots::setAddPlayerObject(const std::string& key, bool value) {
    if (value) {
        canAddPlayerObject.remove(key);
    } else {
        canAddPlayerObject.set(key, false);
    }
    mirrorToRotationLock(key, value);
    tryAddPlayerAction();
}

void TableSlots::removeAddPlayerObjectKey(const std::string& key) { setAddPlayerObject(key, true); }

// Keeps the screen's rotation lock under the same keys, so the panel cannot turn while the table
// is held.
void TableSlots::mirrorToRotationLock(const std::string& key, bool value) {
    if (!fightUI) return;
    if (value) {
        fightUI->removeIsRotatePanelObjKey(key);
    } else {
        fightUI->setIsRotatePanelObj(key, false);
    }
}

// --- player actions -------------------------------------------------------------------

void TableSlots::addCardActQueue(CardActQueueObject* queueObject) {
    if (!queueObject) return;
    // Only the same pair in the same direction is a duplicate; A onto B and B onto A can both be
    // queued.
    for (CardActQueueObject* queued : actQueueObjectList)
        if (queued->sourceObject == queueObject->sourceObject && queued->targetObject == queueObject->targetObject)
            return;
    actQueueObjectList.push_back(queueObject);
}

void TableSlots::addCardActQueue(CardObject* source, CardObject* target) {
    // Checked before making the object, because a rejected one would stay in the arena until the
    // battle ends.
    for (CardActQueueObject* queued : actQueueObjectList)
        if (queued->sourceObject == source && queued->targetObject == target) return;
    addCardActQueue(arena_.make<CardActQueueObject>(source, target));
}

void TableSlots::clearCardActQueue() { actQueueObjectList.clear(); }

void TableSlots::triggerPlayerAction() { onCardObjectPrepareAutoAction.invoke(); }

// Counts at once if the lock is open; otherwise the flag stays set until setAddPlayerObject finds
// it open. Several requests before that merge into one count.
void TableSlots::prepareAddPlayerAction() {
    waitToAddPlayerAction = true;
    tryAddPlayerAction();
}

void TableSlots::tryAddPlayerAction() {
    if (!waitToAddPlayerAction || !canAddPlayerObjectResult()) return;
    // Must be cleared before the count starts: releasing the count's own key calls back into this
    // method, and a flag still set would start the count again.
    waitToAddPlayerAction = false;
    triggerAddPlayerActionCount();
}

void TableSlots::triggerAddPlayerActionCount() {
    setAddPlayerObject(kCountKey, false);
    std::erase_if(cardObjectListByAction, [](CardObject* card) { return card->isOver || card->isInOverState(); });
    // The cards work through a copy, so joining or leaving cardObjectListByAction during the count
    // does not change the list being passed along.
    tempCardObjectListByAction = cardObjectListByAction;
    if (tempCardObjectListByAction.empty()) {
        finishAddPlayerActionCount();
        return;
    }
    auto alive = std::weak_ptr<int>(alive_);
    CardObject* first = tempCardObjectListByAction.front();
    // Only the first card is called here; it receives the whole list and the final callback. The
    // lock stays closed under kCountKey until that callback runs, which may be after this method
    // has returned, hence the check that the table still exists.
    first->tryActionByPlayerActionOver(&tempCardObjectListByAction, [this, alive] {
        if (alive.lock()) finishAddPlayerActionCount();
    });
}

void TableSlots::finishAddPlayerActionCount() {
    // Releasing the key comes first, so the screen's check and the listeners normally find the
    // table open. A count requested in the meantime starts inside this call.
    removeAddPlayerObjectKey(kCountKey);
    if (fightUI) fightUI->Check_AfterCardMoveOrDestory();
    onCardObjectAutoActOverAction.invoke();
}

// --- exclusive work -------------------------------------------------------------------

void TableSlots::addQueueActionObject(QueueActionObject* queueObject) {
    if (!queueObject) return;
    if (std::find(queueActionObjectList.begin(), queueActionObjectList.end(), queueObject) !=
        queueActionObjectList.end())
        return;
    queueActionObjectList.push_back(queueObject);
}

void TableSlots::triggerCardMoveFormWaitQueueAction(CardObject* card) { onCardObjectMoveFormWaitQueue.invoke(card); }

void TableSlots::triggerDealActionOver() { onDealActionOver.invoke(); }

// The first key after start() is 2147483646, as the decrement comes before the return. The test
// for the smallest int prevents an overflow by wrapping back to the top.
int TableSlots::getKeyCount() {
    if (keyCount == std::numeric_limits<int>::min()) keyCount = std::numeric_limits<int>::max();
    return --keyCount;
}

// --- animation speed -------------------------------------------------------------------

void TableSlots::setTweenTimeScale(const std::string& key, float value) {
    // Factors multiply: base 1 with another key at 0.5 gives 0.5, and a single 0 stops the clock
    // whatever the others say. The result is cached for update() and passed to the host's tweens
    // when a host exists.
    tweenTimeScale.set(key, value);
    tweenTimeScale_ = tweenTimeScale.result();
    if (auto* host = QuillHost::Host::current()) host->tweens().setTimeScale(tweenTimeScale_);
}

void TableSlots::removeTweenTimeScaleKey(const std::string& key) { tweenTimeScale.remove(key); }

// --- desks -------------------------------------------------------------------------------

void TableSlots::InitDesks(int level) {
    levelID = level;
    desks.clear();
    if (const auto* list = MainData::Instance().findLevelDesks(level))
        for (const DeskData* desk : *list)
            if (desk && desk->levelId == level) desks[desk->orderId] = desk;
    order_now = 0;
}

const DeskData* TableSlots::GetNewDeskEvent() {
    // Advances before reading: after InitDesks the first call asks for order 1. The counter moves
    // on even when no desk is found.
    ++order_now;
    return GetNowDeskEvent();
}

const DeskData* TableSlots::GetNowDeskEvent() const {
    auto it = desks.find(order_now);
    return it == desks.end() ? nullptr : it->second;
}

// --- ownership ---------------------------------------------------------------------------

CardData* TableSlots::copyCardData(const CardData& record) { return arena_.make<CardData>(record); }

// The callback holds only a weak reference, so it does not keep the table alive; an empty callback
// is accepted and does nothing.
TableSlots::Callback TableSlots::guard(Callback callback) const {
    std::weak_ptr<int> alive = alive_;
    return [alive, callback = std::move(callback)] {
        if (alive.lock() && callback) callback();
    };
}
