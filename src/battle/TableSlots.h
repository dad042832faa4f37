#pragma once
// The model of one battle: which card lies in which slot, how cards are
// created, moved and removed, and how what happens on the table is put in
// turn: the player-action queue, the queue of exclusive work, the keyed
// table lock that holds everything back while anything still moves, the
// round count after each player action, and the level's desks.
//
// The battle owns everything it creates (arena()); lists hold plain
// pointers. The table is freed by its battle screen when the battle ends,
// after its timers are dropped, so nothing runs into freed cards.
#include "battle/BattleArena.h"
#include "battle/BattleTimers.h"
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "core/MultiplyObjectByBool.h"
#include "core/MultiplyObjectByFloat.h"
#include "core/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuillFrameWork {
class CardData;
class DeskData;
} // namespace QuillFrameWork
namespace QuillHost {
struct PointerEventData;
} // namespace QuillHost
class CardActQueueObject;
class CardObject;
class CardSkill;
class BattleScreen;
class MainCardProto;
class QueueActionObject;
class UnitManager;

class TableSlots {
public:
    using SlotName = QuillFrameWork::SlotName;
    using Callback = std::function<void()>;
    using CardFactory = std::function<std::unique_ptr<CardObject>(const std::string& className)>;
    using SkillFactory = std::function<std::unique_ptr<CardSkill>(const std::string& className)>;

    TableSlots();
    ~TableSlots();
    TableSlots(const TableSlots&) = delete;
    TableSlots& operator=(const TableSlots&) = delete;

    // The running table.
    static TableSlots* Ins;

    // The body slot a card refills when it is emptied (0: none).
    static const std::map<SlotName, int>& DefaultDatasBySlotName();

    // --- fields ------------------------------------------------------------------
    std::map<SlotName, CardObject*> cardObjects;
    // Every live card in creation order; the update order.
    std::vector<CardObject*> cardObjectList;
    std::vector<CardObject*> tempCardObjectList;
    // The round-limited cards, in creation order.
    std::vector<CardObject*> cardObjectListByAction;
    std::vector<CardObject*> tempCardObjectListByAction;
    // The table lock: open while no key holds it.
    MultiplyObjectByBool canAddPlayerObject{true, UnitCalculate::And};
    // A finished player action is waiting to be counted.
    bool waitToAddPlayerAction = false;
    std::vector<CardActQueueObject*> actQueueObjectList;
    std::vector<QueueActionObject*> queueActionObjectList;
    int keyCount = 2147483647;
    MultiplyObjectByFloat tweenTimeScale{1.f, UnitCalculate::Mul};
    std::unique_ptr<UnitManager> unitManager;
    int levelID = 0;
    std::map<int, const QuillFrameWork::DeskData*> desks;
    int order_now = 0;
    BattleScreen* fightUI = nullptr;

    QuillFrameWork::Event<CardObject*> onAddCardObject;
    QuillFrameWork::Event<CardObject*> onAddCardObjectByNormal;
    QuillFrameWork::Event<CardObject*> onRemoveCardObject;
    QuillFrameWork::Event<CardObject*> onCardObjectMoveFormWaitQueue;
    QuillFrameWork::Event<CardObject*> onDestroyCardObjectAction;
    QuillFrameWork::Event<> onCardObjectPrepareAutoAction;
    QuillFrameWork::Event<> onCardObjectAutoActOverAction;
    QuillFrameWork::Event<> onDealActionOver;
    // A card of this table was picked up or put down (the pointer's data,
    // the card): one list for the whole table, where each card following
    // every other card's own events made a deal cost the square of the table.
    QuillFrameWork::Event<QuillHost::PointerEventData*, CardObject*> onCardBeginDrag;
    QuillFrameWork::Event<QuillHost::PointerEventData*, CardObject*> onCardEndDrag;
    // A player's action leaves the queue and starts (the source's and the
    // target's slots as they were): the moves in the order the table took
    // them, for a replay.
    QuillFrameWork::Event<SlotName, SlotName> onPlayerActionBegins;

    // Where card kinds and skills come from: the class registry unless a
    // factory is set (tests and tools set their own).
    CardFactory cardFactory;
    SkillFactory skillFactory;

    // --- lifecycle -----------------------------------------------------------------
    void start();
    // The exclusive-work queue, the projectiles, the timers, the cards, then
    // the player-action queue.
    void update(float dt);
    // Empties both queues. The cards are stopped by the battle screen.
    void stop();

    // --- cards -------------------------------------------------------------------
    // A new card of the record's kind in the slot; none when the battle is
    // not running, the slot is taken (without force) or the kind has no
    // class. The record must live as long as the battle (copyCardData).
    CardObject* addCardObject(SlotName slotName, QuillFrameWork::CardData* cardData, bool force,
                              CardBirthType birthType, int currentLevel,
                              const QuillFrameWork::ValueMap* others = nullptr);
    // Puts an existing card into the slot its slotName names (a slot change).
    void addCardObject(CardObject* card);
    void removeCardObject(CardObject* card, bool tryCreate, CardDeathType deathType);
    // Replaces the slot's card by a new one (a transformation).
    void changeCardObject(SlotName slotName, QuillFrameWork::CardData* cardData, int level);
    // Moves child into the hand of the empty-hand card root.
    void equipCardObject(CardObject* root, CardObject* child, Callback callBack);
    // Removes a card another card destroyed (eaten and the like).
    void destroyAction(CardObject* card);
    // Refills an empty body slot with its default card.
    void dealDefaultCard(SlotName slotName);

    CardObject* getCardObject(SlotName slotName) const;
    MainCardProto* GetCardProto(SlotName slotName) const;
    std::vector<CardObject*> getEndCardObjects() const;
    // One snapshot map per card in a slot.
    QuillFrameWork::ValueList getCacheData();

    // --- the table lock ------------------------------------------------------------
    // false closes the lock under key; true is the same as removing the key.
    void setAddPlayerObject(const std::string& key, bool value);
    void removeAddPlayerObjectKey(const std::string& key);
    bool canAddPlayerObjectResult() const { return canAddPlayerObject.result(); }
    // A card lies in one of the six room places.
    bool anyRoomHoldsCard() const;

    // --- player actions ----------------------------------------------------------
    // Queues unless the same source and target are queued already.
    void addCardActQueue(CardActQueueObject* queueObject);
    // Makes (in the arena) and queues an action.
    void addCardActQueue(CardObject* source, CardObject* target);
    void clearCardActQueue();
    void triggerPlayerAction();
    void prepareAddPlayerAction();
    void tryAddPlayerAction();
    void triggerAddPlayerActionCount();

    // --- exclusive work ----------------------------------------------------------
    void addQueueActionObject(QueueActionObject* queueObject);

    // --- relays for the dealer -----------------------------------------------------
    void triggerCardMoveFormWaitQueueAction(CardObject* card);
    void triggerDealActionOver();

    // Unique keys, counting down from 2147483647 (and starting again there).
    int getKeyCount();

    // --- animation speed -------------------------------------------------------------
    void setTweenTimeScale(const std::string& key, float value);
    void removeTweenTimeScaleKey(const std::string& key);
    float currentTweenTimeScale() const { return tweenTimeScale_; }

    // --- desks -------------------------------------------------------------------
    void InitDesks(int levelID);
    // The next desk, or none when the level has no desk of that order.
    const QuillFrameWork::DeskData* GetNewDeskEvent();
    const QuillFrameWork::DeskData* GetNowDeskEvent() const;
    void setOrderNow(int index) { order_now = index; }

    // --- ownership --------------------------------------------------------------
    BattleArena& arena() { return arena_; }
    BattleTimers& timers() { return timers_; }
    const BattleTimers& timers() const { return timers_; }
    // A copy of the record that lives as long as the battle.
    QuillFrameWork::CardData* copyCardData(const QuillFrameWork::CardData& record);
    // The callback, made to do nothing once this table is gone: hand this to
    // anything that may call back later (view animations, host tweens).
    Callback guard(Callback callback) const;
    bool isStarted() const { return started_; }

private:
    void updateExclusiveWork(float dt);
    void updateCards(float dt);
    void updatePlayerActions(float dt);
    void mirrorToRotationLock(const std::string& key, bool value);
    void finishAddPlayerActionCount();

    BattleArena arena_;
    BattleTimers timers_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    float tweenTimeScale_ = 1.f;
    bool started_ = false;
};
